/*
 * Holds one style's colours and font style and passes every change through Set. Set stores the new
 * values and notifies the listeners only when something actually differs.
 */
#include "SynHighlighterAttributes.h"

#include <algorithm>

TSynHighlighterAttributes::TSynHighlighterAttributes(std::string name, TColor foreground, TColor background,
                                                     TFontStyles style)
    : FName(std::move(name)), FForeground(foreground), FBackground(background), FStyle(style & fsAll) {}

void TSynHighlighterAttributes::SetForeground(TColor color) { Set(color, FBackground, FStyle); }
void TSynHighlighterAttributes::SetBackground(TColor color) { Set(FForeground, color, FStyle); }
void TSynHighlighterAttributes::SetStyle(TFontStyles style) { Set(FForeground, FBackground, style & fsAll); }

void TSynHighlighterAttributes::Assign(const TSynHighlighterAttributes &other) {
    Set(other.FForeground, other.FBackground, other.FStyle);
}

void TSynHighlighterAttributes::Set(TColor foreground, TColor background, TFontStyles style) {
    // Setting the values already held announces nothing, so listeners do not repaint.
    if (foreground == FForeground && background == FBackground && style == FStyle)
        return;
    FForeground = foreground;
    FBackground = background;
    FStyle = style;
    // A listener may unsubscribe itself; run over a copy.
    const auto listeners = FListeners;
    for (const auto &[id, listener] : listeners)
        listener();
}

int TSynHighlighterAttributes::Subscribe(TListener listener) {
    FListeners.emplace_back(FNextId, std::move(listener));
    // Ids start at 1 and rise by one per subscription.
    return FNextId++;
}

void TSynHighlighterAttributes::Unsubscribe(int id) {
    // Removes every entry with that id; an unknown id changes nothing.
    std::erase_if(FListeners, [id](const auto &entry) { return entry.first == id; });
}
