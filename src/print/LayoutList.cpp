/*
 * Keeps the list of page layout files offered to the user. The displayed names and the paths are
 * two parallel vectors, and a selected index points into both. Rebuild fills them from the shipped
 * folder first and the user's folder second. Create, Choose, WriteSelected and RemoveSelected
 * touch the file first and change the vectors only on success, otherwise reporting through the
 * prompt. New names are checked for characters, length and duplicates before any file is written.
 */
#include "LayoutList.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unistd.h>

#include "Cp1252.h"
#include "FileIO.h"
#include "LayoutFile.h"
#include "PathText.h"
#include "PrintSettings.h"
#include "Prompt.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kExtension = ".plf";

constexpr std::string_view kNewTitle = "Create a new PrintLayout";
constexpr std::string_view kNewPrompt = "Please type in the name of the new Layout:";
constexpr std::string_view kNewPreset = "myProfil";
constexpr std::string_view kExists = "Profil already exists! Please use an other name.";
constexpr std::string_view kRemoveQuestion = "Do you realy want to remove this Layout?";

constexpr std::string_view kEmptyName = "Please type in a name for the new Layout.";
constexpr std::string_view kForbiddenCharacter =
    "A layout name cannot contain \\ / : * ? \" < > | or letters outside the Western European alphabet.";
constexpr std::string_view kControlCharacter = "A layout name cannot contain control characters.";
constexpr std::string_view kDotName = "\".\" and \"..\" cannot name a layout.";
constexpr std::string_view kTooLong = "The name is too long for a file name.";

constexpr std::string_view kCannotRead = "The layout could not be read";
constexpr std::string_view kCannotWrite = "The layout could not be written";
constexpr std::string_view kCannotRemove = "The layout could not be removed";

// Characters that separate folders or that the file systems a layout may be
// copied to cannot hold; "?" also stands for every letter the code page
// has none for.
constexpr std::string_view kForbidden = "\\/:*?\"<>|";

// True for names ending in ".plf" in any letter case ("A.PLF" too). The name must be longer than
// the extension, so a file named just ".plf" is skipped.
bool HasLayoutExtension(const std::string &name) {
    if (name.size() <= kExtension.size())
        return false;
    return std::equal(kExtension.begin(), kExtension.end(), name.end() - static_cast<long>(kExtension.size()),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

// The longest file name the folder's file system holds, asked of the nearest
// folder that exists.
std::size_t LongestName(const std::string &folder) {
    std::error_code error;
    // An empty folder means the working folder. The walk climbs parent paths to a folder that
    // exists and stops once no relative part is left, at the root or an empty path.
    fs::path at = folder.empty() ? fs::path(".") : fs::path(folder);
    while (!fs::is_directory(at, error) && at.has_relative_path())
        at = at.parent_path();
    const long longest = ::pathconf(at.c_str(), _PC_NAME_MAX);
    // pathconf returns -1 when it cannot tell and may return 0; in either case 255 is assumed.
    return longest > 0 ? static_cast<std::size_t>(longest) : 255;
}

}  // namespace

TLayoutList::TLayoutList(std::string shippedFolder, std::string userFolder, TPrompt &prompt)
    : FShippedFolder(std::move(shippedFolder)), FUserFolder(std::move(userFolder)), FPrompt(prompt) {}

std::string TLayoutList::DefaultUserFolder() {
    const char *xdg = std::getenv("XDG_DATA_HOME");
    std::string base;
    // Only an absolute XDG_DATA_HOME counts. A relative or empty one falls back to HOME, and
    // without HOME to the working folder.
    if (xdg && *xdg == '/') {
        base = xdg;
    } else {
        const char *home = std::getenv("HOME");
        base = std::string(home ? home : ".") + "/.local/share";
    }
    return base + "/Olvendar/KRELEdit/layouts";
}

std::string TLayoutList::NameProblem(std::string_view name, const std::string &folder) {
    if (name.find_first_not_of(" \t") == std::string_view::npos)
        return std::string(kEmptyName);
    if (name == "." || name == "..")
        return std::string(kDotName);
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes below 0x20 and the byte 0x7F are rejected; bytes from 0x80 up are not checked
        // here.
        if (byte < 0x20 || byte == 0x7F)
            return std::string(kControlCharacter);
        if (kForbidden.find(c) != std::string_view::npos)
            return std::string(kForbiddenCharacter);
    }
    // The limit applies to the file name as written: the UTF-8 form plus ".plf". With a limit of
    // 255, a name of 126 Windows-1252 "é" bytes becomes 252 bytes, plus 4 gives 256, which is too
    // long.
    if (Cp1252ToUtf8(name).size() + kExtension.size() > LongestName(folder))
        return std::string(kTooLong);
    return {};
}

void TLayoutList::Rebuild(const std::string &selectedPath) {
    // Everything starts empty, so the selection is found afresh; when no path equals selectedPath,
    // nothing is selected.
    FNames.clear();
    FPaths.clear();
    FSelected = -1;
    AddFolder(FShippedFolder);
    AddFolder(FUserFolder);
    for (int i = 0; i < Count(); ++i)
        if (FPaths[static_cast<std::size_t>(i)] == selectedPath)
            FSelected = i;
}

void TLayoutList::AddFolder(const std::string &folder) {
    std::error_code error;
    std::vector<std::string> names;
    // The error_code overloads make a missing or unreadable folder add nothing instead of
    // throwing. Folders whose names end in ".plf" are skipped.
    for (const fs::directory_entry &entry : fs::directory_iterator(folder, error)) {
        std::string name = entry.path().filename().string();
        if (HasLayoutExtension(name) && !entry.is_directory(error))
            names.push_back(std::move(name));
    }
    // Sorted by bytes, so within a folder upper-case names come before lower-case ones.
    std::sort(names.begin(), names.end());
    for (const std::string &name : names) {
        FNames.push_back(PathToText(name));
        FPaths.push_back(folder + "/" + name);
    }
}

bool TLayoutList::Report(std::string_view what, const std::string &path, const std::string &reason) {
    // Always returns false, so callers can return its result directly as their failure.
    FPrompt.MessageBox(std::string(what) + ":\r\n" + PathToText(path) + "\r\n" + reason, pkError, pbOK);
    return false;
}

bool TLayoutList::Choose(int index, TPrintSettings &settings) {
    if (index < 0 || index >= Count())
        return false;
    // The entry is selected before its file is read, so it stays selected even when reading fails.
    FSelected = index;
    if (const TFileResult read = ReadLayoutFile(Path(index), settings); !read)
        return Report(kCannotRead, Path(index), read.Error);
    return true;
}

bool TLayoutList::WriteSelected(const TPrintSettings &settings) {
    if (FSelected < 0)
        return true;
    if (const TFileResult written = WriteFileAtomic(Path(FSelected), settings.Serialise()); !written)
        return Report(kCannotWrite, Path(FSelected), written.Error);
    return true;
}

bool TLayoutList::Create(const TPrintSettings &settings) {
    const std::optional<std::string> name = FPrompt.InputBox(kNewTitle, kNewPrompt, kNewPreset);
    // Without a value nothing is created and nothing is reported.
    if (!name)
        return false;
    if (const std::string problem = NameProblem(*name, FUserFolder); !problem.empty()) {
        FPrompt.MessageBox(problem, pkError, pbOK);
        return false;
    }
    // The file name is the UTF-8 form of the typed Windows-1252 name plus the extension;
    // NameProblem has already checked its length.
    const std::string fileName = Cp1252ToUtf8(*name) + std::string(kExtension);
    const std::string path = FUserFolder + "/" + fileName;
    // A shipped layout of the same name would show as a second entry of that name.
    if (FileExists(path) || FileExists(FShippedFolder + "/" + fileName)) {
        FPrompt.MessageBox(kExists, pkError, pbOK);
        return false;
    }
    std::error_code error;
    fs::create_directories(FUserFolder, error);
    if (error)
        return Report(kCannotWrite, path, error.message());
    if (const TFileResult written = WriteFileAtomic(path, settings.Serialise()); !written)
        return Report(kCannotWrite, path, written.Error);
    // The new entry goes at the end rather than into sorted place; the next Rebuild sorts it in.
    FNames.push_back(PathToText(fileName));
    FPaths.push_back(path);
    FSelected = Count() - 1;
    return true;
}

bool TLayoutList::RemoveSelected() {
    if (FSelected < 0 || FPrompt.MessageBox(kRemoveQuestion, pkConfirmation, pbYesNo) != prYes)
        return false;
    const std::string &path = Path(FSelected);
    // A file that is already gone still counts as removed, so its entry leaves the list. Any other
    // failure, such as a shipped folder the user cannot write, keeps the entry.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        return Report(kCannotRemove, path, std::strerror(errno));
    FNames.erase(FNames.begin() + FSelected);
    FPaths.erase(FPaths.begin() + FSelected);
    FSelected = -1;
    return true;
}

void CopyLayout(const TPrintSettings &from, TPrintSettings &to) {
    // Copies everything from the source, then restores the destination's tab width, copies and
    // colour flag, so those three belong to the print job and never come from a layout.
    TPrintSettings copy = from;
    copy.TabWidth = to.TabWidth;
    copy.Copies = to.Copies;
    copy.Color = to.Color;
    to = std::move(copy);
}
