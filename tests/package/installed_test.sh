#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Réfraction developers
# SPDX-License-Identifier: GPL-3.0-or-later

# installed_test.sh <package>
#
# Run as root in a fresh root of the Debian release the package was made
# for (scripts/test-in puts it there, with e2e/, support/ and the
# expected_frame program beside this script): installs the package with apt
# as the README says, dependencies and recommendations with it, and checks
# that the installed program shows the demonstration's pictures, the first
# one at start-up among them, pixel for pixel (e2e/demonstration_test.sh
# under Xvfb), and that `man` shows its page in the language of LANG where
# it has one; then that purging it leaves nothing behind: none of its
# files, and the root as it was before a second installation and purge,
# file for file. Needs the network for apt.
set -euo pipefail
deb=$(realpath "${1:?usage: installed_test.sh <package>}")
here=$(cd "$(dirname "$0")" && pwd)
export PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
export LC_ALL=C.UTF-8 DEBIAN_FRONTEND=noninteractive REFRACTION_NO_SKIP=1
apt=(apt-get -q -o DPkg::Lock::Timeout=600 -y)

fail() {
    echo "installed: FAIL: $*" >&2
    exit 1
}

# The end-to-end harness's tools, which are no part of the package, and
# man-db with the locales of a French, Spanish, German, Italian or Portuguese
# user: man-db picks the page of the locale of messages only where that
# locale exists.
"${apt[@]}" update >/dev/null
"${apt[@]}" install --no-install-recommends xvfb xdotool x11-utils imagemagick man-db locales >/dev/null
sed -i -E 's/^# *((fr_FR|es_ES|de_DE|it_IT|pt_PT)\.UTF-8 UTF-8)$/\1/' /etc/locale.gen
locale-gen >/dev/null

"${apt[@]}" install "$deb" >"$here/apt-install.log" 2>&1 ||
    { cat "$here/apt-install.log" >&2; fail "apt-get install of $(basename "$deb")"; }
echo "installed: $(dpkg-query -W -f='${Package} ${Version} ${db:Status-Status}' refraction)"
version=$(/usr/bin/refraction --version) && [ "$version" = "refraction 1.0.0.0" ] ||
    fail "/usr/bin/refraction --version: $version"
bash "$here/e2e/demonstration_test.sh" /usr/bin/refraction "$here/expected_frame" ||
    fail "the installed program's pictures are not the expected ones"

# `man refraction` shows the page of the language of LANG where the package
# has one, the English page otherwise (Portuguese, C); each as `man -l`
# formats that page's file.
while read -r lang page; do
    shown=$(env -u LC_ALL LANG="$lang" MANWIDTH=80 man refraction 2>&1) ||
        fail "LANG=$lang man refraction: $shown"
    wanted=$(env -u LC_ALL LANG="$lang" MANWIDTH=80 man -l "$page" 2>&1)
    [ "$shown" = "$wanted" ] || fail "LANG=$lang man refraction does not show $page: $(head -n 3 <<<"$shown")"
    echo "installed: LANG=$lang man refraction shows $page"
done <<'EOF'
fr_FR.UTF-8 /usr/share/man/fr/man1/refraction.1.gz
es_ES.UTF-8 /usr/share/man/es/man1/refraction.1.gz
de_DE.UTF-8 /usr/share/man/de/man1/refraction.1.gz
it_IT.UTF-8 /usr/share/man/it/man1/refraction.1.gz
pt_PT.UTF-8 /usr/share/man/man1/refraction.1.gz
C.UTF-8 /usr/share/man/man1/refraction.1.gz
EOF

# state <file>: every file, link and folder of the root, with its type, mode
# and content, leaving out what lives apart from any package (processes,
# devices, scratch, logs, caches, apt's and dpkg's own books) and this test.
state() {
    (
        cd /
        find . -xdev \( -path ./proc -o -path ./sys -o -path ./dev -o -path ./run -o -path ./tmp \
            -o -path ./var/log -o -path ./var/cache -o -path ./var/lib/apt -o -path ./var/lib/dpkg \
            -o -path ./var/tmp -o -path "./${here#/}" \) -prune -o -printf '%y %m %p %l\n' | sort
        find . -xdev \( -path ./proc -o -path ./sys -o -path ./dev -o -path ./run -o -path ./tmp \
            -o -path ./var/log -o -path ./var/cache -o -path ./var/lib/apt -o -path ./var/lib/dpkg \
            -o -path ./var/tmp -o -path "./${here#/}" \) -prune -o -type f -print0 |
            sort -z | xargs -0 sha256sum
    ) >"$1"
}

# purge: removes the package and its configuration, and checks that none of
# its files is left.
purge() {
    local -a files
    mapfile -t files < <(dpkg-query -L refraction)
    dpkg --purge refraction >"$here/purge.log" 2>&1 || { cat "$here/purge.log" >&2; fail "dpkg --purge refraction"; }
    ! dpkg-query -W refraction >/dev/null 2>&1 || fail "dpkg still knows the package after the purge"
    local path
    for path in "${files[@]}"; do
        # Folders that other packages share (/usr/share/man/man1) stay.
        if [ -e "$path" ] && ! [ -d "$path" ]; then fail "$path is left after the purge"; fi
    done
    for path in /usr/share/doc/refraction /usr/share/lintian/overrides/refraction; do
        [ ! -e "$path" ] || fail "$path is left after the purge"
    done
}

purge
state "$here/before"
dpkg -i "$deb" >/dev/null || fail "dpkg -i of $(basename "$deb") once its dependencies are there"
purge
state "$here/after"
diff "$here/before" "$here/after" || fail "the root differs after an installation and a purge (< before, > after)"
echo "installed: pictures exact, purged cleanly"
