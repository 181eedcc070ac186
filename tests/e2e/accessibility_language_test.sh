#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Réfraction developers
# SPDX-License-Identifier: GPL-3.0-or-later

# accessibility_language_test.sh <program> <po folder>
#
# The program in English, Spanish, German and Italian, started as the
# settings or --language choose it, one after the other in an X server and
# a D-Bus session of their own with the AT-SPI bus up: for each,
# accessibility_language_check.py reads what a screen reader hears and
# compares it with the catalogue's texts of that language (po/). Skipped
# (status 77) where the AT-SPI bus, its Python bindings or dbus-run-session
# are missing.
set -euo pipefail

program=${1:?usage: accessibility_language_test.sh <program> <po folder>}
po_dir=${2:?usage: accessibility_language_test.sh <program> <po folder>}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/atspi_session.sh"

e2e_name=accessibility_language
source "$here/x11.sh"

start_xvfb
start_atspi_bus

# check <code> <how...>: the program started as <how> says, read in <code>.
check() {
    local code=$1
    shift
    start_program QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$@"
    # By its class: where the settings name a locale the machine lacks, Qt
    # writes the title's WM_NAME in Latin-1, which a UTF-8 pattern misses.
    window=$(timeout 30 xdotool search --sync --onlyvisible --classname '^refraction$' | head -n 1) ||
        fail "$code: no window; program output: $(cat "$work/program.log")"
    "$python" "$here/accessibility_language_check.py" "$app_pid" "$window" "$code" "$po_dir" ||
        fail "program output: $(cat "$work/program.log"); bus: $(cat "$work/bus.log")"
    kill "$app_pid"
    wait "$app_pid" 2>/dev/null || true
    app_pid=
}

check en env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=en_GB.UTF-8 "$program"
check es "$program" --language es
check de env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=de_DE.UTF-8 "$program"
check it LANG=fr_FR.UTF-8 "$program" --language it
echo "ok: what a screen reader hears in en, es, de and it"
