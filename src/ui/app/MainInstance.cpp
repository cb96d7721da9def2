#include "MainInstance.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QWidget>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The running instance answers a query from its event loop; while it is still
// starting (reading settings, opening files, loading references) that takes
// a while, so a later start waits generously before it gives up.
constexpr int kConnectWait = 1000;
constexpr int kAnswerWait = 30000;
// The lock is held through a whole check, answer waits included.
constexpr int kLockWait = 3 * kAnswerWait;
// How often waiting files look again whether the dialog has closed. Longer
// than one pass of the event loop, so a dialog's own loop has returned to
// its caller before the files are opened.
constexpr int kRetryInterval = 50;

QString UserName() { return QStringLiteral("KREL-Edit-%1").arg(::getuid()); }

// Sends one message and waits for its reply's result; nothing when the peer
// went away or did not answer in time (timedOut tells which).
std::optional<uint64_t> Call(QLocalSocket &socket, uint32_t message, std::string_view payload, bool &timedOut) {
    const std::string frame = EncodeFrame(message, payload);
    timedOut = false;
    QDeadlineTimer deadline(kAnswerWait);
    socket.write(frame.data(), static_cast<qint64>(frame.size()));
    while (socket.bytesToWrite() > 0)
        if (!socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime()))) {
            timedOut = socket.state() == QLocalSocket::ConnectedState;
            return std::nullopt;
        }
    TInstanceFrameReader reader;
    for (;;) {
        const QByteArray bytes = socket.readAll();
        reader.Append(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        if (std::optional<TInstanceFrame> reply = reader.Next(); reply && reply->Message == message)
            return ReplyResult(*reply);
        if (reader.Failed() || socket.state() != QLocalSocket::ConnectedState)
            return std::nullopt;
        if (!socket.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
            timedOut = socket.state() == QLocalSocket::ConnectedState;
            return std::nullopt;
        }
    }
}

}  // namespace

TMainInstance::TMainInstance(QString folder, uint64_t key) : FFolder(std::move(folder)), FKey(key) {
    FRetry.setInterval(kRetryInterval);
    FRetry.setSingleShot(true);
    connect(&FRetry, &QTimer::timeout, this, &TMainInstance::Deliver);
}

TMainInstance::~TMainInstance() = default;

QString TMainInstance::DefaultFolder() {
    if (const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR"); !runtime.isEmpty())
        return runtime;
    return QDir::tempPath() + QStringLiteral("/krel-edit-%1").arg(::getuid());
}

QString TMainInstance::SocketPath() const { return FFolder + QLatin1Char('/') + UserName(); }

bool TMainInstance::CheckSingleInstance(const std::vector<std::string> &parameters, const std::string &workingFolder) {
    // In a shared temporary folder the folder must be this user's alone, or
    // another user could take the files handed over.
    const QByteArray folder = QFile::encodeName(FFolder);
    ::mkdir(folder.constData(), 0700);
    struct stat info {};
    if (::lstat(folder.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid() ||
        (info.st_mode & 0022) != 0) {
        FFailure = QStringLiteral("%1 is not a private folder of this user; KREL-Edit starts on its own.").arg(FFolder);
        return true;
    }
    QLockFile lock(SocketPath() + QStringLiteral(".lock"));
    lock.setStaleLockTime(0);  // stale only when its process is gone
    if (!lock.tryLock(kLockWait)) {
        FFailure = QStringLiteral("Another start of KREL-Edit holds %1; this one starts on its own.")
                       .arg(lock.fileName());
        return true;
    }
    switch (HandOver(parameters, workingFolder)) {
    case hoHandedOver:
        return false;
    case hoNoAnswer:
        FFailure = QStringLiteral("KREL-Edit is running but did not answer.");
        return false;
    case hoNoInstance:
        break;
    }
    Listen();
    return true;
}

TMainInstance::THandOver TMainInstance::HandOver(const std::vector<std::string> &parameters,
                                                 const std::string &workingFolder) {
    QLocalSocket socket;
    socket.connectToServer(SocketPath());
    if (!socket.waitForConnected(kConnectWait))
        return hoNoInstance;  // nobody listens: at most a socket file a killed instance left
    bool timedOut = false;
    const std::optional<uint64_t> key = Call(socket, WM_INSTANCE_QUERY, {}, timedOut);
    if (!key)
        return timedOut ? hoNoAnswer : hoNoInstance;
    if (*key != FKey)
        return hoNoInstance;
    if (const std::string files = BuildFileList(parameters, workingFolder); !files.empty())
        if (!Call(socket, WM_INSTANCE_FILES, files, timedOut))
            return hoNoAnswer;
    if (!Call(socket, WM_INSTANCE_ACTIVATE, {}, timedOut))
        return hoNoAnswer;
    return hoHandedOver;
}

void TMainInstance::Listen() {
    // Only a killed instance leaves the socket file without a listener; under
    // the lock nobody else can be creating it now.
    QLocalServer::removeServer(SocketPath());
    FServer = new QLocalServer(this);
    FServer->setSocketOptions(QLocalServer::UserAccessOption);
    if (!FServer->listen(SocketPath())) {
        FFailure = QStringLiteral("KREL-Edit cannot listen on %1: %2").arg(SocketPath(), FServer->errorString());
        return;
    }
    connect(FServer, &QLocalServer::newConnection, this, &TMainInstance::AcceptConnections);
}

void TMainInstance::AcceptConnections() {
    while (QLocalSocket *socket = FServer->nextPendingConnection()) {
        FReaders[socket];
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadFrames(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QObject::destroyed, this, [this, socket] { FReaders.erase(socket); });
    }
}

void TMainInstance::ReadFrames(QLocalSocket *socket) {
    TInstanceFrameReader &reader = FReaders[socket];
    const QByteArray bytes = socket->readAll();
    reader.Append(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    while (std::optional<TInstanceFrame> frame = reader.Next()) {
        const std::string reply = EncodeReply(frame->Message, Handle(*frame));
        socket->write(reply.data(), static_cast<qint64>(reply.size()));
    }
    if (reader.Failed())
        socket->abort();
}

uint64_t TMainInstance::Handle(const TInstanceFrame &frame) {
    switch (frame.Message) {
    case WM_INSTANCE_QUERY:
        return FKey;
    case WM_INSTANCE_FILES:
        for (std::string &file : SplitFileList(frame.Payload))
            FPending.push_back(std::move(file));
        Deliver();
        return 0;
    case WM_INSTANCE_ACTIVATE:
        FActivate = true;
        Deliver();
        return 0;
    default:  // WM_INSTANCE_SPARE and anything unknown
        return 0;
    }
}

void TMainInstance::Attach(QWidget *window, TOpenFiles openFiles) {
    FWindow = window;
    FOpenFiles = std::move(openFiles);
    Deliver();
}

// Files open only while no modal dialog is up: the dialog's caller is
// waiting for an answer about the documents as they are.
void TMainInstance::Deliver() {
    if (!FWindow)
        return;
    if (FActivate) {
        FActivate = false;
        BringToFront();
    }
    if (FPending.empty())
        return;
    if (QApplication::activeModalWidget()) {
        FRetry.start();
        return;
    }
    const std::vector<std::string> files = std::exchange(FPending, {});
    FOpenFiles(files);
}

// The open dialog of the window comes forward if there is one, else the
// window itself; a minimised window comes back maximised.
void TMainInstance::BringToFront() {
    QWidget *target = QApplication::activeModalWidget();
    if (FWindow->isMinimized())
        FWindow->showMaximized();
    if (!target)
        target = FWindow;
    target->raise();
    target->activateWindow();
}
