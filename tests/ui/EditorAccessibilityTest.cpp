// The editor's accessible: plain (and cheap) while no assistive tool
// listens, the editor control's full one with the text once one does.

#include <QAccessible>
#include <QTest>
#include <gtest/gtest.h>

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

}  // namespace
