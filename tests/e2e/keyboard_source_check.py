# SPDX-FileCopyrightText: 2026 The Réfraction developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Moves the source from the keyboard and reads what a screen reader gets:
F6 gives the picture the focus (a focus event from it), the arrows move the
source as a press there would (the readouts' names), and once the moves stop
the picture's description, with a change event, gives the source and the
angles, told once for a burst of moves, not at every press.

    keyboard_source_check.py <pid> <window id>

Run by keyboard_source_test.sh inside a D-Bus session with the AT-SPI bus
up. Exits 1 on the first failed check."""

import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

pid = int(sys.argv[1])
window_id = sys.argv[2]

events = []


def record(event):
    events.append((event.type, event.source, event.any_data))


for kind in ("object:property-change:accessible-description", "object:state-changed:focused"):
    pyatspi.Registry.registerEventListener(record, kind)


def fail(message):
    print(f"keyboard_source: {message}", file=sys.stderr)
    sys.exit(1)


def pump():
    while GLib.MainContext.default().iteration(False):
        pass


def wait_for(what, predicate, seconds=5.0):
    deadline = time.monotonic() + seconds
    while True:
        pump()
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            fail(f"{what}: not so after {seconds} s")
        time.sleep(0.05)


def objects(root):
    yield root
    for child in root:
        yield from objects(child)


def find_application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def keys(*names):
    subprocess.run(["xdotool", "key", "--window", window_id, *names], check=True)


app = wait_for("the program on the accessibility bus", find_application, 10)
frame = wait_for("the main window", lambda: app.getChildCount() > 0 and app[0])
picture = next((o for o in objects(frame) if o.name == "Schéma des deux milieux"), None)
if picture is None:
    fail("no object named 'Schéma des deux milieux'")
readouts = {o.name.split(":")[0]: o for o in objects(frame)
            if o.name.startswith(("Incidence", "Réfraction"))}
resting = picture.description
if "F6" not in resting or "flèches" not in resting:
    fail(f"the picture's description tells no keys: {resting!r}")

subprocess.run(["xdotool", "windowfocus", "--sync", window_id], check=True)
keys("F6")
wait_for("the picture focused", lambda: picture.getState().contains(pyatspi.STATE_FOCUSED))
if (picture.getRole() != pyatspi.ROLE_CANVAS
        or not picture.getState().contains(pyatspi.STATE_FOCUSABLE)):
    fail(f"the focused picture is a {picture.getRoleName()}, "
         f"focusable: {picture.getState().contains(pyatspi.STATE_FOCUSABLE)}; "
         "expected a focusable canvas")

# The first move places the source in the middle of the upper left quarter,
# (112, 100); then one pixel right, ten down with Shift: (113, 110).
events.clear()
keys("Right", "Right", "shift+Down")
wait_for("new readouts", lambda: readouts["Incidence"].name != "Incidence")
wanted = (f"Source en (113, 110). {readouts['Incidence'].name}. "
          f"{readouts['Réfraction'].name}.")
wait_for(f"the description {wanted!r}", lambda: picture.description == wanted)
time.sleep(0.8)
pump()
told = [e for e in events
        if e[0] == "object:property-change:accessible-description" and e[1] == picture]
if len(told) != 1:
    fail(f"{len(told)} description changes for one burst of moves, expected 1")
print(f"keyboard_source: the picture told {picture.description!r} once the moves stopped")
