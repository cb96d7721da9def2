#pragma once

#include <cstdlib>
#include <sys/stat.h>

#include "MainWindowRig.h"

// A temporary home for a test of the program's start: the main window rig's
// folders, and the XDG data, configuration and runtime folders there too (the
// environment points there, for this process and the programs it starts).
class TStartRig : public TMainWindowRig {
public:
    using TMainWindowRig::Dir;
    using TMainWindowRig::File;
    using TMainWindowRig::Prompt;
    using TMainWindowRig::Start;

    TStartRig() {
        ::mkdir((Dir / "run").c_str(), 0700);
        ::setenv("XDG_CONFIG_HOME", (Dir / "config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (Dir / "data").c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", (Dir / "run").c_str(), 1);
    }

    std::string SettingsFolder() const { return Dir / "config/Olvendar/KRELEdit"; }

    std::unique_ptr<TForm1> Window(std::vector<std::string> files = {},
                                   std::function<void(int)> progress = {}) {
        TForm1Setup setup{SettingsFolder(), Dir / "program", &Prompt, std::move(files)};
        setup.Progress = std::move(progress);
        auto window = std::make_unique<TForm1>(setup);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window;
    }
};
