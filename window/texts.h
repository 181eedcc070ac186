// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <string_view>

#include "catalogue/catalogue.h"

// A text of the catalogue (po/) as Qt shows it.
inline QString catalogueText(catalogue::Language language, std::string_view key) {
    return QString::fromStdString(catalogue::text(language, key));
}
