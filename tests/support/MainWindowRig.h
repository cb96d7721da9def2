#pragma once

#include <QTest>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../TempDir.h"
#include "MainWindow.h"
#include "ScriptedPrompt.h"

// The real main window for a test: settings and the program's folder (with
// the shipped references, from KREL_DATA_DIR) in a temporary folder, and
// every question answered by the script.
class TMainWindowRig {
protected:
    TTempDir Dir;
    TScriptedPrompt Prompt;

    TMainWindowRig() {
        std::filesystem::create_directory(Dir / "program");
        for (const char *file : {"comref.xml", "objref.xml"})
            std::filesystem::copy_file(std::string(KREL_DATA_DIR) + "/" + file, Dir / "program" + "/" + file);
    }
    // A window opened on the files, shown and painted.
    std::unique_ptr<TForm1> Start(std::vector<std::string> files = {}) {
        TForm1Setup setup{Dir / "settings", Dir / "program", &Prompt, std::move(files)};
        auto window = std::make_unique<TForm1>(setup);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window;
    }
    // Writes a file into the test's folder and gives its path.
    std::string File(const std::string &name, const std::string &content) {
        WriteTestFile(Dir / name, content);
        return Dir / name;
    }
};
