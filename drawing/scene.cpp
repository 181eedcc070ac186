#include "drawing/scene.h"

#include <algorithm>
#include <array>
#include <limits>

namespace drawing {

namespace {

// Half the width of the source's marker: its box runs from (x - 5, y - 5) to
// (x + 5, y + 5), right and bottom exclusive, so it is 10 pixels across.
constexpr std::int64_t kMarkerRadius = 5;

// Sources may lie anywhere in the 32-bit range; a marker box reaching past it
// is cut at the range's end, which lies far outside any bitmap.
std::int32_t saturate(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void retrace(Canvas& canvas, const optics::Experiment& experiment) {
    const std::int32_t w = canvas.width();
    const std::int32_t h = canvas.height();
    const std::int32_t xi = experiment.xi;
    const std::int32_t yi = experiment.yi;

    canvas.setPenColor(clPurple);
    canvas.setBrushStyle(BrushStyle::Solid);
    canvas.setBrushColor(clNavy);
    canvas.rectangle(0, 0, w, h);

    // Each medium gets a hatch, teal over the denser one; with equal indices
    // the navy hatch is laid over the teal one line for line.
    canvas.setBrushStyle(BrushStyle::BDiagonal);
    if (!(experiment.n1 < experiment.n2)) {
        canvas.setBrushColor(clTeal);
        canvas.rectangle(0, 0, w, yi);
        canvas.setBrushColor(clNavy);
        canvas.rectangle(0, yi, w, h);
        if (experiment.n1 == experiment.n2) {
            canvas.setBrushColor(clNavy);
            canvas.rectangle(0, 0, w, yi);
            canvas.setBrushColor(clNavy);
            canvas.rectangle(0, yi, w, h);
        }
    } else {
        canvas.setBrushColor(clTeal);
        canvas.rectangle(0, yi, w, h);
        canvas.setBrushColor(clNavy);
        canvas.rectangle(0, 0, w, yi);
    }

    const std::array boundary{Point{0, yi}, Point{w, yi}};
    canvas.polyline(boundary);
    const std::array normal{Point{xi, 0}, Point{xi, h}};
    canvas.polyline(normal);
}

RayFrame rayon(Canvas& canvas, optics::Experiment& experiment, std::int32_t x, std::int32_t y,
               std::int32_t x0, std::int32_t y0) {
    RayFrame frame;
    canvas.setPenColor(clRed);
    const std::int32_t ex = experiment.emergex(x, y);
    const std::int32_t ey = experiment.emergey(x, y);
    const std::array ray{Point{x, y}, Point{x0, y0}, Point{ex, ey}};
    canvas.polyline(ray);

    // The end point stays at the source's height exactly when the ray is
    // reflected.
    frame.reflexVisible = experiment.emergey(x, y) == y;

    canvas.ellipse(saturate(std::int64_t{x} - kMarkerRadius), saturate(std::int64_t{y} - kMarkerRadius),
                   saturate(std::int64_t{x} + kMarkerRadius), saturate(std::int64_t{y} + kMarkerRadius));
    experiment.xsrc = x;
    experiment.ysrc = y;

    // Last, so that the picture, the notice and the remembered source stand
    // whatever the readouts make of the ray.
    frame.readouts = optics::readouts(std::int64_t{x} - x0, std::int64_t{y} - y0, std::int64_t{ex} - x0,
                                      std::int64_t{ey} - y0);
    return frame;
}

}  // namespace drawing
