// The history of use: which document comes back when one closes, and the
// Ctrl+Tab walk through the documents.

#include "WorkspaceFixture.h"

namespace {

// A, B and C open at indexes 0 to 2; closing the current C goes back to B.
TEST_F(WorkspaceTest, ClosingBringsBackTheMostRecentlyUsedDocument) {
    Workspace.OpenDocumentFile(File("A.sqs"), false);
    Workspace.OpenDocumentFile(File("B.sqs"), false);
    Workspace.OpenDocumentFile(File("C.sqs"), false);
    ASSERT_TRUE(Workspace.CloseDocument(2));
    EXPECT_EQ(Workspace.CurrentDocument(), 1);

    // C reopens at index 2, and activating 0, 1, 2 leaves the history as 2, 1, 0. Closing 2 then
    // makes 1 current and leaves the history as 1, 0.
    Workspace.OpenDocumentFile(File("C.sqs"), false);
    for (int i : {0, 1, 2})
        Workspace.ActivateDocument(i);
    Workspace.CloseDocument(2);
    EXPECT_EQ(Workspace.CurrentDocument(), 1);
    EXPECT_EQ(Workspace.History().Entries(), (std::vector<int>{1, 0}));

    // One Ctrl+Tab goes back to the previously used document.
    Workspace.History().CtrlPressed();
    // With Ctrl held, WalkTabs moves through the history without reordering it; EndTabWalk then
    // puts the chosen document first.
    EXPECT_TRUE(Workspace.WalkTabs());
    EXPECT_EQ(Workspace.CurrentDocument(), 0);
    EXPECT_EQ(Workspace.History().Entries(), (std::vector<int>{1, 0})) << "cycling leaves the history alone";
    Workspace.EndTabWalk();
    EXPECT_EQ(Workspace.History().Entries(), (std::vector<int>{0, 1}));
}

TEST_F(WorkspaceTest, CtrlTabWalksTheHistoryBothWays) {
    for (const char *name : {"A.sqs", "B.sqs", "C.sqs", "D.sqs"})
        Workspace.OpenDocumentFile(File(name), false);
    // History: D C B A.
    Workspace.History().CtrlPressed();
    // Two steps from D reach C, then B.
    Workspace.WalkTabs();
    Workspace.WalkTabs();
    EXPECT_EQ(Workspace.CurrentDocument(), 1);  // B
    // With Shift held the walk runs backwards: B to C, then D, then it wraps round to A.
    Workspace.History().ShiftChanged(true);
    Workspace.WalkTabs();
    EXPECT_EQ(Workspace.CurrentDocument(), 2);  // C
    Workspace.WalkTabs();
    Workspace.WalkTabs();
    EXPECT_EQ(Workspace.CurrentDocument(), 0);  // past D, round to A
    Workspace.History().ShiftChanged(false);
    Workspace.History().Deactivated();
    EXPECT_FALSE(Workspace.WalkTabs()) << "leaving the application ends the cycle";
}

// Closing the only document leaves no current index and no tabs, so a walk has nowhere to go.
TEST_F(WorkspaceTest, ClosingTheLastDocumentLeavesNoneAndCtrlTabDoesNothing) {
    Workspace.NewDocument(tpText);
    EXPECT_TRUE(Workspace.CloseDocument(0));
    EXPECT_EQ(Workspace.CurrentDocument(), -1);
    EXPECT_TRUE(View.Tabs.empty());
    Workspace.History().CtrlPressed();
    EXPECT_FALSE(Workspace.WalkTabs());
    // With no documents, index 0 cannot be closed.
    EXPECT_FALSE(Workspace.CloseDocument(0));
}

}  // namespace
