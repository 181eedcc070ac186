// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One frame of the picture against the floor of any frame: filling the whole
// 450 x 400 buffer once. Prints the ratio frame / floor after the table; the
// frame should stay within 1.5 times the floor. The drag frame, through the
// scene a window draws with, is measured against the same floor.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <iostream>

#include "benchmarks/ratio_reporter.h"
#include "optics/experiment.h"
#include "raster/canvas.h"
#include "scene/scene.h"

namespace {

constexpr int kWidth = optics::kPictureWidth;
constexpr int kHeight = optics::kPictureHeight;

// One picture for all the benchmarks: the speed of a fill depends on where its
// buffer's pages fall in the caches, so the floor and the frames share one.
raster::Canvas& picture() {
    static raster::Canvas canvas(kWidth, kHeight);
    return canvas;
}

optics::Experiment startUp(float n2 = optics::kStartN2) {
    optics::Experiment e = optics::startExperiment();
    e.n2 = n2;
    return e;
}

void BM_Floor(benchmark::State& state) {
    raster::Canvas& canvas = picture();
    for (auto _ : state) {
        std::fill(canvas.bits(), canvas.bits() + kWidth * kHeight, raster::clNavy);
        benchmark::DoNotOptimize(canvas.bits());
        benchmark::ClobberMemory();
    }
}

// retrace, then rayon from (x, y), as a mouse move does.
void frame(benchmark::State& state, float n2, std::int32_t x, std::int32_t y) {
    raster::Canvas& canvas = picture();
    optics::Experiment e = startUp(n2);
    for (auto _ : state) {
        scene::retrace(canvas, e);
        scene::Frame shown = scene::rayon(canvas, e, x, y);
        benchmark::DoNotOptimize(shown);
        benchmark::DoNotOptimize(canvas.bits());
        benchmark::ClobberMemory();
    }
}

void BM_Frame(benchmark::State& state) { frame(state, optics::kStartN2, 100, 50); }
void BM_FrameFarSource(benchmark::State& state) {
    frame(state, optics::kStartN2, -1000000000, 1000000000);
}
// Equal indices paint both media's hatch twice: the most a frame paints.
void BM_FrameEqualIndices(benchmark::State& state) { frame(state, optics::kStartN1, 100, 50); }

// A drag move as the window draws it: the scene's values unchanged, so the
// scene only restores the last ray's pixels before drawing the new ray. The
// source alternates between two neighbours, so that every frame really moves
// the ray.
void BM_DragFrame(benchmark::State& state) {
    const optics::Experiment e = startUp();
    scene::Scene scene(kWidth, kHeight);
    scene.frame(e, raster::Point{100, 50});
    std::int32_t x = 101;
    std::int32_t y = 51;
    for (auto _ : state) {
        scene::Frame shown = scene.frame(e, raster::Point{x, y});
        benchmark::DoNotOptimize(shown);
        benchmark::DoNotOptimize(scene.canvas().bits());
        benchmark::ClobberMemory();
        x ^= 1;
        y ^= 1;
    }
}

BENCHMARK(BM_Floor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameFarSource)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameEqualIndices)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DragFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter("BM_Floor");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios(std::cout);
    benchmark::Shutdown();
    return 0;
}
