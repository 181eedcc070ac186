# SPDX-FileCopyrightText: 2026 The Réfraction developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the other scripts: installs the Debian packages the project needs
# (only those missing) and defines helpers to configure and build.

# shellcheck shell=bash
set -euo pipefail

REPO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# A shell started with an empty environment finds programs on a default PATH
# of its own but hands none to its children (apt-get, dpkg, cmake): they get
# the usual one.
if ! printenv PATH >/dev/null; then
  export PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
fi

# What building the program needs, and nothing else: a distribution's build
# dependencies (the tests and benchmarks are built where GoogleTest and
# Google Benchmark are found too).
BUILD_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libgl-dev
  zlib1g-dev
  libxcb1-dev
)

# What running it needs on top of that (the Debian package's Depends and
# Recommends): scripts/run installs these and the build set.
RUN_PACKAGES=(
  fonts-liberation2 fontconfig
  xdg-utils
  qt6-wayland
  qt6-translations-l10n
)

# What building the web page needs besides CMake and Ninja (scripts/web, and
# scripts/package beside the Debian package): the WebAssembly toolchain, and
# node where the node or npm command is missing (node_packages).
WEB_PACKAGES=(
  clang-19 lld-19
  libc++-19-dev-wasm32 libc++abi-19-dev-wasm32 libclang-rt-19-dev-wasm32 wasi-libc
)

# What the test suite, the benchmarks and the other developer scripts need on
# top of those: scripts/test installs every set, and requires each tool the
# tests use (REFRACTION_NO_SKIP=1). One package or group a line.
TEST_PACKAGES=(
  libgtest-dev libgmock-dev googletest
  libbenchmark-dev
  xvfb xdotool x11-utils x11-xserver-utils imagemagick openbox
  libpng-dev
  xclip
  locales
  desktop-file-utils
  valgrind
  clang-format
  reuse
  weston
  dbus at-spi2-core
  python3-pyatspi dbus-daemon
  appstream lintian man-db
  chromium firefox-esr
  webkit2gtk-driver
  g++-aarch64-linux-gnu g++-arm-linux-gnueabihf g++-riscv64-linux-gnu g++-i686-linux-gnu
  qemu-user-static googletest
)

# What scripts/package needs on top of the build set (dpkg-shlibdeps and
# dpkg-buildflags come with build-essential): CPack finds the programs to
# scan with `file`.
PACKAGE_PACKAGES=(
  file
)

# missing_packages <package...>: those of them not installed.
missing_packages() {
  local pkg status native
  native=$(dpkg --print-architecture)
  for pkg in "$@"; do
    # One line per architecture the package is known in (a machine that
    # cross-builds has arm64's too): this machine's or all's counts.
    status=$(dpkg-query -W -f='${Architecture} ${db:Status-Status}\n' "$pkg" 2>/dev/null |
      awk -v native="$native" '($1 == native || $1 == "all") && $2 == "installed" { print "installed"; exit }' || true)
    [ "$status" = installed ] || printf '%s\n' "$pkg"
  done
}

# Debian's node and npm, only where the commands are missing: a machine may
# have node from elsewhere, whose npm conflicts with Debian's package.
node_packages() {
  command -v node >/dev/null 2>&1 || echo nodejs
  command -v npm >/dev/null 2>&1 || echo npm
}

# ensure_packages [run|package|web|all]: installs what is missing of the build
# set and the run set, of the build, package and web sets, of what the web
# page alone needs, or of all (the default). Waits for another apt or dpkg to
# finish first.
ensure_packages() {
  local -a wanted=("${BUILD_PACKAGES[@]}")
  local -a node
  mapfile -t node < <(node_packages)
  case ${1:-all} in
    run) wanted+=("${RUN_PACKAGES[@]}") ;;
    package) wanted+=("${PACKAGE_PACKAGES[@]}" "${WEB_PACKAGES[@]}" "${node[@]}") ;;
    web) wanted=(cmake ninja-build "${WEB_PACKAGES[@]}" "${node[@]}") ;;
    all) wanted+=("${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}" "${WEB_PACKAGES[@]}" "${node[@]}") ;;
    *) echo "ensure_packages: run, package, web or all, not '$1'" >&2; return 2 ;;
  esac
  install_missing "${wanted[@]}"
}

# install_missing <package...>: installs those of them not installed (names
# may carry an architecture, qt6-base-dev:arm64), as root or through sudo.
install_missing() {
  local missing
  mapfile -t missing < <(missing_packages "$@")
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
  local -a apt=(env DEBIAN_FRONTEND=noninteractive apt-get -q -o DPkg::Lock::Timeout=600)
  "${as_root[@]}" "${apt[@]}" update
  "${as_root[@]}" "${apt[@]}" install -y --no-install-recommends "${missing[@]}"
}

# commit_date_epoch: SOURCE_DATE_EPOCH, when unset, becomes the time of the
# last commit, so that two builds of one commit give the same package.
commit_date_epoch() {
  if [ -z "${SOURCE_DATE_EPOCH:-}" ] && git -C "$REPO_ROOT" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    SOURCE_DATE_EPOCH=$(git -C "$REPO_ROOT" log -1 --format=%ct)
    export SOURCE_DATE_EPOCH
  fi
}

# configure_and_build <preset>
# Configuring an existing build folder again only rewrites what changed, so a
# second run rebuilds nothing.
configure_and_build() {
  cmake --preset "$1" -S "$REPO_ROOT" >/dev/null
  cmake --build --preset "$1"
}

# ensure_web_test_modules: the browser tests' node modules (tests/web), as
# their lock file pins them, from the npm registry; no browser is
# downloaded, the tests drive Debian's. Again only when the lock file
# changed since the last install.
ensure_web_test_modules() {
  local dir=$REPO_ROOT/tests/web
  if [ ! -f "$dir/node_modules/.package-lock.json" ] ||
    [ "$dir/package-lock.json" -nt "$dir/node_modules/.package-lock.json" ]; then
    echo "Installing the browser tests' node modules (npm ci in tests/web)"
    (cd "$dir" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 PUPPETEER_SKIP_DOWNLOAD=1 \
      npm ci --no-audit --no-fund --loglevel=error)
  fi
}
