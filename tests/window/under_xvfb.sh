# SPDX-FileCopyrightText: 2026 The Réfraction developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a test program on the xcb platform against an X server of its own, in
# a D-Bus session with the accessibility bus running, so that Qt's
# accessibility is active and sends its events:
#   bash under_xvfb.sh <program> [arguments...]
# shellcheck shell=bash
if [ -z "${UNDER_XVFB_SESSION:-}" ]; then
    source "$(dirname "$0")/../support/skip.sh"
    require_command dbus-run-session dbus-daemon
    require_command dbus-send dbus-bin
    require_file /usr/libexec/at-spi-bus-launcher at-spi2-core
    export UNDER_XVFB_SESSION=1
    exec dbus-run-session -- bash "$0" "$@"
fi
e2e_name=$(basename "$1")
source "$(dirname "$0")/../e2e/x11.sh"
start_xvfb
/usr/libexec/at-spi-bus-launcher >"$work/at-spi.log" 2>&1 &
atspi_pid=$!
trap 'kill "$atspi_pid" 2>/dev/null || true; cleanup' EXIT
for _ in $(seq 100); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q true && break
    sleep 0.05
done
unset QT_SCALE_FACTOR
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 REFRACTION_EXPECT_ACCESSIBILITY=1 "$@"
