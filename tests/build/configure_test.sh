#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Réfraction developers
# SPDX-License-Identifier: GPL-3.0-or-later

# configure_test.sh <source folder> <scratch folder> <generator>
#
# Configures the tree as a distribution's build with the program's own
# dependencies alone would: GoogleTest and Google Benchmark hidden from
# find_package. The configuration succeeds and says it leaves the tests and
# the benchmarks out; where they are asked for (ON, as the presets of
# scripts/test ask), their absence fails it. Likewise the xcb declarations
# of the window's end-watch: hidden (pkg-config answering nothing), the
# watch is left out with a message, or REFRACTION_XCB=ON fails.
set -euo pipefail
source=$1
scratch=$2
generator=$3

fail() {
    echo "configure: $*" >&2
    exit 1
}

# configure <name> <cmake arguments...>: sets status and out.
configure() {
    local name=$1; shift
    rm -rf "$scratch/$name"
    status=0
    out=$(cmake -S "$source" -B "$scratch/$name" -G "$generator" \
        -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
        "$@" 2>&1) || status=$?
}

configure plain
[ "$status" -eq 0 ] || fail "without GoogleTest and Google Benchmark: status $status: $out"
grep -q 'GTest not found .*: the tests are left out' <<<"$out" ||
    fail "no message that the tests are left out: $out"
grep -q 'benchmark not found .*: the benchmarks are left out' <<<"$out" ||
    fail "no message that the benchmarks are left out: $out"
grep -q 'add_test' "$scratch/plain/CTestTestfile.cmake" 2>/dev/null &&
    fail "tests were added without GoogleTest"
echo "ok: configured without GoogleTest and Google Benchmark, both left out with a message"

for switch in REFRACTION_TESTS REFRACTION_BENCHMARKS; do
    configure "$switch" "-D$switch=ON"
    [ "$status" -ne 0 ] || fail "$switch=ON configured without its package"
    echo "ok: $switch=ON fails without its package"
done
configure noxcb -DPKG_CONFIG_EXECUTABLE=/bin/false
[ "$status" -eq 0 ] || fail "without xcb: status $status: $out"
grep -q 'xcb not found (Debian package libxcb1-dev): the window.s end from outside under X11 is not watched' <<<"$out" ||
    fail "no message that the end-watch is left out: $out"
grep -q 'REFRACTION_HAS_XCB' "$scratch/noxcb/build.ninja" "$scratch/noxcb/Makefile" 2>/dev/null &&
    fail "the end-watch was built without xcb"
configure xcbon -DPKG_CONFIG_EXECUTABLE=/bin/false -DREFRACTION_XCB=ON
[ "$status" -ne 0 ] || fail "REFRACTION_XCB=ON configured without xcb"
echo "ok: without xcb the end-watch is left out with a message, and REFRACTION_XCB=ON fails"
rm -rf "$scratch"
