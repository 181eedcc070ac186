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
# Debian's Python modules load in Debian's own interpreter.
python=/usr/bin/python3
bus_launcher=/usr/libexec/at-spi-bus-launcher

source "$here/../support/skip.sh"
if [ -z "${REFRACTION_A11Y_SESSION:-}" ]; then
    require_command dbus-run-session dbus-daemon
    require_file "$bus_launcher" at-spi2-core
    [ -x "$python" ] && "$python" -c 'import pyatspi' 2>/dev/null ||
        skip "$python cannot import pyatspi (Debian package python3-pyatspi)"
    REFRACTION_A11Y_SESSION=1 exec dbus-run-session -- bash "$0" "$@"
fi

e2e_name=keyboard_source
source "$here/x11.sh"

start_xvfb
"$bus_launcher" --launch-immediately >"$work/bus.log" 2>&1 &
bus_pid=$!
trap 'kill "$bus_pid" 2>/dev/null; cleanup' EXIT

start_program QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program"
window=$(find_window)

"$python" "$here/keyboard_source_check.py" "$app_pid" "$window" ||
    fail "program output: $(cat "$work/program.log"); bus: $(cat "$work/bus.log")"
