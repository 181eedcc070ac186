#pragma once

#include <cstdint>

#include "drawing/canvas.h"
#include "optics/experiment.h"
#include "optics/readouts.h"

namespace drawing {

// Repaints the whole picture: navy ground, a hatch over each medium (teal over
// the one of greater index), the boundary and the normal in purple. Leaves the
// pen purple and the brush a navy backward-diagonal hatch, which rayon fills
// its marker with.
void retrace(Canvas& canvas, const optics::Experiment& experiment);

// What the window shows besides the picture after a ray is drawn.
struct RayFrame {
    bool reflexVisible = false;  // the "Réflexion totale" notice
    optics::Readouts readouts;
};

// Draws the ray from the source (x, y) through (x0, y0) and on to the end
// point of the emergent ray, and the source's marker, over the scene retrace
// has just painted; remembers the source in the experiment. (x0, y0) is the
// point of incidence.
RayFrame rayon(Canvas& canvas, optics::Experiment& experiment, std::int32_t x, std::int32_t y,
               std::int32_t x0, std::int32_t y0);

}  // namespace drawing
