# SPDX-FileCopyrightText: 2026 The Réfraction developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The catalogue's texts as the tests expect them, read from po/ on their
own (not through the program's reader): texts(po_dir, code) maps each key
(msgctxt) to its text in that language, the French one where the language
leaves it untranslated; format() fills in %1, %2... as the program does."""

import ast
import os
import re

LANGUAGES = ("fr", "en", "es", "de", "it")


def read(path):
    """[(key, msgid, msgstr)] of a .po or .pot file."""
    messages = []
    current = {}
    field = None
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            match = re.match(r'^(msgctxt|msgid|msgstr) (".*")$', line)
            if match:
                if match.group(1) == "msgctxt" or (match.group(1) == "msgid" and "msgid" in current):
                    if "msgid" in current:
                        messages.append(current)
                    current = {}
                field = match.group(1)
                current[field] = ast.literal_eval(match.group(2))
            elif line.startswith('"') and field:
                current[field] += ast.literal_eval(line)
            elif not line.strip():
                field = None
    if "msgid" in current:
        messages.append(current)
    return [(m["msgctxt"], m["msgid"], m.get("msgstr", "")) for m in messages if "msgctxt" in m]


def texts(po_dir, code):
    french = {key: msgid for key, msgid, _ in read(os.path.join(po_dir, "refraction.pot"))}
    if code == "fr":
        return french
    own = {key: msgstr for key, _, msgstr in read(os.path.join(po_dir, f"{code}.po")) if msgstr}
    return {key: own.get(key, text) for key, text in french.items()}


def format(pattern, *arguments):
    return re.sub(r"%([1-9])",
                  lambda m: arguments[int(m.group(1)) - 1] if int(m.group(1)) <= len(arguments)
                  else m.group(0), pattern)
