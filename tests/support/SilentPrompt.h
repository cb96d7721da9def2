#pragma once

#include "Prompt.h"

// A prompt for benchmarks and fuzz targets: answers OK to messages and No to
// questions, and cancels every dialog.
class TSilentPrompt : public TPrompt {
public:
    TPromptResult MessageBox(std::string_view, TPromptKind, TPromptButtons buttons) override {
        return buttons == pbOK ? prOK : prNo;
    }
    std::optional<std::string> SaveDialog(std::string_view, std::string_view, std::string_view,
                                          std::string_view) override {
        return std::nullopt;
    }
    std::vector<std::string> OpenDialog(std::string_view, std::string_view, std::string_view) override { return {}; }
};
