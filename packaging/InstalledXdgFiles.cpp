// Writes the desktop entry and the MIME package that an installation puts
// into the system's folders, with the code that writes them per user, so
// that the installed files and the per-user ones never disagree.
//   installed-xdg-files PROGRAM FOLDER
// writes FOLDER/krel-edit.desktop (starting PROGRAM) and FOLDER/krel-edit.xml.

#include <cstdio>
#include <string>

#include "FileIO.h"
#include "XdgAssociations.h"

int main(int argc, char **argv) {
    if (argc != 3) {
        std::fputs("usage: installed-xdg-files PROGRAM FOLDER\n", stderr);
        return 2;
    }
    const std::string folder = argv[2];
    const std::pair<std::string, std::string> files[] = {
        {folder + "/" + std::string(TXdgAssociations::kDesktopId), TXdgAssociations::InstalledDesktopEntry(argv[1])},
        {folder + "/" + std::string(TXdgAssociations::kPackageName), TXdgAssociations::InstalledMimePackage()},
    };
    for (const auto &[path, text] : files)
        if (TFileResult written = WriteFileAtomic(path, text); !written) {
            std::fprintf(stderr, "installed-xdg-files: cannot write %s: %s\n", path.c_str(), written.Error.c_str());
            return 1;
        }
    return 0;
}
