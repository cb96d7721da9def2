// window_probe: starts a program in the current X display and measures, from
// the moment it is started, when its first window is mapped, when that
// window is first painted, and when the program has gone idle; then its peak
// memory. Ends the program afterwards. Used to compare editors side by side:
//
//   window_probe [--settle-ms N] [--timeout-s N] -- PROGRAM [ARGUMENT...]
//
// prints one line: window_ms=… painted_ms=… idle_ms=… peak_kib=…
// (-1 for what did not happen before the timeout). A splash window does not
// count as the program's first window. "Painted" means the top
// strip of the window (menus, toolbars) shows more than three colours; "idle"
// is the last moment the program used CPU before a quiet spell of
// --settle-ms (default 1000).

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

double MsSince(TClock::time_point start) {
    return std::chrono::duration<double, std::milli>(TClock::now() - start).count();
}

int IgnoreXErrors(Display *, XErrorEvent *) { return 0; }

// The 32-bit items of a window's property (at most maxItems), or none when
// the atom is unknown or the window does not have it.
std::vector<unsigned long> PropertyItems(Display *display, Window window, const char *name, Atom itemType,
                                         long maxItems) {
    std::vector<unsigned long> values;
    const Atom property = XInternAtom(display, name, True);
    if (property == None)
        return values;
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    if (XGetWindowProperty(display, window, property, 0, maxItems, False, itemType, &type, &format, &items, &after,
                           &data) == Success &&
        data && format == 32) {
        const auto *first = reinterpret_cast<const unsigned long *>(data);
        values.assign(first, first + items);
    }
    if (data)
        XFree(data);
    return values;
}

// The process id a window says it belongs to (_NET_WM_PID), or 0.
long WindowPid(Display *display, Window window) {
    const std::vector<unsigned long> pid = PropertyItems(display, window, "_NET_WM_PID", XA_CARDINAL, 1);
    return pid.size() == 1 ? static_cast<long>(pid.front()) : 0;
}

// Whether a window says it is a splash window (_NET_WM_WINDOW_TYPE_SPLASH):
// a program's splash is not the window the user works in.
bool IsSplash(Display *display, Window window) {
    const Atom splash = XInternAtom(display, "_NET_WM_WINDOW_TYPE_SPLASH", True);
    const std::vector<unsigned long> types = PropertyItems(display, window, "_NET_WM_WINDOW_TYPE", XA_ATOM, 16);
    return splash != None && std::find(types.begin(), types.end(), splash) != types.end();
}

// Whether the top strip of the window shows more than three colours.
bool Painted(Display *display, Window window) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return false;
    const int width = std::min(attributes.width, 400);
    const int height = std::min(attributes.height, 60);
    XImage *image = XGetImage(display, window, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height),
                              AllPlanes, ZPixmap);
    if (!image)
        return false;
    std::set<unsigned long> colours;
    for (int y = 0; y < height && colours.size() <= 3; y += 2)
        for (int x = 0; x < width && colours.size() <= 3; x += 2)
            colours.insert(XGetPixel(image, x, y));
    XDestroyImage(image);
    return colours.size() > 3;
}

// The CPU time (user and system, in clock ticks) the process has used; -1 when it is gone.
long CpuTicks(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!std::getline(stat, text))
        return -1;
    // The fields after the command name (which may hold blanks) in parentheses.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long ticks = 0;
    for (int index = 3; fields >> field; ++index)
        if (index == 14 || index == 15)
            ticks += std::stol(field);
    return ticks;
}

long PeakKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

int Usage() {
    std::fputs("usage: window_probe [--settle-ms N] [--timeout-s N] -- PROGRAM [ARGUMENT...]\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char **argv) {
    int settleMs = 1000;
    int timeoutS = 180;
    int first = 1;
    for (; first < argc && std::strcmp(argv[first], "--") != 0; ++first) {
        if (std::strcmp(argv[first], "--settle-ms") == 0 && first + 1 < argc)
            settleMs = std::atoi(argv[++first]);
        else if (std::strcmp(argv[first], "--timeout-s") == 0 && first + 1 < argc)
            timeoutS = std::atoi(argv[++first]);
        else
            return Usage();
    }
    if (first + 1 >= argc)
        return Usage();
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fputs("window_probe: no X display (run it under xvfb-run)\n", stderr);
        return 2;
    }
    XSetErrorHandler(IgnoreXErrors);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const TClock::time_point start = TClock::now();
    const pid_t child = fork();
    if (child < 0)
        return 2;
    if (child == 0) {
        execvp(argv[first + 1], argv + first + 1);
        std::fprintf(stderr, "window_probe: cannot start %s: %s\n", argv[first + 1], std::strerror(errno));
        _exit(127);
    }

    double windowMs = -1;
    double paintedMs = -1;
    double idleMs = -1;
    Window window = None;
    long lastTicks = 0;
    double lastBusyMs = 0;
    double lastSampleMs = 0;
    while (MsSince(start) < timeoutS * 1000.0) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && window == None && !event.xmap.override_redirect) {
                const long pid = WindowPid(display, event.xmap.window);
                if ((pid == 0 || pid == child) && !IsSplash(display, event.xmap.window)) {
                    window = event.xmap.window;
                    windowMs = MsSince(start);
                }
            }
        }
        if (window != None && paintedMs < 0 && Painted(display, window))
            paintedMs = MsSince(start);
        const double now = MsSince(start);
        if (now - lastSampleMs >= 20) {
            lastSampleMs = now;
            const long ticks = CpuTicks(child);
            if (ticks < 0)
                break;  // the program ended
            if (ticks != lastTicks) {
                lastTicks = ticks;
                lastBusyMs = now;
            } else if (paintedMs >= 0 && now - lastBusyMs >= settleMs) {
                idleMs = lastBusyMs;
                break;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const long peak = PeakKiB(child);
    kill(child, SIGTERM);
    for (int wait = 0; wait < 200 && waitpid(child, nullptr, WNOHANG) == 0; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (waitpid(child, nullptr, WNOHANG) == 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    XCloseDisplay(display);
    std::printf("window_ms=%.0f painted_ms=%.0f idle_ms=%.0f peak_kib=%ld\n", windowMs, paintedMs, idleMs, peak);
    return 0;
}
