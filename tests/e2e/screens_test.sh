#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Réfraction developers
# SPDX-License-Identifier: GPL-3.0-or-later

# screens_test.sh <program>
#
# The program on odd X screens. The window is centred in the screen; where
# it does not fit, its top-left corner stays on the screen (a 640 x 400
# screen, or 1366 x 768 at a scale of 2, where the window is 1354 x 838
# device pixels). On an 8-bit screen, where Qt cannot paint, the program
# says so once on stderr and ends with status 1, instead of showing a black
# window and a warning at every move.
set -euo pipefail

program=${1:?usage: screens_test.sh <program>}

e2e_name=screens
source "$(dirname "$0")/x11.sh"

# placed <screen> <scale> <expected x> <expected y>: the client area's origin
# on the screen, in device pixels.
placed() {
    local screen=$1 scale=$2 want_x=$3 want_y=$4
    start_xvfb "$screen"
    start_program QT_SCALE_FACTOR="$scale" "$program"
    local window
    window=$(find_window)
    eval "$(xdotool getwindowgeometry --shell "$window")"
    [ "$X,$Y" = "$want_x,$want_y" ] ||
        fail "screen $screen at scale $scale: window at ($X, $Y), expected ($want_x, $want_y)"
    echo "ok: screen $screen at scale $scale: window ${WIDTH}x$HEIGHT at ($X, $Y)"
    stop_xvfb
}

# The window is 677 x 419 logical pixels.
placed 1024x768x24 1 173 174
placed 700x500x24 1 11 40
placed 640x400x24 1 0 0
# 683 x 384 logical pixels: centred across, at the top.
placed 1366x768x24 2 6 0

# An 8-bit screen: one line on stderr, no window, status 1.
start_xvfb 1024x768x8
status=0
(
    unset QT_SCALE_FACTOR
    export QT_QPA_PLATFORM=xcb
    exec timeout 10 "$program"
) >"$work/stdout.log" 2>"$work/stderr.log" || status=$?
[ "$status" = 1 ] || fail "8-bit screen: exit status $status, expected 1; stderr: $(cat "$work/stderr.log")"
[ "$(grep -c 'bits par pixel' "$work/stderr.log")" = 1 ] ||
    fail "8-bit screen: not one word of the depth on stderr: $(cat "$work/stderr.log")"
if grep -q QPainter "$work/stderr.log"; then
    fail "8-bit screen: paint warnings: $(head -n 3 "$work/stderr.log")"
fi
echo "ok: 8-bit screen: $(grep 'bits par pixel' "$work/stderr.log")"
