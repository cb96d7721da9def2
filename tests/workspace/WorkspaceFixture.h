#pragma once

#include <gtest/gtest.h>

#include "../TempDir.h"
#include "MemoryEditor.h"
#include "RecentFiles.h"
#include "ScriptedPrompt.h"
#include "SynHighlighterSQS.h"
#include "Workspace.h"

// Records what the workspace shows: the tabs, the error list, label rescans
// and help asked for.
class TRecordingView : public TWorkspaceView {
public:
    std::vector<std::string> Tabs;
    int Selected = -1;
    std::vector<std::string> ErrorLines;
    bool ErrorsVisible = false;
    int CloseRequests = 0;
    std::vector<int> LabelRescans;  // the first line (from 0) of each
    std::vector<std::string> HelpWords;

    void TabAdded(const std::string &caption) override { Tabs.push_back(caption); }
    void TabRemoved(int index) override { Tabs.erase(Tabs.begin() + index); }
    void TabCaptionChanged(int index, const std::string &caption) override {
        Tabs[static_cast<std::size_t>(index)] = caption;
    }
    void TabSelected(int index) override { Selected = index; }
    void ErrorListChanged(const std::vector<std::string> &lines, bool visible) override {
        ErrorLines = lines;
        ErrorsVisible = visible;
    }
    void ErrorListRefreshed(const std::vector<std::string> &lines) override { ErrorLines = lines; }
    void CloseRequested() override { ++CloseRequests; }
    void LabelsChanged(int fromLine) override { LabelRescans.push_back(fromLine); }
    void ContextHelp(const std::string &word) override { HelpWords.push_back(word); }
};

// A workspace over in-memory editors, a scripted prompt and a view that records.
struct TWorkspaceRig {
    TMemoryEditorFactory Editors;
    TScriptedPrompt Prompt;
    TRecordingView View;
    TSynEditOptions Options;
    TCommandWordTable Words;
    TSynSQSSyn Shared{Words};
    TRescentFilelist Recent;
    TWorkspace Workspace{Editors, Prompt, View, Options, Shared, &Recent};
};

// A workspace rig with a temporary folder for its files.
class WorkspaceTest : public testing::Test, protected TWorkspaceRig {
protected:
    TTempDir Dir;

    std::string File(const std::string &name, const std::string &content = "x\r\n") {
        const std::string path = Dir / name;
        WriteTestFile(path, content);
        return path;
    }
    TMemoryEditor &EditorOf(int index) { return static_cast<TMemoryEditor &>(*Workspace.Document(index).Editor); }
    // Moves a file's time stamp, as another program's save would.
    static void Touch(const std::string &path, int seconds) {
        const auto time = std::filesystem::last_write_time(path);
        std::filesystem::last_write_time(path, time + std::chrono::seconds(seconds));
    }
};
