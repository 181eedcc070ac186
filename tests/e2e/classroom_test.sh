#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Réfraction developers
# SPDX-License-Identifier: GPL-3.0-or-later

# classroom_test.sh <program> <expected_frame>
#
# What the program offers a class, driven with real keys and clicks in an X
# server of its own: Ctrl+C puts the picture on the clipboard (read back with
# xclip), Ctrl+S saves it through the file dialog, F6 and the arrows move the
# source, the picture's menu (Menu key, right button) runs its actions, F1
# and About open their windows, F11 fills a 1920 x 1080 screen with the
# window enlarged twice and Esc brings it back, Ctrl+Q ends the program; then
# --zoom 2 and --full-screen at start. Every picture is compared pixel for
# pixel with the frame expected_frame draws. Skipped without xclip.
set -euo pipefail

program=${1:?usage: classroom_test.sh <program> <expected_frame>}
expected_frame=${2:?usage: classroom_test.sh <program> <expected_frame>}

e2e_name=classroom
source "$(dirname "$0")/x11.sh"
require_command xclip xclip

# expect_image <what> <image> <n1 pos> <n2 pos> <x> <y> [<scale>]: the image
# is the frame for that source, each pixel a scale × scale block.
expect_image() {
    local what=$1 image=$2 scale=${7:-1}
    "$expected_frame" "$3" "$4" "$work/expected.ppm" "$5" "$6" >/dev/null ||
        fail "$what: expected_frame failed"
    convert "$work/expected.ppm" -filter point -resize "$((scale * 100))%" "$work/expected.png"
    local differing
    differing=$(compare -metric AE "$work/expected.png" "$image" null: 2>&1 || true)
    [ "$differing" = 0 ] || { cp "$image" "$work/failed.png"; fail "$what: $differing pixels differ"; }
}

# shows <what> <left> <top> <n1 pos> <n2 pos> <x> <y> [<scale>]: waits up to
# 5 s for the screen to show that frame with its top-left corner there.
shows() {
    local what=$1 left=$2 top=$3 scale=${8:-1}
    local size="$((450 * scale))x$((400 * scale))"
    for _ in $(seq 50); do
        import -window root "$work/shot.png"
        convert "$work/shot.png" -crop "$size+$left+$top" +repage "$work/picture.png"
        if (expect_image "$what" "$work/picture.png" "${@:4:4}" "$scale") 2>/dev/null; then
            echo "ok: $what"
            return 0
        fi
        sleep 0.1
    done
    expect_image "$what" "$work/picture.png" "${@:4:4}" "$scale"
}

# A window by its title, or failure.
window_named() {
    timeout 30 xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1 ||
        fail "no window named $1"
}

gone() {
    for _ in $(seq 50); do
        xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    fail "the window $1 is still there"
}

clipboard_png() {
    for _ in $(seq 50); do
        if xclip -selection clipboard -t TARGETS -o 2>/dev/null | grep -qx image/png; then
            xclip -selection clipboard -t image/png -o >"$1" && return 0
        fi
        sleep 0.1
    done
    fail "no PNG on the clipboard"
}

# Someone else's text on the clipboard, so that a copy is seen to replace it.
clear_clipboard() {
    echo placeholder | xclip -selection clipboard -loops 1 &
    sleep 0.2
}

start_xvfb 1920x1080x24
start_program "$program"
window=$(find_window)
xdotool windowfocus --sync "$window"
eval "$(xdotool getwindowgeometry --shell "$window")"
pic_x=$((X + 8))
pic_y=$((Y + 8))

# Ctrl+C: the picture, 450 x 400, as shown.
xdotool mousemove "$((pic_x + 100))" "$((pic_y + 50))" click 1
shows "press at (100, 50)" "$pic_x" "$pic_y" 10 15 100 50
clear_clipboard
xdotool key ctrl+c
clipboard_png "$work/clip.png"
expect_image "Ctrl+C: the picture on the clipboard" "$work/clip.png" 10 15 100 50
echo "ok: Ctrl+C copies the picture"
# The clipboard keeps what was copied: a press after Ctrl+C redraws the
# picture, not the copy.
clear_clipboard
xdotool key ctrl+c
xdotool mousemove "$((pic_x + 300))" "$((pic_y + 300))" click 1
shows "press at (300, 300) after Ctrl+C" "$pic_x" "$pic_y" 10 15 300 300
clipboard_png "$work/clip.png"
expect_image "Ctrl+C, then a press: the picture copied before it" "$work/clip.png" 10 15 100 50
echo "ok: a press after Ctrl+C leaves the copy as it was"
# In total reflection the copy is the picture as the screen shows it, the
# red notice over the frame.
xdotool mousemove "$((pic_x + 400))" "$((pic_y + 300))" click 1
sleep 0.3
clear_clipboard
xdotool key ctrl+c
clipboard_png "$work/clip.png"
import -window root "$work/shot.png"
convert "$work/shot.png" -crop "450x400+$pic_x+$pic_y" +repage "$work/picture.png"
differing=$(compare -metric AE "$work/picture.png" "$work/clip.png" null: 2>&1 || true)
[ "$differing" = 0 ] ||
    fail "Ctrl+C in total reflection: $differing pixels differ from the screen's picture"
if (expect_image "bare frame" "$work/clip.png" 10 15 400 300) 2>/dev/null; then
    fail "Ctrl+C in total reflection: the copy is the bare frame, without the notice"
fi
echo "ok: Ctrl+C in total reflection copies the picture as shown, the notice over it"
xdotool mousemove "$((pic_x + 100))" "$((pic_y + 50))" click 1
shows "press at (100, 50) again" "$pic_x" "$pic_y" 10 15 100 50

# Ctrl+S: the dialog proposes refraction.png; a path typed over it is where
# the picture goes.
xdotool key ctrl+s
dialog=$(window_named "Enregistrer l'image")
xdotool windowfocus --sync "$dialog"
sleep 0.3
xdotool key ctrl+a
xdotool type --delay 5 "$work/feuille"
xdotool key Return
for _ in $(seq 200); do [ -s "$work/feuille.png" ] && break; sleep 0.1; done
if [ ! -s "$work/feuille.png" ]; then
    open=closed
    xdotool search --onlyvisible --name "^Enregistrer l'image\$" >/dev/null 2>&1 && open=open
    fail "Ctrl+S: nothing written to $work/feuille.png after 20 s (the dialog $open; in the folder: $(ls "$work" | tr '\n' ' '))"
fi
gone "Enregistrer l'image"
expect_image "Ctrl+S: the saved picture" "$work/feuille.png" 10 15 100 50
echo "ok: Ctrl+S saves the picture"

# F6, then the arrows: one pixel, ten with Shift, from the source the mouse
# placed.
xdotool windowfocus --sync "$window"
xdotool key F6 Right
shows "F6, Right: source (101, 50)" "$pic_x" "$pic_y" 10 15 101 50
xdotool key shift+Down shift+Down Left
shows "Shift+Down twice, Left: source (100, 70)" "$pic_x" "$pic_y" 10 15 100 70
# Tab goes back to the sliders, whose keys are their own again.
xdotool key Tab Right
shows "Tab, Right: n1 = 1.1" "$pic_x" "$pic_y" 11 15 100 70

# The picture's menu: from the Menu key or Shift+F10 with the focus on a
# slider, or the Menu key on the picture, its first item copies the
# picture; from the right button, its eighth opens About (the seventh
# enabled one, leaving full screen being greyed out).
for keys in Menu shift+F10; do
    xdotool key "$keys"
    sleep 0.3
    clear_clipboard
    xdotool key Down Return
    clipboard_png "$work/menu-clip.png"
    expect_image "$keys on a slider, first item: the picture copied" "$work/menu-clip.png" 11 15 100 70
    echo "ok: $keys on a slider, first item: the picture copied"
done
xdotool key F6 Menu
sleep 0.3
clear_clipboard
xdotool key Down Return
clipboard_png "$work/menu-clip.png"
echo "ok: Menu key, first item: the picture copied"
xdotool mousemove "$((pic_x + 300))" "$((pic_y + 300))" click 3
sleep 0.3
xdotool key Down Down Down Down Down Down Down Down Return
about=$(window_named "À propos de Réfraction")
xdotool windowfocus --sync "$about" key Escape
gone "À propos de Réfraction"
echo "ok: right button, About"

# F1: the help, closed by Esc.
xdotool windowfocus --sync "$window" key F1
help=$(window_named "Aide de Réfraction")
xdotool windowfocus --sync "$help" key Escape
gone "Aide de Réfraction"
echo "ok: F1 opens the help"

# F11: 1920 x 1080 takes the window twice (1354 x 838), centred: the
# picture's logical corner (141 + 8, 60 + 8), at twice that on the screen.
xdotool windowfocus --sync "$window" key F11
shows "F11: full screen, twice" 298 136 11 15 100 70 2
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" = 1920 ] && [ "$HEIGHT" = 1080 ] || fail "F11: the window is ${WIDTH}x$HEIGHT"
xdotool key Escape
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" = 677 ] && [ "$HEIGHT" = 419 ] || fail "Esc: the window is ${WIDTH}x$HEIGHT, not 677x419"
shows "Esc: the window as it was" "$((X + 8))" "$((Y + 8))" 11 15 100 70

# Ctrl+Q: the program ends, with status 0.
xdotool key ctrl+q
for _ in $(seq 50); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app_pid" 2>/dev/null && fail "Ctrl+Q: the program still runs"
status=0
wait "$app_pid" || status=$?
app_pid=
[ "$status" = 0 ] || fail "Ctrl+Q: exit status $status"
echo "ok: Ctrl+Q quits"

# --zoom 2: the window twice as large, its picture in blocks of 2 x 2.
start_program "$program" --zoom 2
window=$(find_window)
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" = 1354 ] && [ "$HEIGHT" = 838 ] || fail "--zoom 2: the window is ${WIDTH}x$HEIGHT"
xdotool mousemove "$((X + 16 + 2 * 100))" "$((Y + 16 + 2 * 50))" click 1
shows "--zoom 2: press at (100, 50)" "$((X + 16))" "$((Y + 16))" 10 15 100 50 2
stop_xvfb

# --full-screen on 1366 x 768: the window fits only once, centred.
start_xvfb 1366x768x24
start_program "$program" --full-screen
window=$(find_window)
xdotool mousemove "$((344 + 8 + 100))" "$((174 + 8 + 50))" click 1
shows "--full-screen on 1366 x 768: press at (100, 50)" "$((344 + 8))" "$((174 + 8))" 10 15 100 50
