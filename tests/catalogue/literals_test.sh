#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Réfraction developers
# SPDX-License-Identifier: GPL-3.0-or-later

# literals_test.sh <source folder>
#
# The sources whose texts come from the catalogue hold no text of their own:
# no string literal with a character outside ASCII or with words and a
# space between them, but the program's name, which every language keeps;
# and every key they ask the catalogue for is one of po/refraction.pot's.
# The desktop's sources are all scanned; the page's template and scripts
# below.
set -euo pipefail
root=$1
cd "$root"

files=(demonstration/*.cpp demonstration/*.h window/*.cpp window/*.h)
files+=(web/exports.cpp)
failures=0
# Comments and the compiler's own messages are no texts, nor are the
# fonts' family names and the QLatin1String literals that other programs'
# own messages are compared with.
if grep -nP '"[^"]*([^\x00-\x7F]|[A-Za-z]{2,} [A-Za-z]{2,})[^"]*"' "${files[@]}" |
    grep -vP '^\S+:\d+:\s*(//|static_assert)' | grep -vF '"Réfraction"' |
    grep -vP 'setFamilies\(|QLatin1String\("' >&2; then
  echo "FAIL: the texts above are outside the catalogue (po/refraction.pot)" >&2
  failures=1
fi

# The page: its template's texts (between tags, or in a title, aria-label,
# alt or placeholder) and its scripts' string literals of words (not of
# markup or code) with a letter outside ASCII or words and a space, but the
# program's name, comments, the errors a developer reads in the console and
# the face's family name.
words='(?:(?![\x00-\x7F])\p{L}|[A-Za-z]{2,} [A-Za-z]{2,})'
page_texts() {
  sed 's/Réfraction//g' web/page.html |
    LC_ALL=C.UTF-8 grep -nP ">[^<>]*$words[^<>]*<|\b(?:title|aria-label|alt|placeholder)=\"[^\"]*$words" | sed 's|^|web/page.html:|'
  local file
  for file in web/page.js web/classroom.js web/startcheck.js; do
    sed -E 's#(^|\s)//\s.*$##' "$file" |
      LC_ALL=C.UTF-8 grep -nP "([\"'\`])(?:(?!\1)[^<>={}();\\\\])*$words(?:(?!\1)[^<>={}();\\\\])*\1" |
      grep -vP "new Error\(|FontFace\(|'use strict'" | sed "s|^|$file:|"
  done
  true
}
if page_texts | grep . >&2; then
  echo "FAIL: the page's texts above are outside the catalogue (po/refraction.pot)" >&2
  failures=1
fi

# The keys: a literal handed to text(), catalogueText() or catalogue::text(),
# those of the classroom's table of actions, and any literal that names a
# key of the desktop's own areas ("help.title", "cli.option.zoom").
mapfile -t keys < <(grep -ohP '(?:text|catalogueText)\((?:[^,()]*, *)?(?:[^"()]*\? *)?"\K[a-z_.]+(?=")|(?:: *)"\K[a-z_.]+(?="\))|\{\w+, "\K[a-z_.]+(?="\})|"\K(?:help|about|cli|save|copy|error|start)\.[a-z0-9_.]+(?=")' "${files[@]}" | sort -u)
# The page's: those its template marks (data-text="key", web/build.mjs) and
# its scripts name.
mapfile -t -O "${#keys[@]}" keys < <({
  grep -ohP 'data-(?:text|label|title|alt|arg-key)="\K[a-z0-9_.]+(?=")' web/page.html
  grep -ohP "'\K(?:page|menu|help|about|picture|panel|logo|notice|readout)\.[a-z0-9_.]+(?=')" \
    web/page.js web/classroom.js web/startcheck.js web/build.mjs web/folder.mjs
} | sort -u)
[ "${#keys[@]}" -gt 10 ] || { echo "FAIL: only ${#keys[@]} keys found in the sources" >&2; failures=1; }
for key in "${keys[@]}"; do
  grep -qxF "msgctxt \"$key\"" po/refraction.pot || { echo "FAIL: the key $key is not in po/refraction.pot" >&2; failures=1; }
done
[ "$failures" = 0 ] && echo "ok: ${#files[@]} files, ${#keys[@]} keys"
exit "$failures"
