#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Réfraction developers
# SPDX-License-Identifier: GPL-3.0-or-later

# logo_link_test.sh <program>
#
# Starts the program in its own Xvfb, clicks the logo and checks that the
# platform's real launch path (QDesktopServices, xdg-open, $BROWSER) hands the
# maker's address to the browser: here a recorder that writes its argument to
# a file. Also checks on a screenshot that the logo's white margin shows the
# window's face colour, and that the window carries its icon.
set -euo pipefail

program=${1:?usage: logo_link_test.sh <program>}

# The maker's address (demonstration/layout.h) with the scheme openlink puts in front.
expected=http://www.example.org/physique/optique/demos/

# The logo `Image1` in the window's client area, 50 x 50; its picture covers
# the top-left 46 x 45 pixels.
logo_x=616
logo_y=360

e2e_name=logo_link
source "$(dirname "$0")/x11.sh"

start_xvfb

start_program_with_browser "$program"
window=$(find_window)
# The first paint may come just after the window is mapped.
sleep 0.5

# The window carries the 32 x 32 main icon. Read whole before it is looked
# at, and again for a while: under load the property may be read before the
# X server has it.
icon=
for _ in $(seq 50); do
    icon=$(xprop -id "$window" _NET_WM_ICON 2>&1 || true)
    [[ $icon == *'Icon (32 x 32)'* ]] && break
    sleep 0.1
done
[[ $icon == *'Icon (32 x 32)'* ]] ||
    fail "the window has no 32 x 32 icon; xprop says: ${icon:0:120}"

# One pixel of the screenshot as "r,g,b".
import -window "$window" "$work/shot.png"
pixel() {
    convert "$work/shot.png" -format "%[fx:int(255*p{$1,$2}.r+0.5)],%[fx:int(255*p{$1,$2}.g+0.5)],%[fx:int(255*p{$1,$2}.b+0.5)]" info:
}
face=$(pixel $((logo_x - 6)) $((logo_y + 20)))         # bare window left of the logo
right_margin=$(pixel $((logo_x + 47)) $((logo_y + 20)))
bottom_margin=$(pixel $((logo_x + 20)) $((logo_y + 47)))
ball=$(pixel $((logo_x + 23)) $((logo_y + 22)))
[ "$face" != 255,255,255 ] || fail "the window's face is white: the margin check would prove nothing"
[ "$right_margin" = "$face" ] || fail "right margin of the logo is $right_margin, the window's face $face"
[ "$bottom_margin" = "$face" ] || fail "bottom margin of the logo is $bottom_margin, the window's face $face"
[ "$ball" != "$face" ] || fail "no ball in the middle of the logo: $ball"

xdotool mousemove --window "$window" $((logo_x + 25)) $((logo_y + 25)) click 1
for _ in $(seq 50); do
    [ -e "$work/opened" ] && break
    sleep 0.1
done
[ -e "$work/opened" ] || fail "the browser was not started; program output: $(cat "$work/program.log")"
opened=$(cat "$work/opened")
[ "$opened" = "$expected" ] || fail "the browser got '$opened', not '$expected'"
echo "logo_link: the browser got $opened"
