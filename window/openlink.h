// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string_view>

// The maker's web page: host, then a path ending in '/', without a scheme.
extern const std::string_view linkaddress;

// Opens a web address with the user's default browser. "http://" is put in
// front unless the address already holds it somewhere (in any case). Returns
// false, and opens nothing, when the address with its scheme would not fit in
// 255 characters or the platform cannot open it.
bool openlink(std::string_view address);
