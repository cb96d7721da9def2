/*
 * Implements file reading, stamping and the atomic write on POSIX calls. WriteFileAtomic takes one
 * of four paths: a descriptor path is written to that descriptor, and a device or FIFO goes
 * through WriteStraight. A regular or new file goes through a temporary file renamed over it. When
 * no temporary file can be made beside an existing file, WriteInPlace rewrites it. TDescriptor
 * closes descriptors on early returns, while success paths release and close them so that a
 * failing close is reported.
 */
#include "FileIO.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <ctime>
#include <unistd.h>
#include <utility>

namespace {

TFileResult Failure(int error) { return TFileResult{false, std::strerror(error)}; }

// Closes a descriptor when the scope ends, unless it was released.
class TDescriptor {
public:
    explicit TDescriptor(int fd) : FFd(fd) {}
    ~TDescriptor() {
        if (FFd >= 0)
            ::close(FFd);
    }
    TDescriptor(const TDescriptor &) = delete;
    TDescriptor &operator=(const TDescriptor &) = delete;
    int Get() const { return FFd; }
    int Release() { return std::exchange(FFd, -1); }

private:
    int FFd;
};

// 0 when every byte was written, else the error number.
int WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        // A write may take fewer bytes than offered, and the rest goes out in the next turn. An
        // interrupted call is simply repeated.
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

// The descriptor that a path names: /dev/stdout, /dev/stderr, /dev/fd/N or
// /proc/self/fd/N. -1 for any other path.
int DescriptorOf(const std::string &path) {
    if (path == "/dev/stdout")
        return STDOUT_FILENO;
    if (path == "/dev/stderr")
        return STDERR_FILENO;
    std::string_view number;
    for (const std::string_view folder : {"/dev/fd/", "/proc/self/fd/"})
        if (path.starts_with(folder))
            number = std::string_view(path).substr(folder.size());
    // At most nine digits keep stoi inside the int range. "/dev/fd/3" gives 3, while "/dev/fd/"
    // and "/dev/fd/3x" give -1.
    if (number.empty() || number.size() > 9 || number.find_first_not_of("0123456789") != std::string_view::npos)
        return -1;
    return std::stoi(std::string(number));
}

// Writes to a device or FIFO, which a rename would replace by a plain file.
TFileResult WriteStraight(const std::string &path, std::string_view data) {
    TDescriptor fd(::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
    if (fd.Get() < 0)
        return Failure(errno);
    if (const int error = WriteAll(fd.Get(), data); error != 0)
        return Failure(error);
    if (::close(fd.Release()) != 0)
        return Failure(errno);
    return {};
}

// Rewrites an existing regular file in place. The new bytes overwrite the old
// from the start and the rest is cut afterwards: the file's blocks are reused,
// so a full disk seldom stops the write half-way. openError is the reason
// given when the file cannot be opened.
TFileResult WriteInPlace(const std::string &path, std::string_view data, unsigned minimumMode, int openError) {
    TDescriptor fd(::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
    // openError, not this errno, is the reason given both for a failed open and for a file that is
    // not regular.
    if (fd.Get() < 0)
        return Failure(openError);
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0)
        return Failure(errno);
    if (!S_ISREG(info.st_mode))
        return Failure(openError);
    if (const int error = WriteAll(fd.Get(), data); error != 0)
        return Failure(error);
    // The truncate follows the write: a shorter content leaves the old tail behind, and this cuts
    // the file to data.size().
    if (::ftruncate(fd.Get(), static_cast<off_t>(data.size())) != 0)
        return Failure(errno);
    const mode_t mode = info.st_mode & 07777;
    // fchmod runs only when minimumMode adds a bit. Mode 0644 with 0600 stays as it is, and mode
    // 0400 becomes 0600.
    if ((mode | minimumMode) != mode && ::fchmod(fd.Get(), mode | minimumMode) != 0)
        return Failure(errno);
    if (::fsync(fd.Get()) != 0)
        return Failure(errno);
    if (::close(fd.Release()) != 0)
        return Failure(errno);
    return {};
}

// The path that a write replaces: the target of a symbolic link, else path.
std::string ResolveTarget(const std::string &path) {
    struct stat info {};
    // lstat sees the link itself. A path that is no link, or a link that realpath cannot resolve,
    // is returned as given.
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        return path;
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

}  // namespace

bool FileExists(const std::string &path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

TFileStamp FileStamp(const std::string &path) {
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return {};
    return TFileStamp{static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec,
                      static_cast<int64_t>(info.st_size), static_cast<uint64_t>(info.st_dev),
                      static_cast<uint64_t>(info.st_ino)};
}

int32_t FileAge(const std::string &path) { return FileStamp(path).Age(); }

int32_t TFileStamp::Age() const {
    if (!Exists())
        return -1;
    struct tm local {};
    const auto seconds = static_cast<time_t>(ModifiedNs / 1000000000);  // before 1980 gives -1 below
    if (!::localtime_r(&seconds, &local) || local.tm_year < 80)
        return -1;
    // Years count from tm_year 80 in the top seven bits, the month takes four and the day five.
    // The time holds hour, minute and halved seconds in five, six and five bits. For example,
    // 10:30:46 gives (10 << 11) | (30 << 5) | 23 = 21463.
    const auto dosDate = static_cast<uint32_t>(((local.tm_year - 80) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday);
    const auto dosTime = static_cast<uint32_t>((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2));
    return static_cast<int32_t>(dosDate << 16 | dosTime);
}

bool SamePath(const std::string &a, const std::string &b) {
    std::error_code error;
    // equivalent matches existing files by identity, so links match their targets. When it reports
    // no match, both paths are compared after weakly_canonical, which resolves the part that
    // exists and normalises the rest.
    if (std::filesystem::equivalent(a, b, error))
        return true;
    const auto canonicalA = std::filesystem::weakly_canonical(a, error);
    if (error)
        return false;
    const auto canonicalB = std::filesystem::weakly_canonical(b, error);
    return !error && canonicalA == canonicalB;
}

TFileResult ReadAllFromDescriptor(int fd, std::string &data) {
    data.clear();
    // Reads in 64 KiB chunks until read returns 0. data is cleared first, so after a failure it
    // holds what was read before it.
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0)
            return {};
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return Failure(errno);
        }
        data.append(buffer, static_cast<std::size_t>(got));
    }
}

TFileResult ReadFileBytes(const std::string &path, std::string &data) {
    TDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0)
        return Failure(errno);
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0)
        return Failure(errno);
    // A folder opens read-only without error, so fstat catches it here. The size is reserved only
    // for regular files.
    if (S_ISDIR(info.st_mode))
        return Failure(EISDIR);
    if (S_ISREG(info.st_mode))
        data.reserve(static_cast<std::size_t>(info.st_size));
    return ReadAllFromDescriptor(fd.Get(), data);
}

TFileResult WriteFileAtomic(const std::string &path, std::string_view data, unsigned minimumMode) {
    minimumMode &= 07777;
    // The counter is shared by all calls and threads, so no two writes in this process try the
    // same temporary name; the pid keeps processes apart.
    static std::atomic<unsigned> counter{0};
    if (const int descriptor = DescriptorOf(path); descriptor >= 0) {
        // F_GETFD fails for a descriptor that is not open, and that case is reported as EBADF
        // without a write.
        const int error = ::fcntl(descriptor, F_GETFD) < 0 ? EBADF : WriteAll(descriptor, data);
        return error == 0 ? TFileResult{} : Failure(error);
    }
    const std::string target = ResolveTarget(path);

    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode))
        return Failure(EISDIR);
    if (exists && !S_ISREG(existing.st_mode))
        return WriteStraight(target, data);

    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        // For target a.sqs in process 4711, the first try is a.sqs.tmp4711_0. O_EXCL turns a taken
        // name into EEXIST, which moves on to the next number, for up to 100 names.
        temporary = target + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) {
            const int error = errno;
            // Only a permission or read-only error beside an existing file falls back to writing
            // in place. A new file fails with the error.
            if (exists && (error == EACCES || error == EPERM || error == EROFS))
                return WriteInPlace(target, data, minimumMode, error);
            return Failure(error);
        }
    }
    if (fd < 0)
        return Failure(EEXIST);
    TDescriptor file(fd);

    auto abandon = [&](int error) {
        if (file.Get() >= 0)
            ::close(file.Release());
        ::unlink(temporary.c_str());
        return Failure(error);
    };
    if (const int error = WriteAll(file.Get(), data); error != 0)
        return abandon(error);
    struct stat created {};
    if (!exists && ::fstat(file.Get(), &created) != 0)
        return abandon(errno);
    // An existing file keeps its permissions, a new one has the umask's.
    const mode_t mode = (exists ? existing.st_mode : created.st_mode) & 07777;
    // An existing file always gets fchmod, because the temporary file was created with the umask's
    // mode rather than the target's. A new file gets it only when minimumMode adds bits: umask 077
    // gives 0600, and minimumMode 0600 then changes nothing.
    if ((exists || (mode | minimumMode) != mode) && ::fchmod(file.Get(), mode | minimumMode) != 0)
        return abandon(errno);
    if (::fsync(file.Get()) != 0)
        return abandon(errno);
    if (::close(file.Release()) != 0)
        return abandon(errno);
    // The temporary file lies in the target's folder, so the rename replaces the target within one
    // file system in one step.
    if (::rename(temporary.c_str(), target.c_str()) != 0)
        return abandon(errno);
    return {};
}
