#include "LiveCheckRunner.h"

TLiveCheckRunner::TLiveCheckRunner(TWorkspace &workspace, TCompileFlow &flow, const TSynEditOptions &options,
                                   QObject *parent)
    : QObject(parent), FCheck(workspace, flow, options) {
    FPause.setSingleShot(true);
    FPause.setInterval(kPauseMs);
    connect(&FPause, &QTimer::timeout, this, &TLiveCheckRunner::StartDueChecks);
    FCheck.OnEdited = [this] { FPause.start(); };
    // One check at a time leaves the other core to the user's work.
    FWorkers.setMaxThreadCount(1);
}

TLiveCheckRunner::~TLiveCheckRunner() { FWorkers.waitForDone(); }

void TLiveCheckRunner::StartDueChecks() {
    for (TLiveCheckJob &job : FCheck.TakeDueJobs()) {
        ++FStarted;
        FWorkers.start([this, job = std::move(job)] {
            TLiveCheckResult result = TLiveCheck::Run(job);
            // Handed to the GUI thread; this object outlives every worker.
            QMetaObject::invokeMethod(
                this, [this, result = std::move(result)] { Delivery(result); }, Qt::QueuedConnection);
        });
    }
}

void TLiveCheckRunner::Delivery(const TLiveCheckResult &result) {
    ++FDelivered;
    // Edited while it ran: check again at once if the typing has paused already, else after the pause.
    if (FCheck.Deliver(result) && !FPause.isActive())
        StartDueChecks();
}
