/*
 * A deactivation is counted only when it is not caused by the program's own windows, and Activated
 * consumes it, so each departure gives one true.
 */
#include "ActivationWatch.h"

void TActivationWatch::Deactivated(TClock::time_point now, bool ownWindowModal) {
    if (ownWindowModal || now - FLastWindowChange < kSettleTime)
        return;
    FLeft = true;
}

bool TActivationWatch::Activated() {
    const bool returned = FLeft;
    FLeft = false;
    return returned;
}
