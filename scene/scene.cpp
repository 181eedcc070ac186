// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scene/scene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "raster/line.h"

namespace scene {

namespace {

// Half the width of the source's marker: its box runs from (x - 5, y - 5) to
// (x + 5, y + 5), right and bottom exclusive, so it is 10 pixels across.
constexpr std::int64_t kMarkerRadius = 5;

// More boxes than a frame that moves a ray usually reports.
constexpr std::size_t kExpectedBoxes = 64;

// The box rayon draws the marker of a source (x, y) in.
Rect markerBox(std::int32_t x, std::int32_t y) {
    // A source far out has its box cut at the 32-bit range's end, far
    // outside any bitmap.
    using optics::saturate32;
    return {
        saturate32(std::int64_t{x} - kMarkerRadius), saturate32(std::int64_t{y} - kMarkerRadius),
        saturate32(std::int64_t{x} + kMarkerRadius), saturate32(std::int64_t{y} + kMarkerRadius)};
}

// The box cut to a width x height bitmap; empty ones come out with
// right <= left or bottom <= top.
Rect clipped(Rect r, int width, int height) {
    return {std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, width),
            std::min(r.bottom, height)};
}

bool isEmpty(const Rect& r) { return r.right <= r.left || r.bottom <= r.top; }

// A segment is reported in pieces whose boxes hold about this many pixels:
// a box costs the window far more than the pixels in it, a box the whole
// picture wide costs it the whole picture.
constexpr double kPieceArea = 1024.0;

// Pixels along the major axis in one piece: a piece of length L spans about
// L * slope + 1 pixels across, slope = decrement / wrap (at most 1).
std::int64_t pieceLength(const raster::LineWalk& walk) {
    if (walk.decrement == 0) return static_cast<std::int64_t>(kPieceArea);
    const double slope = static_cast<double>(walk.decrement) / static_cast<double>(walk.wrap);
    return std::clamp(static_cast<std::int64_t>(std::sqrt(kPieceArea / slope)), std::int64_t{1},
                      static_cast<std::int64_t>(kPieceArea));
}

// The border Canvas::rectangle draws for these corners, without the inside.
void outline(raster::Canvas& canvas, std::int32_t x1, std::int32_t y1, std::int32_t x2,
             std::int32_t y2) {
    const std::int32_t left = std::min(x1, x2);
    const std::int32_t right = std::max(x1, x2);
    const std::int32_t top = std::min(y1, y2);
    const std::int32_t bottom = std::max(y1, y2);
    if (right - left < 3 || bottom - top < 3) {
        // No inside to leave out.
        canvas.rectangle(x1, y1, x2, y2);
        return;
    }
    const std::array border{raster::Point{left, top}, raster::Point{right - 1, top},
                            raster::Point{right - 1, bottom - 1}, raster::Point{left, bottom - 1},
                            raster::Point{left, top}};
    canvas.polyline(border);
}

// Walks the segment from a to b, b left out, once over a width x height
// bitmap: each visible pixel goes to visit(index), index being y * width + x,
// in the order a polyline paints them, and, unless `boxes` is null, the boxes
// of the segment's pieces are added to it.
template <class Visit>
void walkSegment(raster::Point a, raster::Point b, int width, int height, std::vector<Rect>* boxes,
                 Visit visit) {
    // The walk is monotonic in x and in y, so a piece's box is the box of its
    // first and last pixel.
    const auto w = static_cast<std::size_t>(width);
    bool any = false;
    std::size_t first = 0;
    std::size_t last = 0;
    const auto emit = [&] {
        const auto x0 = static_cast<std::int32_t>(first % w);
        const auto y0 = static_cast<std::int32_t>(first / w);
        const auto x1 = static_cast<std::int32_t>(last % w);
        const auto y1 = static_cast<std::int32_t>(last / w);
        boxes->push_back(
            {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1) + 1, std::max(y0, y1) + 1});
    };
    const raster::LineWalk walk = raster::clipSegment(a, b, width, height);
    if (boxes == nullptr) {
        raster::forEachPixel(walk, width, visit);
        return;
    }
    const std::int64_t piece = pieceLength(walk);
    // Pixels left in the current piece: a count down rather than a division
    // at every pixel.
    std::int64_t left = 0;
    raster::forEachPixel(walk, width, [&](std::size_t at) {
        visit(at);
        if (left == 0) {
            if (any) emit();
            first = at;
            left = piece;
        }
        --left;
        last = at;
        any = true;
    });
    if (any) emit();
}

// Adds the marker's box of a source (x, y), cut to the bitmap, unless it is
// empty there.
void addMarkerBox(std::vector<Rect>* boxes, raster::Point source, int width, int height) {
    if (boxes == nullptr) return;
    const Rect box = clipped(markerBox(source.x, source.y), width, height);
    if (!isEmpty(box)) boxes->push_back(box);
}

// rayon's drawing, each segment walked once to paint it and to add its boxes
// to `boxes` (unless null), then the marker's box; the frame's changes are
// left empty.
Frame drawRay(raster::Canvas& canvas, const optics::Experiment& experiment, std::int32_t x,
              std::int32_t y, std::vector<Rect>* boxes) {
    Frame frame;
    const int w = canvas.width();
    const int h = canvas.height();
    const raster::Point source{x, y};
    const raster::Point incidence{experiment.xi, experiment.yi};
    canvas.setPenColor(raster::clRed);
    const optics::Trace trace = experiment.trace(x, y);
    frame.end = {trace.x, trace.y};
    raster::Color* const pixels = canvas.bits();
    const raster::Color pen = canvas.penColor();
    const auto paint = [pixels, pen](std::size_t at) { pixels[at] = pen; };
    walkSegment(source, incidence, w, h, boxes, paint);
    walkSegment(incidence, frame.end, w, h, boxes, paint);
    frame.notice = trace.notice();

    canvas.setBrushStyle(raster::BrushStyle::BDiagonal);
    canvas.setBrushColor(raster::clNavy);
    const Rect marker = markerBox(x, y);
    canvas.ellipse(marker.left, marker.top, marker.right, marker.bottom);
    addMarkerBox(boxes, source, w, h);

    // Last, so that the picture and the notice stand whatever the readouts
    // make of the ray.
    frame.readouts =
        optics::readouts(std::int64_t{x} - incidence.x, std::int64_t{y} - incidence.y,
                         std::int64_t{trace.x} - incidence.x, std::int64_t{trace.y} - incidence.y);
    return frame;
}

}  // namespace

void retrace(raster::Canvas& canvas, const optics::Experiment& experiment) {
    const std::int32_t w = canvas.width();
    const std::int32_t h = canvas.height();
    const std::int32_t xi = experiment.xi;
    const std::int32_t yi = experiment.yi;

    canvas.setPenColor(raster::clPurple);
    canvas.setBrushStyle(raster::BrushStyle::Solid);
    canvas.setBrushColor(raster::clNavy);
    canvas.rectangle(0, 0, w, h);

    // Each medium gets a hatch, outlined in purple: teal over the denser
    // one, navy over the other, navy over both when the indices are equal
    // (laid over the teal one line for line). A navy hatch on the navy ground
    // changes no pixel, so where both media lie on the ground only the teal
    // hatch is filled and the navy ones are only outlined. Above and below
    // the picture, where a medium's box reaches over the ground's outline,
    // every pass is drawn as it comes.
    canvas.setBrushStyle(raster::BrushStyle::BDiagonal);
    const bool tealAbove = !(experiment.n1 < experiment.n2) && !(experiment.n1 == experiment.n2);
    const bool tealBelow = experiment.n1 < experiment.n2;
    if (yi >= 0 && yi <= h) {
        if (tealAbove || tealBelow) {
            canvas.setBrushColor(raster::clTeal);
            if (tealAbove) canvas.rectangle(0, 0, w, yi);
            if (tealBelow) canvas.rectangle(0, yi, w, h);
        }
        canvas.setBrushColor(raster::clNavy);
        if (!tealAbove) outline(canvas, 0, 0, w, yi);
        if (!tealBelow) outline(canvas, 0, yi, w, h);
    } else if (!(experiment.n1 < experiment.n2)) {
        canvas.setBrushColor(raster::clTeal);
        canvas.rectangle(0, 0, w, yi);
        canvas.setBrushColor(raster::clNavy);
        canvas.rectangle(0, yi, w, h);
        if (experiment.n1 == experiment.n2) {
            canvas.rectangle(0, 0, w, yi);
            canvas.rectangle(0, yi, w, h);
        }
    } else {
        canvas.setBrushColor(raster::clTeal);
        canvas.rectangle(0, yi, w, h);
        canvas.setBrushColor(raster::clNavy);
        canvas.rectangle(0, 0, w, yi);
    }

    const std::array boundary{raster::Point{0, yi}, raster::Point{w, yi}};
    canvas.polyline(boundary);
    const std::array normal{raster::Point{xi, 0}, raster::Point{xi, h}};
    canvas.polyline(normal);
}

Frame rayon(raster::Canvas& canvas, const optics::Experiment& experiment, std::int32_t x,
            std::int32_t y) {
    std::vector<Rect> boxes;
    Frame frame = drawRay(canvas, experiment, x, y, &boxes);
    frame.changes.rects = std::move(boxes);
    return frame;
}

Scene::Scene(std::int32_t width, std::int32_t height) : canvas_(width, height) {}

Frame Scene::frame(const optics::Experiment& experiment, std::optional<raster::Point> source) {
    if (!showsSceneOf(experiment)) {
        repaint(experiment);
    } else if (ray_) {
        eraseRay(experiment);
    }
    Frame frame;
    if (source) {
        frame = drawRay(canvas_, experiment, source->x, source->y,
                        changes_.whole ? nullptr : &changes_.rects);
        ray_ = Ray{*source, {experiment.xi, experiment.yi}, frame.end};
    }
    frame.changes = std::exchange(changes_, Changes{});
    // A move reports some 20 boxes: room for them at once, not by doubling.
    changes_.rects.reserve(kExpectedBoxes);
    return frame;
}

bool Scene::showsSceneOf(const optics::Experiment& experiment) const {
    return painted_ && n1_ == experiment.n1 && n2_ == experiment.n2 && xi_ == experiment.xi &&
           yi_ == experiment.yi;
}

void Scene::repaint(const optics::Experiment& experiment) {
    scene::retrace(canvas_, experiment);
    // The copy to restore from is painted when a ray is first wiped out: a
    // scene that gets no ray (the window at start-up, an index change from the
    // keyboard before any ray) needs none.
    backgroundReady_ = false;
    painted_ = true;
    n1_ = experiment.n1;
    n2_ = experiment.n2;
    xi_ = experiment.xi;
    yi_ = experiment.yi;
    ray_.reset();
    changes_.whole = true;
    changes_.rects.clear();
}

void Scene::eraseRay(const optics::Experiment& experiment) {
    const int w = canvas_.width();
    const int h = canvas_.height();
    if (!backgroundReady_) {
        if (background_.width() != w || background_.height() != h) {
            background_ = raster::Canvas(w, h);
        }
        scene::retrace(background_, experiment);
        backgroundReady_ = true;
    }
    raster::Color* const to = canvas_.bits();
    const raster::Color* const from = background_.bits();
    std::vector<Rect>* const boxes = &changes_.rects;
    const auto restore = [to, from](std::size_t at) { to[at] = from[at]; };
    walkSegment(ray_->source, ray_->incidence, w, h, boxes, restore);
    walkSegment(ray_->incidence, ray_->end, w, h, boxes, restore);
    const Rect box = clipped(markerBox(ray_->source.x, ray_->source.y), w, h);
    if (!isEmpty(box)) {
        for (std::int32_t y = box.top; y < box.bottom; ++y) {
            const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
            std::copy(from + row + box.left, from + row + box.right, to + row + box.left);
        }
        boxes->push_back(box);
    }
    ray_.reset();
    // As the full retrace leaves them.
    canvas_.setPenColor(raster::clPurple);
    canvas_.setBrushStyle(raster::BrushStyle::BDiagonal);
    canvas_.setBrushColor(raster::clNavy);
}

}  // namespace scene
