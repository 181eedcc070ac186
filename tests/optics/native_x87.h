// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The optics' arithmetic in the processor's own long double, for the tests
// and benchmarks of processors where that is the x87 extended format: the
// oracle that optics::Extended is held against. Not built elsewhere.

#include <cfloat>
#include <cstdint>
#include <optional>
#include <string>

#include "optics/experiment.h"
#include "optics/extended.h"

static_assert(LDBL_MANT_DIG == 64, "the native oracle needs the x87 extended long double");

namespace optics::native {

Trace trace(const Experiment& e, std::int32_t x, std::int32_t y);
std::optional<float> angle(std::int64_t dx, std::int64_t dy);
std::string fixed(long double value, int width, int decimals);

// atan2l(y, x) * 180 / pi in long double, rounded to float.
float degrees(long double y, long double x);

// Exact conversions between the two representations of one value.
Extended fromNative(long double v);
long double toNative(Extended v);

}  // namespace optics::native
