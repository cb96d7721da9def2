#pragma once

#include <QTextBrowser>
#include <string_view>

struct TRichText;
class QTextDocument;

// TRichTextView: a read-only view of a reference description, whose rich
// text is read into styled runs and laid out as a text document.
class TRichTextView : public QTextBrowser {
    Q_OBJECT
public:
    explicit TRichTextView(QWidget *parent = nullptr);

    // Shows the description; an empty one empties the view.
    void ShowDescription(std::string_view rtf);
};

// Replaces the document's content by the runs: one block per paragraph,
// fonts, sizes, weights and colours as the runs say.
void FillDocument(QTextDocument &document, const TRichText &text);
