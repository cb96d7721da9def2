#pragma once

#include <optional>
#include <vector>

// TTabHistory: the documents in the order of their use, most recent first,
// and the walk through that order that Tab makes while Ctrl is held. A walk
// leaves the order alone; releasing Ctrl ends it, and the document it ended
// on becomes the most recent one (the workspace activates it again).
class TTabHistory {
public:
    const std::vector<int> &Entries() const { return FEntries; }
    void SetEntries(std::vector<int> entries) { FEntries = std::move(entries); }

    // Document index was activated: it moves to the front, unless a walk is under way.
    void Used(int index);
    // Document index was closed: it leaves the history and later documents move down one.
    void Removed(int index);

    void CtrlPressed() { FWalking = true; }
    void AltPressed() { FWalking = false; }
    void ShiftChanged(bool down) { FBackward = down; }
    // Tab while Ctrl is held: the document to show next (backwards with
    // Shift, round at either end); none when no walk is under way.
    std::optional<int> TabPressed();
    void CtrlReleased();
    // The application lost the focus: Ctrl and Shift may be released unseen.
    void Deactivated();
    bool Walking() const { return FWalking; }

private:
    std::vector<int> FEntries;
    bool FWalking = false;
    bool FBackward = false;
    int FPosition = 0;
};
