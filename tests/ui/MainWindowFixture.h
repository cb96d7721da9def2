/*
 * Builds the real main window offscreen for UI tests, inside a temporary folder. The constructor
 * creates a "program" folder and copies both reference XML files into it from the data directory.
 * Start then builds and shows a TForm1 whose settings and program folders lie in that temporary
 * folder and whose questions go to Prompt. File writes a test file there and hands back its full
 * path, ready to pass to Start. UseSmallReferences writes over the copies the constructor made.
 */
#pragma once

#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>

#include "../TempDir.h"
#include "MainWindow.h"
#include "ScintillaEditor.h"
#include "ScriptedPrompt.h"

// The real main window, offscreen, in a temporary folder with the shipped
// reference files beside it; its questions are answered by a script.
class MainWindowTest : public testing::Test {
protected:
    // Every path a test uses is built from this folder, so the files of one test never meet those
    // of another.
    TTempDir Dir;
    TScriptedPrompt Prompt;

    MainWindowTest() {
        std::filesystem::create_directory(Dir / "program");
        for (const char *file : {"comref.xml", "objref.xml"})
            std::filesystem::copy_file(std::string(KREL_DATA_DIR) + "/" + file, Dir / "program" + "/" + file);
    }
    // The setup carries, in order, the settings folder, the program folder, the prompt, the files
    // to open and a browser opener, which stays empty here. The exposure check is EXPECT rather
    // than ASSERT because gtest's ASSERT macros only work in functions that return void.
    std::unique_ptr<TForm1> Start(std::vector<std::string> files = {}) {
        TForm1Setup setup{Dir / "settings", Dir / "program", &Prompt, std::move(files), {}};
        auto window = std::make_unique<TForm1>(setup);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window;
    }
    std::string File(const std::string &name, const std::string &content) {
        WriteTestFile(Dir / name, content);
        return Dir / name;
    }
    // The document's Editor is reached through its base type and cast down, so that tests can use
    // the Scintilla calls on it.
    static TScintillaEditor &EditorOf(TForm1 &window, int index) {
        return static_cast<TScintillaEditor &>(*window.Workspace().Document(index).Editor);
    }
    // Small references in place of the shipped ones: five commands, four
    // objects of three classes.
    void UseSmallReferences() {
        WriteTestFile(Dir / "program/comref.xml", R"(<ofpcommands required="1000">
  <command><name>hint</name><roper>text</roper><ropertype>String</ropertype><description>Shows a hint.</description></command>
  <command><name>hintC</name><roper>text</roper><ropertype>String</ropertype><description>Shows a hint and waits.</description></command>
  <command><name>setDir</name><loper>unit</loper><lopertype>Object</lopertype><roper>heading</roper><ropertype>Number</ropertype><description>Turns it.</description></command>
  <command><name>setPos</name><loper>unit</loper><lopertype>Object</lopertype><roper>position</roper><ropertype>Array</ropertype><description>Moves it.</description></command>
  <command><name>player</name><description>The player.</description></command>
</ofpcommands>
)");
        WriteTestFile(Dir / "program/objref.xml", R"(<ofpobjects required="1000">
  <object><name>M1Abrams</name><class>Tanks</class><description>A tank.</description></object>
  <object><name>T72</name><class>Tanks</class><description>Another tank.</description></object>
  <object><name>UH60</name><class>Air</class></object>
  <object><name>SoldierWB</name><class>Men</class></object>
</ofpobjects>
)");
    }
};
