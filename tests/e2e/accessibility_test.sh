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

# linkaddress (window/openlink.cpp) with the scheme openlink puts in front.
expected=http://www.example.org/physique/optique/demos/

e2e_name=accessibility
source "$here/x11.sh"

start_xvfb

# The accessibility bus: the launcher starts its own bus daemon, names it on
# the session bus and on the X root window; the registry starts on demand.
"$bus_launcher" --launch-immediately >"$work/bus.log" 2>&1 &
bus_pid=$!
trap 'kill "$bus_pid" 2>/dev/null || true; cleanup' EXIT

start_program_with_browser QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program"
window=$(find_window)

"$python" "$here/accessibility_check.py" "$app_pid" "$window" "$work/opened" "$expected" ||
    fail "program output: $(cat "$work/program.log"); bus: $(cat "$work/bus.log")"
