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
from atspi_checks import Checks, objects, pump
from atspi_checks import find_application as find_on_bus

pid = int(sys.argv[1])
window_id = sys.argv[2]

checks = Checks("keyboard_source")
fail = checks.fail
wait_for = checks.wait_for
events = checks.events
checks.listen(("object:property-change:accessible-description", "object:state-changed:focused"),
              lambda event: event.any_data)


def find_application():
    return find_on_bus(pid)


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
