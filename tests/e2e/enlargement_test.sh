#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Réfraction developers
# SPDX-License-Identifier: GPL-3.0-or-later

# enlargement_test.sh <program> <expected_frame>
#
# Full screen under a window manager (openbox), whatever the desktop's own
# scale. For each row of the table (a screen, the desktop's setting, the
# block k expected): F11 fills the screen, every picture pixel one k x k
# block of device pixels, the layout centred in whole blocks, the lower
# slider where the layout puts it (a click on its right arrow steps n2);
# Esc gives back the window's size and place. Then, at k = 2 and 3, a press
# at every device pixel of a block (and of the picture's last one) places
# that block's pixel, on the picture's last column and row; a new mode of the screen (xrandr) while in full screen
# refits it; the help opened before F11 stays where it was, painted; at
# 2560 x 1440 the window fills the screen to its last column.
set -euo pipefail

program=${1:?usage: enlargement_test.sh <program> <expected_frame>}
expected_frame=${2:?usage: enlargement_test.sh <program> <expected_frame>}

e2e_name=enlargement
source "$(dirname "$0")/x11.sh"
require_command openbox openbox
require_command xrdb x11-xserver-utils
require_command xrandr x11-xserver-utils
require_command xwininfo x11-utils

# desktop <W>x<H> <Xft.dpi>: an X server with that screen and resource, and
# openbox on it.
desktop() {
    start_xvfb "$1x24"
    echo "Xft.dpi: $2" | xrdb -merge
    start_openbox
}

# expect_shown <what> <left> <top> <k> <n1 pos> <n2 pos> <x> <y>: waits up to
# 20 s (a loaded machine) for the screen to show that frame with its top-left corner there, each
# picture pixel a k x k block.
expect_shown() {
    local what=$1 left=$2 top=$3 k=$4
    "$expected_frame" "$5" "$6" "$work/expected.ppm" "$7" "$8" >/dev/null ||
        fail "$what: expected_frame failed"
    convert "$work/expected.ppm" -sample "$((k * 100))%" "$work/expected.png"
    local differing=unknown
    for _ in $(seq 200); do
        import -window root "$work/shot.png"
        convert "$work/shot.png" -crop "$((450 * k))x$((400 * k))+$left+$top" +repage "$work/picture.png"
        differing=$(compare -metric AE "$work/expected.png" "$work/picture.png" null: 2>&1 || true)
        [ "$differing" = 0 ] && return 0
        sleep 0.1
    done
    cp "$work/shot.png" "$work/failed.png"
    fail "$what: $differing device pixels differ from the frame ($5, $6) from ($7, $8) in blocks of $k at ($left, $top) (KEEP_E2E=1 keeps $work/failed.png)"
}

# geometry <window>: "x y width height" of its client area on the screen.
geometry() {
    local info
    info=$(xwininfo -id "$1")
    echo "$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")" \
        "$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")" \
        "$(sed -n 's/^ *Width: *//p' <<<"$info")" "$(sed -n 's/^ *Height: *//p' <<<"$info")"
}

# wait_geometry <window> <x y w h> <what>
wait_geometry() {
    local got
    for _ in $(seq 200); do
        got=$(geometry "$1")
        [ "$got" = "$2" ] && return 0
        sleep 0.1
    done
    fail "$3: the window is at ($got) (x y width height), expected ($2)"
}

# The layout's corner in full screen on a W x H screen at block k: centred in
# whole blocks.
origin_x() { echo $(((($1 / $3) - 677) / 2 * $3)); }
origin_y() { echo $(((($2 / $3) - 419) / 2 * $3)); }

# open_program <env assignments...>: the program, its window found and
# framed, the source placed by the keyboard at (112, 100) (F6 and an arrow:
# no mouse position depends on the ratio yet).
open_program() {
    start_program "$@" "$program"
    window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Réfraction$' | head -n 1 || true)
    [ -n "$window" ] || fail "$*: no window named Réfraction; program output: $(cat "$work/program.log")"
    xdotool windowfocus --sync "$window"
    xdotool key F6 Right F6
}

# full_screen <W> <H> <k> <what>: F11, and the screen then shows the window
# whole with the source at (112, 100) in blocks of k; the lower slider's
# right arrow steps n2 to 1.6; Esc brings the window back where it was.
full_screen() {
    local width=$1 height=$2 k=$3 what=$4
    local before
    before=$(geometry "$window")
    xdotool windowfocus --sync "$window" key F11
    wait_geometry "$window" "0 0 $width $height" "$what, F11"
    local ox oy
    ox=$(origin_x "$width" "$height" "$k")
    oy=$(origin_y "$width" "$height" "$k")
    expect_shown "$what, F11" "$((ox + 8 * k))" "$((oy + 8 * k))" "$k" 10 15 112 100
    # The right arrow of n2's slider: its box is (488, 328) 177 x 17 in the
    # layout; a point a third of its height in from its right end.
    xdotool mousemove "$((ox + (488 + 177) * k - 6 * k))" "$((oy + (328 + 8) * k))" click 1
    expect_shown "$what, n2's right arrow" "$((ox + 8 * k))" "$((oy + 8 * k))" "$k" 10 16 112 100
    xdotool key Escape
    wait_geometry "$window" "$before" "$what, Esc"
    echo "ok: $what: F11 gives blocks of $k, the lower slider in its place; Esc gives back ($before)"
}

# One row: <screen> <Xft.dpi> <k> <what> [<env assignments>...]
row() {
    local screen=$1 dpi=$2 k=$3 what=$4
    shift 4
    desktop "$screen" "$dpi"
    open_program "$@"
    full_screen "${screen%x*}" "${screen#*x}" "$k" "$what"
    stop_xvfb
}

# A 1920 x 1080 screen holds the layout twice (1354 x 838 device pixels),
# whatever the ratio Qt draws for.
row 1920x1080 96 2 "Xft.dpi 96"
row 1920x1080 120 2 "Xft.dpi 120"
row 1920x1080 144 2 "Xft.dpi 144"
row 1920x1080 192 2 "Xft.dpi 192"
row 1920x1080 96 2 "QT_SCREEN_SCALE_FACTORS 1" QT_SCREEN_SCALE_FACTORS=1
row 1920x1080 96 2 "QT_SCREEN_SCALE_FACTORS 1.5" QT_SCREEN_SCALE_FACTORS=1.5
row 1920x1080 96 2 "QT_SCREEN_SCALE_FACTORS 2" QT_SCREEN_SCALE_FACTORS=2
row 1920x1080 96 2 "QT_SCALE_FACTOR 1.5" QT_SCALE_FACTOR=1.5
row 2560x1440 144 3 "2560 x 1440, Xft.dpi 144"

# blocks <screen> <Xft.dpi> <k> <what> [<env assignments>...]: in full
# screen, a press at each device pixel of the picture's last column's block
# (449, 0) and then at the same device pixel of its last row's block
# (300, 399), both refracted rays: every one places its block's pixel.
blocks() {
    local screen=$1 dpi=$2 k=$3 what=$4
    shift 4
    local width=${screen%x*} height=${screen#*x}
    desktop "$screen" "$dpi"
    open_program "$@"
    xdotool key F11
    wait_geometry "$window" "0 0 $width $height" "$what, F11"
    local left top dx dy
    left=$(($(origin_x "$width" "$height" "$k") + 8 * k))
    top=$(($(origin_y "$width" "$height" "$k") + 8 * k))
    for ((dy = 0; dy < k; dy++)); do
        for ((dx = 0; dx < k; dx++)); do
            xdotool mousemove "$((left + 449 * k + dx))" "$((top + dy))" click 1
            expect_shown "$what, press at device pixel ($dx, $dy) of (449, 0)" "$left" "$top" "$k" 10 15 449 0
            xdotool mousemove "$((left + 300 * k + dx))" "$((top + 399 * k + dy))" click 1
            expect_shown "$what, press at device pixel ($dx, $dy) of (300, 399)" "$left" "$top" "$k" 10 15 300 399
        done
    done
    echo "ok: $what: each of the $((k * k)) device pixels of a block places its picture pixel"
    stop_xvfb
}

blocks 1920x1080 96 2 "k = 2 at a ratio of 1"
blocks 1920x1080 192 2 "k = 2 at a ratio of 2"
blocks 2560x1440 96 3 "k = 3 at a ratio of 1"
blocks 2560x1440 192 3 "k = 3 at a ratio of 2"

# A new mode while in full screen: the window takes the screen again and
# the layout its new block.
desktop 1920x1080 96
open_program
xdotool key F11
wait_geometry "$window" "0 0 1920 1080" "before the mode change"
xrandr --newmode 1366x768_test 85.25 1366 1440 1576 1784 768 771 781 798 -hsync +vsync
xrandr --addmode screen 1366x768_test
xrandr --output screen --mode 1366x768_test
wait_geometry "$window" "0 0 1366 768" "after xrandr to 1366 x 768"
expect_shown "after xrandr to 1366 x 768" $((344 + 8)) $((174 + 8)) 1 10 15 112 100
xrandr --output screen --mode 1920x1080
wait_geometry "$window" "0 0 1920 1080" "after xrandr back to 1920 x 1080"
expect_shown "after xrandr back to 1920 x 1080" $((282 + 16)) $((120 + 16)) 2 10 15 112 100
echo "ok: a new mode in full screen refits the window"

# The help, open before F11, keeps its place and is painted.
xdotool key Escape
xdotool windowfocus --sync "$window" key F1
help=$(timeout 30 xdotool search --sync --onlyvisible --name '^Aide de Réfraction$' | head -n 1) ||
    fail "F1 opened no help"
sleep 0.5
help_before=$(geometry "$help")
import -window "$help" "$work/help-before.png"
read -r hx hy hw hh <<<"$help_before"
[ "$hx" -ge 0 ] && [ "$hy" -ge 0 ] && [ $((hx + hw)) -le 1920 ] && [ $((hy + hh)) -le 1080 ] ||
    fail "the help ($help_before) is not within the screen"
xdotool windowfocus --sync "$window" key F11
wait_geometry "$window" "0 0 1920 1080" "F11 with the help open"
sleep 0.5
[ "$(geometry "$help")" = "$help_before" ] ||
    fail "the help moved from ($help_before) to ($(geometry "$help")) at F11"
import -window "$help" "$work/help.png"
differing=$(compare -metric AE "$work/help-before.png" "$work/help.png" null: 2>&1 || true)
[ "$differing" = 0 ] ||
    fail "the help shows otherwise after F11: $differing pixels differ (KEEP_E2E=1 keeps $work/help.png)"
colours=$(convert "$work/help.png" -unique-colors -format '%w' info:)
[ "$colours" -gt 8 ] || fail "the help shows $colours colours: not painted"
echo "ok: the help keeps its place ($help_before) at F11, painted as before ($colours colours)"
stop_xvfb

# 2560 x 1440 at a ratio of 1 takes the layout three times: the window
# fills the screen to its last column, in the window's face colour.
desktop 2560x1440 96
open_program
xdotool key F11
wait_geometry "$window" "0 0 2560 1440" "2560 x 1440, F11"
expect_shown "2560 x 1440, F11" $((264 + 24)) $((90 + 24)) 3 10 15 112 100
import -window root "$work/shot.png"
face=$(convert "$work/shot.png" -crop 1x1440+0+0 +repage -unique-colors txt:- | tail -n +2)
last=$(convert "$work/shot.png" -crop 1x1440+2559+0 +repage -unique-colors txt:- | tail -n +2)
[ "$last" = "$face" ] || fail "2560 x 1440: the last column shows $last, the first $face"
echo "ok: 2560 x 1440: the last column is the window's face colour"
