/*
 * Stacks every editor of the main window in one grid cell over a dark logo panel, which the
 * constructor adds first. CreateEditor makes each editor hidden and passes its right click,
 * Ctrl+Space request and colouring progress on to the area's callbacks. It hands the editor back
 * to the caller while the layout keeps it as a child of the area.
 */
#include "EditorArea.h"

#include <QGridLayout>
#include <QLabel>

#include "Icons.h"
#include "ScintillaEditor.h"

TEditorArea::TEditorArea(QWidget *parent) : QWidget(parent), FCell(new QGridLayout(this)) {
    FCell->setContentsMargins(0, 0, 0, 0);
    auto *background = new QLabel(this);
    background->setAutoFillBackground(true);
    QPalette shadow = background->palette();
    shadow.setColor(QPalette::Window, palette().color(QPalette::Dark));
    background->setPalette(shadow);
    background->setAlignment(Qt::AlignCenter);
    background->setPixmap(QPixmap::fromImage(KrelLogo(ltColour)));
    // The logo must not hold the editing area at its size.
    background->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    FCell->addWidget(background, 0, 0);
}

std::unique_ptr<TEditor> TEditorArea::CreateEditor() {
    auto editor = std::make_unique<TScintillaEditor>(this);
    // Hidden before it joins the shared cell, so a new editor does not cover the one on show.
    editor->hide();
    editor->setContextMenuPolicy(Qt::CustomContextMenu);
    editor->ReleaseKeys(ReservedKeys);
    // The lambdas may keep this raw pointer: the connections and OnCompletionRequest end with the
    // editor they come from.
    TScintillaEditor *raw = editor.get();
    connect(raw, &QWidget::customContextMenuRequested, this, [this, raw](const QPoint &at) {
        if (OnPopup)
            OnPopup(raw->mapToGlobal(at));
    });
    raw->OnCompletionRequest = [this, raw] {
        if (OnCompletion)
            OnCompletion(*raw);
    };
    connect(raw, &TScintillaEditor::ColouringProgress, this, [this, raw](int percent) {
        if (OnColouringProgress)
            OnColouringProgress(*raw, percent);
    });
    FCell->addWidget(raw, 0, 0);
    return editor;
}
