#include "ProgramFolder.h"

#include <filesystem>

#include "Product.h"

namespace fs = std::filesystem;

std::string FindProgramFolder(const std::string &executableFolder) {
    std::error_code error;
    // A build copies the data beside the executable, and nothing is
    // installed relative to the build folder, so the build wins.
    if (fs::exists(fs::path(executableFolder) / "comref.xml", error))
        return executableFolder;
    const fs::path installed = (fs::path(executableFolder) / ProductDataFromProgram).lexically_normal();
    if (fs::is_directory(installed, error))
        return installed.string();
    // Neither: messages about the missing files then name the folder the
    // program is in.
    return executableFolder;
}

std::string FindIconFolder(const std::string &programFolder) {
    std::error_code error;
    const fs::path own = fs::path(programFolder) / "icons/hicolor";
    if (fs::is_directory(own, error))
        return own.string();
    return (fs::path(programFolder) / ProductIconsFromData).lexically_normal().string();
}
