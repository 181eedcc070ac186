#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Réfraction developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Remakes the two faces the page carries, from Debian's fonts-liberation2.

    web/fonts/subset.py

(with Debian's python3 and its packages fonttools and python3-brotli).

Each face keeps only the characters the page shows and no hinting. Cut down,
a face is a Modified Version under the SIL Open Font License, which may not
carry the Reserved Font Name "Liberation": it is renamed "Refraction Serif",
its copyright and licence records kept.
"""

import os

from fontTools import subset
from fontTools.ttLib import TTFont

SOURCE = "/usr/share/fonts/truetype/liberation2"
HERE = os.path.dirname(os.path.abspath(__file__))
FAMILY = "Refraction Serif"

# Labels, notice and the licence line: Latin-1's printable characters. The
# readouts: ASCII, the degree sign and é.
LATIN1 = list(range(0x20, 0x7F)) + list(range(0xA0, 0x100))
FACES = {
    "Regular": LATIN1,
    "Italic": list(range(0x20, 0x7F)) + [0xB0, 0xE9],
}


def make(style, characters):
    options = subset.Options()
    options.flavor = "woff2"
    options.hinting = False
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.recalc_timestamp = False
    font = TTFont(os.path.join(SOURCE, f"LiberationSerif-{style}.ttf"), recalcTimestamp=False)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=characters)
    subsetter.subset(font)
    names = font["name"]
    for record in list(names.names):
        if record.nameID in (16, 17, 21, 22):
            names.removeNames(nameID=record.nameID)
    for platform, encoding, language in {(r.platformID, r.platEncID, r.langID) for r in names.names}:
        for name_id, value in (
            (1, FAMILY),
            (2, style),
            (3, f"{FAMILY} {style}"),
            (4, f"{FAMILY} {style}"),
            (6, f"RefractionSerif-{style}"),
        ):
            names.setName(value, name_id, platform, encoding, language)
    subset.save_font(font, os.path.join(HERE, f"RefractionSerif-{style}.woff2"), options)


for style, characters in FACES.items():
    make(style, characters)
