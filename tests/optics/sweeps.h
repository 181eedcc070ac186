// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Seeded sweeps of sources and offsets, the same on every processor: the
// tests hold their results against the x87 results, element by element
// where the processor has x87 (native_x87_test.cpp) and through a digest of
// them everywhere (sweep_test.cpp).

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "optics/experiment.h"
#include "optics/readouts.h"
#include "tests/support/random.h"

namespace sweeps {

// The seeded generator of every test (tests/support/random.h).
using Sequence = testsupport::Random;

struct Source {
    optics::Experiment experiment;
    std::int32_t x;
    std::int32_t y;
};

inline optics::Experiment at(int p1, int p2) {
    return {optics::storedIndex(p1), optics::storedIndex(p2), 225, 200};
}

inline int position(Sequence& s) {
    return static_cast<int>(s.in(optics::kIndexPositionMin, optics::kIndexPositionMax));
}

// Sources within 1,000 pixels of the point of incidence, any index pair.
inline std::vector<Source> nearField(std::size_t count, std::uint64_t seed = 1) {
    Sequence s(seed);
    std::vector<Source> v;
    for (std::size_t i = 0; i < count; ++i) {
        const int p1 = position(s);
        const int p2 = position(s);
        v.push_back({at(p1, p2), static_cast<std::int32_t>(s.in(-775, 1225)),
                     static_cast<std::int32_t>(s.in(-800, 1200))});
    }
    return v;
}

// The grazing band: equal indices, 1 to 22 pixels off the boundary and some
// 2^26.5 times that far to the side (95 million to 2.1 billion pixels),
// where the decision s >= 1 hangs on the last bits of sqrt(q).
inline std::vector<Source> grazingBand(std::size_t count, std::uint64_t seed = 2) {
    Sequence s(seed);
    std::vector<Source> v;
    for (std::size_t i = 0; i < count; ++i) {
        const int p = position(s);
        const std::int64_t dy = s.in(1, 22) * (s.next() % 2 == 0 ? 1 : -1);
        const std::int64_t reach = (dy < 0 ? -dy : dy) * 94'906'265;  // 2^26.5 |dy|
        std::int64_t dx = reach + s.in(-reach / 64, reach / 64);
        dx = dx > 2'147'483'000 ? 2'147'483'000 : dx;
        dx = s.next() % 2 == 0 ? dx : -dx;
        v.push_back(
            {at(p, p), static_cast<std::int32_t>(225 + dx), static_cast<std::int32_t>(200 + dy)});
    }
    return v;
}

// Anywhere in the 32-bit range, at every scale.
inline std::vector<Source> farField(std::size_t count, std::uint64_t seed = 3) {
    Sequence s(seed);
    std::vector<Source> v;
    for (std::size_t i = 0; i < count; ++i) {
        const int p1 = position(s);
        const int p2 = position(s);
        const auto x = static_cast<std::int32_t>(static_cast<std::int64_t>(s.next() >> 32) -
                                                 (std::int64_t{1} << 31));
        const auto y = static_cast<std::int32_t>(static_cast<std::int64_t>(s.next() >> 32) -
                                                 (std::int64_t{1} << 31));
        const int scale = static_cast<int>(s.in(0, 31));
        v.push_back({at(p1, p2), 225 + (x >> scale), 200 + (y >> scale)});
    }
    return v;
}

struct Offset {
    std::int64_t dx;
    std::int64_t dy;
};

// Offsets for the angle: the reach of a drag, and 64-bit ones at every scale.
inline std::vector<Offset> angleOffsets(std::size_t count, std::uint64_t seed = 4) {
    Sequence s(seed);
    std::vector<Offset> v;
    for (std::size_t i = 0; i < count; ++i) {
        if (i % 2 == 0) {
            v.push_back({s.in(-46340, 46340), s.in(-46340, 46340)});
        } else {
            const int a = static_cast<int>(s.in(0, 62));
            const int b = static_cast<int>(s.in(0, 62));
            v.push_back({static_cast<std::int64_t>(s.next() >> (a + 1)),
                         -static_cast<std::int64_t>(s.next() >> (b + 1))});
        }
    }
    return v;
}

// FNV-1a, 64 bits.
class Digest {
  public:
    void add(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            hash_ = (hash_ ^ ((v >> (8 * i)) & 0xFFu)) * 0x100'0000'01B3u;
        }
    }
    void add(std::string_view text) {
        for (const char c : text) {
            hash_ = (hash_ ^ static_cast<unsigned char>(c)) * 0x100'0000'01B3u;
        }
        add(text.size());
    }
    std::uint64_t value() const { return hash_; }

  private:
    std::uint64_t hash_ = 0xCBF2'9CE4'8422'2325u;
};

struct Result {
    std::uint64_t digest;
    std::size_t reflected;
};

// End points and outcomes, and how many were reflected.
inline Result traceDigest(const std::vector<Source>& sources) {
    Digest d;
    std::size_t reflected = 0;
    for (const Source& s : sources) {
        const optics::Trace t = s.experiment.trace(s.x, s.y);
        d.add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(t.x)) << 32 |
              static_cast<std::uint32_t>(t.y));
        d.add(static_cast<std::uint64_t>(t.outcome));
        reflected += t.outcome == optics::Outcome::Reflected ? 1 : 0;
    }
    return {d.value(), reflected};
}

// The two readout texts of each source's ray.
inline std::uint64_t readoutDigest(const std::vector<Source>& sources) {
    Digest d;
    for (const Source& s : sources) {
        const optics::Experiment& e = s.experiment;
        const optics::Trace t = e.trace(s.x, s.y);
        const optics::Readouts r =
            optics::readouts(std::int64_t{s.x} - e.xi, std::int64_t{s.y} - e.yi,
                             std::int64_t{t.x} - e.xi, std::int64_t{t.y} - e.yi);
        d.add(r.incidence);
        d.add(r.refraction);
    }
    return d.value();
}

// The angles' float bits (-1 for no angle).
inline std::uint64_t angleDigest(const std::vector<Offset>& offsets) {
    Digest d;
    for (const Offset o : offsets) {
        d.add(std::bit_cast<std::uint32_t>(optics::angle(o.dx, o.dy).value_or(-1.0f)));
    }
    return d.value();
}

}  // namespace sweeps
