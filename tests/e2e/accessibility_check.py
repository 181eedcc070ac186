# SPDX-FileCopyrightText: 2026 The Réfraction developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Reads the running program's accessible tree over AT-SPI, as a screen
reader does, prints it, and checks names, roles, the sliders' values and
labels, the readouts and the notice, and the logo's link action.

    accessibility_check.py <pid> <window id> <opened file> <expected address>

Run by accessibility_test.sh inside a D-Bus session with the AT-SPI bus up.
Exits 1 on the first failed check."""

import os
import subprocess
import sys

import pyatspi
from atspi_checks import Checks, objects
from atspi_checks import find_application as find_on_bus

pid = int(sys.argv[1])
window_id, opened_file, expected_address = sys.argv[2:5]

checks = Checks("accessibility")
fail = checks.fail
wait_for = checks.wait_for
# The events a screen reader gets: it speaks from these, not by polling.
events = checks.events
checks.listen(("object:property-change:accessible-name", "object:property-change:accessible-value",
               "object:state-changed:showing"), lambda event: event.detail1)


def find_application():
    return find_on_bus(pid)


def showing(obj):
    return obj.getState().contains(pyatspi.STATE_SHOWING)


def describe(obj):
    parts = [f"{obj.getRoleName()} {obj.name!r}"]
    if obj.description:
        parts.append(f"description {obj.description!r}")
    try:
        v = obj.queryValue()
        parts.append(f"value {v.currentValue:g} in [{v.minimumValue:g}, {v.maximumValue:g}]"
                     f" step {v.minimumIncrement:g}")
    except NotImplementedError:
        pass
    try:
        a = obj.queryAction()
        parts.append("actions " + ", ".join(a.getName(i) for i in range(a.nActions)))
    except NotImplementedError:
        pass
    for r in obj.getRelationSet():
        targets = [r.getTarget(i).name for i in range(r.getNTargets())]
        parts.append(f"{r.getRelationType().value_nick} {targets}")
    parts.append("showing" if showing(obj) else "not showing")
    return "; ".join(parts)


def dump(obj, depth=0):
    print("  " * depth + describe(obj))
    for child in obj:
        dump(child, depth + 1)


app = wait_for("the program on the accessibility bus", find_application, 10)
frame = wait_for("the main window", lambda: app.getChildCount() > 0 and app[0])
dump(app)

if frame.getRole() != pyatspi.ROLE_FRAME or frame.name != "Réfraction":
    fail(f"the main window is {describe(frame)}, not the frame 'Réfraction'")
unnamed = [describe(o) for o in objects(frame) if not o.name]
if unnamed:
    fail(f"objects without a name: {unnamed}")


def by_role_and_name(role, name):
    for o in objects(frame):
        if o.getRole() == role and o.name == name:
            return o
    fail(f"no {pyatspi.Role(role).value_nick} named {name!r}")


def by_role_and_prefix(role, prefix):
    for o in objects(frame):
        if o.getRole() == role and o.name.startswith(prefix):
            return o
    fail(f"no {pyatspi.Role(role).value_nick} whose name starts with {prefix!r}")


# The picture is a canvas, focusable (F6 gives it the focus), not a filler.
picture = by_role_and_name(pyatspi.ROLE_CANVAS, "Schéma des deux milieux")
if not picture.getState().contains(pyatspi.STATE_FOCUSABLE):
    fail(f"the picture is not focusable: {describe(picture)}")

# The sliders give the index, labelled by their index labels.
sliders = {
    "n1": by_role_and_name(pyatspi.ROLE_SLIDER, "Indice n1 du milieu du haut"),
    "n2": by_role_and_name(pyatspi.ROLE_SLIDER, "Indice n2 du milieu du bas"),
}
starts = {"n1": (1.0, "n1 = 1"), "n2": (1.5, "n2 = 1.5")}


def labels_of(slider):
    for r in slider.getRelationSet():
        if r.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            return [r.getTarget(i) for i in range(r.getNTargets())]
    return []


for index, slider in sliders.items():
    value = slider.queryValue()
    start, caption = starts[index]
    got = (value.currentValue, value.minimumValue, value.maximumValue)
    if any(abs(a - b) > 1e-9 for a, b in zip(got, (start, 1.0, 2.5))):
        fail(f"{index} slider: value, minimum, maximum {got}, expected ({start}, 1.0, 2.5)")
    if abs(value.minimumIncrement - 0.1) > 1e-9:
        fail(f"{index} slider: step {value.minimumIncrement}, expected 0.1")
    labels = labels_of(slider)
    if [label.name for label in labels] != [caption]:
        fail(f"{index} slider labelled by {[label.name for label in labels]}, expected [{caption!r}]")

# Setting a slider's value as a screen reader does moves it to that index:
# its label and the readouts follow. From the start source (0, 0), n1 = 2.5
# reflects the ray and the notice shows; back at 1.0 it hides.
notice = by_role_and_name(pyatspi.ROLE_LABEL, "Réflexion totale")
if showing(notice):
    fail("the notice shows at start")
n1_label = labels_of(sliders["n1"])[0]
for wanted, caption, reflected in [(1.7, "n1 = 1.7", False), (2.5, "n1 = 2.5", True),
                                   (1.0, "n1 = 1.0", False)]:
    sliders["n1"].queryValue().currentValue = wanted
    wait_for(f"n1 set to {wanted}: label {caption!r}", lambda: n1_label.name == caption)
    got = sliders["n1"].queryValue().currentValue
    if abs(got - wanted) > 1e-9:
        fail(f"n1 set to {wanted} reads {got}")
    wait_for(f"n1 = {wanted}: notice {'showing' if reflected else 'hidden'}",
             lambda: showing(notice) == reflected)
    # The events that tell it: the slider's value, its label's name.
    wait_for(f"n1 = {wanted}: a value-change event from the slider",
             lambda: any(t == "object:property-change:accessible-value" and src == sliders["n1"]
                         for t, src, _ in events))
    wait_for(f"n1 = {wanted}: a name-change event from its label",
             lambda: any(t == "object:property-change:accessible-name" and src == n1_label
                         for t, src, _ in events))
    if wanted != 1.7:
        wait_for(f"n1 = {wanted}: the notice's showing event",
                 lambda: ("object:state-changed:showing", notice, int(reflected)) in events)
    events.clear()

# A press in the picture at (100, 50): the readouts' names are the angles.
incidence = by_role_and_prefix(pyatspi.ROLE_LABEL, "Incidence")
refraction = by_role_and_prefix(pyatspi.ROLE_LABEL, "Réfraction")
subprocess.run(["xdotool", "mousemove", "--window", window_id, "108", "58", "click", "1"],
               check=True)
wait_for("the incidence readout after a press at (100, 50)",
         lambda: incidence.name == "Incidence: 39.8 °")
wait_for("name-change events from the readouts",
         lambda: {src for t, src, _ in events if t == "object:property-change:accessible-name"}
         >= {incidence, refraction})
wait_for("the refraction readout after a press at (100, 50)",
         lambda: refraction.name == "Réfraction: 25.3 °")
if showing(notice):
    fail("the notice shows for a refracted ray")

# The logo is a link whose action opens the maker's page.
logo = by_role_and_name(pyatspi.ROLE_LINK, "Ouvrir le site du fabricant")
action = logo.queryAction()
names = [action.getName(i) for i in range(action.nActions)]
if len(names) != 1:
    fail(f"the logo's actions are {names}, expected one")
action.doAction(0)
wait_for("the browser started by the logo's action", lambda: os.path.exists(opened_file))
with open(opened_file, encoding="utf-8") as f:
    opened = f.read().strip()
if opened != expected_address:
    fail(f"the logo's action opened {opened!r}, not {expected_address!r}")

print("after the changes:")
dump(frame)
print("accessibility: names, roles, values, labels, readouts, notice and link action as expected")
