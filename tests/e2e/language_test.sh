#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Réfraction developers
# SPDX-License-Identifier: GPL-3.0-or-later

# language_test.sh <program> <expected_frame>
#
# The program in each of its languages, chosen as a user's settings or the
# command line choose it, in an X server of its own: its first picture and
# a total reflection at (400, 300) are the French program's pixels (the
# notice's box left out, where it must show), and the readouts' and the
# notice's texts differ from the French ones only where the language
# differs. With REFRACTION_SHOTS set to a folder, the window's screenshots
# are kept there, to be looked at.
set -euo pipefail

program=${1:?usage: language_test.sh <program> <expected_frame>}
expected_frame=${2:?usage: language_test.sh <program> <expected_frame>}

e2e_name=language
source "$(dirname "$0")/x11.sh"
require_window_faces
notice_rectangle="rectangle 288,152 427,181"

# shot <language> <state> <n1> <n2> [<x> <y>]: waits for the picture to be
# the expected frame, then keeps the window's screenshot.
shot() {
    local language=$1 state=$2; shift 2
    local notice mask=() differing=unknown
    notice=$("$expected_frame" "$1" "$2" "$work/expected.ppm" "${@:3}") || fail "expected_frame failed"
    [ "$notice" = "notice 1" ] && mask=(-fill black -draw "$notice_rectangle")
    convert "$work/expected.ppm" "${mask[@]}" "$work/expected.png"
    for _ in $(seq 50); do
        import -window "$window" "$work/window.png"
        convert "$work/window.png" -crop 450x400+8+8 +repage "${mask[@]}" "$work/picture.png"
        differing=$(compare -metric AE "$work/expected.png" "$work/picture.png" null: 2>&1 || true)
        [ "$differing" = 0 ] && break
        sleep 0.1
    done
    [ "$differing" = 0 ] || fail "$language, $state: $differing pixels of the picture differ from French"
    if [ -n "${REFRACTION_SHOTS:-}" ]; then
        mkdir -p "$REFRACTION_SHOTS"
        cp "$work/window.png" "$REFRACTION_SHOTS/$language-$state.png"
    fi
    # The readouts' panel and the notice's place, to compare languages.
    convert "$work/window.png" -crop 177x113+488+152 +repage "$work/$language-$state-panel.png"
    echo "ok: $language, $state"
}

# language <code> <how...>: the program started as <how> says, its two
# pictures.
run_language() {
    local language=$1; shift
    # An X server of its own for each, as a user's new session.
    start_xvfb
    start_program "$@"
    # By its class: where the settings name a locale the machine lacks, Qt
    # writes the title's WM_NAME in Latin-1, which a UTF-8 pattern misses.
    window=$(timeout 30 xdotool search --sync --onlyvisible --classname '^refraction$' | head -n 1) ||
        fail "$language: no window; program output: $(cat "$work/program.log")"
    xdotool windowfocus --sync "$window" || true
    shot "$language" start 10 15
    xdotool mousemove --window "$window" 408 308 click 1
    shot "$language" reflection 10 15 400 300
    kill "$app_pid"
    wait "$app_pid" 2>/dev/null || true
    app_pid=
    stop_xvfb
}

# French with no locale at all, and in the C locale whatever LANGUAGE says.
run_language fr env -u LANG -u LC_ALL -u LC_MESSAGES -u LANGUAGE "$program"
run_language fr-c LANG=C LANGUAGE=de "$program"
run_language en LANGUAGE= LC_ALL= LC_MESSAGES= LANG=en_GB.UTF-8 "$program"
run_language es LC_ALL= LC_MESSAGES= LANG=de_DE.UTF-8 LANGUAGE=pt:es "$program"
run_language de LANG=it_IT.UTF-8 "$program" --language de
run_language it LANGUAGE= LC_MESSAGES= LC_ALL=it_IT.UTF-8 "$program"

# The French panels are alike, the others each differ from them.
same=$(compare -metric AE "$work/fr-reflection-panel.png" "$work/fr-c-reflection-panel.png" null: 2>&1 || true)
[ "$same" = 0 ] || fail "French in the C locale shows another panel ($same pixels)"
for language in en es de it; do
    differing=$(compare -metric AE "$work/fr-reflection-panel.png" "$work/$language-reflection-panel.png" null: 2>&1 || true)
    [ "$differing" != 0 ] || fail "$language: the readouts read as in French"
done
echo "ok: every language"
