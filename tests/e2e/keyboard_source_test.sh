#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Réfraction developers
# SPDX-License-Identifier: GPL-3.0-or-later

# keyboard_source_test.sh <program>
#
# The source moved from the keyboard as a screen reader user meets it: in an
# X server and a D-Bus session of their own, with the AT-SPI bus up,
# keyboard_source_check.py presses F6 and the arrows with xdotool and reads
# the accessible tree and its events. Skipped where the AT-SPI bus, its
# Python bindings or dbus-run-session are missing.
set -euo pipefail

program=${1:?usage: keyboard_source_test.sh <program>}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/atspi_session.sh"

e2e_name=keyboard_source
source "$here/x11.sh"

start_xvfb
start_atspi_bus

start_program QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program"
window=$(find_window)

"$python" "$here/keyboard_source_check.py" "$app_pid" "$window" ||
    fail "program output: $(cat "$work/program.log"); bus: $(cat "$work/bus.log")"
