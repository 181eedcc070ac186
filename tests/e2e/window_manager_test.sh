#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Réfraction developers
# SPDX-License-Identifier: GPL-3.0-or-later

# window_manager_test.sh <program>
#
# The window under a window manager (openbox), which frames it with a title
# bar: it is the frame that is centred in the screen, so that on a screen
# hardly taller than the window (440 to 460 pixels) none of it is cut off at
# the bottom, and on a large one the frame sits in the middle.
set -euo pipefail

program=${1:?usage: window_manager_test.sh <program>}

e2e_name=window_manager
source "$(dirname "$0")/x11.sh"
require_command openbox openbox
require_command xwininfo x11-utils

# frame <window>: sets fx, fy, fw, fh to the frame's place and size, the
# window manager's parent of the client window.
frame() {
    local parent
    parent=$(xwininfo -id "$1" -tree | sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p')
    local info
    info=$(xwininfo -id "$parent")
    fx=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
    fy=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
    fw=$(sed -n 's/^ *Width: *//p' <<<"$info")
    fh=$(sed -n 's/^ *Height: *//p' <<<"$info")
}

# centred <W> <H>: on a screen of W x H, the frame ends up centred (halves
# rounded down), its top-left corner on the screen.
centred() {
    local width=$1 height=$2
    start_xvfb "${width}x${height}x24"
    start_openbox
    start_program "$program"
    local window want_x want_y
    window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Réfraction$' | head -n 1 || true)
    if [ -z "$window" ]; then
        local running=no
        kill -0 "$app_pid" 2>/dev/null && running=yes
        fail "screen ${width}x$height: no window named Réfraction after 20 s (program running: $running); windows: $(xwininfo -root -tree | grep -c '0x'); program output: $(cat "$work/program.log"); openbox: $(cat "$work/openbox.log")"
    fi
    for _ in $(seq 50); do
        frame "$window"
        [ "$fh" -gt 419 ] || { sleep 0.1; continue; }
        want_x=$(((width - fw) / 2)); [ "$want_x" -ge 0 ] || want_x=0
        want_y=$(((height - fh) / 2)); [ "$want_y" -ge 0 ] || want_y=0
        [ "$fx,$fy" = "$want_x,$want_y" ] && break
        sleep 0.1
    done
    [ "$fh" -gt 419 ] || fail "screen ${width}x$height: no frame round the window (${fw}x$fh)"
    [ "$fx,$fy" = "$want_x,$want_y" ] ||
        fail "screen ${width}x$height: frame ${fw}x$fh at ($fx, $fy), expected ($want_x, $want_y)"
    [ $((fy + fh)) -le "$height" ] ||
        fail "screen ${width}x$height: the frame's bottom, $((fy + fh)), is off the screen"
    echo "ok: screen ${width}x$height: frame ${fw}x$fh at ($fx, $fy)"
    stop_xvfb
}

centred 800 440
centred 800 450
centred 800 460
centred 1024 768
