#include "MainInstance.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>
#include <unistd.h>

#include "InstanceClient.h"

namespace {

// The running instance answers from its event loop; while it is still
// starting (reading settings, opening files, loading references) that takes
// a while, so a later start waits generously before it gives up.
constexpr int kAnswerWait = 30000;
// The lock is held through a whole check, answer waits included.
constexpr int kLockWait = 3 * kAnswerWait;
// How often waiting files look again whether the dialog has closed. Longer
// than one pass of the event loop, so a dialog's own loop has returned to
// its caller before the files are opened.
constexpr int kRetryInterval = 50;

QString UserName() { return QStringLiteral("KREL-Edit-%1").arg(::getuid()); }

// What can go wrong, for the message on standard error.
enum TProblem { ipSharedFolder, ipLocked, ipNoAnswer, ipCannotListen };
constexpr const char *kProblems[] = {
    "%1 is not a private folder of this user; KREL-Edit starts on its own.",
    "Another start of KREL-Edit holds %1.lock; this one starts on its own.",
    "KREL-Edit is running but did not answer.",
    "KREL-Edit cannot listen on %1: %2",
};

QString Problem(TProblem problem) { return QString::fromLatin1(kProblems[problem]); }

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
    const std::string folder = QFile::encodeName(FFolder).toStdString();
    if (!IsPrivateFolder(folder)) {
        FFailure = Problem(ipSharedFolder).arg(FFolder);
        return true;
    }
    const std::string socket = QFile::encodeName(SocketPath()).toStdString();
    if (FLock.emplace(socket + ".lock").Acquire(kLockWait) != TFileLock::lsLocked) {
        FLock.reset();
        FFailure = Problem(ipLocked).arg(SocketPath());
        return true;
    }
    switch (HandOverFiles(socket, FKey, BuildFileList(parameters, workingFolder), kAnswerWait)) {
    case hoHandedOver:
        return false;
    case hoNoAnswer:
        FFailure = Problem(ipNoAnswer);
        return false;
    case hoNoInstance:
        break;
    }
    FFirst = true;
    return true;
}

void TMainInstance::Listen() {
    if (!std::exchange(FFirst, false))
        return;
    // Only a killed instance leaves the socket file without a listener; under
    // the lock nobody else can be creating it now.
    QLocalServer::removeServer(SocketPath());
    FServer = new QLocalServer(this);
    FServer->setSocketOptions(QLocalServer::UserAccessOption);
    if (FServer->listen(SocketPath()))
        connect(FServer, &QLocalServer::newConnection, this, &TMainInstance::AcceptConnections);
    else
        FFailure = Problem(ipCannotListen).arg(SocketPath(), FServer->errorString());
    FLock.reset();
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
