// krel-edit: the editor. Files named on the command line are opened;
// "--print-pdf OUT.pdf FILE" prints FILE into a PDF without a window.

#include <QApplication>
#include <QAction>
#include <QDir>
#include <QTimer>
#include <clocale>
#include <cstdio>
#include <cstring>

#include "RegistryStore.h"
#include "Icons.h"
#include "MainWindow.h"
#include "PdfPrint.h"

int main(int argc, char **argv) {
    if (argc > 1 && std::strcmp(argv[1], "--print-pdf") == 0)
        return PrintPdfCommand(argc, argv);
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fputs("krel-edit: no display to show the window on (DISPLAY and WAYLAND_DISPLAY are not set).\n", stderr);
        return 2;
    }
    QApplication application(argc, argv);
    std::setlocale(LC_TIME, "");
    QApplication::setApplicationName(QStringLiteral("KREL-Edit"));
    QApplication::setWindowIcon(KrelIcon("krel-edit"));
    TForm1Setup setup;
    setup.SettingsFolder = TRegistryStore::DefaultFolder();
    setup.ProgramFolder = QCoreApplication::applicationDirPath().toStdString();
    for (const QString &argument : application.arguments().mid(1))
        setup.Files.push_back(QDir::current().absoluteFilePath(argument).toStdString());
    TForm1 window(setup);
    window.showMaximized();
    // scripts/screenshot: picture the window once it is painted, then end.
    if (const QString picture = qEnvironmentVariable("KREL_SCREENSHOT"); !picture.isEmpty()) {
        QTimer::singleShot(1500, &window, [&window, picture] {
            if (qEnvironmentVariable("KREL_SCREENSHOT_COMPILE") == QLatin1String("1"))
                window.Action("CompileFileAction")->trigger();
            QTimer::singleShot(500, &window, [&window, picture] {
                window.grab().save(picture);
                QApplication::exit(0);
            });
        });
    }
    return QApplication::exec();
}
