#pragma once

#include <string>

// The program's folder: where the reference files, the page layouts the
// program ships and its icons are found. A build keeps them beside the
// executable; an installed program keeps them in the data folder of its
// prefix (bin/../share/krel-edit), found relative to the executable so that
// an installed tree still works when it is unpacked somewhere else.
// executableFolder: the folder of the running executable.
std::string FindProgramFolder(const std::string &executableFolder);

// The program's icons in the layout of the hicolor theme: "icons/hicolor" in
// a build's program folder, else the hicolor theme of the prefix the program
// folder is installed in.
std::string FindIconFolder(const std::string &programFolder);
