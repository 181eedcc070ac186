// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/openlink.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>
#include <algorithm>
#include <cstddef>
#include <string>

#include "demonstration/layout.h"

const std::string_view linkaddress = demonstration::layout::kMakerAddress;

namespace {

// The longest address, scheme included, that is opened.
constexpr std::size_t kMaxLength = 255;

// A control character (NUL included) in an address could cut it short or
// smuggle a line break to whatever starts the browser.
bool hascontrol(std::string_view address) {
    return std::any_of(address.begin(), address.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

}  // namespace

bool openlink(std::string_view address) {
    if (hascontrol(address)) {
        return false;
    }
    const std::string full = demonstration::layout::withScheme(address);
    if (full.size() > kMaxLength) {
        return false;
    }

    // The platform's own opener (xdg-open, the shell, ...) gets the address as
    // one argument; no command line is ever built from it.
    return QDesktopServices::openUrl(QUrl(QString::fromUtf8(full), QUrl::TolerantMode));
}
