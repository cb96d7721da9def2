/*
 * Keeps document indices in order of use and steps through them during a Ctrl+Tab walk; FPosition
 * counts from the front, where the document that was current when the walk began stands.
 */
#include "TabHistory.h"

#include <algorithm>

void TTabHistory::Used(int index) {
    if (FWalking)
        return;
    if (const auto at = std::find(FEntries.begin(), FEntries.end(), index); at != FEntries.end())
        FEntries.erase(at);
    FEntries.insert(FEntries.begin(), index);
}

void TTabHistory::Removed(int index) {
    if (const auto at = std::find(FEntries.begin(), FEntries.end(), index); at != FEntries.end())
        FEntries.erase(at);
    // Indices above the closed one shift down to match the tabs: {2,0,1} with 0 closed becomes
    // {2,1}, then {1,0}.
    for (int &entry : FEntries)
        if (entry > index)
            --entry;
}

std::optional<int> TTabHistory::TabPressed() {
    const int n = static_cast<int>(FEntries.size());
    if (!FWalking || n == 0)
        return std::nullopt;
    // With three entries at position 0, forward gives 1 and backward gives (0+3-1)%3 = 2, the
    // least recent one.
    FPosition = FBackward ? (FPosition + n - 1) % n : (FPosition + 1) % n;
    return FEntries[static_cast<std::size_t>(FPosition)];
}

void TTabHistory::CtrlReleased() {
    FWalking = false;
    // The next walk starts again from the front.
    FPosition = 0;
}

void TTabHistory::Deactivated() {
    FWalking = false;
    FBackward = false;
}
