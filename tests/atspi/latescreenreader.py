#!/usr/bin/env python3
"""A screen reader switched on while the game runs reads it at once, and its menus by name.

In a private session (session.py) the program starts as a desktop's launcher starts it, without
Qt's accessibility variables, on a desktop whose accessibility bus is announced on the session bus
alone (as under a Wayland session, where the bus is not published on the X display). Only then is
the screen reader switched on, as the desktop does it: org.a11y.Status.ScreenReaderEnabled set on
the session bus. The program must then be on the accessibility bus with its window and controls,
and each menu of the menu bar, opened by its access key, must carry its name, which a screen
reader shows as its items' context (Orca's braille line "File popup menu New").

Usage: latescreenreader.py PROGRAM
Exit status: 0 passed, 1 failed, 77 skipped (a needed package is missing).
"""

import os
import subprocess
import sys

from announcements import activate_window, cell_names, end_by_access_key, find_application, press
from options import FocusListener
from session import TIMEOUT, check_program, fail, stop_group

STATUS = ["--dest=org.a11y.Bus", "/org/a11y/bus"]
# The variables that switch Qt's accessibility on from the start: no launcher sets them.
SWITCHES = ("QT_ACCESSIBILITY", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON")
CONTROLS = [("push button", "New Game"), ("push button", "1 Player"), ("push button", "Exit")]
# Each menu's access key, the name its menu must carry, and the first item the focus lands on.
# What a menu of Qt's is on the bus: a popup menu.
MENU_ROLES = ("menu", "popup menu")
MENUS = [("alt+f", "File", "New"), ("alt+a", "About", "About...")]


def session_bus(*arguments):
    return subprocess.run(["dbus-send", "--session", "--print-reply"] + list(arguments), capture_output=True,
                          text=True, timeout=TIMEOUT)


def screen_reader_enabled():
    read = session_bus(*STATUS, "org.freedesktop.DBus.Properties.Get", "string:org.a11y.Status",
                       "string:ScreenReaderEnabled")
    if read.returncode != 0:
        fail("the accessibility bus's status could not be read: " + read.stderr)
    return "boolean true" in read.stdout


def switch_screen_reader_on():
    switched = session_bus(*STATUS, "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status",
                           "string:ScreenReaderEnabled", "variant:boolean:true")
    if switched.returncode != 0 or not screen_reader_enabled():
        fail("the screen reader could not be switched on: " + switched.stderr)


def find_controls(pyatspi, application):
    """The window's controls by role and name, and its cells."""
    found = set()

    def walk(node, depth):
        if node is None or depth > 8:
            return
        found.add((node.getRoleName(), node.name))
        for child in node:
            walk(child, depth + 1)

    walk(application, 0)
    missing = [control for control in CONTROLS if control not in found]
    if missing:
        fail("the window's controls %r are not on the bus" % missing)
    if len(cell_names(pyatspi, application)) != 42:
        fail("the board's cells are not on the bus: %r" % sorted(cell_names(pyatspi, application)))


def menu_opened(environment, listener, key, item):
    """The menu that holds the item the focus lands on when the key opens it; the private display
    now and then closes a menu opened by keys at once, so it is tried again."""
    for attempt in range(3):
        before = len(listener.stops)
        press(environment, key)
        stop = listener.wait_for(lambda: next((stop for stop in listener.stops[before:]
                                               if stop[0][:2] == ("menu item", item)), None))
        if stop:
            return stop[1].parent
        print("no menu opened on %s (attempt %d); again" % (key, attempt + 1), flush=True)
        press(environment, "Escape")
        listener.pump(0.5)
    fail("%s never opened its menu" % key)


def check(program):
    # The bus as a Wayland session's: announced on the session bus, not on the X display.
    subprocess.run(["xprop", "-root", "-remove", "AT_SPI_BUS"], check=True, stderr=subprocess.DEVNULL,
                   timeout=TIMEOUT)
    if screen_reader_enabled():
        fail("the screen reader is on before the check switches it on")

    listener = FocusListener()
    environment = {name: value for name, value in os.environ.items() if name not in SWITCHES}
    environment["QT_QPA_PLATFORM"] = "xcb"
    game = subprocess.Popen([program], env=environment, start_new_session=True, stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, text=True)
    try:
        shown = listener.wait_for(lambda: subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--name", "^Dropline - "], env=environment,
            capture_output=True, text=True).stdout.split())
        if not shown:
            fail("the program's window never showed")

        switch_screen_reader_on()
        application = find_application(listener.pyatspi, listener)
        find_controls(listener.pyatspi, application)
        print("the window and its controls are on the bus", flush=True)

        activate_window(environment, listener)
        for key, name, item in MENUS:
            menu = menu_opened(environment, listener, key, item)
            if menu is None or menu.getRoleName() not in MENU_ROLES or menu.name != name:
                fail("%s opens %r instead of the menu %r" % (
                    key, None if menu is None else (menu.getRoleName(), menu.name), name))
            print("%s opens the menu %r" % (key, name), flush=True)
            press(environment, "Escape")
            listener.pump(0.5)
        end_by_access_key(environment, game)
        print("PASS", flush=True)
    finally:
        if game.poll() is None:
            stop_group(game)
        output = game.stdout.read()
        if output.strip():
            print("the program's output:\n" + output, flush=True)


if __name__ == "__main__":
    sys.exit(check_program(check, __doc__))
