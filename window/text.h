// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <array>
#include <string_view>

// The optics texts are Windows-1252 byte strings ('é' is 0xE9, '°' is 0xB0).
// Bytes below 0x80 and from 0xA0 on are the Unicode code points of the same
// value; 0x80 to 0x9F carry the typographic extras below. The five bytes the
// code page leaves undefined decode to the C1 controls of the same value, as
// the Windows conversion does.
inline QString fromWindows1252(std::string_view text) {
    static constexpr std::array<char16_t, 32> kHighControls{
        u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
        u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
        u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
        u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178'};
    QString decoded;
    decoded.reserve(static_cast<qsizetype>(text.size()));
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        decoded.append(byte >= 0x80 && byte < 0xA0 ? QChar(kHighControls[byte - 0x80u])
                                                   : QChar(char16_t{byte}));
    }
    return decoded;
}
