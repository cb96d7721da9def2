// krel-edit: the editor. Files named on the command line are opened.

#include <QApplication>
#include <QDir>
#include <clocale>

#include "RegistryStore.h"
#include "Unit1.h"

// Checked before QApplication is built: when none of the three variables is set, the program stops
// with exit code 2 and a message on stderr.
int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fputs("krel-edit: no display to show the window on (DISPLAY and WAYLAND_DISPLAY are not set).\n", stderr);
        return 2;
    }
    QApplication application(argc, argv);
    // Only the time category is taken from the environment's locale.
    std::setlocale(LC_TIME, "");
    QApplication::setApplicationName(QStringLiteral("KREL-Edit"));
    TForm1Setup setup;
    setup.SettingsFolder = TRegistryStore::DefaultFolder();
    setup.ProgramFolder = QCoreApplication::applicationDirPath().toStdString();
    // Each argument after the program name becomes an absolute path against the current folder.
    for (const QString &argument : application.arguments().mid(1))
        setup.Files.push_back(QDir::current().absoluteFilePath(argument).toStdString());
    TForm1 window(setup);
    window.showMaximized();
    return QApplication::exec();
}
