#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Colors.h"

// A named style of a highlighter. Every change is announced to the
// subscribers (the editors that paint with it), which repaint.
class TSynHighlighterAttributes {
public:
    TSynHighlighterAttributes(std::string name, TColor foreground, TColor background, TFontStyles style);
    TSynHighlighterAttributes(const TSynHighlighterAttributes &) = delete;
    TSynHighlighterAttributes &operator=(const TSynHighlighterAttributes &) = delete;

    // Also the registry key name of the style.
    const std::string &Name() const { return FName; }
    TColor Foreground() const { return FForeground; }
    TColor Background() const { return FBackground; }
    TFontStyles Style() const { return FStyle; }

    void SetForeground(TColor color);
    void SetBackground(TColor color);
    void SetStyle(TFontStyles style);  // bits outside fsAll are dropped
    // Takes colours and style of other (not its name), with one announcement.
    void Assign(const TSynHighlighterAttributes &other);

    using TListener = std::function<void()>;
    // Returns an id for Unsubscribe. Listeners run after each change.
    int Subscribe(TListener listener);
    void Unsubscribe(int id);

private:
    void Set(TColor foreground, TColor background, TFontStyles style);

    std::string FName;
    TColor FForeground;
    TColor FBackground;
    TFontStyles FStyle;
    std::vector<std::pair<int, TListener>> FListeners;
    int FNextId = 1;
};
