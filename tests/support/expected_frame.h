// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The one builder of the frame the window should show, drawn by the scene
// alone in a canvas of the picture's size: the window tests and the
// end-to-end test compare the window with it.

#include <optional>

#include "optics/experiment.h"
#include "raster/canvas.h"
#include "raster/point.h"
#include "scene/scene.h"

namespace testsupport {

struct ExpectedFrame {
    raster::Canvas canvas{optics::kPictureWidth, optics::kPictureHeight};
    scene::Frame ray;  // the end point, the notice, the readouts and the ray's boxes
};

// The window as it starts, with the sliders at n1pos and n2pos (index =
// position / 10): the empty scene, or the scene with the ray from `source`.
inline ExpectedFrame expectedFrame(int n1pos, int n2pos,
                                   std::optional<raster::Point> source = std::nullopt) {
    optics::Experiment experiment = optics::startExperiment();
    experiment.n1 = optics::storedIndex(n1pos);
    experiment.n2 = optics::storedIndex(n2pos);
    ExpectedFrame frame;
    scene::retrace(frame.canvas, experiment);
    if (source) {
        frame.ray = scene::rayon(frame.canvas, experiment, source->x, source->y);
    }
    return frame;
}

}  // namespace testsupport
