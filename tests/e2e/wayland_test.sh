#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Réfraction developers
# SPDX-License-Identifier: GPL-3.0-or-later

# wayland_test.sh <program> <expected_frame> <find_picture>
#
# Starts a headless weston of its own (its own runtime folder and socket, no
# configuration file) and the program in it on Qt's wayland platform, then
# captures the compositor's output with weston-screenshooter until the first
# frame's picture shows: pixel for pixel the frame expected_frame draws, at
# output scale 1, and at scale 2 with every picture pixel 2 x 2 output pixels;
# and the window's application id, title and fixed size as it told them to
# the compositor. Skipped (status 77) where weston cannot run.
set -euo pipefail

program=${1:?usage: wayland_test.sh <program> <expected_frame> <find_picture>}
expected_frame=${2:?usage: wayland_test.sh <program> <expected_frame> <find_picture>}
find_picture=${3:?usage: wayland_test.sh <program> <expected_frame> <find_picture>}

export LC_ALL=C.UTF-8
work=$(mktemp -d)
weston_pid=
app_pid=
stop() {
    if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; fi
    if [ -n "$weston_pid" ]; then kill "$weston_pid" 2>/dev/null || true; fi
    wait 2>/dev/null || true
    app_pid=
    weston_pid=
}
cleanup() {
    stop
    if [ -n "${KEEP_E2E:-}" ]; then echo "kept $work" >&2; else rm -rf "$work"; fi
}
trap cleanup EXIT

fail() {
    echo "wayland: $*" >&2
    exit 1
}
source "$(dirname "$0")/../support/skip.sh"
require_command weston weston
require_command weston-screenshooter weston
require_command convert imagemagick
require_command identify imagemagick
# REFRACTION_QT_PLATFORMS: the folder of Qt's platform plugins (set by ctest).
require_file "${REFRACTION_QT_PLATFORMS:?}/libqwayland-generic.so" qt6-wayland

# start_weston <scale> [<W> <H>]: a headless output of W x H logical pixels
# (800 x 600 unless given); the screenshooter protocol is offered with
# --debug only.
start_weston() {
    local scale=$1 width=${2:-800} height=${3:-600}
    stop
    rm -rf "$work/runtime"
    mkdir -m 700 "$work/runtime"
    export XDG_RUNTIME_DIR=$work/runtime WAYLAND_DISPLAY=refraction-test
    weston --backend=headless-backend.so --use-pixman --no-config --debug --idle-time=0 \
        --socket="$WAYLAND_DISPLAY" --width="$width" --height="$height" --scale="$scale" \
        >"$work/weston-$scale.log" 2>&1 &
    weston_pid=$!
    for _ in $(seq 100); do
        [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && return 0
        kill -0 "$weston_pid" 2>/dev/null || break
        sleep 0.05
    done
    skip "weston does not start with the headless backend at scale $scale: $(tail -n 5 "$work/weston-$scale.log")"
}

# find_on_output <name>: sets found to the place of $work/expected-<name>.ppm
# on the output, captured until it shows there, or fails.
find_on_output() {
    local name=$1
    mkdir -p "$work/shots-$name"
    found=
    for _ in $(seq 50); do
        kill -0 "$app_pid" 2>/dev/null ||
            fail "$name: the program ended: $(grep -v "^\[" "$work/program-$name.log" | tail -n 20)"
        rm -f "$work/shots-$name"/*.png
        (cd "$work/shots-$name" && weston-screenshooter) >"$work/screenshooter.log" 2>&1 ||
            fail "$name: weston-screenshooter failed: $(cat "$work/screenshooter.log")"
        convert "$work/shots-$name"/*.png "$work/screen-$name.ppm"
        if found=$("$find_picture" "$work/screen-$name.ppm" "$work/expected-$name.ppm"); then
            return 0
        fi
        found=
        sleep 0.1
    done
    fail "$name: the expected picture is nowhere on the output (KEEP_E2E=1 keeps $work/screen-$name.ppm); program output: $(grep -v "^\[" "$work/program-$name.log" | tail -n 20)"
}

# check_first_frame <scale>: the program on the compositor, and its empty
# scene (n1 = 1.0, n2 = 1.5) found whole on the output.
check_first_frame() {
    local scale=$1
    "$expected_frame" 10 15 "$work/expected.ppm" >/dev/null || fail "expected_frame failed"
    convert "$work/expected.ppm" -sample "$((100 * scale))%" "$work/expected-$scale.ppm"

    (
        unset DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR
        export QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client
        exec "$program"
    ) >"$work/program-$scale.log" 2>&1 &
    app_pid=$!

    find_on_output "$scale"
    # What the window told the compositor (WAYLAND_DEBUG logs each request):
    # its application id, its title, and one size as its least and greatest.
    local log=$work/program-$scale.log request
    for request in 'set_app_id("org.example.Refraction")' 'set_title("Réfraction")'; do
        grep -qF ".$request" "$log" ||
            fail "scale $scale: the window never sent $request"
    done
    local least greatest
    least=$(grep -o 'set_min_size([0-9]*, [0-9]*)' "$log" | tail -n 1 | grep -o '(.*)')
    greatest=$(grep -o 'set_max_size([0-9]*, [0-9]*)' "$log" | tail -n 1 | grep -o '(.*)')
    [ -n "$least" ] && [ "$least" = "$greatest" ] ||
        fail "scale $scale: least size ${least:-none}, greatest ${greatest:-none}: not a fixed size"
    echo "ok: scale $scale: app id org.example.Refraction, title Réfraction, fixed size $least"
    echo "ok: scale $scale: the first frame's picture, $(identify -format %wx%h "$work/expected-$scale.ppm") output pixels at ($found)"
}

start_weston 1
check_first_frame 1
start_weston 2
check_first_frame 2

# --full-screen on an output of 1600 x 1200 at scale 2, 3200 x 2400 output
# pixels: the layout four times, each picture pixel 4 x 4 output pixels.
start_weston 2 1600 1200
"$expected_frame" 10 15 "$work/expected.ppm" >/dev/null || fail "expected_frame failed"
convert "$work/expected.ppm" -sample 400% "$work/expected-full.ppm"
(
    unset DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR
    export QT_QPA_PLATFORM=wayland
    exec "$program" --full-screen
) >"$work/program-full.log" 2>&1 &
app_pid=$!
find_on_output full
echo "ok: --full-screen at scale 2: the picture in blocks of 4 output pixels at ($found)"
