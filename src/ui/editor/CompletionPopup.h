#pragma once

#include <QMetaObject>
#include <QWidget>
#include <string>
#include <vector>

class QScrollBar;
class TScintillaEditor;

// TCompletionPopup: code completion of command names in a script editor. It
// opens under the word being typed with the names that begin with it, ten
// lines high and 262 pixels wide, and follows the typing: the list narrows
// with every letter, and leaving the word closes it. Up, Down, Page Up and
// Page Down move the selection; Enter and Tab insert the selected name and a
// blank in place of the word, as does typing an end-of-token character
// (which is then typed after it); Escape closes. The title, bold on the
// button face, shows the selected command with its operands in regular weight.
class TCompletionPopup : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLines = 10;
    static constexpr int kWidth = 262;

    explicit TCompletionPopup(QWidget *parent = nullptr);

    // The names offered and, at the same index, each one's title.
    void SetItems(std::vector<std::string> names, std::vector<std::string> titles);
    // Opens at the caret of editor; nothing opens when no name fits the word.
    void Execute(TScintillaEditor &editor);
    void Close();
    bool IsOpen() const { return FEditor != nullptr; }

    // The names shown, as indices into all names, in list order.
    const std::vector<int> &Shown() const { return FShown; }
    // The position of the selected name among those shown; -1 for none.
    int Selected() const { return FSelected; }
    // The title, its operands between the characters 14 and 15.
    const std::string &Title() const { return FTitle; }
    // Moves the selection to a position among the names shown.
    void Select(int position);
    // Puts the selected name and a blank in place of the word, and closes.
    void Choose();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    bool HandleKey(QKeyEvent *event);
    // Follows the caret: narrows the list, or closes once the caret left the word.
    void Refilter();
    void Place();
    int TitleHeight() const;
    int LineHeight() const;
    int RowAt(const QPoint &at) const;
    void SyncScroll();

    std::vector<std::string> FNames;
    std::vector<std::string> FTitles;
    std::vector<int> FShown;
    int FSelected = -1;
    int FTop = 0;  // the first position shown
    std::string FTitle = " ";

    TScintillaEditor *FEditor = nullptr;
    std::size_t FWordStart = 0;
    int FLine = 0;
    QMetaObject::Connection FCaretMoved;
    QMetaObject::Connection FEditorGone;
    QScrollBar *FScroll;
};
