/*
 * Shows a reference description read-only: the rich text is parsed into paragraphs of styled runs,
 * and FillDocument writes each run into the view's document with its own character format.
 */
#include "RichTextView.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "QtText.h"
#include "RichTextReader.h"

namespace {

// An empty font name keeps the default family and no colour keeps the default foreground; sizes
// arrive in half points, so 21 becomes 10.5.
QTextCharFormat FormatOf(const TRichStyle &style) {
    QTextCharFormat format;
    if (!style.FontName.empty())
        format.setFontFamilies({ToQString(style.FontName)});
    format.setFontPointSize(style.HalfPoints / 2.0);
    format.setFontWeight(style.Bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(style.Italic);
    format.setFontUnderline(style.Underline);
    if (style.Colour)
        format.setForeground(ToQColor(*style.Colour));
    return format;
}

}  // namespace

void FillDocument(QTextDocument &document, const TRichText &text) {
    document.clear();
    QTextOption option = document.defaultTextOption();
    // Twips are 1/1440 inch; the document lays out in the screen's pixels.
    option.setTabStopDistance(text.DefaultTabTwips / 1440.0 * 96.0);
    document.setDefaultTextOption(option);
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (std::size_t p = 0; p < text.Paragraphs.size(); ++p) {
        // A block is inserted only between paragraphs, so the first fills the document's initial
        // block and no empty block trails.
        if (p > 0)
            cursor.insertBlock();
        for (const TRichRun &run : text.Paragraphs[p].Runs) {
            QString runText = ToQString(run.Text);
            // A line separator keeps the break inside the paragraph's block instead of starting a
            // new block.
            runText.replace(QLatin1Char('\n'), QChar::LineSeparator);
            cursor.insertText(runText, FormatOf(run.Style));
        }
    }
    cursor.endEditBlock();
}

TRichTextView::TRichTextView(QWidget *parent) : QTextBrowser(parent) {
    setReadOnly(true);
    setOpenLinks(false);
    setUndoRedoEnabled(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void TRichTextView::ShowDescription(std::string_view rtf) {
    FillDocument(*document(), ReadRichText(rtf));
}
