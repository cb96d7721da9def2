#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Colors.h"

// Font style bits, as stored: 1 bold, 2 italic, 4 underline, 8 strike-out.
using TFontStyles = uint8_t;
inline constexpr TFontStyles fsBold = 1;
inline constexpr TFontStyles fsItalic = 2;
inline constexpr TFontStyles fsUnderline = 4;
inline constexpr TFontStyles fsStrikeOut = 8;
inline constexpr TFontStyles fsAll = fsBold | fsItalic | fsUnderline | fsStrikeOut;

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
