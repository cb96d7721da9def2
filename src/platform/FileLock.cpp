#include "FileLock.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

TFileLock::~TFileLock() {
    if (FFd >= 0)
        ::close(FFd);  // closing the only descriptor of the open file releases the lock
}

TFileLock::TState TFileLock::Acquire(int timeoutMs) {
    if (FFd < 0) {
        FFd = ::open(FPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, 0600);
        if (FFd < 0)
            return lsNoLockFile;
        // A strict umask must not leave a lock file that its owner cannot open.
        struct stat info {};
        if (::fstat(FFd, &info) == 0 && (info.st_mode & 0600) != 0600)
            ::fchmod(FFd, (info.st_mode & 07777) | 0600);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (::flock(FFd, LOCK_EX | LOCK_NB) == 0)
            return lsLocked;
        if (errno != EWOULDBLOCK && errno != EINTR)
            return lsNoLockFile;
        if (std::chrono::steady_clock::now() >= deadline)
            return lsHeldElsewhere;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}
