// The editor's accessible: plain (and cheap) while no assistive tool
// listens, the editor control's full one with the text once one does.

#include <QAccessible>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

#include "ScintillaEditor.h"

namespace {

TEST(EditorAccessibilityTest, ThePlainAccessibleMakesWayForTheFullOneWhenAToolListens) {
    TScintillaEditor editor;
    editor.SetLines(TLineList::FromText("hint \"x\""));
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    ASSERT_FALSE(QAccessible::isActive());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&editor)->textInterface(), nullptr);
    QAccessible::setActive(true);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&editor);
    QAccessible::setActive(false);
    ASSERT_NE(accessible->textInterface(), nullptr);
    EXPECT_EQ(accessible->textInterface()->text(0, 4), "hint");
}

// The editor control counts the characters from the start of the text for
// each change it reports, for its accessibility layer: at the end of a large
// file every keystroke paid for the whole file. Unless a tool listens, a
// keystroke's changes reach the workspace once, without the control's
// per-change reports.
TEST(EditorAccessibilityTest, AKeystrokeIsReportedOnceAndCountedOnlyWhenAToolListens) {
    TScintillaEditor editor;
    editor.SetLines(TLineList::FromText("a\r\nb"));
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    std::vector<int> changedLines;
    editor.OnTextChanged = [&](int line) { changedLines.push_back(line); };
    int controlReports = 0;
    QObject::connect(&editor, &QsciScintillaBase::SCN_MODIFIED, &editor,
                     [&](int, int type, const char *, int, int, int, int, int, int, int) {
                         if (type & (QsciScintillaBase::SC_MOD_INSERTTEXT | QsciScintillaBase::SC_MOD_DELETETEXT))
                             ++controlReports;
                     });
    editor.SetCaret(2, 2);
    QTest::keyClick(&editor, Qt::Key_X);
    QTest::keyClick(&editor, Qt::Key_Backspace);
    EXPECT_EQ(controlReports, 0);
    EXPECT_EQ(changedLines, (std::vector<int>{2, 2}));
    EXPECT_EQ(editor.Text(), "a\r\nb");

    QAccessible::setActive(true);
    QTest::keyClick(&editor, Qt::Key_X);
    QAccessible::setActive(false);
    EXPECT_EQ(controlReports, 1);
    EXPECT_EQ(editor.Text(), "a\r\nbx");
}

}  // namespace
