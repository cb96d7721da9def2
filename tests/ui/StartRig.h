#pragma once

#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sys/stat.h>

#include "../TempDir.h"
#include "MainWindow.h"
#include "ScriptedPrompt.h"

// A temporary home for a test of the program's start: the settings and the
// XDG data, configuration and runtime folders (the environment points there,
// for this process and the programs it starts), and a program folder with
// the reference files.
class TStartRig {
public:
    TTempDir Dir;
    TScriptedPrompt Prompt;

    TStartRig() {
        std::filesystem::create_directory(Dir / "program");
        for (const char *file : {"comref.xml", "objref.xml"})
            std::filesystem::copy_file(std::string(KREL_DATA_DIR) + "/" + file, Dir / "program" + "/" + file);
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
