# SPDX-FileCopyrightText: 2026 The Réfraction developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Reads the running program's accessible tree over AT-SPI, as a screen
reader does, and checks that what it hears is the catalogue's text in the
language the program was started in: the picture's name and description,
the panel's, the sliders' and the logo's names, the readouts after a press,
the notice on total reflection, and the picture's description once a move
of the source from the keyboard has settled.

    accessibility_language_check.py <pid> <window id> <language code> <po folder>

Run by accessibility_language_test.sh inside a D-Bus session with the AT-SPI
bus up. Exits 1 on the first failed check."""

import os
import subprocess
import sys

import pyatspi
from atspi_checks import Checks, find_application, objects

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support"))
import po  # noqa: E402

pid = int(sys.argv[1])
window_id, code, po_dir = sys.argv[2:5]
text = po.texts(po_dir, code)

checks = Checks(f"accessibility in {code}")
fail = checks.fail
wait_for = checks.wait_for

app = wait_for("the program on the accessibility bus", lambda: find_application(pid), 10)
frame = wait_for("the main window", lambda: app.getChildCount() > 0 and app[0])
unnamed = [o.getRoleName() for o in objects(frame) if not o.name]
if unnamed:
    fail(f"objects without a name: {unnamed}")


def named(role, name):
    for o in objects(frame):
        if o.getRole() == role and o.name == name:
            return o
    fail(f"no {role} named {name!r}; there are "
         f"{sorted((o.getRoleName(), o.name) for o in objects(frame))}")


def starting(role, prefix):
    for o in objects(frame):
        if o.getRole() == role and o.name.startswith(prefix):
            return o
    fail(f"no {role} whose name starts with {prefix!r}")


def showing(obj):
    return obj.getState().contains(pyatspi.STATE_SHOWING)


def keys(*names):
    subprocess.run(["xdotool", "key", "--window", window_id, *names], check=True)


picture = named(pyatspi.ROLE_CANVAS, text["picture.name"])
resting = f"{text['picture.help']} {text['picture.keyboard_help']}"
if picture.description != resting:
    fail(f"the picture's description is {picture.description!r}, not {resting!r}")
named(pyatspi.ROLE_FILLER, text["panel.name"])
n1 = named(pyatspi.ROLE_SLIDER, text["slider.n1"])
named(pyatspi.ROLE_SLIDER, text["slider.n2"])
logo = named(pyatspi.ROLE_LINK, text["logo.name"])
if logo.description != text["logo.description"]:
    fail(f"the logo's description is {logo.description!r}, not {text['logo.description']!r}")
notice = named(pyatspi.ROLE_LABEL, text["notice"])
if showing(notice):
    fail("the notice shows at start")

# A press at (100, 50): the readouts' names, captions in the language and the
# angles as in French.
incidence = starting(pyatspi.ROLE_LABEL, text["readout.incidence"])
refraction = starting(pyatspi.ROLE_LABEL, text["readout.refraction"])
subprocess.run(["xdotool", "mousemove", "--window", window_id, "108", "58", "click", "1"],
               check=True)
for label, caption, angle in [(incidence, text["readout.incidence"], "39.8"),
                              (refraction, text["readout.refraction"], "25.3")]:
    wanted = f"{caption}: {angle} °"
    wait_for(f"the readout {wanted!r} after a press at (100, 50)", lambda: label.name == wanted)

# n1 = 2.5, set as a screen reader sets it: total reflection, the notice's
# text; then a move from the keyboard, one pixel right, and what the
# picture tells once it settles.
n1.queryValue().currentValue = 2.5
wait_for("the notice showing at n1 = 2.5", lambda: showing(notice))
subprocess.run(["xdotool", "windowfocus", "--sync", window_id], check=True)
keys("F6")
wait_for("the picture focused", lambda: picture.getState().contains(pyatspi.STATE_FOCUSED))
keys("Right")


def told():
    return po.format(text["description.notice"], "101", "50", incidence.name, refraction.name,
                     text["notice.spoken"])


wait_for("the readouts of the source at (101, 50)",
         lambda: not incidence.name.endswith(" 39.8 °"))
wait_for("the picture's description after the move", lambda: picture.description == told())
print(f"accessibility in {code}: the picture told {picture.description!r}")
