#include "RegistryStore.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <utility>

#include "FileLock.h"
#include "PathText.h"

namespace {

constexpr int kLockTimeoutMs = 5000;  // a save holds the lock for milliseconds
constexpr int kMaxBackups = 1000;
constexpr unsigned kHiveMode = 0600;  // what a hive file gets at least

// The store's texts: %1 is the hive file, %2 why it could not be read, %3 the
// backup's name or why the file could not be moved there.
enum TStoreText { stMovedAside, stHeldBack, stNotWritten, stLockHeld };
constexpr std::string_view kTexts[] = {
    "The settings file %1 could not be read (%2). It was moved to %3 and the settings start afresh.",
    "The settings file %1 could not be read (%2) and could not be moved aside (%3). The program goes on with "
    "its default settings and leaves the file as it is.",
    "the settings file %1 could not be read and is left as it is",
    "another program holds the lock file %1",
};

std::string Message(TStoreText text, const std::string &path, std::string_view reason = {},
                    std::string_view detail = {}) {
    const std::string fields[] = {PathToText(path), std::string(reason), std::string(detail)};
    const std::string_view pattern = kTexts[text];
    std::string message;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '3')
            message += fields[pattern[++i] - '1'];
        else
            message += pattern[i];
    }
    return message;
}

// rename() that never replaces an existing file: EEXIST when to exists.
int RenameNoReplace(const std::string &from, const std::string &to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system without that kind of rename: look first, then rename.
    struct stat info {};
    if (::lstat(to.c_str(), &info) == 0)
        return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

TRegistryStore::TRegistryStore(std::string folder) : FFolder(std::move(folder)) {}

std::string TRegistryStore::DefaultFolder() {
    const char *xdg = std::getenv("XDG_CONFIG_HOME");
    std::string base;
    if (xdg && *xdg) {
        base = xdg;
    } else {
        const char *home = std::getenv("HOME");
        base = std::string(home ? home : ".") + "/.config";
    }
    return base + "/Olvendar/KRELEdit";
}

std::string_view TRegistryStore::HiveName(TRegHive hive) {
    return hive == rhCurrentUser ? "HKEY_CURRENT_USER" : "HKEY_CLASSES_ROOT";
}

std::string TRegistryStore::FilePath(TRegHive hive) const {
    return FFolder + "/" + std::string(HiveName(hive)) + ".reg";
}

const TRegKey &TRegistryStore::Root(TRegHive hive) {
    if (!FHives[hive].Loaded)
        Load(hive);
    return FHives[hive].Root;
}

bool TRegistryStore::Change(TRegHive hive, TRegChange change) {
    Root(hive);
    THive &h = FHives[hive];
    if (!ApplyRegChange(h.Root, change))
        return false;
    h.Changes.push_back(std::move(change));
    return true;
}

bool TRegistryStore::ReadHive(TRegHive hive, TRegKey &root, std::string &error) const {
    root = TRegKey();
    std::string text;
    if (const TFileResult read = ReadFileBytes(FilePath(hive), text); !read) {
        error = read.Error;
        return read.Error == std::strerror(ENOENT);
    }
    if (ParseRegFile(text, HiveName(hive), root, error))
        return true;
    root = TRegKey();
    return false;
}

void TRegistryStore::Load(TRegHive hive) {
    THive &h = FHives[hive];
    h.Loaded = true;
    std::string error;
    if (ReadHive(hive, h.Root, error))
        return;
    // Look again under the lock: another instance may be moving the same
    // file aside. Without a lock file (a folder this user cannot write) the
    // second look goes ahead all the same.
    TFileLock lock(FilePath(hive) + ".lock");
    lock.Acquire(kLockTimeoutMs);
    if (!ReadHive(hive, h.Root, error))
        MoveAside(hive, error);
}

bool TRegistryStore::MoveAside(TRegHive hive, const std::string &error) {
    const std::string path = FilePath(hive);
    std::string backup;
    int moveError = EEXIST;
    for (int n = 0; n < kMaxBackups && moveError == EEXIST; ++n) {
        backup = path + ".corrupt" + (n == 0 ? std::string() : "." + std::to_string(n));
        moveError = RenameNoReplace(path, backup);
    }
    // The move counts once the name is free and the backup is there.
    struct stat info {};
    if (moveError == 0 && (::lstat(path.c_str(), &info) == 0 || ::lstat(backup.c_str(), &info) != 0))
        moveError = EIO;
    if (moveError == 0) {
        FProblems.push_back(Message(stMovedAside, path, error, PathToText(backup)));
        return true;
    }
    FHives[hive].HeldBack = true;
    FProblems.push_back(Message(stHeldBack, path, error, std::strerror(moveError)));
    return false;
}

TFileResult TRegistryStore::Save(TRegHive hive) {
    THive &h = FHives[hive];
    if (h.Changes.empty())
        return {};
    const std::string path = FilePath(hive);
    if (h.HeldBack)
        return TFileResult{false, Message(stNotWritten, path)};
    std::error_code created;
    std::filesystem::create_directories(FFolder, created);
    if (created)
        return TFileResult{false, created.message()};
    TFileLock lock(path + ".lock");
    if (lock.Acquire(kLockTimeoutMs) == TFileLock::lsHeldElsewhere)
        return TFileResult{false, Message(stLockHeld, path + ".lock")};
    // Without a lock file (a folder without write permission) the save goes
    // ahead: the file can then only be rewritten in place.

    // The hive as the file holds it now, with this store's changes on top. A
    // file that has become unreadable is moved aside and this store's whole
    // view written instead.
    TRegKey merged;
    std::string error;
    const bool reread = ReadHive(hive, merged, error);
    if (!reread && !MoveAside(hive, error))
        return TFileResult{false, Message(stNotWritten, path)};
    if (reread)
        for (const TRegChange &change : h.Changes)
            ApplyRegChange(merged, change);
    const TRegKey &written = reread ? merged : h.Root;
    if (TFileResult result = WriteFileAtomic(path, FormatRegFile(written, HiveName(hive)), kHiveMode); !result)
        return result;
    if (reread)
        h.Root = std::move(merged);
    h.Changes.clear();
    return {};
}
