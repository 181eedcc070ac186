#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Réfraction developers
# SPDX-License-Identifier: GPL-3.0-or-later

# harness_test.sh
#
# x11.sh cleans up after a failing test whose program has already died: the
# X server ends, the work folder goes, and the test's own failure status
# stands. A cleanup that stopped at the first kill finding nothing left an
# Xvfb running and a folder in /tmp after every such run. The window tests'
# tests/window/under_xvfb.sh, which replaces that EXIT trap with its own,
# must still leave neither.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
e2e_name=harness
source "$here/x11.sh"

# A test in a shell of its own: its program ends at once, then the test fails.
status=0
bash -c '
    set -euo pipefail
    e2e_name=failing
    source "$1/x11.sh"
    start_xvfb
    start_program true
    wait "$app_pid" || true
    printf "%s %s\n" "$work" "$xvfb_pid" >"$2/left"
    fail "as a failing test does"
' failing "$here" "$work" 2>"$work/failing.log" || status=$?
read -r left_work left_xvfb <"$work/left"

[ "$status" = 1 ] || fail "the failing test exited $status, not 1: $(cat "$work/failing.log")"
for _ in $(seq 50); do
    kill -0 "$left_xvfb" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$left_xvfb" 2>/dev/null; then
    kill "$left_xvfb"
    fail "the failing test left its Xvfb ($left_xvfb) running"
fi
[ ! -e "$left_work" ] || { rm -rf "$left_work"; fail "the failing test left $left_work"; }
echo "ok: a failing test whose program had died leaves no Xvfb and no folder"

# tests/window/under_xvfb.sh cleans up the same way when its program ends,
# here with a failure: the program's status stands, its X server ends and
# its work folder (made under TMPDIR) goes.
mkdir "$work/tmp"
cat >"$work/program" <<'PROGRAM'
#!/bin/sh
# The X server is started by the same shell as the program.
for stat in /proc/[0-9]*/stat; do
    read -r pid comm _ ppid _ <"$stat" 2>/dev/null || continue
    [ "$comm" = "(Xvfb)" ] && [ "$ppid" = "$PPID" ] && echo "$pid" >"$1"
done
[ -s "$1" ] || exit 9
exit 3
PROGRAM
chmod +x "$work/program"
status=0
TMPDIR="$work/tmp" bash "$here/../window/under_xvfb.sh" "$work/program" "$work/lock" \
    >"$work/under_xvfb.log" 2>&1 || status=$?
if [ "$status" = 77 ]; then
    skip "under_xvfb.sh: $(cat "$work/under_xvfb.log")"
fi
[ "$status" = 3 ] || fail "under_xvfb.sh exited $status, not its program's 3: $(cat "$work/under_xvfb.log")"
read -r under_xvfb <"$work/lock"
for _ in $(seq 50); do
    kill -0 "$under_xvfb" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$under_xvfb" 2>/dev/null; then
    kill "$under_xvfb"
    fail "under_xvfb.sh left its Xvfb ($under_xvfb) running"
fi
left=$(ls -A "$work/tmp")
[ -z "$left" ] || fail "under_xvfb.sh left $left in its TMPDIR"
echo "ok: under_xvfb.sh leaves no Xvfb and no folder, and keeps its program's status"
