# SPDX-FileCopyrightText: 2026 The Réfraction developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the test scripts: a test that needs a tool or data the build
# does not (an X server, a D-Bus session, a font...) ends as skipped where it
# is missing, with the reason, and never as a failure. ctest reports the
# status 77 as skipped (SKIP_RETURN_CODE, set on every test). Where
# REFRACTION_NO_SKIP=1 (scripts/test and CI) every such skip is a failure, so
# that nothing is left out there.
#   skip <reason>
#                ends the test: status 77, or 1 where skips are failures
#   require_command <command> <Debian package>
#                skips unless the command is on PATH
#   require_file <path> <Debian package>
#                skips unless the file exists

# shellcheck shell=bash

skip() {
    if [ "${REFRACTION_NO_SKIP:-}" = 1 ]; then
        echo "FAILED: $* (REFRACTION_NO_SKIP=1: a missing requirement is a failure)" >&2
        exit 1
    fi
    echo "SKIPPED: $*"
    exit 77
}

require_command() {
    command -v "$1" >/dev/null 2>&1 || skip "$1 is not installed (Debian package $2)"
}

require_file() {
    [ -e "$1" ] || skip "$1 is missing (Debian package $2)"
}
