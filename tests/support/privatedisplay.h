#pragma once

// A private X server with a window manager on it, for tests of what only a window manager does to
// windows: the frame it puts round them, and where they end up. It is started before the
// application object exists, since the application connects to its display once, at its start.

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

class PrivateDisplay
{
public:
    PrivateDisplay() = default;
    PrivateDisplay(const PrivateDisplay &) = delete;
    PrivateDisplay &operator=(const PrivateDisplay &) = delete;
    ~PrivateDisplay() { stop(); }

    // Starts Xvfb with one screen of the given size and openbox on it, and waits until openbox
    // manages the screen. On success the display's name is in DISPLAY for this process; otherwise
    // the returned text says why not.
    std::string start(const char *screen = "1920x1080x24")
    {
        for (const char *program : {"Xvfb", "openbox"})
            if (!onPath(program))
                return std::string(program) + " is not installed";

        char pattern[] = "/tmp/dropline-display-XXXXXX";
        if (!mkdtemp(pattern))
            return "no temporary folder";
        folder = pattern;

        // Xvfb picks a free display and writes its number down the pipe once it takes clients.
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0)
            return "no pipe";
        const std::string writeEnd = std::to_string(pipeEnds[1]);
        server = spawn({"Xvfb", "-displayfd", writeEnd.c_str(), "-noreset", "-screen", "0", screen, "-nolisten", "tcp"},
                       environ, pipeEnds[0]);
        close(pipeEnds[1]);
        std::string number;
        pollfd reading{pipeEnds[0], POLLIN, 0};
        while (server > 0 && poll(&reading, 1, 10000) > 0) {
            char digit;
            if (read(pipeEnds[0], &digit, 1) != 1 || digit == '\n')
                break;
            number += digit;
        }
        close(pipeEnds[0]);
        if (number.empty())
            return "Xvfb did not start within 10 seconds";
        name = ":" + number;
        setenv("DISPLAY", name.c_str(), 1);

        // Openbox runs its start-up command once it manages the screen. Its settings and cache
        // files go to the temporary folder.
        const std::string ready = folder + "/ready";
        const std::string startup = "touch " + ready;
        setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
        setenv("XDG_CACHE_HOME", folder.c_str(), 1);
        manager = spawn({"openbox", "--sm-disable", "--startup", startup.c_str()}, environ, -1);
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("XDG_CACHE_HOME");
        for (int wait = 0; wait < 200 && !std::filesystem::exists(ready); ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (!std::filesystem::exists(ready))
            return "openbox did not start within 10 seconds";
        unsetenv("WAYLAND_DISPLAY");
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        return {};
    }

    // Stops openbox, then the server, each of them by its own process id.
    void stop()
    {
        for (pid_t *process : {&manager, &server})
            if (*process > 0) {
                kill(*process, SIGTERM);
                for (int wait = 0; wait < 100 && waitpid(*process, nullptr, WNOHANG) == 0; ++wait)
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                if (waitpid(*process, nullptr, WNOHANG) == 0) {
                    kill(*process, SIGKILL);
                    waitpid(*process, nullptr, 0);
                }
                *process = 0;
            }
        if (!folder.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
            folder.clear();
        }
    }

    const std::string &displayName() const { return name; }

private:
    static bool onPath(const char *program)
    {
        const char *path = std::getenv("PATH");
        std::string rest = path ? path : "";
        while (!rest.empty()) {
            const std::size_t colon = rest.find(':');
            const std::string folder = rest.substr(0, colon);
            if (!folder.empty() && access((folder + "/" + program).c_str(), X_OK) == 0)
                return true;
            rest = colon == std::string::npos ? std::string() : rest.substr(colon + 1);
        }
        return false;
    }

    // Starts the program with its output silenced; `closed` is a descriptor the child must not keep.
    static pid_t spawn(std::vector<const char *> arguments, char **environment, int closed)
    {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        if (closed >= 0)
            posix_spawn_file_actions_addclose(&actions, closed);
        arguments.push_back(nullptr);
        pid_t process = 0;
        const int failed = posix_spawnp(&process, arguments[0], &actions, nullptr,
                                        const_cast<char *const *>(arguments.data()), environment);
        posix_spawn_file_actions_destroy(&actions);
        return failed ? 0 : process;
    }

    pid_t server = 0;
    pid_t manager = 0;
    std::string name;
    std::string folder;
};
