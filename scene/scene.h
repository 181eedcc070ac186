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
// pen purple and the brush a navy backward-diagonal hatch.
void retrace(raster::Canvas& canvas, const optics::Experiment& experiment);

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

// One frame as a window shows it, besides the picture.
struct Frame {
    optics::Readouts readouts;  // the two readout texts (UTF-8)
    bool notice = false;        // the "Réflexion totale" notice shows
    raster::Point end;          // end point of the emergent ray, when a ray is drawn
    Changes changes;            // the pixels of the canvas changed
};

// Draws the ray from the source (x, y) through the point of incidence and on
// to the end point of the emergent ray, and the source's marker (red, filled
// with a navy backward-diagonal hatch), over the scene retrace has just
// painted. Leaves the pen red and the brush the marker's. The frame's changes
// are the ray's boxes and the marker's, never the whole canvas.
Frame rayon(raster::Canvas& canvas, const optics::Experiment& experiment, std::int32_t x,
            std::int32_t y);

class Scene {
  public:
    // A white canvas of this size; the first frame paints all of it.
    Scene(std::int32_t width, std::int32_t height);

    // Its pixels (in the byte order of raster/colors.h), row-major, as the
    // last frame left them.
    const raster::Canvas& canvas() const { return canvas_; }

    // The empty scene of the experiment, with the ray from `source` and its
    // readouts when there is one; with none (a window at start-up) the
    // readouts are the bare captions and the notice is hidden.
    Frame frame(const optics::Experiment& experiment, std::optional<raster::Point> source);

  private:
    struct Ray {
        raster::Point source, incidence, end;
    };

    // Whether the canvas holds the empty scene of these values, with or
    // without a ray over it.
    bool showsSceneOf(const optics::Experiment& experiment) const;

    // Paints the empty scene of new values over the whole canvas.
    void repaint(const optics::Experiment& experiment);

    // Puts back the empty scene's pixels under the last ray and its marker,
    // from a copy of the scene painted the first time a ray is wiped out, and
    // adds their boxes to the changes.
    void eraseRay(const optics::Experiment& experiment);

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
