#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Réfraction developers
# SPDX-License-Identifier: GPL-3.0-or-later

# run.sh <program.wasm> [arguments...]: the web build's emulator, as CMake
# calls it for the tests. Node 18 opens its WASI only behind a switch, which
# later versions accept and ignore.
here=$(dirname "$0")
if node --experimental-wasi-unstable-preview1 -e 0 >/dev/null 2>&1; then
  exec node --experimental-wasi-unstable-preview1 --no-warnings "$here/run.mjs" "$@"
fi
exec node --no-warnings "$here/run.mjs" "$@"
