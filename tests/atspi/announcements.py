#!/usr/bin/env python3
"""What a screen reader hears from Dropline, read from a real accessibility bus.

In a private session (session.py) starts the program, plays it by key presses and listens on the
bus, as a screen reader does, for the notifications that tell of each move, of the computer's reply
and of the result. Every process started here is stopped at the end, whatever happens.

Usage: announcements.py PROGRAM
Exit status: 0 passed, 1 failed, 77 skipped (a needed package is missing).
"""

import contextlib
import os
import re
import subprocess
import sys
import time

from session import TIMEOUT, check_program, ends_with_this_process, fail, stop_group

class Listener:
    """Hears what a screen reader would: every notification that shows, with its name."""

    def __init__(self):
        import pyatspi
        from gi.repository import GLib

        self.pyatspi = pyatspi
        self.context = GLib.MainContext.default()
        self.heard = []
        pyatspi.Registry.registerEventListener(self.on_showing, "object:state-changed:showing")

    def on_showing(self, event):
        try:
            if event.detail1 == 1 and event.source.getRole() == self.pyatspi.ROLE_NOTIFICATION:
                self.heard.append(event.source.name)
        except Exception as error:  # an object gone before its event was read
            print("could not read an event: %s" % error, flush=True)

    def pump(self, seconds):
        """Takes in every event that comes within the seconds."""
        self.wait_for(lambda: False, seconds)

    def wait_for(self, condition, seconds=TIMEOUT):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            while self.context.iteration(False):
                pass
            result = condition()
            if result:
                return result
            time.sleep(0.02)
        return None

    def next_message(self, what):
        """The one message a key press raises; fails unless exactly one arrives."""
        before = len(self.heard)
        if not self.wait_for(lambda: len(self.heard) > before):
            fail("no notification for %s; heard so far: %r" % (what, self.heard))
        self.pump(0.3)  # anything more the same key press raises
        new = self.heard[before:]
        if len(new) != 1:
            fail("%d notifications for %s: %r" % (len(new), what, new))
        print("heard for %s: %r" % (what, new[0]), flush=True)
        return new[0]


def find_application(pyatspi, listener):
    def application():
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            app = desktop.getChildAtIndex(index)
            if app is not None and app.name and app.name.lower() == "dropline":
                for window in app:
                    if window is not None and window.name.startswith("Dropline - "):
                        return app
        return None

    found = listener.wait_for(application, seconds=3 * TIMEOUT)
    if not found:
        fail("the program never appeared on the accessibility bus")
    return found


def cell_names(pyatspi, app):
    names = set()

    def walk(node, depth):
        if node is None or depth > 8:
            return
        if node.getRole() == pyatspi.ROLE_PUSH_BUTTON and node.name.startswith("Column "):
            names.add(node.name)
        for child in node:
            walk(child, depth + 1)

    walk(app, 0)
    return names


def press(environment, key):
    subprocess.run(["xdotool", "key", "--clearmodifiers", key], env=environment, check=True, timeout=TIMEOUT)


@contextlib.contextmanager
def running_game(program):
    """The program started on the X platform of the private session, as (environment, process);
    stopped at the end if it still runs, and whatever it printed shown."""
    environment = dict(os.environ, QT_QPA_PLATFORM="xcb")
    game = subprocess.Popen([program], env=environment, start_new_session=True, preexec_fn=ends_with_this_process(),
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    try:
        yield environment, game
    finally:
        if game.poll() is None:
            stop_group(game)
        output = game.stdout.read()
        if output.strip():
            print("the program's output:\n" + output, flush=True)


def activate_window(environment, listener):
    """Waits for the game's window and gives it the keyboard."""
    window = listener.wait_for(lambda: subprocess.run(
        ["xdotool", "search", "--onlyvisible", "--name", "^Dropline - "], env=environment,
        capture_output=True, text=True).stdout.split())
    if not window:
        fail("the program's window never showed")
    subprocess.run(["xdotool", "windowactivate", "--sync", window[0]], env=environment, timeout=TIMEOUT)
    listener.pump(0.5)


def end_by_access_key(environment, game):
    """Exit by its access key, so that a checked build reports what it found on the way out."""
    press(environment, "alt+e")
    try:
        status = game.wait(timeout=3 * TIMEOUT)
    except subprocess.TimeoutExpired:
        fail("the program did not end on Alt+E")
    if status != 0:
        fail("the program ended with status %d:\n%s" % (status, game.stdout.read()))


def expect(heard, expected, what):
    if heard != expected:
        fail("for %s, heard %r instead of %r" % (what, heard, expected))


MOVE = re.compile(r"(Yellow|Red) in column (\d), row (\d)\.")


def play(program):
    import pyatspi

    listener = Listener()
    with running_game(program) as (environment, game):
        app = find_application(pyatspi, listener)
        activate_window(environment, listener)

        # Two players: each move, whose turn follows, and the result.
        press(environment, "4")
        expect(listener.next_message("yellow's first move"), "Yellow in column 4, row 1. Red's turn.",
               "yellow's first move")
        for key, expected in [("4", "Red in column 4, row 2. Yellow's turn."),
                              ("5", "Yellow in column 5, row 1. Red's turn."),
                              ("5", "Red in column 5, row 2. Yellow's turn."),
                              ("6", "Yellow in column 6, row 1. Red's turn."),
                              ("6", "Red in column 6, row 2. Yellow's turn."),
                              ("7", "Yellow in column 7, row 1. Yellow Wins!")]:
            press(environment, key)
            expect(listener.next_message("key " + key), expected, "key " + key)
        press(environment, "1")
        expect(listener.next_message("a key after the win"), "The game is over. Press Alt+N for a new game.",
               "a key after the win")

        # One player: every move of a whole game comes with the computer's reply, as the board shows it.
        press(environment, "alt+p")
        expect(listener.next_message("the switch to one player"), "1 Player. Your turn.",
               "the switch to one player")
        heights = [0] * 7
        message = ""
        for move in range(21):
            column = next((c for c in (3, 2, 4, 1, 5, 0, 6) if heights[c] < 6), None)
            if column is None:
                fail("the board is full and no result was heard")
            press(environment, str(column + 1))
            message = listener.next_message("one-player move %d" % (move + 1))
            landed = MOVE.findall(message)
            if not landed or landed[0] != ("Yellow", str(column + 1), str(heights[column] + 1)):
                fail("the human's counter is not told first: %r" % message)
            names = cell_names(pyatspi, app)
            for colour, c, r in landed:
                heights[int(c) - 1] = max(heights[int(c) - 1], int(r))
                if "Column %s, row %s, %s" % (c, r, colour.lower()) not in names:
                    fail("%r tells of a counter the board does not show" % message)
            rest = MOVE.sub("", message).strip()
            if rest == "Your turn.":
                if len(landed) != 2:
                    fail("the computer's reply is missing: %r" % message)
                continue
            if rest not in ("You Win!", "You Lose", "Draw!"):
                fail("neither the turn nor a result: %r" % message)
            shown = [node.name for node in pyatspi.findAllDescendants(
                app, lambda node: node.getRole() == pyatspi.ROLE_LABEL
                and node.getState().contains(pyatspi.STATE_SHOWING))]
            if rest not in shown:
                fail("the result %r is heard but the window shows %r" % (rest, shown))
            break
        else:
            fail("no result after a whole game; last heard %r" % message)

        end_by_access_key(environment, game)
        print("PASS", flush=True)


if __name__ == "__main__":
    sys.exit(check_program(play, __doc__))
