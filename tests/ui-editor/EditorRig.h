#pragma once

#include <QTest>
#include <gtest/gtest.h>

#include "EditorOptions.h"
#include "ScintillaEditor.h"
#include "ScriptedPrompt.h"
#include "SynHighlighterSQS.h"
#include "Workspace.h"

// An editor shown at a fixed size with the given options.
struct TShownEditor {
    TScintillaEditor Editor;
    explicit TShownEditor(const TSynEditOptions &options = {}) {
        Editor.ApplyOptions(options);
        Editor.resize(600, 300);
        Editor.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Editor));
    }
};

// A workspace whose documents have the real editor.
struct TScintillaWorkspace : TEditorFactory {
    TScriptedPrompt Prompt;
    TWorkspaceView View;
    TSynEditOptions Options;
    TCommandWordTable Words;
    TSynSQSSyn Shared{Words};
    TWorkspace Workspace{*this, Prompt, View, Options, Shared, nullptr};

    std::unique_ptr<TEditor> CreateEditor() override { return std::make_unique<TScintillaEditor>(); }
    TScintillaEditor &Editor(int index) { return static_cast<TScintillaEditor &>(*Workspace.Document(index).Editor); }
};

