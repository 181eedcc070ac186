#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Réfraction developers
# SPDX-License-Identifier: GPL-3.0-or-later

# accessibility_test.sh <program>
#
# Runs the program in an X server and a D-Bus session of their own, with the
# AT-SPI accessibility bus up, and has accessibility_check.py read its
# accessible tree as a screen reader does. Skipped (status 77) where the
# AT-SPI bus, its Python bindings or dbus-run-session are missing.
set -euo pipefail

program=${1:?usage: accessibility_test.sh <program>}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/atspi_session.sh"

# The maker's address (demonstration/layout.h) with the scheme openlink puts in front.
expected=http://www.example.org/physique/optique/demos/

e2e_name=accessibility
source "$here/x11.sh"

start_xvfb

start_atspi_bus

start_program_with_browser QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program"
window=$(find_window)

"$python" "$here/accessibility_check.py" "$app_pid" "$window" "$work/opened" "$expected" ||
    fail "program output: $(cat "$work/program.log"); bus: $(cat "$work/bus.log")"
