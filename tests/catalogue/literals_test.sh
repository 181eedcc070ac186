#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Réfraction developers
# SPDX-License-Identifier: GPL-3.0-or-later

# literals_test.sh <source folder>
#
# The sources whose texts come from the catalogue hold no text of their own:
# no string literal with a character outside ASCII or with words and a
# space between them, but the program's name, which every language keeps;
# and every key they ask the catalogue for is one of po/refraction.pot's.
# The files still to move to the catalogue (the help, About, the command
# line's answers, the save messages, the page's template and menus) are not
# yet in the list.
set -euo pipefail
root=$1
cd "$root"

files=(
  demonstration/demonstration.cpp demonstration/demonstration.h
  window/form1.cpp window/form1.h window/classroom.cpp window/logo.cpp
  window/keyboardsource.cpp window/texts.h web/exports.cpp
)
failures=0
# Comments and the compiler's own messages are no texts.
if grep -nP '"[^"]*([^\x00-\x7F]|[A-Za-z]{2,} [A-Za-z]{2,})[^"]*"' "${files[@]}" |
    grep -vP '^\S+:\d+:\s*(//|static_assert)' | grep -vF '"Réfraction"' >&2; then
  echo "FAIL: the texts above are outside the catalogue (po/refraction.pot)" >&2
  failures=1
fi

# The keys: a literal handed to text(), catalogueText() or catalogue::text(),
# and those of the classroom's table of actions.
mapfile -t keys < <(grep -ohP '(?:text|catalogueText)\((?:[^,()]*, *)?(?:[^"()]*\? *)?"\K[a-z_.]+(?=")|(?:: *)"\K[a-z_.]+(?="\))|\{\w+, "\K[a-z_.]+(?="\})' "${files[@]}" | sort -u)
[ "${#keys[@]}" -gt 10 ] || { echo "FAIL: only ${#keys[@]} keys found in the sources" >&2; failures=1; }
for key in "${keys[@]}"; do
  grep -qxF "msgctxt \"$key\"" po/refraction.pot || { echo "FAIL: the key $key is not in po/refraction.pot" >&2; failures=1; }
done
[ "$failures" = 0 ] && echo "ok: ${#files[@]} files, ${#keys[@]} keys"
exit "$failures"
