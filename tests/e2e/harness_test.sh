#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Réfraction developers
# SPDX-License-Identifier: GPL-3.0-or-later

# harness_test.sh
#
# x11.sh cleans up after a failing test whose program has already died: the
# X server ends, the work folder goes, and the test's own failure status
# stands. A cleanup that stopped at the first kill finding nothing left an
# Xvfb running and a folder in /tmp after every such run.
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
