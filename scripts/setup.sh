# SPDX-FileCopyrightText: 2026 The Réfraction developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the other scripts: installs the Debian packages the project needs
# (only those missing) and defines helpers to configure and build.

# shellcheck shell=bash
set -euo pipefail

REPO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

REQUIRED_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool x11-utils imagemagick
  fonts-liberation2 fontconfig xdg-utils locales desktop-file-utils
  valgrind clang-format reuse
)

missing_packages() {
  local pkg status
  for pkg in "${REQUIRED_PACKAGES[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null || true)
    [ "$status" = installed ] || printf '%s\n' "$pkg"
  done
}

ensure_packages() {
  local missing
  mapfile -t missing < <(missing_packages)
  [ "${#missing[@]}" -eq 0 ] && return 0

  local -a as_root
  if [ "$(id -u)" -eq 0 ]; then
    as_root=()
  elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
  else
    echo "Missing Debian packages: ${missing[*]}" >&2
    echo "Install them as root (apt-get install ${missing[*]}), or install sudo, then run this again." >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# configure_and_build <preset> [extra cmake -D arguments...]
# Configuring an existing build folder again only rewrites what changed, so a
# second run rebuilds nothing.
configure_and_build() {
  local preset=$1; shift
  cmake --preset "$preset" -S "$REPO_ROOT" "$@" >/dev/null
  cmake --build --preset "$preset"
}
