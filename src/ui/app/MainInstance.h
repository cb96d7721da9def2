#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "FileLock.h"
#include "InstanceMessage.h"

class QLocalServer;
class QLocalSocket;
class QWidget;

// TMainInstance: one running KREL-Edit per user. The first start listens on a
// local socket of the user's; a later start finds it there, hands over the
// files of its command line, brings the running window to the front and
// ends, before it ever sets up a GUI. A lock held from the check until the
// first start listens makes two starts at the same moment end with one
// window, and lets a start replace the socket a killed instance left behind.
class TMainInstance : public QObject {
    Q_OBJECT
public:
    using TOpenFiles = std::function<void(const std::vector<std::string> &files)>;

    // folder: where the socket and its lock file live.
    explicit TMainInstance(QString folder = DefaultFolder(), uint64_t key = InstanceKey);
    ~TMainInstance() override;
    // $XDG_RUNTIME_DIR, else a folder of this user's in the temporary folder.
    static QString DefaultFolder();

    // Needs no application object. True when this is the first instance:
    // start-up goes on, and Listen must follow once the application object
    // exists. False when a running instance took the parameters (made
    // absolute against workingFolder) and this start should end; Failure()
    // then tells whether the running instance failed to answer.
    bool CheckSingleInstance(const std::vector<std::string> &parameters, const std::string &workingFolder);
    // The first instance starts to take hand-overs, and lets later starts
    // look for it.
    void Listen();
    // Why the check could not do its work, or empty.
    const QString &Failure() const { return FFailure; }
    QString SocketPath() const;

    // From now on handed-over files go to openFiles and the window is brought
    // to the front; what arrived before waits for this. While a modal dialog
    // is open the files wait until it has closed.
    void Attach(QWidget *window, TOpenFiles openFiles);

private:
    void AcceptConnections();
    void ReadFrames(QLocalSocket *socket);
    uint64_t Handle(const TInstanceFrame &frame);
    void Deliver();
    void BringToFront();

    QString FFolder;
    uint64_t FKey;
    QString FFailure;
    std::optional<TFileLock> FLock;  // held from the check until this instance listens
    bool FFirst = false;
    QLocalServer *FServer = nullptr;
    std::map<QLocalSocket *, TInstanceFrameReader> FReaders;
    QPointer<QWidget> FWindow;
    TOpenFiles FOpenFiles;
    std::vector<std::string> FPending;
    bool FActivate = false;
    QTimer FRetry;  // looks again for a closed dialog while files wait
};
