# SPDX-FileCopyrightText: 2026 The Réfraction developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The desktop entry and the AppStream metadata as the build writes them
carry the catalogue's texts in each language: English as the default, then
French, Spanish, German and Italian, each the text of po/ for that
language, none missing and none left over.

    metadata_test.py <desktop entry> <metainfo> <po folder>"""

import os
import sys
from collections import Counter
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support"))
import po  # noqa: E402

desktop_file, metainfo_file, po_dir = sys.argv[1:4]
failures = []
LANG = "{http://www.w3.org/XML/1998/namespace}lang"

with open(desktop_file, encoding="utf-8") as f:
    entry = dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line and not line.startswith("#"))
fields = {"Name": "desktop.name", "GenericName": "desktop.generic_name",
          "Comment": "desktop.comment", "Keywords": "desktop.keywords"}
localized = {key for key in entry if "[" in key}
wanted_localized = set()
for code in po.LANGUAGES:
    texts = po.texts(po_dir, code)
    suffix = "" if code == "en" else f"[{code}]"
    for field, key in fields.items():
        wanted_localized.add(field + suffix)
        if entry.get(field + suffix) != texts[key]:
            failures.append(f"desktop entry: {field}{suffix} is {entry.get(field + suffix)!r}, "
                            f"not {texts[key]!r}")
if localized - wanted_localized:
    failures.append(f"desktop entry: translations of no language: {sorted(localized - wanted_localized)}")

# Each language's texts in the metadata, keywords apart, against po/'s
# appstream.* texts and the name; its keywords against desktop.keywords.
component = ET.parse(metainfo_file).getroot()
found = {}
keywords = {}
for element in component.iter():
    code = element.get(LANG, "en")
    if element.tag == "keyword":
        keywords.setdefault(code, []).append(element.text)
    elif element.tag in ("name", "summary", "developer_name", "p", "caption"):
        found.setdefault(code, []).append(element.text)
for code in po.LANGUAGES:
    texts = po.texts(po_dir, code)
    wanted = Counter([texts["desktop.name"]] + [text for key, text in texts.items()
                                                if key.startswith("appstream.")])
    got = Counter(found.get(code, []))
    if got != wanted:
        failures.append(f"metainfo, {code}: missing {list((wanted - got).elements())}, "
                        f"unexpected {list((got - wanted).elements())}")
    wanted_keywords = [k for k in texts["desktop.keywords"].split(";") if k]
    if keywords.get(code) != wanted_keywords:
        failures.append(f"metainfo, {code}: keywords {keywords.get(code)}, expected {wanted_keywords}")
extra = set(found) - set(po.LANGUAGES)
if extra:
    failures.append(f"metainfo: texts in languages of no catalogue: {sorted(extra)}")

for failure in failures:
    print("FAIL:", failure, file=sys.stderr)
sys.exit(1 if failures else 0)
