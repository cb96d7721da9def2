// The QScintilla editor on its own, offscreen: what it draws and how keys act.

#include <QApplication>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>

#include "../TempDir.h"
#include "EditorRig.h"

namespace {

// Whether anything but the background is drawn in the text area of line 1
// from its first character over count characters (the caret stands elsewhere).
bool DrawsInFirstLine(TScintillaEditor &editor, int count) {
    editor.SetCaret(2, 1);
    QApplication::processEvents();
    const QImage shot = editor.viewport()->grab().toImage();
    const int left = static_cast<int>(editor.SendScintilla(QsciScintilla::SCI_POINTXFROMPOSITION, 0UL, 0L));
    const int width = static_cast<int>(editor.SendScintilla(QsciScintilla::SCI_TEXTWIDTH, 0UL, "M")) * count;
    const int height = editor.textHeight(0);
    const QRgb background = shot.pixel(left + width + 20, height / 2);
    for (int y = 0; y < height; ++y)
        for (int x = left; x < left + width; ++x)
            if (shot.pixel(x, y) != background)
                return true;
    return false;
}

TEST(EditorDrawing, ShowsTheWindows1252CharactersOfBytes80To9F) {
    TShownEditor shown;
    shown.Editor.SetLines(TLineList{"\x80\x84\x93\x94\x96\x85\x8A\x9F", ""});
    EXPECT_TRUE(DrawsInFirstLine(shown.Editor, 8));
}

// Smart tabs: Tab moves to where the next word of the line above starts, in
// the columns the user sees (a tab fills up to the next multiple of eight).
TEST(EditorKeys, SmartTabsCountColumnsAsShownOnBothLines) {
    struct TRow {
        const char *Name, *Above, *Line;
        int Column;  // of the caret, from 1
        const char *After;
        int CaretAfter;
    };
    const TRow kRows[] = {
        {"plain words", "hint \"x\"", "", 1, "     ", 6},
        {"a tab above covers the caret's column", "\tvalue = 1", "", 1, "        ", 9},
        {"tabs on both lines", "\tvalue = 1", "\t", 9, "\t      ", 15},
        {"8-bit characters are one column each", "\x93" "a\x94 b", "", 1, "    ", 5},
        {"no word further right: an ordinary tab", "a b", "xxxx", 5, "xxxx\t", 9},
    };
    TSynEditOptions options;
    options.SmartTabs = true;
    options.TrimTrailingSpaces = false;
    TShownEditor shown(options);
    for (const TRow &row : kRows) {
        shown.Editor.SetLines(TLineList{row.Above, row.Line});
        shown.Editor.SetCaret(2, row.Column);
        QTest::keyClick(&shown.Editor, Qt::Key_Tab);
        EXPECT_EQ(shown.Editor.Lines()[1], std::string_view(row.After)) << row.Name;
        EXPECT_EQ(shown.Editor.CaretColumn(), row.CaretAfter) << row.Name;
    }
}

TEST(EditorFiles, TheBinaryMissionIsSavedByteForByteAfterAnEdit) {
    const std::string corpus = std::string(KREL_CORPUS_DIR) + "/sqm/FREDisBack_aces_life.altis_mission.sqm";
    if (!std::filesystem::exists(corpus))
        GTEST_SKIP() << "the corpus (../shared/corpus) is absent";
    TTempDir dir;
    const std::string path = dir / "mission.sqm";
    std::filesystem::copy_file(corpus, path);
    const std::string original = ReadTestFile(path);
    TScintillaWorkspace rig;
    ASSERT_TRUE(rig.Workspace.OpenDocumentFile(path, false));
    EXPECT_EQ(rig.Prompt.Messages.size(), 1u) << "the user is told it is binary data";
    TScintillaEditor &editor = rig.Editor(0);
    editor.show();
    editor.SetCaret(3, 1);
    QTest::keyClicks(&editor, "z");
    QTest::keyClick(&editor, Qt::Key_Backspace);
    ASSERT_TRUE(rig.Workspace.Document(0).Modified);
    ASSERT_TRUE(rig.Workspace.SaveDocument(0, false));
    const std::string saved = ReadTestFile(path);
    EXPECT_EQ(saved.size(), original.size());
    EXPECT_TRUE(saved == original);
}

// Files are read in pieces (4 MB is a piece boundary): a break split between
// two pieces stays one break, and a NUL byte in a later piece still keeps
// every byte.
TEST(EditorFiles, BreaksAndNulBytesBeyondTheFirstPiece) {
    TTempDir dir;
    TScintillaEditor editor;
    // Short lines (a long one would cost the editor its layout) up to a CR
    // that is the last byte of the first piece.
    std::string lines;
    while (lines.size() + 4 < (4u << 20) - 1)
        lines += "ab\r\n";
    lines += std::string((4u << 20) - 1 - lines.size(), 'x');
    WriteTestFile(dir / "split.txt", lines + "\ry\n");
    ASSERT_TRUE(editor.LoadFile(dir / "split.txt"));
    EXPECT_TRUE(editor.Text() == lines + "\r\ny") << "a lone CR last in a piece";

    std::string binary = "a\nb  \n";
    while (binary.size() < (5u << 20))
        binary += "cc\n";
    binary += std::string("\0\n", 2);
    WriteTestFile(dir / "binary.txt", binary);
    const TLoadResult loaded = editor.LoadFile(dir / "binary.txt");
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded.HoldsNul);
    EXPECT_TRUE(editor.Text() == binary);
    EXPECT_EQ(editor.SendScintilla(QsciScintilla::SCI_GETEOLMODE), QsciScintilla::SC_EOL_LF)
        << "Enter keeps to the file's own breaks";
}

}  // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
