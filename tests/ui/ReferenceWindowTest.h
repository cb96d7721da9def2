#pragma once

#include <gtest/gtest.h>

#include "MainWindowRig.h"
#include "ScintillaEditor.h"

// The main window for the tests of the reference pages, the label list and
// completion, with small references to use in place of the shipped ones.
class ReferenceWindowTest : public testing::Test, protected TMainWindowRig {
protected:
    static TScintillaEditor &EditorOf(TForm1 &window, int index) {
        return static_cast<TScintillaEditor &>(*window.Workspace().Document(index).Editor);
    }
    // Five commands and four objects of three classes, read by the next Start.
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
