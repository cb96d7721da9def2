#pragma once

#include <QObject>
#include <QThreadPool>
#include <QTimer>

#include "LiveCheck.h"

// TLiveCheckRunner: the threads and the timer of the check while typing.
// Every edit restarts a 400 ms wait; when it runs out, the due checks start
// on a worker thread of their own, and their results come back to the GUI
// thread, where the live check shows or drops them. Typing never waits for a
// check; closing the window waits for the ones running.
class TLiveCheckRunner : public QObject {
    Q_OBJECT
public:
    static constexpr int kPauseMs = 400;

    TLiveCheckRunner(TWorkspace &workspace, TCompileFlow &flow, const TSynEditOptions &options, QObject *parent);
    ~TLiveCheckRunner() override;

    // Checks started and results handed back so far (tests and benchmarks wait on them).
    int Started() const { return FStarted; }
    int Delivered() const { return FDelivered; }

private:
    void StartDueChecks();
    void Delivery(const TLiveCheckResult &result);

    TLiveCheck FCheck;
    QTimer FPause;
    QThreadPool FWorkers;
    int FStarted = 0;
    int FDelivered = 0;
};
