// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <vector>

#include "raster/canvas.h"
#include "scene/scene.h"

// The picture area: shows a canvas one to one and reports the mouse in
// picture pixels. A left press holds the mouse until release (Qt's implicit
// grab), so a drag keeps reporting beyond the widget, with negative or large
// coordinates. Moves are reported with or without a button held, each event
// with the buttons held (a press's own button among them, a release's no
// longer).
class TPicture : public QWidget {
    Q_OBJECT

  public:
    // Shows `canvas`, which must outlive the widget; the widget takes its
    // size.
    TPicture(const raster::Canvas& canvas, QWidget* parent);

    const raster::Canvas& canvas() const { return canvas_; }

    // Schedules the repaint of the canvas pixels drawing changed: picture
    // pixels are logical pixels of the widget.
    void updatePixels(const scene::Changes& changes);

  signals:
    void mouseDown(Qt::MouseButtons buttons, std::int32_t x, std::int32_t y);
    void mouseMove(Qt::MouseButtons buttons, std::int32_t x, std::int32_t y);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    // A device pixel ratio such as 1.25, where the picture is smoothed.
    bool fractionalRatio() const;

    const raster::Canvas& canvas_;
    // A band of the canvas enlarged to device pixels; the buffer is kept
    // between paints.
    std::vector<raster::Color> enlarged_;
};

// The picture pixel that holds a logical coordinate: its floor, so that under
// a device pixel ratio of 2 both device pixels of a picture pixel give it.
// Saturates at the int32 range; NaN gives 0.
std::int32_t picturePixel(double logical);
