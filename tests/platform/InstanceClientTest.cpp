/*
 * Tests the client that hands a file list over a Unix-domain socket to a running program.
 * TFakeInstance binds and listens on a socket path, then its thread accepts one connection,
 * decodes the frames with TInstanceFrameReader, records them and answers each, giving the query a
 * chosen key or no answer. Each row calls HandOverFiles against a fresh fake, then Stop joins the
 * thread and the recorded messages are compared. A second test checks which folders
 * IsPrivateFolder accepts.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

#include "../TempDir.h"
#include "InstanceClient.h"
#include "InstanceMessage.h"

namespace {

// Binding creates the socket file at path; a socket closed without ever listening leaves a file
// with nobody to accept on it.
int BoundSocket(const std::string &path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, path.size());
    EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    return fd;
}

// A listener for one connection that answers the query with a key of its
// choice, or never; Stop() waits for the client to close and gives what it got.
class TFakeInstance {
public:
    // The socket listens before the thread starts, so a client that connects right after
    // construction finds it.
    TFakeInstance(const std::string &path, std::optional<uint64_t> key) : FListener(BoundSocket(path)), FKey(key) {
        EXPECT_EQ(::listen(FListener, 4), 0);
        FThread = std::thread([this] { Serve(); });
    }
    ~TFakeInstance() { Stop(); }
    // Joining waits for Serve to return, which happens once recv sees the client close, so
    // FReceived is only read after the thread stops writing it.
    const std::vector<TInstanceFrame> &Stop() {
        if (FThread.joinable())
            FThread.join();
        return FReceived;
    }

private:
    void Serve() {
        // Serves exactly one connection, then closes it and the listener.
        const int connection = ::accept(FListener, nullptr, nullptr);
        TInstanceFrameReader reader;
        char buffer[4096];
        // Bytes arrive in arbitrary chunks; the reader buffers them and Next yields each frame
        // once it is whole.
        for (ssize_t got; (got = ::recv(connection, buffer, sizeof buffer, 0)) > 0;) {
            reader.Append(std::string_view(buffer, static_cast<std::size_t>(got)));
            while (std::optional<TInstanceFrame> frame = reader.Next()) {
                FReceived.push_back(*frame);
                if (frame->Message == WM_INSTANCE_QUERY && !FKey)
                    continue;  // a program that hangs
                // Every frame is answered with its own message; only the query's reply carries the
                // key, the others carry 0.
                const std::string reply = EncodeReply(frame->Message, frame->Message == WM_INSTANCE_QUERY ? *FKey : 0);
                ::send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
            }
        }
        ::close(connection);
        ::close(FListener);
    }

    int FListener;
    std::optional<uint64_t> FKey;
    std::vector<TInstanceFrame> FReceived;
    std::thread FThread;
};

TEST(InstanceClient, HandsOverOnlyToTheProgramThatAnswersTheKey) {
    TTempDir dir;
    const std::string list = BuildFileList({"/a.sqs", "/b.sqs"}, "/");
    struct Row {
        const char *name;
        std::optional<uint64_t> key;
        THandOver result;
        std::vector<uint32_t> messages;
    } const rows[] = {
        {"program", InstanceKey, hoHandedOver, {WM_INSTANCE_QUERY, WM_INSTANCE_FILES, WM_INSTANCE_ACTIVATE}},
        {"other", InstanceKey + 1, hoNoInstance, {WM_INSTANCE_QUERY}},
        {"hanging", std::nullopt, hoNoAnswer, {WM_INSTANCE_QUERY}},
    };
    for (const Row &row : rows) {
        TFakeInstance instance(dir / row.name, row.key);
        // In the hanging row the fake keeps the connection open but never replies, so
        // HandOverFiles returns hoNoAnswer by giving up on its own.
        EXPECT_EQ(HandOverFiles(dir / row.name, InstanceKey, list, 300), row.result) << row.name;
        const std::vector<TInstanceFrame> &received = instance.Stop();
        std::vector<uint32_t> messages;
        for (const TInstanceFrame &frame : received)
            messages.push_back(frame.Message);
        EXPECT_EQ(messages, row.messages) << row.name;
        // Only a program answering with the same key gets the list, as the payload of the second
        // frame, followed by an activate.
        if (row.result == hoHandedOver) {
            EXPECT_EQ(received[1].Payload, list);
        }
    }
    // Nobody listens: no socket file, or one a killed program left behind.
    EXPECT_EQ(HandOverFiles(dir / "none", InstanceKey, list, 300), hoNoInstance);
    ::close(BoundSocket(dir / "stale"));
    // The stale file exists but nobody listens on it, which counts as hoNoInstance just like a
    // missing file.
    EXPECT_EQ(HandOverFiles(dir / "stale", InstanceKey, list, 300), hoNoInstance);
}

TEST(InstanceClient, OnlyAFolderOfThisUserAloneIsPrivate) {
    TTempDir dir;
    // A missing folder is created with mode 0700 and accepted.
    EXPECT_TRUE(IsPrivateFolder(dir / "new"));
    struct stat info {};
    ASSERT_EQ(::stat((dir / "new").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ::mkdir((dir / "shared").c_str(), 0700);
    ::chmod((dir / "shared").c_str(), 0777);
    // Owned by this user but open to everyone, so not private.
    EXPECT_FALSE(IsPrivateFolder(dir / "shared"));
    ::symlink((dir / "new").c_str(), (dir / "link").c_str());
    // A symbolic link to a private folder is refused.
    EXPECT_FALSE(IsPrivateFolder(dir / "link"));
    WriteTestFile(dir / "file", "x");
    EXPECT_FALSE(IsPrivateFolder(dir / "file"));
}

}  // namespace
