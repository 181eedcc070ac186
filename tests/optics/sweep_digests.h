// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The x87 results of the seeded sweeps of sweeps.h, as digests (recorded on
// amd64, where native_x87_test.cpp compares the sweeps one by one with the
// processor's own long double). sweep_test.cpp and the WebAssembly check of
// scripts/cross-test hold every target to them.

#include <cstddef>
#include <cstdint>

namespace sweeps::x87 {

inline constexpr std::size_t kSources = 100'000;  // per trace sweep, default seeds

inline constexpr std::uint64_t kNearField = 0x8e0fb53d81f4f55fu;
inline constexpr std::size_t kNearFieldReflected = 21392;
inline constexpr std::uint64_t kGrazingBand = 0x64fdd944e52dd6e9u;
inline constexpr std::size_t kGrazingBandReflected = 50785;
inline constexpr std::uint64_t kFarField = 0xab4b52659f217818u;
inline constexpr std::size_t kFarFieldReflected = 20117;
// Readout texts of kSources / 4 sources, near field seed 5 and far field seed 6.
inline constexpr std::uint64_t kNearReadouts = 0x7616ac943736d6acu;
inline constexpr std::uint64_t kFarReadouts = 0x68d4fee937fe137du;
// Angles of 4 kSources offsets, seed 4.
inline constexpr std::uint64_t kAngles = 0xc10eee65d662d3e4u;

}  // namespace sweeps::x87
