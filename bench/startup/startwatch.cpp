// Starts a program on an X display and reports, on one line of standard output:
//   mapped_ms    from starting it until its first window is mapped (the server's MapNotify)
//   painted_ms   until that window is first drawn into (the Damage extension's first report)
//   startup_cpu_ms    the processor time the program had used by then, all its threads together
//   vmrss_kb, pss_kb    its memory a while after the map (/proc/PID/status, /proc/PID/smaps_rollup)
//   idle_ticks, idle_cpu_us, idle_wakeups    what it spends over a stretch with no input
//
// The server tells us of every window made or mapped on the root (SubstructureNotify), so nothing
// polls: each time is taken, on the monotonic clock, the moment the server's event arrives. With
// --keys the watcher types key chords (XTest) after the memory reading, waiting after each for a
// window to map, and measures the idle stretch with the last window mapped (a dialog, say) open.
//
// usage: dropline-startwatch [--settle MS] [--idle S] [--keys CHORD,CHORD...] -- PROGRAM [ARG...]
//   a chord is key names joined by "+", e.g. "Alt_L+a"; the exit status is 0 when all was measured.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Options {
    int settleMs = 1500;
    int idleSeconds = 10;
    std::vector<std::string> chords;
    std::vector<char *> program; // ends with a null pointer, for posix_spawn
};

std::vector<std::string> split(const std::string &text, char separator)
{
    std::vector<std::string> parts;
    std::stringstream stream(text);
    for (std::string part; std::getline(stream, part, separator);)
        if (!part.empty())
            parts.push_back(part);
    return parts;
}

std::optional<Options> parseOptions(int argc, char *argv[])
{
    Options options;
    int at = 1;
    for (; at < argc && std::strcmp(argv[at], "--") != 0; ++at) {
        const std::string option = argv[at];
        if (at + 1 >= argc)
            return std::nullopt;
        const char *value = argv[++at];
        if (option == "--settle")
            options.settleMs = std::atoi(value);
        else if (option == "--idle")
            options.idleSeconds = std::atoi(value);
        else if (option == "--keys")
            options.chords = split(value, ',');
        else
            return std::nullopt;
    }
    if (at + 1 >= argc)
        return std::nullopt;
    for (++at; at < argc; ++at)
        options.program.push_back(argv[at]);
    options.program.push_back(nullptr);
    return options;
}

// The first number after "Name:" in a /proc file of "Name: value kB" lines; -1 when absent.
long procField(const std::string &path, const std::string &name)
{
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);)
        if (line.compare(0, name.size() + 1, name + ":") == 0)
            return std::strtol(line.c_str() + name.size() + 1, nullptr, 10);
    return -1;
}

// What the process has spent so far, all its threads together.
struct Usage {
    long ticks = 0;        // utime + stime, in clock ticks
    long long runNs = 0;   // time on a processor, from the scheduler's own account
    long long wakeups = 0; // context switches: each is a sleep ended or a thread preempted
};

Usage usage(pid_t pid)
{
    Usage total;
    const std::string base = "/proc/" + std::to_string(pid);
    {
        std::ifstream stat(base + "/stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        // The name in parentheses may hold blanks; the fields after it are plain. utime and stime
        // are fields 14 and 15, the 12th and 13th after the name.
        std::istringstream fields(text.substr(text.rfind(')') + 2));
        std::string field;
        for (int index = 3; index <= 15 && fields >> field; ++index)
            if (index >= 14)
                total.ticks += std::stol(field);
    }
    std::error_code error;
    for (const auto &task : std::filesystem::directory_iterator(base + "/task", error)) {
        std::ifstream schedstat(task.path() / "schedstat");
        long long runNs = 0;
        if (schedstat >> runNs)
            total.runNs += runNs;
        const std::string status = (task.path() / "status").string();
        const long voluntary = procField(status, "voluntary_ctxt_switches");
        const long involuntary = procField(status, "nonvoluntary_ctxt_switches");
        if (voluntary >= 0 && involuntary >= 0)
            total.wakeups += voluntary + involuntary;
    }
    return total;
}

class Watcher
{
public:
    explicit Watcher(Display *display) : display(display), root(DefaultRootWindow(display))
    {
        XSelectInput(display, root, SubstructureNotifyMask);
        XSync(display, False);
    }

    // Waits for the next window on the root to map, until the deadline; 0 when none did.
    Window nextMap(Clock::time_point deadline)
    {
        while (waitForEvent(deadline))
            if (const Window mapped = take())
                return mapped;
        return 0;
    }

    // Waits until the window has been drawn into, until the deadline.
    bool awaitDrawing(Window window, Clock::time_point deadline)
    {
        while (!drawn[window] && waitForEvent(deadline))
            take();
        return drawn[window];
    }

    bool damageAvailable()
    {
        int errorBase = 0;
        return XDamageQueryExtension(display, &damageBase, &errorBase);
    }

private:
    // Handles the next event; returns the window when the event is a map on the root.
    Window take()
    {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == CreateNotify)
            watchDrawing(event.xcreatewindow.window);
        else if (event.type == MapNotify && event.xmap.event == root)
            return event.xmap.window;
        else if (event.type == damageBase + XDamageNotify)
            drawn[reinterpret_cast<XDamageNotifyEvent &>(event).drawable] = true;
        return 0;
    }

    // Asked for as soon as the window exists, before it can be mapped and drawn: a window is
    // drawn only after its map exposes it.
    void watchDrawing(Window window)
    {
        XDamageCreate(display, window, XDamageReportNonEmpty);
        XFlush(display);
    }

    bool waitForEvent(Clock::time_point deadline)
    {
        while (XPending(display) == 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0)
                return false;
            pollfd connection{ConnectionNumber(display), POLLIN, 0};
            poll(&connection, 1, static_cast<int>(left.count()));
        }
        return true;
    }

    Display *display;
    Window root;
    int damageBase = 0;
    std::map<Window, bool> drawn;
};

// Presses the keys of a chord in order and releases them in reverse; false for an unknown name.
bool typeChord(Display *display, const std::string &chord)
{
    std::vector<KeyCode> codes;
    for (const std::string &name : split(chord, '+')) {
        const KeySym symbol = XStringToKeysym(name.c_str());
        const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(display, symbol);
        if (code == 0)
            return false;
        codes.push_back(code);
    }
    for (KeyCode code : codes)
        XTestFakeKeyEvent(display, code, True, CurrentTime);
    for (auto code = codes.rbegin(); code != codes.rend(); ++code)
        XTestFakeKeyEvent(display, *code, False, CurrentTime);
    XFlush(display);
    return true;
}

// A window may be gone before the watcher asks about it; that is no reason to stop.
int ignoreError(Display *, XErrorEvent *)
{
    return 0;
}

void sleepMs(int milliseconds)
{
    poll(nullptr, 0, milliseconds);
}

} // namespace

int main(int argc, char *argv[])
{
    const std::optional<Options> options = parseOptions(argc, argv);
    if (!options) {
        std::fputs("usage: dropline-startwatch [--settle MS] [--idle S] [--keys CHORD,...] -- PROGRAM [ARG...]\n",
                   stderr);
        return 2;
    }
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fputs("dropline-startwatch: cannot open the X display\n", stderr);
        return 1;
    }
    XSetErrorHandler(&ignoreError);
    Watcher watcher(display);
    if (!watcher.damageAvailable()) {
        std::fputs("dropline-startwatch: the X server has no Damage extension\n", stderr);
        return 1;
    }

    // The program's own output would mix with the figures: it goes to standard error.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
    pid_t pid = 0;
    const Clock::time_point start = Clock::now();
    if (posix_spawn(&pid, options->program[0], &actions, nullptr, options->program.data(), environ) != 0) {
        std::fprintf(stderr, "dropline-startwatch: cannot start %s\n", options->program[0]);
        return 1;
    }
    posix_spawn_file_actions_destroy(&actions);

    auto finish = [&] {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        XCloseDisplay(display);
    };
    auto fail = [&](const char *what) {
        finish();
        std::fprintf(stderr, "dropline-startwatch: %s\n", what);
        return 1;
    };

    const Window window = watcher.nextMap(start + std::chrono::seconds(30));
    const double mappedMs = millisecondsSince(start);
    if (!window)
        return fail("no window was mapped within 30 s");
    if (!watcher.awaitDrawing(window, Clock::now() + std::chrono::seconds(30)))
        return fail("the window was not drawn within 30 s of its map");
    const double paintedMs = millisecondsSince(start);
    const Usage started = usage(pid);

    sleepMs(options->settleMs);
    const long vmrss = procField("/proc/" + std::to_string(pid) + "/status", "VmRSS");
    const long pss = procField("/proc/" + std::to_string(pid) + "/smaps_rollup", "Pss");

    if (!options->chords.empty()) {
        // Without a window manager nothing gives the window the keyboard: the watcher does, as one would.
        XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
        Window last = window;
        for (const std::string &chord : options->chords) {
            if (!typeChord(display, chord))
                return fail("a key name of --keys is unknown");
            last = watcher.nextMap(Clock::now() + std::chrono::seconds(10));
            if (!last)
                return fail("no window was mapped after a chord of --keys");
        }
        if (!watcher.awaitDrawing(last, Clock::now() + std::chrono::seconds(10)))
            return fail("the last window opened by --keys was not drawn");
        sleepMs(options->settleMs);
    }

    const Usage before = usage(pid);
    sleepMs(options->idleSeconds * 1000);
    const Usage after = usage(pid);
    finish();

    std::printf(
        "mapped_ms=%.2f painted_ms=%.2f startup_cpu_ms=%.2f vmrss_kb=%ld pss_kb=%ld idle_ticks=%ld idle_cpu_us=%lld "
        "idle_wakeups=%lld\n",
        mappedMs, paintedMs, static_cast<double>(started.runNs) / 1e6, vmrss, pss, after.ticks - before.ticks,
        (after.runNs - before.runNs) / 1000, after.wakeups - before.wakeups);
    return 0;
}
