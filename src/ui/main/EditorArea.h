#pragma once

#include <QWidget>
#include <functional>

#include "Editor.h"

class QGridLayout;
class TScintillaEditor;

// TEditorArea: the editing area of the main window: every document's editor
// in one cell over a dark background panel, only the current one visible.
// It creates the editors, each with the document popup on a right click
// and code completion on Ctrl+Space.
class TEditorArea : public QWidget, public TEditorFactory {
    Q_OBJECT
public:
    explicit TEditorArea(QWidget *parent);

    std::unique_ptr<TEditor> CreateEditor() override;

    // Asked to show the document popup at a point of the screen.
    std::function<void(const QPoint &globalPosition)> OnPopup;
    // Ctrl+Space in an editor.
    std::function<void(TScintillaEditor &editor)> OnCompletion;
    // An editor colouring its text in the background tells how far it got (0-99, 100 when done).
    std::function<void(const TEditor &editor, int percent)> OnColouringProgress;
    // The window's shortcuts: no editor keeps a binding of its own for them.
    QList<QKeySequence> ReservedKeys;

private:
    QGridLayout *FCell;
};
