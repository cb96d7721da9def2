#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "FileIO.h"
#include "KeyFile.h"

class TFileType;

// TXdgAssociations: the file associations as a Linux desktop reads them, all
// in the user's own folders: a desktop entry for the program, a MIME package
// for the types the system has no MIME type for, their icons in the hicolor
// theme, and the user's default applications (mimeapps.list). After a change
// the desktop and MIME databases are refreshed when their tools are installed.
// Removing takes out only what names this program; another program's entries
// stay as they are.
class TXdgAssociations {
public:
    // dataHome and configHome: the XDG folders; iconFolder: the program's
    // icons in the layout of the hicolor theme ("32x32/apps/krel-edit.svg",
    // "scalable/mimetypes/krel-edit-sqs.svg").
    TXdgAssociations(std::string dataHome, std::string configHome, std::string iconFolder);
    // The folders of $XDG_DATA_HOME and $XDG_CONFIG_HOME, or their defaults
    // ~/.local/share and ~/.config.
    static TXdgAssociations ForUser(std::string iconFolder);

    static constexpr std::string_view kDesktopId = "krel-edit.desktop";
    static constexpr std::string_view kPackageName = "krel-edit.xml";  // the MIME package
    // The MIME type the desktop knows files with this extension (no dot) by.
    static std::string MimeTypeOf(std::string_view extension);

    // The desktop entry and the MIME package an installation puts into the
    // system's folders: the entry opens every type with program, and the
    // package defines every type of our own, written as the per-user files
    // are, so that the two never disagree.
    static std::string InstalledDesktopEntry(const std::string &program);
    static std::string InstalledMimePackage();

    // Makes the program the default for the type's extension (the type's
    // OpenWith is the program).
    TFileResult Register(const TFileType &type);
    TFileResult Unregister(std::string_view extension);

    // Between these the databases are refreshed once, at EndUpdate, instead
    // of after every change.
    void BeginUpdate() { ++FUpdating; }
    void EndUpdate();

    std::string DesktopEntryPath() const;
    std::string MimePackagePath() const;
    std::string MimeAppsPath() const;
    std::string IconPath(std::string_view size, std::string_view context, std::string_view name) const;

private:
    // The files a change starts from, as they are now.
    struct TFiles {
        TKeyFile Apps;   // mimeapps.list
        TKeyFile Entry;  // the desktop entry
        std::string Package;
    };
    // Fails, naming the file, when one is there but cannot be read.
    TFileResult Read(TFiles &files) const;
    TFileResult WriteDesktopEntry(TKeyFile entry, const std::string &program, const std::vector<std::string> &mimeTypes);
    TFileResult WritePackage(const std::vector<std::string> &mimeTypes);
    TFileResult InstallIcon(std::string_view context, std::string_view name);
    TFileResult RemoveIcon(std::string_view context, std::string_view name);
    void Changed();

    std::string FDataHome;
    std::string FConfigHome;
    std::string FIconFolder;
    int FUpdating = 0;
    bool FPendingRefresh = false;
};
