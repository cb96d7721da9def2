/*
 * Runs a second start's side of the single-instance hand-over. HandOverFiles connects to the Unix
 * socket, and Call sends one frame and waits for a reply frame with the same message number, under
 * one deadline per call. The query has to come first and be answered with the key; only then are
 * the files and the request to come to the front sent. Any other answer ends the conversation.
 * IsPrivateFolder checks the folder the socket is kept in.
 */
#include "InstanceClient.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "InstanceMessage.h"

namespace {

using TClock = std::chrono::steady_clock;

// Milliseconds left until deadline, clamped at zero so poll never gets a negative (endless)
// timeout once the deadline has passed. A deadline 250 ms ahead gives 250; one 3 ms past gives 0.
int Remaining(TClock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - TClock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// One message and its reply's result. Nothing when the peer went away or
// sent something else (timedOut false), or did not answer in time (true).
std::optional<uint64_t> Call(int fd, uint32_t message, std::string_view payload, int timeoutMs, bool &timedOut) {
    const auto deadline = TClock::now() + std::chrono::milliseconds(timeoutMs);
    timedOut = false;
    const std::string frame = EncodeFrame(message, payload);
    // A short send leaves the rest of the frame for the next round. EINTR and EAGAIN count as zero
    // bytes written, and the loop polls again.
    for (std::size_t sent = 0; sent < frame.size();) {
        pollfd ready{fd, POLLOUT, 0};
        if (::poll(&ready, 1, Remaining(deadline)) <= 0) {
            // Zero time left means the deadline passed, so the caller reports hoNoAnswer rather
            // than hoNoInstance.
            timedOut = Remaining(deadline) == 0;
            return std::nullopt;
        }
        const ssize_t written = ::send(fd, frame.data() + sent, frame.size() - sent, MSG_NOSIGNAL);
        if (written < 0 && errno != EINTR && errno != EAGAIN)
            return std::nullopt;
        sent += written > 0 ? static_cast<std::size_t>(written) : 0;
    }
    TInstanceFrameReader reader;
    char buffer[4096];
    for (;;) {
        // A reply that carries another message number is treated like a peer that is not the
        // program.
        if (std::optional<TInstanceFrame> reply = reader.Next())
            return reply->Message == message ? ReplyResult(*reply) : std::nullopt;
        pollfd ready{fd, POLLIN, 0};
        if (::poll(&ready, 1, Remaining(deadline)) <= 0) {
            timedOut = Remaining(deadline) == 0;
            return std::nullopt;
        }
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        // Zero bytes from recv means the peer closed the connection.
        if (got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN))
            return std::nullopt;
        if (got > 0)
            reader.Append(std::string_view(buffer, static_cast<std::size_t>(got)));
    }
}

}  // namespace

THandOver HandOverFiles(const std::string &socketPath, uint64_t key, const std::string &fileList,
                        int answerTimeoutMs) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path also has to hold the terminating NUL, which the zeroed address supplies, so a path
    // exactly as long as sun_path is refused.
    if (socketPath.size() >= sizeof address.sun_path)
        return hoNoInstance;
    socketPath.copy(address.sun_path, socketPath.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return hoNoInstance;
    // A socket file without a listener (left by a killed instance) refuses.
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        ::close(fd);
        return hoNoInstance;
    }
    bool timedOut = false;
    THandOver result = hoHandedOver;
    // The answer to the query decides whether the listener is this program. A wrong or missing
    // answer gives hoNoInstance unless the deadline ran out.
    const std::optional<uint64_t> answer = Call(fd, WM_INSTANCE_QUERY, {}, answerTimeoutMs, timedOut);
    if (!answer || *answer != key)
        result = timedOut ? hoNoAnswer : hoNoInstance;
    else if ((!fileList.empty() && !Call(fd, WM_INSTANCE_FILES, fileList, answerTimeoutMs, timedOut)) ||
             !Call(fd, WM_INSTANCE_ACTIVATE, {}, answerTimeoutMs, timedOut))
        result = hoNoAnswer;
    ::close(fd);
    return result;
}

bool IsPrivateFolder(const std::string &folder) {
    ::mkdir(folder.c_str(), 0700);
    struct stat info {};
    return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid() &&
           (info.st_mode & 0022) == 0;
}
