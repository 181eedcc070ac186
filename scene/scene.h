// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "optics/experiment.h"
#include "optics/readouts.h"
#include "raster/canvas.h"

namespace scene {

// The program's picture, docs/architecture.md section 7. A shell draws
// through Scene; retrace and rayon are the two passes of its frames, which
// the tests and the benchmarks also call on canvases of their own.

// Repaints the whole picture: navy ground, a hatch over each medium (teal over
// the one of greater index), the boundary and the normal in purple. Leaves the
// pen purple and the brush a navy backward-diagonal hatch, which rayon fills
// its marker with.
void retrace(raster::Canvas& canvas, const optics::Experiment& experiment);

// What the window shows besides the picture after a ray is drawn.
struct RayFrame {
    raster::Point end;           // end point of the emergent ray
    bool reflexVisible = false;  // the "Réflexion totale" notice
    optics::Readouts readouts;
};

// Draws the ray from the source (x, y) through (x0, y0) and on to the end
// point of the emergent ray, and the source's marker, over the scene retrace
// has just painted. (x0, y0) is the point of incidence.
RayFrame rayon(raster::Canvas& canvas, const optics::Experiment& experiment, std::int32_t x,
               std::int32_t y, std::int32_t x0, std::int32_t y0);

// A box of pixels [left, right) x [top, bottom).
struct Rect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// What drawing changed on a canvas: the whole of it, or at most the pixels in
// these boxes (which may overlap). Each segment of a ray is reported in
// pieces along its major axis, so that the boxes hold little besides the ray.
struct Changes {
    bool whole = false;
    std::vector<Rect> rects;
};

// One frame as a window shows it.
struct Frame {
    optics::Readouts readouts;  // the two readout texts (UTF-8)
    bool notice = false;        // the "Réflexion totale" notice shows
    Changes changes;            // the pixels of the canvas changed since the last frame
};

// The picture of a window, what a shell draws through: it owns the canvas and
// draws one frame on it per call. A frame leaves the canvas, its pen and its
// brush exactly as retrace, then rayon when there is a source, leave a fresh
// canvas; but a frame with the indices and the point of incidence of the one
// before only puts back the pixels of the last ray, from a copy of the empty
// scene painted the first time a ray is to be wiped out.
class Scene {
  public:
    // A white canvas of this size; the first frame paints all of it.
    Scene(std::int32_t width, std::int32_t height);

    // 0xFFRRGGBB pixels, row-major, as the last frame left them.
    const raster::Canvas& canvas() const { return canvas_; }

    // The empty scene of the experiment, with the ray from `source` and its
    // readouts when there is one; with none (a window at start-up) the
    // readouts are the bare captions and the notice is hidden.
    Frame frame(const optics::Experiment& experiment, std::optional<raster::Point> source);

  private:
    struct Ray {
        raster::Point source, incidence, end;
    };

    // The empty scene: painted in full for new values, otherwise by putting
    // back the last ray's pixels.
    void retrace(const optics::Experiment& experiment);

    // Hands each pixel of the ray's two segments to visit(index), index being
    // y * width + x, and, unless the whole canvas is reported already, adds
    // the ray's boxes to the changes.
    template <class Visit>
    void walkRay(const Ray& ray, Visit visit);

    raster::Canvas canvas_;
    // The empty scene of the values below, painted once a ray needs wiping out.
    raster::Canvas background_{0, 0};
    bool painted_ = false;  // the canvas holds a scene of the values below
    bool backgroundReady_ = false;
    float n1_ = 0.0f;
    float n2_ = 0.0f;
    std::int32_t xi_ = 0;
    std::int32_t yi_ = 0;
    std::optional<Ray> ray_;  // drawn over the scene, not yet wiped out
    Changes changes_;
};

}  // namespace scene
