// Colouring as the user meets it: what is shown is coloured first, the rest in
// the background; an edit restyles only as far as it reaches; opening
// documents and applying options restyles nothing.

#include <QApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "../TempDir.h"
#include "EditorRig.h"

namespace {

// A script of about lines lines, far longer than one screen, with command
// words, and a block comment only at its end: a comment opened at the top
// runs through all of it.
std::string Script(int lines) {
    std::string text;
    for (int i = 0; i < lines; i += 4)
        text += "_a = 1 // note\r\nhint \"/* x\"\r\n#label" + std::to_string(i) + "\r\n_b = _a\r\n";
    return text + "/* last\r\n */ hint";  // the editor holds no break after the last line
}

// The styles one pass over the text gives, line after line: what every
// incremental path must end in.
std::string OnePassStyles(std::string_view text, TSynCustomHighlighter &highlighter) {
    const auto &attributes = highlighter.Attributes();
    const auto styleOf = [&](const TSynHighlighterAttributes *attribute) {
        const auto at = std::find(attributes.begin(), attributes.end(), attribute);
        return static_cast<char>(at - attributes.begin());  // the text style when none
    };
    std::string styles;
    highlighter.ResetLineState();
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t brk = std::min(text.find("\r\n", start), text.size());
        for (highlighter.StartLine(text.substr(start, brk - start)); !highlighter.AtLineEnd(); highlighter.NextToken())
            styles.append(highlighter.TokenText().size(), styleOf(highlighter.TokenStyle()));
        styles.append(std::min<std::size_t>(2, text.size() - brk), styleOf(nullptr));
        start = brk + 2;
    }
    return styles;
}

// A shown script editor with the command word "hint".
struct TScriptEditor {
    TCommandWordTable Words;
    TSynSQSSyn Highlighter{Words};
    TSynSQSSyn Reference{Words};  // for the one-pass styles
    TScintillaEditor Editor;

    explicit TScriptEditor(const std::string &text) {
        Words.Add("hint");
        Editor.SetHighlighter(&Highlighter);
        Editor.SetLines(TLineList::FromText(text + "\r\n"));
        Editor.resize(600, 300);
        Editor.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Editor));
    }
    long Send(unsigned int message, unsigned long wParam = 0, long lParam = 0) {
        return Editor.SendScintilla(message, wParam, lParam);
    }
    bool FullyStyled() { return Send(QsciScintilla::SCI_GETENDSTYLED) >= Send(QsciScintilla::SCI_GETLENGTH); }
    void ColourAll() {
        for (int pass = 0; !FullyStyled() && pass < 100000; ++pass)
            QApplication::processEvents();
        ASSERT_TRUE(FullyStyled());
    }
    std::string Styles(long from, long to) {
        std::string styles;
        for (long at = from; at < to; ++at)
            styles += static_cast<char>(Send(QsciScintilla::SCI_GETSTYLEAT, static_cast<unsigned long>(at)));
        return styles;
    }
    // Whether the styles from..to are those of one pass over the whole text.
    bool StyledAsOnePass(long from, long to) {
        const std::string all = OnePassStyles(Editor.Text(), Reference);
        return Styles(from, to) == all.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
    }
    bool StyledAsOnePass() { return StyledAsOnePass(0, Send(QsciScintilla::SCI_GETLENGTH)); }
    long LineStart(long line) { return Send(QsciScintilla::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line)); }
};

TEST(EditorStyling, TheLastScreenIsColouredAtOnceAndTheRestInTheBackground) {
    TScriptEditor script(Script(60'000));
    script.Editor.viewport()->repaint();
    EXPECT_TRUE(script.StyledAsOnePass(0, script.LineStart(10)));

    const long last = script.Editor.lines() - 1;
    script.Editor.SetCaret(static_cast<int>(last) + 1, 1);
    script.Editor.viewport()->repaint();
    ASSERT_FALSE(script.FullyStyled()) << "the background colouring has not got there yet";
    EXPECT_TRUE(script.StyledAsOnePass(script.LineStart(last - 8), script.Send(QsciScintilla::SCI_GETLENGTH)));

    script.ColourAll();
    EXPECT_TRUE(script.StyledAsOnePass());
}

TEST(EditorStyling, AnEditRestylesAsFarAsItsLineStatesReach) {
    TScriptEditor script(Script(4'000));
    script.ColourAll();
    script.Editor.SetCaret(1, 1);

    // A plain edit changes no line state: the text after it stays styled.
    QTest::keyClicks(&script.Editor, "x");
    script.Editor.viewport()->repaint();
    EXPECT_TRUE(script.FullyStyled());
    EXPECT_TRUE(script.StyledAsOnePass());

    // An opened comment runs on far beyond the screen; closing it again
    // brings the old styles back.
    QTest::keyClicks(&script.Editor, "/*");
    script.ColourAll();
    EXPECT_TRUE(script.StyledAsOnePass());
    QTest::keyClick(&script.Editor, Qt::Key_Backspace);
    QTest::keyClick(&script.Editor, Qt::Key_Backspace);
    script.ColourAll();
    EXPECT_TRUE(script.StyledAsOnePass());
}

// A line of megabytes is restyled only around an edit; whatever the edit
// does, the result must be what one pass over the text gives.
TEST(EditorStyling, EditsInALongLineEndAsOnePassWouldStyleThem) {
    std::string line;
    for (int i = 0; line.size() < 100'000; ++i)
        line += "hint \"a b\" _x" + std::to_string(i) + " = 1.5; ";
    TScriptEditor script(line + "\r\n_b = 2");
    script.ColourAll();
    struct TEdit {
        const char *Name;
        int Column;
        const char *Keys;
        int Backspaces;
    };
    const TEdit kEdits[] = {
        {"a letter in a word", 50'000, "z", 0},
        {"a blank splits a word", 60'001, " ", 0},
        {"a deletion", 80'000, "", 3},
        {"near the line's start", 3, "x", 0},
        {"a quote opens a string to the line's end", 40'000, "\"", 0},
        {"a comment runs on over the next line", 20'000, "/*", 0},
    };
    for (const TEdit &edit : kEdits) {
        script.Editor.SetCaret(1, edit.Column);
        QTest::keyClicks(&script.Editor, edit.Keys);
        for (int i = 0; i < edit.Backspaces; ++i)
            QTest::keyClick(&script.Editor, Qt::Key_Backspace);
        script.Editor.viewport()->repaint();
        script.ColourAll();
        EXPECT_TRUE(script.StyledAsOnePass()) << edit.Name;
    }
}

// Opening a document applies the options and colours to every open editor:
// what did not change must cost the others nothing.
TEST(EditorStyling, OpeningAnotherDocumentStylesNoOpenOneAgain) {
    TTempDir dir;
    WriteTestFile(dir / "a.krel", Script(2'000));
    WriteTestFile(dir / "b.sqs", "hint \"x\"\r\n");
    TScintillaWorkspace rig;
    ASSERT_TRUE(rig.Workspace.OpenDocumentFile(dir / "a.krel", true));
    TScintillaEditor &first = rig.Editor(0);
    first.show();
    first.viewport()->repaint();
    QSignalSpy styleNeeded(&first, &QsciScintillaBase::SCN_STYLENEEDED);
    ASSERT_TRUE(rig.Workspace.OpenDocumentFile(dir / "b.sqs", true));
    first.viewport()->repaint();
    EXPECT_EQ(styleNeeded.count(), 0);

    // A new font changes how the styles look, not which bytes have them.
    rig.Options.FontSize = 14;
    rig.Workspace.ApplyEditorOptions();
    first.viewport()->repaint();
    EXPECT_EQ(styleNeeded.count(), 0);
}

}  // namespace
