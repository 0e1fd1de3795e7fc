#!/usr/bin/env python3
"""A private desktop session for accessibility checks: an X server with a window manager, a
session bus, and the AT-SPI bus with its registry, as a screen reader finds them on a desktop, with
a home of its own for every folder they and the checked programs write in. Everything it starts
ends when this process does, however it ends (the launcher's and the children's parent-death
signal).

As a module: `private_session()` sets them up in os.environ and stops them again. As a program:
session.py COMMAND... [--and COMMAND...]... runs the commands one after another inside one such
session, on the X platform with Qt's accessibility switched on, and exits with the status of the
first that failed, or 0.
Exit status 77: skipped, a needed package is missing (a failure where DROPLINE_EXPECT_TOOLS is set).
"""

import contextlib
import ctypes
import os
import shutil
import signal
import subprocess
import sys

SKIP = 77
SEPARATOR = "--and"  # between the commands run in one session
TIMEOUT = 10.0  # seconds to wait for any one thing to happen

TOOLS = {
    "dbus-daemon": "dbus or dbus-x11",
    "xdotool": "xdotool",
}
BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
DISPLAY_LAUNCHER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support", "privatedisplay.sh")


def skip(why):
    """Skips, or fails where the environment says every tool is there (the test command's run):
    the rule of tests/support/neededtool.h."""
    if os.environ.get("DROPLINE_EXPECT_TOOLS"):
        fail(why + ", and DROPLINE_EXPECT_TOOLS says it should be")
    print("SKIP: " + why, flush=True)
    sys.exit(SKIP)


def fail(why):
    print("FAIL: " + why, flush=True)
    sys.exit(1)


def missing_packages(needs_python_modules):
    missing = [package for tool, package in TOOLS.items() if not shutil.which(tool)]
    if not os.access(BUS_LAUNCHER, os.X_OK):
        missing.append("at-spi2-core")
    if not needs_python_modules:
        return missing
    # Tried in a separate interpreter: importing them here would tie this one to a bus too early.
    for module, package in [("import gi; gi.require_version('Atspi', '2.0'); from gi.repository import Atspi",
                             "gir1.2-atspi-2.0"),
                            ("import pyatspi", "python3-pyatspi")]:
        if subprocess.run([sys.executable, "-c", module], capture_output=True).returncode != 0:
            missing.append(package)
    return missing


def ends_with_this_process():
    """What a child runs before its program: it is sent SIGTERM when this process ends, or ends at
    once if this process already has."""
    parent = os.getpid()
    libc = ctypes.CDLL(None, use_errno=True)

    def set_signal():
        PR_SET_PDEATHSIG = 1
        if libc.prctl(PR_SET_PDEATHSIG, signal.SIGTERM) != 0 or os.getppid() != parent:
            os._exit(1)

    return set_signal


def stop_group(process):
    """Stops the process and its group: asked first, then forced after five seconds."""
    os.killpg(process.pid, signal.SIGTERM)
    try:
        process.wait(timeout=5)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        process.wait()


class Processes:
    """The processes started by this script, each in its own process group, stopped in reverse."""

    def __init__(self):
        self.started = []

    def start(self, name, command, **options):
        process = subprocess.Popen(command, start_new_session=True, preexec_fn=ends_with_this_process(), **options)
        self.started.append((name, process))
        return process

    def stop_all(self):
        """Each by its own process id, asked first, then forced after ten seconds: the display's
        launcher stops its window manager and server itself when asked."""
        for name, process in reversed(self.started):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
            # Services the process started in its group may outlive it.
            try:
                os.killpg(process.pid, signal.SIGKILL)
            except (ProcessLookupError, PermissionError):
                pass
        self.started.clear()


SESSION_FOLDERS = {"HOME": "", "XDG_RUNTIME_DIR": "", "XDG_CACHE_HOME": "/.cache", "XDG_CONFIG_HOME": "/.config",
                   "XDG_DATA_HOME": "/.local/share", "XDG_STATE_HOME": "/.local/state"}


def start_display(processes, environment):
    """A private X server with a window manager and a session bus and home, from the launcher every
    check shares, which removes the home when it ends."""
    launcher = processes.start("privatedisplay.sh", ["bash", DISPLAY_LAUNCHER, "--window-manager", "--session"],
                               stdout=subprocess.PIPE, text=True)
    line = launcher.stdout.readline().strip()
    if not line.startswith(":"):
        if launcher.wait() == SKIP:
            skip(line)
        fail("no private display: " + line)
    address = launcher.stdout.readline().strip()
    home = launcher.stdout.readline().strip()
    if not home:
        fail("no session from the private display's launcher")
    environment["DISPLAY"] = line
    environment["DBUS_SESSION_BUS_ADDRESS"] = address
    for variable, under in SESSION_FOLDERS.items():
        environment[variable] = home + under


def start_buses(processes, environment):
    """The accessibility bus and its registry, announced on the session's bus."""
    processes.start("at-spi-bus-launcher", [BUS_LAUNCHER, "--launch-immediately"], env=environment,
                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)



@contextlib.contextmanager
def private_session(needs_python_modules=True):
    """Sets up the session in os.environ for the duration; skips when a package is missing."""
    missing = missing_packages(needs_python_modules)
    if missing:
        skip("a real accessibility bus needs these packages, not installed here: " + ", ".join(missing))
    processes = Processes()
    saved = dict(os.environ)
    try:
        environment = os.environ
        for name in ("WAYLAND_DISPLAY", "AT_SPI_BUS_ADDRESS", "QT_QPA_PLATFORM"):
            environment.pop(name, None)
        # Qt tells the bus of everything from the start, without waiting for a screen reader to ask.
        environment["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        environment["QT_ACCESSIBILITY"] = "1"
        start_display(processes, environment)
        start_buses(processes, environment)
        yield environment
    finally:
        processes.stop_all()
        os.environ.clear()
        os.environ.update(saved)


def check_program(check, usage):
    """The main of a check of the program named on the command line: runs check(program) in a
    private session, and gives the exit status (usage is printed when the arguments are wrong)."""
    if len(sys.argv) != 2:
        print(usage, file=sys.stderr)
        return 2
    with private_session():
        check(os.path.abspath(sys.argv[1]))
    return 0


def commands_of(arguments):
    """The commands in the arguments, split at each SEPARATOR."""
    commands = [[]]
    for argument in arguments:
        if argument == SEPARATOR:
            commands.append([])
        else:
            commands[-1].append(argument)
    return commands


def run_in_session(command, environment):
    """Runs the command to its end on the session's display, and gives its status."""
    process = subprocess.Popen(command, env=dict(environment, QT_QPA_PLATFORM="xcb"), start_new_session=True,
                               preexec_fn=ends_with_this_process())
    try:
        return process.wait()
    finally:
        if process.poll() is None:
            os.killpg(process.pid, signal.SIGKILL)
            process.wait()


def main():
    commands = commands_of(sys.argv[1:])
    if not all(commands):
        print(__doc__, file=sys.stderr)
        return 2
    with private_session(needs_python_modules=False) as environment:
        # Each runs even after one failed, so that the run reports every failure.
        statuses = [run_in_session(command, environment) for command in commands]
    return next((status for status in statuses if status != 0), 0)


if __name__ == "__main__":
    sys.exit(main())
