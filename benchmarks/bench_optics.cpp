// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A trace and the angle of its source, 1,000 times over seeded sources of
// every kind: the shipped arithmetic (optics::Extended), and where long
// double is x87 (REFRACTION_BENCH_X87) the processor's own x87 long double,
// the test oracle, in the same run.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "optics/experiment.h"
#include "optics/readouts.h"
#include "tests/optics/sweeps.h"
#ifdef REFRACTION_BENCH_X87
#include "tests/optics/native_x87.h"
#endif

namespace {

std::vector<sweeps::Source> sources() {
    std::vector<sweeps::Source> v = sweeps::nearField(800, 21);
    for (const auto& s : sweeps::grazingBand(100, 22)) v.push_back(s);
    for (const auto& s : sweeps::farField(100, 23)) v.push_back(s);
    return v;
}

template <class Trace, class Angle>
void run(benchmark::State& state, Trace trace, Angle angle) {
    const std::vector<sweeps::Source> v = sources();
    for (auto _ : state) {
        for (const sweeps::Source& s : v) {
            optics::Trace t = trace(s);
            benchmark::DoNotOptimize(t);
            benchmark::DoNotOptimize(
                angle(std::int64_t{s.x} - s.experiment.xi, std::int64_t{s.y} - s.experiment.yi));
        }
    }
}

void BM_OpticsPortable(benchmark::State& state) {
    run(
        state, [](const sweeps::Source& s) { return s.experiment.trace(s.x, s.y); },
        [](std::int64_t dx, std::int64_t dy) { return optics::angle(dx, dy); });
}
BENCHMARK(BM_OpticsPortable);

#ifdef REFRACTION_BENCH_X87
void BM_OpticsNativeX87(benchmark::State& state) {
    run(
        state,
        [](const sweeps::Source& s) { return optics::native::trace(s.experiment, s.x, s.y); },
        [](std::int64_t dx, std::int64_t dy) { return optics::native::angle(dx, dy); });
}
BENCHMARK(BM_OpticsNativeX87);
#endif

}  // namespace

BENCHMARK_MAIN();
