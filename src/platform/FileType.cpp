/*
 * Writes and removes the class keys that tie an extension to a program in the classes-root hive.
 * Each key goes through its own TBetterRegistry over FStore, and the same registration is passed
 * to the desktop's TXdgAssociations when one is set. Empty naming fields get defaults first, and
 * the first key that cannot be written ends the call.
 */
#include "FileType.h"

#include <filesystem>

#include "BetterRegistry.h"
#include "XdgAssociations.h"

namespace {

enum TFileTypeError { feNoExtension, feNoProgram, feNoExtensionToRemove };

// The texts users and callers know these failures by.
constexpr std::string_view kErrors[] = {
    "TFileType.FileExtension has not been set",
    "TFileType.OpenWith has not been set",
    "TFileType.FileExtension property has not been set",
};

// kErrors is indexed by the enum value, so both must keep the same order.
TFileResult Failure(TFileTypeError error) { return TFileResult{false, std::string(kErrors[error])}; }

void Default(std::string &field, std::string_view value) {
    if (field.empty())
        field = value;
}

}  // namespace

void TFileType::SetFileExtension(std::string_view extension) {
    // A dot is added when it is missing, so "sqs" and ".sqs" both give ".sqs". An empty extension
    // stays empty, and both register and unregister refuse it.
    FFileExtension = extension.empty() || extension.front() == '.' ? std::string(extension)
                                                                     : "." + std::string(extension);
}

TFileResult TFileType::WriteKey(const std::string &path, std::string_view value) {
    TBetterRegistry registry(FStore, rhClassesRoot);
    // The key is opened with creation and its empty-named value is written. CloseKey then saves
    // the hive, so each key is a save of its own.
    if (!registry.OpenKey("\\" + path, true) || !registry.WriteString("", value))
        return TFileResult{false, "The key HKEY_CLASSES_ROOT\\" + path + " cannot be written"};
    return registry.CloseKey();
}

TFileResult TFileType::RegisterType() {
    if (FFileExtension.empty())
        return Failure(feNoExtension);
    if (OpenWith.empty())
        return Failure(feNoProgram);
    // Defaults fill only empty fields, so a value set earlier stays. ".sqs" gives "sqs File", and
    // MenuText is filled after Verb, so it gives "&Open".
    Default(TypeName, FFileExtension.substr(1) + " File");
    Default(Verb, "Open");
    Default(MenuText, "&" + Verb);
    if (UseDDE) {
        Default(DDEMessage, "[Open(%1)]");
        Default(DDEApplication, std::filesystem::path(OpenWith).stem().string());
        Default(DDETopic, "Server");
    }
    const std::string verbKey = TypeName + "\\Shell\\" + Verb;
    const std::pair<std::string, std::string> keys[] = {
        {FFileExtension, TypeName},
        {TypeName, TypeName},
        {TypeName + "\\DefaultIcon", IconFile + "," + std::to_string(IconIndex)},
        {verbKey, MenuText},
        {verbKey + "\\Command", "\"" + OpenWith + "\" \"%1\""},
    };
    // A failure leaves the keys before it written.
    for (const auto &[path, value] : keys)
        if (TFileResult written = WriteKey(path, value); !written)
            return written;
    if (UseDDE) {
        const std::pair<std::string, std::string> ddeKeys[] = {
            {verbKey + "\\ddeexec", DDEMessage},
            {verbKey + "\\ddeexec\\Application", DDEApplication},
            {verbKey + "\\ddeexec\\IfExec", DDEIfExec},
            {verbKey + "\\ddeexec\\Topic", DDETopic},
        };
        for (const auto &[path, value] : ddeKeys)
            if (TFileResult written = WriteKey(path, value); !written)
                return written;
    }
    return FDesktop ? FDesktop->Register(*this) : TFileResult{};
}

TFileResult TFileType::UnregisterType() {
    if (FFileExtension.empty())
        return Failure(feNoExtensionToRemove);
    TBetterRegistry registry(FStore, rhClassesRoot);
    if (registry.OpenKeyReadOnly("\\" + FFileExtension)) {
        std::string typeName;
        registry.ReadString("", typeName);
        // The extension key was only read, so this close saves nothing. DeleteKey then works from
        // the hive root with no key open, and the later CloseKey saves both deletions.
        registry.CloseKey();
        registry.DeleteKey("\\" + FFileExtension);
        if (!typeName.empty() && registry.KeyExists("\\" + typeName))
            registry.DeleteKey("\\" + typeName);
        if (TFileResult saved = registry.CloseKey(); !saved)
            return saved;
    }
    return FDesktop ? FDesktop->Unregister(FFileExtension) : TFileResult{};
}

bool TFileType::IsAssociated(std::string_view name) {
    TBetterRegistry registry(FStore, rhClassesRoot);
    std::string value;
    // name carries its dot. The match is against the current TypeName, so that field must be set
    // first.
    return registry.OpenKeyReadOnly("\\" + std::string(name)) && registry.ReadString("", value) && value == TypeName;
}
