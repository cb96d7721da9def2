/*
 * Registers file extensions with the freedesktop desktop for one user by keeping four kinds of
 * files in step: a MIME package that defines the program's own types, the program's desktop entry,
 * the user's mimeapps.list and hicolor icons. Register and Unregister first read the three text
 * files through Read and stop before writing anything if one exists but cannot be read. They then
 * edit them in memory, write each back, and report the first failed step while still trying the
 * others. Each ends with Changed, which reruns the desktop's cache tools unless FUpdating is above
 * zero; EndUpdate runs the deferred refresh once the count returns to zero.
 */
#include "XdgAssociations.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "FileType.h"
#include "KeyFile.h"

// The process environment, passed to posix_spawnp so the tools inherit PATH and the XDG variables.
extern char **environ;

namespace {

// The file types the desktop may not know. Those the system has a MIME type
// for keep it; the others get one of ours, defined in our MIME package.
struct TDesktopType {
    std::string_view Extension;
    std::string_view MimeType;
    std::string_view Comment;
    // Own types are defined in the program's MIME package and get a type icon; "cpp" keeps the
    // system's type and is only associated.
    bool Own;
};

// The order here is the order of the MimeType list in InstalledDesktopEntry and of the types in
// InstalledMimePackage.
constexpr TDesktopType kTypes[] = {
    {"krel", "text/x-krel", "Extended Flashpoint Scriptfile", true},
    {"sqs", "text/x-ofp-sqs", "Flashpoint Scriptfile", true},
    {"sqm", "text/x-ofp-sqm", "Flashpoint Missionfile", true},
    {"cpp", "text/x-c++src", "", false},
    {"ext", "text/x-ofp-ext", "Flashpoint EXT", true},
};

// The sizes the program's icons come in, as folders of the hicolor theme.
constexpr std::string_view kIconSizes[] = {"16x16", "32x32", "scalable"};

constexpr std::string_view kProgramIcon = "krel-edit";
constexpr std::string_view kEntryGroup = "Desktop Entry";
// Group names of mimeapps.list; Register and Unregister edit the same key in both groups.
constexpr std::string_view kDefaultGroup = "Default Applications";
constexpr std::string_view kAddedGroup = "Added Associations";

// Linear search by MIME type; nullptr for any type not in the table, such as
// "application/x-extension-foo".
const TDesktopType *TypeOf(std::string_view mimeType) {
    for (const TDesktopType &type : kTypes)
        if (type.MimeType == mimeType)
            return &type;
    return nullptr;
}

// The variable counts only when it holds an absolute path, so an empty or relative value falls
// back to HOME plus fallback; with HOME unset the result is the bare fallback, e.g.
// "/.local/share".
std::string Folder(const char *variable, const char *fallback) {
    if (const char *value = std::getenv(variable); value && *value == '/')
        return value;
    const char *home = std::getenv("HOME");
    return std::string(home ? home : "") + fallback;
}

// One argument of a desktop entry's Exec key: "%" doubled, quoted when it
// holds a character that quoting reserves (and then those escaped), and
// written as a string value (whose own escapes double every backslash).
std::string ExecArgument(std::string_view argument) {
    // Shell-like characters that force the argument into double quotes.
    constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
    // An empty argument is quoted too, so it still yields an argument, written as "".
    const bool quote = argument.empty() || argument.find_first_of(kReserved) != std::string_view::npos;
    std::string quoted = quote ? "\"" : "";
    for (char c : argument) {
        // Inside quotes these four are backslash-escaped; '%' is doubled so it is not read as a
        // field code, e.g. "100%" becomes "100%%" with no quotes.
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        else if (c == '%')
            quoted += '%';
        quoted += c;
    }
    if (quote)
        quoted += '"';
    // Second layer: the key file's string escapes. For a\b the first pass gives "a\\b" and this
    // pass doubles each backslash, giving "a\\\\b".
    std::string value;
    for (char c : quoted) {
        switch (c) {
        case '\\': value += "\\\\"; break;
        case '\n': value += "\\n"; break;
        case '\t': value += "\\t"; break;
        case '\r': value += "\\r"; break;
        default: value += c;
        }
    }
    return value;
}

// Escapes text for element content and double-quoted attributes; apostrophes pass unchanged, since
// attributes here use double quotes.
std::string XmlText(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// The bytes of a file, none when there is no file. A file that is there but
// cannot be read is an error, so that it is never written over.
TFileResult ReadIfThere(const std::string &path, std::string &text) {
    text.clear();
    std::error_code error;
    // Only a clear "not there" counts as an empty file; if exists itself fails, ReadFileBytes runs
    // and reports the error.
    if (!std::filesystem::exists(path, error) && !error)
        return {};
    return ReadFileBytes(path, text);
}

std::vector<std::string> DesktopMimeTypes(const TKeyFile &entry) {
    // A missing MimeType key yields an empty list.
    return TKeyFile::SplitList(entry.Value(kEntryGroup, "MimeType").value_or(""));
}

// Our own package, so its shape is the one WritePackage gives it.
std::vector<std::string> PackageMimeTypes(std::string_view package) {
    std::vector<std::string> types;
    constexpr std::string_view kStart = "<mime-type type=\"";
    // Scans for each type attribute; a quote left unclosed ends the scan with the types found so
    // far.
    for (std::size_t at = package.find(kStart); at != std::string_view::npos; at = package.find(kStart, at)) {
        at += kStart.size();
        const std::size_t end = package.find('"', at);
        if (end == std::string_view::npos)
            break;
        types.emplace_back(package.substr(at, end - at));
    }
    return types;
}

TFileResult WriteFile(const std::string &path, std::string_view data) {
    std::error_code error;
    // Parent folders are created first, so a first registration works in a fresh data home.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    if (error)
        return TFileResult{false, error.message()};
    return WriteFileAtomic(path, data);
}

TFileResult RemoveFile(const std::string &path) {
    std::error_code error;
    // With an error_code, a file that is not there is not an error, so removing twice succeeds.
    std::filesystem::remove(path, error);
    return error ? TFileResult{false, error.message()} : TFileResult{};
}

// Runs a tool with one argument and waits for it; quietly nothing when the
// tool is not installed.
void RunTool(const char *tool, const std::string &argument) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The tools' output is discarded so it does not mix with the program's own.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string name = tool;
    std::string arg = argument;
    // argv needs mutable char pointers, hence the copies.
    char *argv[] = {name.data(), arg.data(), nullptr};
    pid_t child = 0;
    // posix_spawnp searches PATH; if the tool cannot be spawned nothing happens. The exit status
    // is ignored, and waitpid is retried when a signal interrupts it.
    if (posix_spawnp(&child, tool, &actions, nullptr, argv, environ) == 0) {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }
    posix_spawn_file_actions_destroy(&actions);
}

// Appends only when absent, so the list keeps its order and holds no duplicates.
void Add(std::vector<std::string> &items, const std::string &item) {
    if (std::find(items.begin(), items.end(), item) == items.end())
        items.push_back(item);
}

// Erases every equal entry.
void Remove(std::vector<std::string> &items, std::string_view item) { std::erase(items, item); }

bool Contains(const std::vector<std::string> &items, std::string_view item) {
    return std::find(items.begin(), items.end(), item) != items.end();
}

// The icon of the program's own type for an extension.
std::string TypeIcon(std::string_view extension) { return "krel-edit-" + std::string(extension); }

// The extension of one of the program's MIME types.
std::string ExtensionOf(std::string_view mimeType) {
    const TDesktopType *known = TypeOf(mimeType);
    // For "application/x-extension-foo" the text after the last '-' is "foo"; with no '-', rfind
    // gives npos and npos + 1 wraps to 0, so the whole type is returned.
    return std::string(known ? known->Extension : mimeType.substr(mimeType.rfind('-') + 1));
}

// An empty list means success; otherwise the first failure in the order the steps ran.
TFileResult FirstFailure(const std::vector<TFileResult> &results) {
    for (const TFileResult &result : results)
        if (!result)
            return result;
    return {};
}

// The MIME package that defines these types.
std::string PackageText(const std::vector<std::string> &mimeTypes) {
    // Each type becomes a text/plain subclass with a "*.ext" glob; types outside the table get the
    // comment "<ext> file".
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
    for (const std::string &mimeType : mimeTypes) {
        const TDesktopType *known = TypeOf(mimeType);
        const std::string extension = ExtensionOf(mimeType);
        xml += "  <mime-type type=\"" + XmlText(mimeType) + "\">\n";
        xml += "    <comment>" + XmlText(known ? known->Comment : extension + " file") + "</comment>\n";
        xml += "    <sub-class-of type=\"text/plain\"/>\n";
        xml += "    <icon name=\"" + XmlText(TypeIcon(extension)) + "\"/>\n";
        xml += "    <glob pattern=\"*." + XmlText(extension) + "\"/>\n";
        xml += "  </mime-type>\n";
    }
    xml += "</mime-info>\n";
    return xml;
}

// The program's keys of its desktop entry; any other key stays.
void SetEntryKeys(TKeyFile &entry, const std::string &program, const std::vector<std::string> &mimeTypes) {
    // Only these keys are overwritten; Exec is the quoted program followed by %F, the field code
    // for a list of files.
    const std::pair<std::string_view, std::string> keys[] = {
        {"Type", "Application"},
        {"Name", "KREL-Edit"},
        {"GenericName", "Script Editor"},
        {"Comment", "Edit and compile Operation Flashpoint scripts, missions and configs"},
        {"Icon", std::string(kProgramIcon)},
        {"Exec", ExecArgument(program) + " %F"},
        {"Terminal", "false"},
        {"Categories", "Development;TextEditor;"},
        {"MimeType", TKeyFile::JoinList(mimeTypes)},
    };
    for (const auto &[key, value] : keys)
        entry.SetValue(kEntryGroup, key, value);
}

}  // namespace

TXdgAssociations::TXdgAssociations(std::string dataHome, std::string configHome, std::string iconFolder)
    : FDataHome(std::move(dataHome)), FConfigHome(std::move(configHome)), FIconFolder(std::move(iconFolder)) {}

TXdgAssociations TXdgAssociations::ForUser(std::string iconFolder) {
    return TXdgAssociations(Folder("XDG_DATA_HOME", "/.local/share"), Folder("XDG_CONFIG_HOME", "/.config"),
                            std::move(iconFolder));
}

// E.g. "sqs" gives "text/x-ofp-sqs", while "foo" gives "application/x-extension-foo".
std::string TXdgAssociations::MimeTypeOf(std::string_view extension) {
    for (const TDesktopType &type : kTypes)
        if (type.Extension == extension)
            return std::string(type.MimeType);
    // The name file managers give files of an extension without a type.
    return "application/x-extension-" + std::string(extension);
}

std::string TXdgAssociations::DesktopEntryPath() const {
    return FDataHome + "/applications/" + std::string(kDesktopId);
}

std::string TXdgAssociations::MimePackagePath() const {
    return FDataHome + "/mime/packages/" + std::string(kPackageName);
}

std::string TXdgAssociations::MimeAppsPath() const { return FConfigHome + "/mimeapps.list"; }

std::string TXdgAssociations::IconPath(std::string_view size, std::string_view context, std::string_view name) const {
    return FDataHome + "/icons/hicolor/" + std::string(size) + "/" + std::string(context) + "/" + std::string(name) +
           ".svg";
}

// Missing files yield empty key files and an empty package; an unreadable one fails with its path
// before anything is written.
TFileResult TXdgAssociations::Read(TFiles &files) const {
    std::string text;
    // The text buffer is shared; each file is parsed into its TKeyFile before the next read
    // replaces it.
    for (auto [path, target] : {std::pair{MimeAppsPath(), &files.Apps}, std::pair{DesktopEntryPath(), &files.Entry}}) {
        if (TFileResult read = ReadIfThere(path, text); !read)
            return TFileResult{false, path + ": " + read.Error};
        *target = TKeyFile(text);
    }
    if (TFileResult read = ReadIfThere(MimePackagePath(), files.Package); !read)
        return TFileResult{false, MimePackagePath() + ": " + read.Error};
    return {};
}

// When no types remain the package file is removed rather than written empty.
TFileResult TXdgAssociations::WritePackage(const std::vector<std::string> &mimeTypes) {
    if (mimeTypes.empty())
        return RemoveFile(MimePackagePath());
    return WriteFile(MimePackagePath(), PackageText(mimeTypes));
}

// The entry is taken by value; keys other than the program's own keep what the user or another
// tool wrote.
TFileResult TXdgAssociations::WriteDesktopEntry(TKeyFile entry, const std::string &program,
                                                const std::vector<std::string> &mimeTypes) {
    SetEntryKeys(entry, program, mimeTypes);
    return WriteFile(DesktopEntryPath(), entry.Text());
}

// Lists every table type, including "cpp", which the package leaves to the system.
std::string TXdgAssociations::InstalledDesktopEntry(const std::string &program) {
    std::vector<std::string> mimeTypes;
    for (const TDesktopType &type : kTypes)
        mimeTypes.emplace_back(type.MimeType);
    TKeyFile entry;
    SetEntryKeys(entry, program, mimeTypes);
    return entry.Text();
}

// Only Own types, matching what Register puts in the package.
std::string TXdgAssociations::InstalledMimePackage() {
    std::vector<std::string> mimeTypes;
    for (const TDesktopType &type : kTypes)
        if (type.Own)
            mimeTypes.emplace_back(type.MimeType);
    return PackageText(mimeTypes);
}

// Every size of the icon the program has; a missing picture costs the icon,
// not the association.
TFileResult TXdgAssociations::InstallIcon(std::string_view context, std::string_view name) {
    // A size whose source picture cannot be read is skipped silently; the first failed write ends
    // the loop with its error.
    for (std::string_view size : kIconSizes) {
        std::string svg;
        const std::string source =
            FIconFolder + "/" + std::string(size) + "/" + std::string(context) + "/" + std::string(name) + ".svg";
        if (ReadFileBytes(source, svg))
            if (TFileResult written = WriteFile(IconPath(size, context, name), svg); !written)
                return written;
    }
    return {};
}

TFileResult TXdgAssociations::RemoveIcon(std::string_view context, std::string_view name) {
    // Stops at the first removal that fails; icons that are not there count as removed.
    for (std::string_view size : kIconSizes)
        if (TFileResult removed = RemoveFile(IconPath(size, context, name)); !removed)
            return removed;
    return {};
}

TFileResult TXdgAssociations::Register(const TFileType &type) {
    const std::string extension = type.FileExtension().substr(1);
    const std::string mimeType = MimeTypeOf(extension);
    const TDesktopType *known = TypeOf(mimeType);
    // Types outside the table and Own table types get a package entry and a type icon; "cpp" only
    // gets the associations.
    const bool own = !known || known->Own;
    TFiles files;
    if (TFileResult read = Read(files); !read)
        return read;

    std::vector<TFileResult> results;
    if (own) {
        // The package is rebuilt from the types it already lists plus this one, so earlier
        // registrations survive.
        std::vector<std::string> packaged = PackageMimeTypes(files.Package);
        Add(packaged, mimeType);
        results.push_back(WritePackage(packaged));
        results.push_back(InstallIcon("mimetypes", TypeIcon(extension)));
    }
    std::vector<std::string> handled = DesktopMimeTypes(files.Entry);
    Add(handled, mimeType);
    results.push_back(WriteDesktopEntry(files.Entry, type.OpenWith, handled));
    results.push_back(InstallIcon("apps", kProgramIcon));

    // This program first; whoever was named before stays behind it.
    TKeyFile &apps = files.Apps;
    // In both groups the program moves to the front: "other.desktop;" becomes kDesktopId followed
    // by "other.desktop". Removing it first keeps a single copy.
    for (std::string_view group : {kDefaultGroup, kAddedGroup}) {
        std::vector<std::string> programs = TKeyFile::SplitList(apps.Value(group, mimeType).value_or(""));
        Remove(programs, kDesktopId);
        programs.insert(programs.begin(), std::string(kDesktopId));
        apps.SetValue(group, mimeType, TKeyFile::JoinList(programs));
    }
    // Changed runs even when a step failed, since other steps may have written files the caches
    // must see.
    results.push_back(WriteFile(MimeAppsPath(), apps.Text()));
    Changed();
    return FirstFailure(results);
}

TFileResult TXdgAssociations::Unregister(std::string_view extension) {
    // Accepts the extension with or without its leading dot.
    if (extension.starts_with('.'))
        extension.remove_prefix(1);
    const std::string mimeType = MimeTypeOf(extension);
    const TDesktopType *known = TypeOf(mimeType);
    TFiles files;
    if (TFileResult read = Read(files); !read)
        return read;
    std::vector<TFileResult> results;

    TKeyFile &apps = files.Apps;
    // Records whether any group still names another program after ours is taken out; it decides
    // whether the type definition may go.
    bool othersNameIt = false;
    bool changed = false;
    for (std::string_view group : {kDefaultGroup, kAddedGroup}) {
        const std::optional<std::string> value = apps.Value(group, mimeType);
        if (!value)
            continue;
        std::vector<std::string> programs = TKeyFile::SplitList(*value);
        const std::size_t before = programs.size();
        Remove(programs, kDesktopId);
        changed = changed || programs.size() != before;
        othersNameIt = othersNameIt || !programs.empty();
        // A list left empty loses its key rather than keeping an empty value.
        if (programs.empty())
            apps.RemoveKey(group, mimeType);
        else
            apps.SetValue(group, mimeType, TKeyFile::JoinList(programs));
    }
    // mimeapps.list is rewritten only when the program's id was actually found.
    if (changed)
        results.push_back(WriteFile(MimeAppsPath(), apps.Text()));

    std::vector<std::string> handled = DesktopMimeTypes(files.Entry);
    if (Contains(handled, mimeType)) {
        Remove(handled, mimeType);
        // When the last type goes, the desktop entry and the program icon are removed instead of
        // leaving an entry that handles nothing.
        if (handled.empty()) {
            results.push_back(RemoveFile(DesktopEntryPath()));
            results.push_back(RemoveIcon("apps", kProgramIcon));
        } else {
            files.Entry.SetValue(kEntryGroup, "MimeType", TKeyFile::JoinList(handled));
            results.push_back(WriteFile(DesktopEntryPath(), files.Entry.Text()));
        }
    }

    // Our type stays defined while another program is named for it.
    std::vector<std::string> packaged = PackageMimeTypes(files.Package);
    // Only types the package defines are removed, only when listed there, and never while another
    // program is still named for them.
    if ((!known || known->Own) && !othersNameIt && Contains(packaged, mimeType)) {
        Remove(packaged, mimeType);
        results.push_back(WritePackage(packaged));
        results.push_back(RemoveIcon("mimetypes", TypeIcon(extension)));
    }
    // The caches are refreshed only when some file was written or removed, whether or not that
    // step succeeded.
    if (!results.empty())
        Changed();
    return FirstFailure(results);
}

void TXdgAssociations::EndUpdate() {
    // Never drops below zero; a refresh asked for during the updates runs once, when the outermost
    // update ends.
    if (FUpdating > 0 && --FUpdating == 0 && FPendingRefresh)
        Changed();
}

// While an update is open this only marks the refresh pending.
void TXdgAssociations::Changed() {
    if (FUpdating > 0) {
        FPendingRefresh = true;
        return;
    }
    FPendingRefresh = false;
    // The tools run only for folders that exist; update-mime-database takes the mime root, whose
    // packages folder it reads.
    if (std::filesystem::exists(FDataHome + "/mime/packages"))
        RunTool("update-mime-database", FDataHome + "/mime");
    if (std::filesystem::exists(FDataHome + "/applications"))
        RunTool("update-desktop-database", FDataHome + "/applications");
}
