/*
 * Loads a layout file's bytes and deserialises them into settings, turning either failure into a
 * result with its reason.
 */
#include "LayoutFile.h"

TFileResult ReadLayoutFile(const std::string &path, TPrintSettings &settings) {
    std::string bytes;
    if (TFileResult read = ReadFileBytes(path, bytes); !read)
        return read;
    std::string error;
    if (!settings.Deserialise(bytes, error))
        return {false, "not a page layout: " + error};
    return {};
}
