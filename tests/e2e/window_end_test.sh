#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Réfraction developers
# SPDX-License-Identifier: GPL-3.0-or-later

# window_end_test.sh <program>
#
# Whatever ends the window ends the program: the window destroyed by another
# client (xdotool windowclose, as a window manager may do) and the client's
# connection killed (xdotool windowkill). Each time the program must be gone
# within 5 s; a destroyed window is an ordinary end, with exit status 0 and
# no X error on the output.
set -euo pipefail

program=${1:?usage: window_end_test.sh <program>}

e2e_name=window_end
source "$(dirname "$0")/x11.sh"

start_xvfb

# ends_by <xdotool command> <expected status, or "any">
ends_by() {
    local how=$1 expected=$2
    start_program "$program"
    local window status
    window=$(find_window)
    xdotool "$how" "$window"
    for _ in $(seq 50); do
        kill -0 "$app_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$app_pid" 2>/dev/null && fail "$how: the program still runs without its window"
    status=0
    wait "$app_pid" || status=$?
    app_pid=
    if [ "$expected" != any ] && [ "$status" != "$expected" ]; then
        fail "$how: exit status $status, expected $expected; output: $(cat "$work/program.log")"
    fi
    if [ "$expected" != any ] && grep -qi 'error' "$work/program.log"; then
        fail "$how: the program reported: $(cat "$work/program.log")"
    fi
    echo "ok: $how ends the program (status $status)"
}

ends_by windowclose 0
ends_by windowkill any
