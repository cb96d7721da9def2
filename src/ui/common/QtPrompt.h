#pragma once

#include <QString>

#include "Prompt.h"
#include "RecentFiles.h"

class QMenu;
class QWidget;
class QAction;

// The prompt of the program: message boxes and file dialogs over a window.
class TQtPrompt : public TPrompt {
public:
    explicit TQtPrompt(QWidget *parent) : FParent(parent) {}
    TPromptResult MessageBox(std::string_view text, TPromptKind kind, TPromptButtons buttons) override;
    std::optional<std::string> SaveDialog(std::string_view title, std::string_view filter,
                                          std::string_view defaultExtension, std::string_view initialPath) override;
    std::vector<std::string> OpenDialog(std::string_view title, std::string_view filter,
                                        std::string_view folder) override;
    std::optional<std::string> InputBox(std::string_view title, std::string_view prompt,
                                        std::string_view preset) override;

    // "Caption|pattern|…" with ";" between patterns, as Qt writes filters:
    // "Caption (pattern pattern)", the patterns added unless the caption shows them already.
    static QString QtFilter(std::string_view filter);

private:
    QWidget *FParent;
};

// The recent-files entries under the File menu's "Rescent Files".
class TQtRecentMenu : public TRecentFilesMenu {
public:
    TQtRecentMenu(QMenu &menu, TRescentFilelist &list) : FMenu(menu), FList(list) {}
    void RemoveEntries() override;
    void AddEntry(int tag) override;
    void SetEntry(int tag, const std::string &caption, bool visible, bool enabled) override;

private:
    QMenu &FMenu;
    TRescentFilelist &FList;
    std::vector<QAction *> FEntries;
};
