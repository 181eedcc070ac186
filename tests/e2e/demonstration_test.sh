#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Réfraction developers
# SPDX-License-Identifier: GPL-3.0-or-later

# demonstration_test.sh <program> <expected_frame>
#
# Runs the program in an X server of its own, presses, drags and types as a
# user would, and after each step compares the picture on the screen, pixel
# for pixel, with the frame expected_frame draws for the same indices and
# source. Where the total-reflection notice should show, its box is left out
# of that comparison and must instead differ from the bare picture.
set -euo pipefail

program=${1:?usage: demonstration_test.sh <program> <expected_frame>}
expected_frame=${2:?usage: demonstration_test.sh <program> <expected_frame>}

# The picture's place in the client area, and the box of the notice in the
# picture, with a margin for the font's exact height.
pic_left=8
pic_top=8
notice_box="140x30+288+152"
notice_rectangle="rectangle 288,152 427,181"

e2e_name=demonstration
source "$(dirname "$0")/x11.sh"
# The notice's box above is the one its text takes in those faces.
require_window_faces

start_xvfb
start_program "$program"
window=$(find_window)
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" = 677 ] && [ "$HEIGHT" = 419 ] || fail "client area ${WIDTH}x$HEIGHT, expected 677x419"
pic_x=$((X + pic_left))
pic_y=$((Y + pic_top))

# check <what> <n1 position> <n2 position> [<x> <y>]: waits up to 5 s for the
# screen to show the expected picture.
check() {
    local what=$1; shift
    local notice
    notice=$("$expected_frame" "$1" "$2" "$work/expected.ppm" "${@:3}") || fail "$what: expected_frame failed"
    local mask=()
    [ "$notice" = "notice 1" ] && mask=(-fill black -draw "$notice_rectangle")
    convert "$work/expected.ppm" "${mask[@]}" "$work/expected.png"
    local differing=unknown notice_pixels=0
    for _ in $(seq 50); do
        import -window root "$work/shot.png"
        convert "$work/shot.png" -crop "450x400+$pic_x+$pic_y" +repage "$work/picture.png"
        convert "$work/picture.png" "${mask[@]}" "$work/masked.png"
        differing=$(compare -metric AE "$work/expected.png" "$work/masked.png" null: 2>&1 || true)
        if [ "$differing" = 0 ] && [ "$notice" = "notice 1" ]; then
            convert "$work/expected.ppm" -crop "$notice_box" +repage "$work/expected-box.png"
            convert "$work/picture.png" -crop "$notice_box" +repage "$work/picture-box.png"
            notice_pixels=$(compare -metric AE "$work/expected-box.png" "$work/picture-box.png" null: 2>&1 || true)
            [ "$notice_pixels" -gt 100 ] && { echo "ok: $what (notice shown)"; return 0; }
        elif [ "$differing" = 0 ]; then
            echo "ok: $what"
            return 0
        fi
        sleep 0.1
    done
    cp "$work/shot.png" "$work/failed-shot.png"
    fail "$what: $differing pixels of the picture differ, $notice_pixels in the notice's box ($notice)"
}

check "start-up: the empty scene, teal below" 10 15

# A press at (100, 50), a drag out of the window (the picture holds the
# mouse) and on to (400, 300), beyond the critical angle.
xdotool mousemove "$((pic_x + 100))" "$((pic_y + 50))" mousedown 1
check "press at (100, 50)" 10 15 100 50
xdotool mousemove 3 5
check "drag out of the window" 10 15 "$((3 - pic_x))" "$((5 - pic_y))"
xdotool mousemove "$((pic_x + 400))" "$((pic_y + 300))"
check "drag to (400, 300): total reflection" 10 15 400 300
xdotool mouseup 1
xdotool mousemove "$((pic_x + 120))" "$((pic_y + 60))"
check "a move without the button changes nothing" 10 15 400 300

# The keyboard focus starts on the upper slider; Tab moves to the lower one.
xdotool windowfocus --sync "$window"
xdotool key Right
check "Right: n1 = 1.1" 11 15 400 300
xdotool key End
check "End: n1 = 2.5, the upper medium is the denser" 25 15 400 300
xdotool key Tab End
check "Tab, End: n2 = 2.5, equal indices, no teal" 25 25 400 300
xdotool key Page_Up
check "Page Up: n2 = 1.5" 25 15 400 300

# The wheel over the lower slider (its place in the client area: 488, 328,
# 177 x 17): a notch up adds a step, with Alt held as without, and a notch
# down takes one away.
xdotool mousemove "$((X + 488 + 88))" "$((Y + 328 + 8))"
xdotool click 4
check "wheel up over n2: n2 = 1.6" 25 16 400 300
xdotool keydown alt click 4 keyup alt
check "Alt + wheel up over n2: n2 = 1.7" 25 17 400 300
xdotool keydown alt click 5 keyup alt
check "Alt + wheel down over n2: n2 = 1.6" 25 16 400 300
