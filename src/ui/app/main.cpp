// krel-edit: the editor. Files named on the command line are opened, in the
// running KREL-Edit when there is one; "--print-pdf OUT.pdf FILE" prints FILE
// into a PDF without a window.

#include <QApplication>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>

#include "Icons.h"
#include "MainInstance.h"
#include "MainWindow.h"
#include "PdfPrint.h"
#include "ProgramFolder.h"
#include "RegistryStore.h"
#include "SplashForm.h"

int main(int argc, char **argv) {
    if (argc > 1 && std::strcmp(argv[1], "--print-pdf") == 0)
        return PrintPdfCommand(argc, argv);
    // A second start hands its files over before it sets up a GUI, so it
    // needs no display of its own.
    TMainInstance instance;
    std::error_code noFolder;  // then relative paths stay as they are
    const bool first = instance.CheckSingleInstance(std::vector<std::string>(argv + 1, argv + argc),
                                                    std::filesystem::current_path(noFolder).string());
    const auto report = [&instance] {
        if (!instance.Failure().isEmpty())
            std::fprintf(stderr, "krel-edit: %s\n", qPrintable(instance.Failure()));
    };
    if (!first) {
        report();
        return instance.Failure().isEmpty() ? 0 : 1;
    }
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fputs("krel-edit: no display to show the window on (DISPLAY and WAYLAND_DISPLAY are not set).\n", stderr);
        return 2;
    }
    QApplication application(argc, argv);
    std::setlocale(LC_TIME, "");
    QApplication::setApplicationName(QStringLiteral("KREL-Edit"));
    instance.Listen();
    report();

    // scripts/bench-start: when the splash and the main window are on screen.
    const auto shown = [trace = qEnvironmentVariableIsSet("KREL_STARTUP_TRACE")](const char *what) {
        if (trace)
            std::fprintf(stderr, "krel-edit: %s shown at %lld\n", what,
                         static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                                    std::chrono::steady_clock::now().time_since_epoch())
                                                    .count()));
    };
    std::optional<TSplashForm> splash(std::in_place, KrelLogo(ltColour), KrelLogo(ltGrey));
    splash->ShowNow();
    shown("splash");
    splash->ShowProgress(10);
    QApplication::setWindowIcon(KrelIcon("krel-edit"));
    TForm1Setup setup;
    setup.SettingsFolder = TRegistryStore::DefaultFolder();
    setup.ProgramFolder = FindProgramFolder(QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString());
    for (const QString &argument : application.arguments().mid(1))
        setup.Files.push_back(QFile::encodeName(QDir::current().absoluteFilePath(argument)).toStdString());
    setup.Progress = [&splash](int percent) { splash->ShowProgress(percent); };
    TForm1 window(setup);
    splash->ShowProgress(100);
    instance.Attach(&window, [&window](const std::vector<std::string> &files) {
        for (const std::string &file : files)
            window.Workspace().OpenDocumentFile(file, true);
    });
    splash.reset();
    window.showMaximized();
    QTimer::singleShot(0, &window, [&window, &shown] {
        shown("window");
        window.FirstShowing();
    });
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
