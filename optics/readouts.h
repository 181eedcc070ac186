// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "optics/experiment.h"
#include "optics/extended.h"

namespace optics {

// Texts are UTF-8, as everywhere in the program: 'é' is the two bytes
// C3 A9, '°' the two bytes C2 B0.

// Captions the readouts carry before the first ray, and whenever no angle can
// be measured.
inline constexpr std::string_view kIncidenceCaption = "Incidence";
inline constexpr std::string_view kRefractionCaption = "Réfraction";

// Angle in degrees (0 to 90) between the offset (dx, dy) from the point of
// incidence and the normal. Empty for the offset (0, 0), which has no
// direction. A point on the normal gives exactly 0, one on the boundary
// exactly 90.
std::optional<float> angle(std::int64_t dx, std::int64_t dy);

// Fixed-point text: `decimals` digits after a '.', halves rounded away from
// zero, right-aligned with spaces to at least `width` characters, never cut.
// The value is first taken to 18 significant digits (rounded to nearest,
// ties to even, from its exact binary value) and those are rounded, so the
// Extended nearest 0.35 gives "0.4" where the double nearest 0.35 gives
// "0.3". Always a '.', whatever the locale; a minus sign only when the
// rounded text is not zero. NaN and infinities have no digits: the text is
// `width` spaces. Floats and doubles convert to Extended exactly.
std::string fixed(Extended value, int width, int decimals);

// "1.5" for position 15: the text the index labels show after their name.
std::string indexText(int position);

// "n1 = 1.5": `name` is "n1" or "n2".
std::string indexLabel(std::string_view name, int position);

// The two readout texts; with no angle to measure (no ray yet, a source at
// the point of incidence) their bare captions.
struct Readouts {
    std::string incidence{kIncidenceCaption};    // "Incidence: 39.8 °"
    std::string refraction{kRefractionCaption};  // "Réfraction: 25.3 °"
};

// Readouts of a ray whose source lies at offset (sdx, sdy) from the point of
// incidence and whose emergent ray ends at offset (edx, edy). With the source
// at the point of incidence there is no ray to measure and both readouts are
// their bare captions; likewise the refraction readout for an end offset
// (0, 0).
Readouts readouts(std::int64_t sdx, std::int64_t sdy, std::int64_t edx, std::int64_t edy);

}  // namespace optics
