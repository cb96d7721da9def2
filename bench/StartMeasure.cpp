// start_measure KREL_EDIT [RUNS]   measures the start of the editor: the time
// from starting the process until its splash window is on screen and until
// its main window is, and the time a second start takes to hand two files
// over to the running one and end. Prints the median and the slowest run.
// Settings and XDG folders are temporary; without DISPLAY it runs offscreen.

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "BetterRegistry.h"

extern char **environ;

namespace {

using TClock = std::chrono::steady_clock;

long long Now() { return std::chrono::duration_cast<std::chrono::nanoseconds>(TClock::now().time_since_epoch()).count(); }

struct TChild {
    pid_t Pid = -1;
    FILE *Trace = nullptr;  // its standard error
};

TChild Spawn(const std::string &program, const std::vector<std::string> &arguments, bool trace) {
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char *> argv;
    for (std::string &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    int pipeEnds[2] = {-1, -1};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (trace && ::pipe(pipeEnds) == 0) {
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    }
    TChild child;
    if (posix_spawn(&child.Pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
        std::perror("posix_spawn");
        std::exit(1);
    }
    posix_spawn_file_actions_destroy(&actions);
    if (trace) {
        ::close(pipeEnds[1]);
        child.Trace = ::fdopen(pipeEnds[0], "r");
    }
    return child;
}

// The monotonic time the child reports for an event ("splash", "window").
long long WaitFor(TChild &child, const std::string &event) {
    char line[4096];
    const std::string prefix = "krel-edit: " + event + " shown at ";
    while (std::fgets(line, sizeof line, child.Trace))
        if (std::string_view(line).starts_with(prefix))
            return std::atoll(line + prefix.size());
    std::fprintf(stderr, "krel-edit ended before its %s was shown\n", event.c_str());
    std::exit(1);
}

void End(TChild &child) {
    ::kill(child.Pid, SIGKILL);
    ::waitpid(child.Pid, nullptr, 0);
    if (child.Trace)
        std::fclose(child.Trace);
}

void Report(const char *what, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    std::printf("%-44s median %7.1f ms   slowest %7.1f ms   (%zu runs)\n", what, ms[ms.size() / 2], ms.back(),
                ms.size());
}

}  // namespace

int main(int argc, char **argv) {
    if (argc < 2) {
        std::fputs("usage: start_measure KREL_EDIT [RUNS]\n", stderr);
        return 2;
    }
    const std::string program = std::filesystem::absolute(argv[1]).string();
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;
    ::alarm(600);  // a program that hangs ends the measurement

    std::string pattern = (std::filesystem::temp_directory_path() / "krel-start-XXXXXX").string();
    const std::filesystem::path root = ::mkdtemp(pattern.data());
    ::mkdir((root / "run").c_str(), 0700);
    ::setenv("XDG_RUNTIME_DIR", (root / "run").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    ::setenv("KREL_STARTUP_TRACE", "1", 1);
    if (!std::getenv("DISPLAY"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    {
        // A user who was asked about the file associations already.
        TRegistryStore store((root / "config/Olvendar/KRELEdit").string());
        TBetterRegistry registry(store);
        registry.OpenKey("\\software\\Olvendar\\KRELEdit", true);
        registry.WriteBool("asked_file_association", true);
    }
    for (const char *name : {"a.sqs", "b.sqs"})
        WriteFileAtomic((root / name).string(), "hint \"x\"\r\n");
    if (::chdir(root.c_str()) != 0)
        return 1;

    std::vector<double> splash, window, handOver;
    for (int run = 0; run < runs; ++run) {
        const long long start = Now();
        TChild first = Spawn(program, {}, true);
        splash.push_back((WaitFor(first, "splash") - start) / 1e6);
        window.push_back((WaitFor(first, "window") - start) / 1e6);
        End(first);  // killed: the next start also clears the socket it leaves
    }
    TChild first = Spawn(program, {}, true);
    WaitFor(first, "window");
    for (int run = 0; run < runs; ++run) {
        const long long start = Now();
        TChild second = Spawn(program, {"a.sqs", "b.sqs"}, false);
        int status = 0;
        ::waitpid(second.Pid, &status, 0);
        handOver.push_back((Now() - start) / 1e6);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "the second start failed\n");
            return 1;
        }
    }
    End(first);
    std::filesystem::remove_all(root);

    Report("start until the splash is shown", splash);
    Report("start until the main window is shown", window);
    Report("second start handing two files over", handOver);
    return 0;
}
