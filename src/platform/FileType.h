#pragma once

#include <string>
#include <string_view>

#include "RegistryStore.h"

class TXdgAssociations;

// TFileType: one file type of the shell, written to the HKEY_CLASSES_ROOT hive
// of the registry store (the extension key names a type key; the type key
// holds the icon and the command that opens a file), and, when a desktop is
// given, mirrored into the desktop's own files so that file managers open the
// type with the program.
class TFileType {
public:
    explicit TFileType(TRegistryStore &store, TXdgAssociations *desktop = nullptr)
        : FStore(store), FDesktop(desktop) {}

    // The extension with its leading dot; one is added when missing.
    const std::string &FileExtension() const { return FFileExtension; }
    void SetFileExtension(std::string_view extension);

    // Empty fields get their defaults when the type is registered: TypeName
    // the extension without its dot plus " File", Verb "Open", MenuText "&"
    // plus Verb, and with UseDDE: DDEMessage "[Open(%1)]", DDEApplication the
    // name of OpenWith without folder and extension, DDETopic "Server".
    std::string TypeName;
    std::string IconFile;
    int IconIndex = 0;
    std::string OpenWith;
    bool UseDDE = false;
    std::string DDEMessage;
    std::string DDEIfExec;
    std::string DDEApplication;
    std::string DDETopic;
    std::string Verb;
    std::string MenuText;

    // Writes the extension key, the type key with its icon, verb and command
    // (and the DDE keys with UseDDE), then tells the desktop. Fails without
    // writing anything when FileExtension or OpenWith is missing, and with
    // the system's reason when a hive or desktop file cannot be written.
    TFileResult RegisterType();
    // Deletes the extension key and the type key it names, and takes this
    // program's entries for the extension out of the desktop's files.
    TFileResult UnregisterType();
    // True only when the key name exists and its default value is TypeName.
    bool IsAssociated(std::string_view name);

    TXdgAssociations *Desktop() const { return FDesktop; }

private:
    TFileResult WriteKey(const std::string &path, std::string_view value);

    TRegistryStore &FStore;
    TXdgAssociations *FDesktop;
    std::string FFileExtension;
};
