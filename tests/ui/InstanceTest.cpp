// The single-instance hand-over between real starts of the built krel-edit:
// the first instance is either this test (a real main window and listener,
// so the test can see what it opens) or another krel-edit process.

#include <QApplication>
#include <QLocalSocket>
#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>

#include "InstanceMessage.h"
#include "MainInstance.h"
#include "StartRig.h"
#include "Workspace.h"

namespace {

using TSnapshot = std::map<std::string, std::string>;

// Every file below folder with its content.
TSnapshot Snapshot(const std::string &folder) {
    // Keys are full paths, so two snapshots compare equal only when the same files exist with the
    // same bytes; a missing folder gives an empty map instead of the iterator's exception.
    TSnapshot files;
    if (std::filesystem::exists(folder))
        for (const auto &entry : std::filesystem::recursive_directory_iterator(folder))
            if (entry.is_regular_file())
                files[entry.path().string()] = ReadTestFile(entry.path().string());
    return files;
}

class InstanceTest : public testing::Test, protected TStartRig {
protected:
    // Answers connects to this path even when the listener is a started krel-edit, so started
    // processes share it.
    TMainInstance Instance{QString::fromStdString(Dir / "run")};
    std::vector<std::unique_ptr<QProcess>> Processes;  // killed at the end

    // Kills and waits for every started process, so none outlives the test or keeps the socket for
    // the next one.
    ~InstanceTest() override {
        for (auto &process : Processes) {
            process->kill();
            process->waitForFinished();
        }
    }

    // This test as the first instance.
    std::unique_ptr<TForm1> First() {
        // CheckSingleInstance must report this process as the first; Listen then serves the
        // socket, and Attach routes each handed-over list to the window, opening its files in
        // order.
        EXPECT_TRUE(Instance.CheckSingleInstance({}, Dir.Path().string()));
        Instance.Listen();
        auto window = Window();
        Instance.Attach(window.get(), [window = window.get()](const std::vector<std::string> &files) {
            for (const std::string &file : files)
                window->Workspace().OpenDocumentFile(file, true);
        });
        return window;
    }
    QProcess &Start(const QStringList &arguments = {}) {
        auto process = std::make_unique<QProcess>();
        // Each start runs in the temporary folder, so relative names like a.sqs resolve there; its
        // error output is forwarded to the test's.
        process->setProgram(QStringLiteral(KREL_EDIT_PATH));
        process->setArguments(arguments);
        process->setWorkingDirectory(QString::fromStdString(Dir.Path().string()));
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start();
        EXPECT_TRUE(process->waitForStarted());
        Processes.push_back(std::move(process));
        return *Processes.back();
    }
    // Starts krel-edit and waits for it to end, serving this test's window
    // meanwhile; its exit code, or -1 when it did not end.
    int RunSecond(const QStringList &arguments) {
        QProcess &process = Start(arguments);
        if (!QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 60000))
            return -1;
        // A crash or kill also counts as -1, like a timeout, since the exit code means nothing
        // then.
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }
    static std::vector<std::string> Documents(TForm1 &window) {
        std::vector<std::string> names;
        for (int i = 0; i < window.Workspace().Count(); ++i)
            names.push_back(window.Workspace().Document(i).FileName);
        return names;
    }
    static std::string Current(TForm1 &window) { return window.Workspace().Current()->FileName; }
    // True when a KREL-Edit listens on the socket and answers a query with the key.
    bool Answers() {
        QLocalSocket socket;
        socket.connectToServer(Instance.SocketPath());
        if (!socket.waitForConnected(1000))
            return false;
        // Sends one query frame and reads until the reader yields a whole reply, which may arrive
        // in several pieces; no connection within a second, or 30 s without data, means no.
        const std::string query = EncodeFrame(WM_INSTANCE_QUERY);
        socket.write(query.data(), static_cast<qint64>(query.size()));
        TInstanceFrameReader reader;
        while (socket.waitForReadyRead(30000)) {
            const QByteArray bytes = socket.readAll();
            reader.Append(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
            if (std::optional<TInstanceFrame> reply = reader.Next())
                return ReplyResult(*reply) == InstanceKey;
        }
        return false;
    }
    bool WaitUntilAnswering() {
        return QTest::qWaitFor([&] { return Answers(); }, 60000);
    }
};

TEST_F(InstanceTest, ASecondStartHandsItsFilesOverAndEnds) {
    for (const char *name : {"a.sqs", "b.sqs", "c.sqs", "d.sqs"})
        WriteTestFile(Dir / name, "hint \"x\"\n");
    // 200 long paths: only three exist, so the list must arrive whole for the last to open.
    const std::string folder = Dir / std::string(180, 'f');
    // Each path holds 180 plus about 105 characters and the folder, so the 200 arguments come to
    // more than 57,000 characters.
    std::filesystem::create_directory(folder);
    QStringList longPaths;
    std::vector<std::string> existing;
    for (int i = 0; i < 200; ++i) {
        const std::string path = folder + "/" + std::string(100, 'p') + std::to_string(i) + ".sqs";
        longPaths << QString::fromStdString(path);
        // Only indices 0, 100 and 199 exist; the rest are skipped, and 199, given last, must
        // become current.
        if (i == 0 || i == 100 || i == 199) {
            WriteTestFile(path, "x\n");
            existing.push_back(path);
        }
    }
    // Missing files open nothing; in the third row tool.exe and everything before it are dropped,
    // leaving d.sqs.
    struct Row {
        const char *name;
        QStringList arguments;
        std::vector<std::string> opened;
    } const rows[] = {
        {"two files, in order", {"a.sqs", QString::fromStdString(Dir / "b.sqs"), "missing.sqs"}, {Dir / "a.sqs", Dir / "b.sqs"}},
        {"no files", {}, {}},
        {"a program and what precedes it", {"c.sqs", "tool.exe", "d.sqs"}, {Dir / "d.sqs"}},
        {"200 long paths", longPaths, existing},
    };

    auto window = First();
    std::vector<std::string> documents = Documents(*window);
    for (const Row &row : rows) {
        // Minimizing first shows that a hand-over brings the window back maximized.
        window->showMinimized();
        const TSnapshot settings = Snapshot(Dir / "config");
        EXPECT_EQ(RunSecond(row.arguments), 0) << row.name;
        // Each row's files are appended to those already open, in order.
        documents.insert(documents.end(), row.opened.begin(), row.opened.end());
        EXPECT_EQ(Documents(*window), documents) << row.name;
        if (!row.opened.empty()) {
            EXPECT_EQ(Current(*window), row.opened.back()) << row.name;
        }
        EXPECT_TRUE(window->isMaximized() && !window->isMinimized()) << row.name;
        EXPECT_EQ(Snapshot(Dir / "config"), settings) << row.name << ": the second start wrote settings";
    }
}

TEST_F(InstanceTest, FilesHandedOverDuringADialogOpenWhenItCloses) {
    WriteTestFile(Dir / "a.sqs", "x\n");
    WriteTestFile(Dir / "b.sqs", "x\n");
    auto window = First();
    const std::vector<std::string> before = Documents(*window);
    int exitCode = -2;
    std::vector<std::string> duringDialog;
    // The dialog opens from a zero-time timer so its exec loop runs inside the event loop; a
    // second timer inside it runs the second start, waits 200 ms, records the documents, then
    // closes the box.
    QTimer::singleShot(0, window.get(), [&] {
        QMessageBox box(QMessageBox::Question, QStringLiteral("KREL-Edit"), QStringLiteral("Busy"),
                        QMessageBox::Ok, window.get());
        QTimer::singleShot(0, &box, [&] {
            exitCode = RunSecond({"a.sqs", "b.sqs"});
            QTest::qWait(200);
            duringDialog = Documents(*window);
            box.accept();
        });
        box.exec();
    });
    // The files must open only once the dialog has closed, and b.sqs, given last, becomes current.
    EXPECT_TRUE(QTest::qWaitFor([&] { return exitCode != -2 && Documents(*window).size() == before.size() + 2; },
                                10000));
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(duringDialog, before);
    EXPECT_EQ(Current(*window), Dir / "b.sqs");
}

TEST_F(InstanceTest, AStartAfterAKilledInstanceTakesOverItsSocket) {
    // Killed without cleaning up, the process leaves its socket file, so the next start must find
    // that nobody answers and take the path over.
    QProcess &killed = Start();
    ASSERT_TRUE(WaitUntilAnswering());
    killed.kill();
    killed.waitForFinished();
    ASSERT_TRUE(std::filesystem::exists(Instance.SocketPath().toStdString())) << "the socket file stays behind";
    ASSERT_FALSE(Answers());

    QProcess &next = Start();
    ASSERT_TRUE(WaitUntilAnswering());
    EXPECT_EQ(next.state(), QProcess::Running);
    // A further start hands x.sqs to next and exits with 0 while next keeps running.
    QProcess &second = Start({"x.sqs"});
    EXPECT_TRUE(second.waitForFinished(60000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(next.state(), QProcess::Running);
}

TEST_F(InstanceTest, TwoStartsAtTheSameMomentEndWithOneWindow) {
    QProcess &one = Start();
    QProcess &two = Start();
    // One of them finds the other and ends; the other stays and answers.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return one.state() == QProcess::NotRunning || two.state() == QProcess::NotRunning; }, 60000));
    // Whichever process ended found the other; it must have exited normally with 0.
    QProcess &ended = one.state() == QProcess::NotRunning ? one : two;
    QProcess &running = &ended == &one ? two : one;
    EXPECT_EQ(ended.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(ended.exitCode(), 0);
    // The survivor must be the one listening.
    EXPECT_TRUE(WaitUntilAnswering());
    EXPECT_EQ(running.state(), QProcess::Running);
}

}  // namespace
