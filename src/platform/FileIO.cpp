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

// The path that a write replaces: the target of a symbolic link, else path.
std::string ResolveTarget(const std::string &path) {
    struct stat info {};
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

int32_t FileAge(const std::string &path) {
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return -1;
    struct tm local {};
    const time_t seconds = info.st_mtime;
    if (!::localtime_r(&seconds, &local) || local.tm_year < 80)
        return -1;
    const auto dosDate = static_cast<uint32_t>(((local.tm_year - 80) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday);
    const auto dosTime = static_cast<uint32_t>((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2));
    return static_cast<int32_t>(dosDate << 16 | dosTime);
}

bool SamePath(const std::string &a, const std::string &b) {
    std::error_code error;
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
    if (S_ISDIR(info.st_mode))
        return Failure(EISDIR);
    if (S_ISREG(info.st_mode))
        data.reserve(static_cast<std::size_t>(info.st_size));
    return ReadAllFromDescriptor(fd.Get(), data);
}

TFileResult WriteFileAtomic(const std::string &path, std::string_view data) {
    static std::atomic<unsigned> counter{0};
    const std::string target = ResolveTarget(path);

    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode))
        return Failure(EISDIR);

    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = target + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return Failure(errno);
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
    if (exists && ::fchmod(file.Get(), existing.st_mode & 07777) != 0)
        return abandon(errno);
    if (::fsync(file.Get()) != 0)
        return abandon(errno);
    if (::close(file.Release()) != 0)
        return abandon(errno);
    if (::rename(temporary.c_str(), target.c_str()) != 0)
        return abandon(errno);
    return {};
}
