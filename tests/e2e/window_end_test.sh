#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Réfraction developers
# SPDX-License-Identifier: GPL-3.0-or-later

# window_end_test.sh <program> <x_client>
#
# Whatever ends the window ends the program: the window destroyed by another
# client (xdotool windowclose, as a window manager may do) and the client's
# connection killed (xdotool windowkill). Each time the program must be gone
# within 5 s; a destroyed window is an ordinary end, with exit status 0 and
# no X error on the output. Other windows ending leave it running: the
# logo's tooltip coming and going, the picture's menu opened and closed,
# another client's window and menu destroyed, and a DestroyNotify for the
# window that another client sent (x_client, tests/e2e/x_client.cpp; an
# empty path where the build found no xcb library).
set -euo pipefail

program=${1:?usage: window_end_test.sh <program> <x_client>}
x_client=${2-}

e2e_name=window_end
source "$(dirname "$0")/x11.sh"
[ -n "$x_client" ] || skip "x_client was not built: the xcb library is missing (Debian package libxcb1-dev)"

start_xvfb

# still_runs <what>: the program and its window are still there a second
# after <what>.
still_runs() {
    sleep 1
    kill -0 "$app_pid" 2>/dev/null || fail "$1 ended the program: $(cat "$work/program.log")"
    xdotool search --onlyvisible --name '^Réfraction$' >/dev/null ||
        fail "$1 took the window away"
    echo "ok: $1 leaves the program running"
}

start_program "$program"
window=$(find_window)
eval "$(xdotool getwindowgeometry --shell "$window")"
# The logo's tooltip shows after a moment over it (in the active window)
# and goes when the mouse leaves; Qt then destroys its window.
top_windows() { xwininfo -root -children | grep -c '^ *0x'; }
xdotool windowfocus --sync "$window"
before=$(top_windows)
xdotool mousemove "$((X + 616 + 24))" "$((Y + 360 + 24))"
sleep 0.2
xdotool mousemove "$((X + 616 + 25))" "$((Y + 360 + 25))"
sleep 2
kill -0 "$app_pid" 2>/dev/null || fail "the logo's tooltip ended the program"
[ "$(top_windows)" -gt "$before" ] || fail "no tooltip over the logo after 2 s"
xdotool mousemove "$((X + 300))" "$((Y + 200))"
for _ in $(seq 30); do
    [ "$(top_windows)" -le "$before" ] && break
    sleep 0.1
done
[ "$(top_windows)" -le "$before" ] || fail "the logo's tooltip stayed"
still_runs "the logo's tooltip coming and going"
# The picture's menu, opened with the right button and closed with Escape.
xdotool mousemove "$((X + 8 + 100))" "$((Y + 8 + 100))" click 3
for _ in $(seq 30); do
    [ "$(top_windows)" -gt "$before" ] && break
    sleep 0.1
done
[ "$(top_windows)" -gt "$before" ] || fail "no menu on a right click in the picture"
xdotool key Escape
still_runs "the picture's menu opened and closed"
"$x_client" flash || fail "x_client flash failed"
still_runs "another client's window and menu destroyed"
"$x_client" forge-destroy "$window" || fail "x_client forge-destroy failed"
still_runs "a DestroyNotify sent by another client"
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=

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
