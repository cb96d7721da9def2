#pragma once

#include <QWidget>

class QListWidget;
class QToolButton;
class TColorChooser;
class TScintillaEditor;
class TSynHighlighterAttributes;
class TSynSQSSyn;

// TColorsPage: the "Colors" page of the options dialog. The user picks an
// element of the script highlighter ("Key" edits the style "Reserved word")
// and sets its colours and its bold, italic and underline. Every change goes
// straight into the shared highlighter's style, so the sample below, which
// paints with that highlighter, shows it at once; documents get it when the
// colours are next applied to them.
class TColorsPage : public QWidget {
    Q_OBJECT
public:
    TColorsPage(TSynSQSSyn &sharedHighlighter, QWidget *parent = nullptr);
    ~TColorsPage() override;

    // At every showing: selects "Comment" unless an element is selected.
    void Prepare();

    QListWidget *Elements() const { return FElements; }
    TColorChooser *Foreground() const { return FForeground; }
    TColorChooser *Background() const { return FBackground; }
    // "Bold", "Italic" and "Underline".
    QToolButton *StyleButton(int index) const { return FStyleButtons[index]; }
    TScintillaEditor *Sample() const { return FSample; }
    // The style the selected element edits; nullptr with none selected.
    TSynHighlighterAttributes *SelectedStyle() const;

private:
    void ElementChosen();
    void ControlsChanged();

    TSynSQSSyn &FShared;
    QListWidget *FElements;
    TColorChooser *FForeground;
    TColorChooser *FBackground;
    QToolButton *FStyleButtons[3];
    TScintillaEditor *FSample;
    bool FLoading = false;  // while set, the controls' changes are not written into the style
};
