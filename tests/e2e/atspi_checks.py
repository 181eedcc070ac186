# SPDX-FileCopyrightText: 2026 The Réfraction developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""What the AT-SPI checks share: failing with the check's name, the events a
screen reader gets, waiting for a condition while they arrive, and finding
the program and its objects on the accessibility bus."""

import sys
import time

import pyatspi
from gi.repository import GLib


class Checks:
    """The checks of one script: `name` begins its failure messages."""

    def __init__(self, name):
        self.name = name
        self.events = []

    def fail(self, message):
        print(f"{self.name}: {message}", file=sys.stderr)
        sys.exit(1)

    def listen(self, kinds, detail):
        """Records the events of those kinds as (type, source, detail(event))."""

        def record(event):
            self.events.append((event.type, event.source, detail(event)))

        for kind in kinds:
            pyatspi.Registry.registerEventListener(record, kind)

    def wait_for(self, what, predicate, seconds=5.0):
        """The predicate's first true value, the events pumped meanwhile;
        fails once `seconds` have passed without one."""
        deadline = time.monotonic() + seconds
        while True:
            pump()
            value = predicate()
            if value:
                return value
            if time.monotonic() > deadline:
                self.fail(f"{what}: not so after {seconds} s")
            time.sleep(0.05)


def pump():
    """Hands over the events that have arrived: they come through the main
    loop."""
    while GLib.MainContext.default().iteration(False):
        pass


def find_application(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def objects(root):
    yield root
    for child in root:
        yield from objects(child)
