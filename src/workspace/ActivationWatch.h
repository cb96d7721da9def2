#pragma once

#include <chrono>

// TActivationWatch: decides when the application becoming active is a real
// return of the user from another program, the moment to look for files
// changed meanwhile. Opening and closing the program's own windows (its
// questions among them) makes the window system report the application
// inactive and active again for a moment; those reports are not returns.
// So a deactivation counts only when none of the program's windows is modal
// or just appeared or went, and each counted deactivation allows one check.
class TActivationWatch {
public:
    using TClock = std::chrono::steady_clock;
    // How long after one of its windows appeared or went a deactivation is taken for that window's doing.
    static constexpr std::chrono::milliseconds kSettleTime{1000};

    // One of the program's windows was shown or hidden.
    void WindowShownOrHidden(TClock::time_point now) { FLastWindowChange = now; }
    // The application lost the focus; ownWindowModal when a modal window of its own is open.
    void Deactivated(TClock::time_point now, bool ownWindowModal);
    // The application is active again: true when this is a return that should check for changes.
    bool Activated();

private:
    TClock::time_point FLastWindowChange{};
    bool FLeft = false;
};
