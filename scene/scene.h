// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <vector>

#include "optics/experiment.h"
#include "optics/readouts.h"
#include "raster/canvas.h"

namespace scene {

// The program's picture, docs/architecture.md section 7.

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
// has just painted; remembers the source in the experiment. (x0, y0) is the
// point of incidence.
RayFrame rayon(raster::Canvas& canvas, optics::Experiment& experiment, std::int32_t x,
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
// these boxes (which may overlap).
struct Changes {
    bool whole = false;
    std::vector<Rect> rects;
};

// retrace and rayon for a window that redraws one canvas over and over. The
// picture retrace paints is a function of the indices, the point of
// incidence and the canvas's size alone, so a copy of it (the background) is
// kept, painted when the first ray is to be wiped out: asked again for the
// same values, retrace only copies back the pixels the rays drawn since
// touched. Every call leaves the canvas, its pen and its
// brush exactly as the free function of the same name does.
//
// The canvas must be drawn on only through this object between its calls;
// after anything else has drawn on it, call invalidate().
class Scene {
  public:
    void retrace(raster::Canvas& canvas, const optics::Experiment& experiment);
    RayFrame rayon(raster::Canvas& canvas, optics::Experiment& experiment, std::int32_t x,
                   std::int32_t y, std::int32_t x0, std::int32_t y0);

    // The next retrace paints the whole scene.
    void invalidate() { canvas_ = nullptr; }

    // What the calls since the last takeChanges() changed, in pixels of the
    // canvas; each segment of a ray is reported in pieces along its major
    // axis, so that the boxes hold little besides the ray.
    Changes takeChanges();

  private:
    struct Ray {
        raster::Point source, incidence, end;
    };

    // Hands each pixel of the ray's two segments to visit(index), index being
    // y * width + x, and reports the ray's boxes (see takeChanges()).
    template <class Visit>
    void walkRay(const raster::Canvas& canvas, const Ray& ray, Visit visit);

    // The canvas the background was painted for, null when there is none.
    const raster::Canvas* canvas_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    // The scene of these values, painted once a ray needs wiping out.
    raster::Canvas background_{0, 0};
    bool backgroundReady_ = false;
    float n1_ = 0.0f;
    float n2_ = 0.0f;
    std::int32_t xi_ = 0;
    std::int32_t yi_ = 0;
    std::vector<Ray> rays_;  // drawn since the background was last restored
    Changes changes_;
};

}  // namespace scene
