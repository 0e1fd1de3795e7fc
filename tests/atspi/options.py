#!/usr/bin/env python3
"""What a screen reader reads of the Options dialog, from a real accessibility bus.

In a private session (session.py) starts the program, opens the Options dialog from the menu by
keys and walks it with Tab and the arrow keys, as a keyboard user does. At each stop it reads
from the bus what a screen reader speaks of the control that has the focus: its role and name,
the caption it is labelled by and whether it is checked. No control stands inside a captioned
panel: a screen reader (Orca 43) drops a label that is one of the control's own holders, so the
colour list would lose its frame's caption and the level buttons would hear theirs twice.

Usage: options.py PROGRAM
Exit status: 0 passed, 1 failed, 77 skipped (a needed package is missing).
"""

import sys

from announcements import Listener, activate_window, end_by_access_key, find_application, press, running_game
from session import check_program, fail

# A stop of the walk: (role, name, labelled by, checked, the captioned panel it stands in); "" for
# none.
OK = ("push button", "OK", "", False, "")
LIST = ("combo box", "Green", "Backround Color", False, "")
MEDIUM = ("radio button", "Medium", "Computer plays...", True, "")
EASY = ("radio button", "Easy (Random)", "Computer plays...", True, "")
SHOWWINS = ("check box", "Show total wins", "", False, "")

# From OK, where the dialog opens: each key and the stop it leads to.
WALK = [("Tab", LIST), ("Tab", MEDIUM), ("Down", EASY), ("Tab", SHOWWINS), ("Tab", OK),
        ("shift+Tab", SHOWWINS), ("shift+Tab", EASY), ("Up", MEDIUM), ("shift+Tab", LIST),
        ("shift+Tab", OK)]


class FocusListener(Listener):
    """Hears, besides the notifications, each control that takes the focus, read at once."""

    def __init__(self):
        super().__init__()
        self.stops = []
        self.pyatspi.Registry.registerEventListener(self.on_focus, "object:state-changed:focused")

    def on_focus(self, event):
        if event.detail1 != 1:
            return
        try:
            self.stops.append((self.read(event.source), event.source))
        except Exception as error:  # an object gone before its event was read
            print("could not read an event: %s" % error, flush=True)

    def read(self, node):
        pyatspi = self.pyatspi
        labels = [relation.getTarget(index).name for relation in node.getRelationSet()
                  if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
                  for index in range(relation.getNTargets())]
        group = ""
        parent = node.parent
        while parent is not None and parent.getRole() not in (pyatspi.ROLE_DIALOG, pyatspi.ROLE_FRAME):
            if parent.getRole() == pyatspi.ROLE_PANEL and parent.name:
                group = parent.name
                break
            parent = parent.parent
        return (node.getRoleName(), node.name, "; ".join(labels), node.getState().contains(pyatspi.STATE_CHECKED),
                group)

    def next_stop(self, what):
        """Where the focus comes to rest after a key press; fails if it does not move."""
        before = len(self.stops)
        if not self.wait_for(lambda: len(self.stops) > before):
            fail("the focus did not move on %s" % what)
        self.pump(0.3)  # the focus may pass through more than one control
        return self.stops[-1]


def open_options(environment, listener):
    """Opens the dialog by Alt+F, O; returns the first stop, where the focus lands in it."""
    for attempt in range(3):
        before = len(listener.stops)
        press(environment, "alt+f")
        # "O" goes to the menu only while it is open with the focus on its first item; on the
        # private display a menu opened by keys now and then closes again at once.
        new = ("menu item", "New", "", False, "")
        if listener.wait_for(lambda: any(stop[0] == new for stop in listener.stops[before:])):
            listener.pump(0.3)
        if listener.stops[before:] and listener.stops[-1][0] == new:
            press(environment, "o")
            stop = listener.wait_for(lambda: next((stop for stop in listener.stops[before:]
                                                   if stop[1].getRoleName() != "menu item"
                                                   and stop[1].parent is not None
                                                   and stop[1].parent.name == "Options"), None))
            if stop:
                listener.pump(0.3)
                return listener.stops[-1]
        print("the menu did not open the dialog (attempt %d); again" % (attempt + 1), flush=True)
        press(environment, "Escape")
        listener.pump(0.5)
    fail("the Options dialog never took the focus")


def options_showing(listener, application):
    return any(window is not None and window.name == "Options"
               and window.getState().contains(listener.pyatspi.STATE_SHOWING) for window in application)


def walk(program):
    listener = FocusListener()
    with running_game(program) as (environment, game):
        application = find_application(listener.pyatspi, listener)
        activate_window(environment, listener)

        heard, _ = open_options(environment, listener)
        if heard != OK:
            fail("the dialog opens at %r instead of %r" % (heard, OK))
        print("opens at %r" % (heard,), flush=True)
        for key, expected in WALK:
            press(environment, key)
            heard, control = listener.next_stop(key)
            if heard != expected:
                fail("%s leads to %r instead of %r" % (key, heard, expected))
            # A screen reader that finds a label reads the list's value from its shown text.
            if heard[0] == "combo box" and control.queryText().getText(0, -1) != heard[1]:
                fail("the list shows %r as text" % control.queryText().getText(0, -1))
            print("%s: %r" % (key, heard), flush=True)

        # OK closes the dialog and the focus goes back to the window; then the program ends.
        press(environment, "space")
        if not listener.wait_for(lambda: not options_showing(listener, application)):
            fail("OK did not close the dialog")
        listener.pump(0.5)
        end_by_access_key(environment, game)
        print("PASS", flush=True)


if __name__ == "__main__":
    sys.exit(check_program(walk, __doc__))
