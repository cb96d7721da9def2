#pragma once

#include <string>
#include <string_view>
#include <vector>

class TPrompt;
struct TPrintSettings;

// TLayoutList: the page layout files (".plf") the user picks from: the
// shipped ones in the program's folder (read-only once the program is
// installed) and the user's own in a folder of their own, where new layouts
// are written. Each entry has a name to show and the path of its file. Every
// step that touches a file does so at once and tells the user through the
// prompt when it cannot; the list then stays as it was.
class TLayoutList {
public:
    // shippedFolder and userFolder may be missing; userFolder is created when
    // the first layout is written to it.
    TLayoutList(std::string shippedFolder, std::string userFolder, TPrompt &prompt);

    // $XDG_DATA_HOME/Olvendar/KRELEdit/layouts, or
    // ~/.local/share/Olvendar/KRELEdit/layouts without XDG_DATA_HOME.
    static std::string DefaultUserFolder();

    // The reason why name cannot name a new layout in folder, or "" when it
    // can: it is empty, holds a path separator or another character a file
    // name cannot carry everywhere, is "." or "..", or is too long for the
    // file system. name is text (Windows-1252), as the user typed it.
    static std::string NameProblem(std::string_view name, const std::string &folder);

    // Lists the "*.plf" files of both folders again, shipped ones first, each
    // folder by name, and selects the entry whose path is selectedPath.
    void Rebuild(const std::string &selectedPath);

    int Count() const { return static_cast<int>(FPaths.size()); }
    const std::string &Name(int index) const { return FNames[static_cast<std::size_t>(index)]; }
    const std::string &Path(int index) const { return FPaths[static_cast<std::size_t>(index)]; }
    // The selected entry, -1 for none.
    int Selected() const { return FSelected; }

    // Selects the entry and reads its file into settings; false (settings
    // unchanged, the user told) when the file cannot be read or is no layout.
    bool Choose(int index, TPrintSettings &settings);
    // Writes settings into the selected entry's file; true without a selection.
    bool WriteSelected(const TPrintSettings &settings);
    // Asks for a name and writes settings as a new layout of that name in the
    // user's folder, then adds and selects it. A refused name, a name in use
    // and a failed write leave everything as it was. True when it was added.
    bool Create(const TPrintSettings &settings);
    // After the user confirmed, deletes the selected entry's file and the
    // entry. True when it was removed.
    bool RemoveSelected();

private:
    void AddFolder(const std::string &folder);
    bool Report(std::string_view what, const std::string &path, const std::string &reason);

    std::string FShippedFolder;
    std::string FUserFolder;
    TPrompt &FPrompt;
    std::vector<std::string> FNames;  // text to show: the file name
    std::vector<std::string> FPaths;
    int FSelected = -1;
};

// Copies what a layout holds (what a layout file stores, and whether line
// numbers go into the margin) from one settings set into another; the rest
// of the destination stays: tab width, copies, paper colour.
void CopyLayout(const TPrintSettings &from, TPrintSettings &to);
