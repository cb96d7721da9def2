#include "Icons.h"

#include <QApplication>
#include <QStyle>
#include <cstring>

QIcon ActionIcon(const char *name) {
    struct TStandard {
        const char *Name;
        QStyle::StandardPixmap Pixmap;
    };
    static const TStandard kStandard[] = {
        {"new", QStyle::SP_FileIcon},
        {"open", QStyle::SP_DialogOpenButton},
        {"save", QStyle::SP_DialogSaveButton},
        {"save-all", QStyle::SP_DriveFDIcon},
        {"close", QStyle::SP_DialogCloseButton},
        {"undo", QStyle::SP_ArrowBack},
        {"redo", QStyle::SP_ArrowForward},
        {"block-select", QStyle::SP_TitleBarNormalButton},
        {"compile", QStyle::SP_MediaPlay},
        {"check-syntax", QStyle::SP_DialogApplyButton},
        {"compile-all", QStyle::SP_MediaSeekForward},
        {"show-errors", QStyle::SP_MessageBoxWarning},
        {"find", QStyle::SP_FileDialogContentsView},
        {"find-next", QStyle::SP_ArrowDown},
        {"find-previous", QStyle::SP_ArrowUp},
        {"replace", QStyle::SP_BrowserReload},
    };
    for (const TStandard &entry : kStandard)
        if (std::strcmp(entry.Name, name) == 0)
            return QApplication::style()->standardIcon(entry.Pixmap);
    for (const char *edit : {"cut", "copy", "paste"})
        if (std::strcmp(edit, name) == 0)
            return QIcon::fromTheme(QStringLiteral("edit-") + QLatin1String(name));
    return {};
}
