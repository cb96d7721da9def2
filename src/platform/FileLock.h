#pragma once

#include <string>
#include <utility>

// TFileLock: an exclusive lock that cooperating writers of one file take on a
// lock file beside it, held from a successful Acquire until the object goes
// away. The lock is flock()'s: two objects exclude each other whether they
// live in two processes or in one, and the system drops the lock of a
// process that dies. The lock file stays in place: removing it could let a
// waiting writer lock a file that no longer has a name while a third one
// creates a new file of that name.
class TFileLock {
public:
    explicit TFileLock(std::string path) : FPath(std::move(path)) {}
    ~TFileLock();
    TFileLock(const TFileLock &) = delete;
    TFileLock &operator=(const TFileLock &) = delete;

    enum TState { lsLocked, lsNoLockFile, lsHeldElsewhere };
    // Creates the lock file if needed (owner read and write only) and waits
    // up to timeoutMs for the lock: lsNoLockFile when the lock file cannot be
    // opened or locked (a folder without write permission), lsHeldElsewhere
    // when another holder keeps the lock longer than that.
    TState Acquire(int timeoutMs);

private:
    std::string FPath;
    int FFd = -1;
};
