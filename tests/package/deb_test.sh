#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Réfraction developers
# SPDX-License-Identifier: GPL-3.0-or-later

# deb_test.sh <source folder>
#
# Builds the package with scripts/package, reads its control fields and its
# file list with dpkg-deb, unpacks it into a scratch folder and checks that it
# holds the stripped program, the desktop entry, the icons, the AppStream
# metadata, the manual pages, the copyright file and the changelog, each
# valid; then that lintian finds no error, warning or remark in it. Skipped
# (tests/support/skip.sh) where what scripts/package needs, or a checking
# tool, is not installed: the test never installs anything.
set -euo pipefail
root=$1

source "$root/tests/support/skip.sh"
# BUILD_PACKAGES, PACKAGE_PACKAGES, WEB_PACKAGES (the page beside the
# package), missing_packages, node_packages.
source "$root/scripts/setup.sh"
require_command dpkg-query dpkg
mapfile -t missing < <(missing_packages "${BUILD_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}" "${WEB_PACKAGES[@]}"; node_packages)
[ "${#missing[@]}" -eq 0 ] || skip "scripts/package needs the Debian packages ${missing[*]}"
require_command lintian lintian
require_command man man-db
require_command desktop-file-validate desktop-file-utils
require_command appstreamcli appstream

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# The package is made for the Debian release it is built on, and its version
# and its file's name say which (packaging/CMakeLists.txt).
release=$(. /etc/os-release && [ "${ID:-}" = debian ] && [[ ${VERSION_ID:-} =~ ^[0-9]+$ ]] && echo "$VERSION_ID" || true)
debian_version=1.0.0.0-1${release:+~deb$release}

printed=$("$root/scripts/package")
deb=$(tail -n 1 <<<"$printed")
echo "package: $deb"
[ -f "$deb" ] || { echo "FAIL: scripts/package did not print a package's path" >&2; exit 1; }
case $(basename "$deb") in
  "refraction_${debian_version}_"*.deb) ;;
  *) fail "package file name $(basename "$deb")" ;;
esac

# The web page beside it, one HTML file; its module holds no path of the
# source or build folder, which would make two builds differ.
page=$(tail -n 2 <<<"$printed" | head -n 1)
echo "page: $page"
if [ "$page" != "$(dirname "$deb")/refraction_1.0.0.0.html" ] || [ ! -f "$page" ]; then
  fail "scripts/package did not print the web page's path beside the package: '$page'"
else
  head -c 15 "$page" | grep -q '^<!DOCTYPE html>' || fail "the web page is no HTML file"
  wasm=$(dirname "$deb")/web/web/refraction.wasm
  [ -f "$wasm" ] || fail "the page's module $wasm is missing"
  ! grep -a -q -F -e "$root" -e "$(dirname "$deb")" "$wasm" || fail "the page's module holds a build path"
fi

# The folder form for a web server beside them: the page, its manifest and
# its service worker.
site=$(tail -n 3 <<<"$printed" | head -n 1)
if [ "$site" != "$(dirname "$deb")/refraction_1.0.0.0_web" ]; then
  fail "scripts/package did not print the web folder's path beside the package: '$site'"
else
  for file in index.html manifest.webmanifest sw.js icons/256x256.png; do
    [ -s "$site/$file" ] || fail "the web folder has no $file"
  done
fi

# field <name> <extended regular expression the value must match>
field() {
  local value
  value=$(dpkg-deb -f "$deb" "$1")
  [[ $value =~ $2 ]] || fail "$1: '$value' does not match '$2'"
}
field Package '^refraction$'
field Version "^${debian_version//./\\.}\$"
field Section '^science$'
field Priority '^optional$'
field Maintainer '^[^<>]+ <[^<>@ ]+@[^<>@ ]+>$'
field Homepage '^https://'
field Depends '(^|, )fonts-liberation2(,|$)'
field Depends '(^|, )libqt6widgets6( \(>= [^)]+\))?(,|$)'
field Depends '(^|, )libc6 \(>= [^)]+\)(,|$)'
# Qt's public interface alone: no pin to the Qt release it was built with.
depends=$(dpkg-deb -f "$deb" Depends)
# (Debian 13's dpkg-shlibdeps adds qt6-base-private-abi for a program that
# uses Qt's private symbols.)
[[ $depends != *qt6-base-abi* && $depends != *qt6-base-private-abi* ]] || fail "Depends pins Qt's release: '$depends'"
field Recommends '^xdg-utils, qt6-wayland, qt6-translations-l10n$'
field Description '^interactive demonstration of the law of refraction'

# Every entry owned by root; nothing outside /usr; no second licence text.
while read -r mode owner _ _ _ path _; do
  [ "$owner" = root/root ] || fail "$path is owned by $owner"
  case $path in
    ./usr/*) ;;
    *) fail "$path lies outside /usr" ;;
  esac
  case $mode in
    d*) [ "$mode" = drwxr-xr-x ] || fail "$path: mode $mode" ;;
    *) [ "$mode" = -rw-r--r-- ] || [ "$path" = ./usr/bin/refraction ] || fail "$path: mode $mode" ;;
  esac
done < <(dpkg-deb -c "$deb")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work"

id=org.example.Refraction
expected=(
  usr/bin/refraction
  usr/share/applications/$id.desktop
  usr/share/metainfo/$id.metainfo.xml
  usr/share/icons/hicolor/scalable/apps/$id.svg
  usr/share/man/man1/refraction.1.gz
  usr/share/man/fr/man1/refraction.1.gz
  usr/share/man/es/man1/refraction.1.gz
  usr/share/man/de/man1/refraction.1.gz
  usr/share/man/it/man1/refraction.1.gz
  usr/share/doc/refraction/copyright
  usr/share/doc/refraction/changelog.gz
  usr/share/doc/refraction/changelog.Debian.gz
  usr/share/lintian/overrides/refraction
)
for size in 16 22 24 32 48 64 128 256; do
  expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
done
diff <(printf '%s\n' "${expected[@]}" | sort) <(cd "$work" && find . -type f -printf '%P\n' | sort) \
  || fail "the package's files differ from the expected ones (< expected, > in the package)"

bin=$work/usr/bin/refraction
[ -x "$bin" ] || fail "usr/bin/refraction is not executable"
file -b "$bin" | grep -q ', stripped' || fail "usr/bin/refraction is not stripped: $(file -b "$bin")"
# The packaged program runs: it answers --version without a display.
version=$(env -u DISPLAY -u WAYLAND_DISPLAY "$bin" --version 2>&1) \
  && [ "$version" = "refraction 1.0.0.0" ] || fail "usr/bin/refraction --version: $version"

for size in 16 22 24 32 48 64 128 256; do
  png=$work/usr/share/icons/hicolor/${size}x${size}/apps/$id.png
  file -b "$png" | grep -q "^PNG image data, $size x $size," || fail "$png: $(file -b "$png")"
done

for page in usr/share/man/man1/refraction.1.gz usr/share/man/{fr,es,de,it}/man1/refraction.1.gz; do
  gzip -t "$work/$page" || fail "$page is not a sound gzip file"
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$work/$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$page: $warnings"
done
zcat "$work/usr/share/doc/refraction/changelog.gz" | head -n 1 | grep -q '^refraction (1\.0\.0\.0) ' \
  || fail "the changelog does not start with the entry of 1.0.0.0"
zcat "$work/usr/share/doc/refraction/changelog.Debian.gz" | head -n 1 | grep -q -F "refraction ($debian_version) " \
  || fail "the Debian changelog does not start with the entry of $debian_version"
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' \
  "$work/usr/share/doc/refraction/copyright" || fail "the copyright file is not in the DEP-5 format"

out=$(desktop-file-validate "$work/usr/share/applications/$id.desktop" 2>&1) && [ -z "$out" ] \
  || fail "desktop-file-validate: $out"
bash "$root/tests/support/validate_metainfo.sh" "$work/usr/share/metainfo/$id.metainfo.xml" >/dev/null \
  || fail "appstreamcli rejects the metadata"
# Both in every language of the catalogue, English as their default.
python3 "$root/tests/package/metadata_test.py" "$work/usr/share/applications/$id.desktop" \
  "$work/usr/share/metainfo/$id.metainfo.xml" "$root/po" || fail "the metadata's languages differ from po/"

# lintian's own note about running as root is no finding.
tags=$(lintian --display-info "$deb" 2>&1 | grep -v '^running with root privileges' || true)
[ -z "$tags" ] || fail "lintian: $tags"

[ "$failures" -eq 0 ] || exit 1
echo "package checked: $(basename "$deb")"
