#pragma once

#include <string>

#include "FileIO.h"
#include "PrintSettings.h"

// Reads the page layout file at path into settings: every field the file
// holds, or nothing at all when the file cannot be read or its content is
// bad. On failure the result names the reason.
TFileResult ReadLayoutFile(const std::string &path, TPrintSettings &settings);
