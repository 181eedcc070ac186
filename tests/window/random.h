// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "tests/support/random.h"

namespace windowtest {

// The seeded generator of every test (tests/support/random.h).
using Random = testsupport::Random;

}  // namespace windowtest
