#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "FileIO.h"
#include "RegFile.h"

enum TRegHive { rhCurrentUser, rhClassesRoot };

// TRegistryStore: the settings store, the registry hive files of one user in
// one folder, one ".reg" file per hive, each loaded on first use.
//
// Several instances of the program (or several stores in one process) may
// share the folder: a save takes the lock file beside the hive ("….reg.lock"),
// reads the file again, applies only the changes made through this store
// since its last load or save, and replaces the file atomically. So each
// instance keeps the values the others wrote, unless it changed the same
// value itself (then the last save wins). After a save the store holds the
// merged hive.
//
// A hive file that cannot be read or understood (an unreadable file, an I/O
// error, text cut short) is moved aside to the first free name of
// "….reg.corrupt", "….reg.corrupt.1", … and the hive starts empty. When it
// cannot be moved, the hive is held back: it starts empty and is never
// written in this session, so the file stays as it is. Both are reported in
// Problems(). Hive files get at least read and write permission for their
// owner.
class TRegistryStore {
public:
    // folder: where the hive files live, created on the first save.
    explicit TRegistryStore(std::string folder);
    // The folder for this user: $XDG_CONFIG_HOME/Olvendar/KRELEdit, or
    // ~/.config/Olvendar/KRELEdit when XDG_CONFIG_HOME is not set.
    static std::string DefaultFolder();

    // The hive as this store sees it: as loaded or last saved, with the
    // changes made through the store since.
    const TRegKey &Root(TRegHive hive);
    // Applies a change and keeps it for the next save; false when it changed
    // nothing (then nothing is kept).
    bool Change(TRegHive hive, TRegChange change);
    // Writes the changes of a modified hive as described above. Fails with
    // the reason (the changes stay for a later save) when the file cannot be
    // written, the lock is not to be had, or the hive is held back.
    TFileResult Save(TRegHive hive);
    std::string FilePath(TRegHive hive) const;
    static std::string_view HiveName(TRegHive hive);

    // What went wrong while reading hive files, one message each in the
    // program's text code page.
    const std::vector<std::string> &Problems() const { return FProblems; }

private:
    struct THive {
        TRegKey Root;
        std::vector<TRegChange> Changes;  // since the last load or save, in order
        bool Loaded = false;
        bool HeldBack = false;
    };
    void Load(TRegHive hive);
    // Reads and parses the hive file: true with root filled, or with root
    // empty when there is no file; false with the reason otherwise.
    bool ReadHive(TRegHive hive, TRegKey &root, std::string &error) const;
    // Moves an unreadable hive file aside; false (and the hive held back)
    // when that fails. The problem goes to Problems() either way.
    bool MoveAside(TRegHive hive, const std::string &error);

    std::string FFolder;
    THive FHives[2];
    std::vector<std::string> FProblems;
};
