// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <vector>

#include "raster/canvas.h"
#include "scene/bands.h"
#include "scene/scene.h"

// The picture area: shows a canvas and reports the mouse in picture pixels.
// Each picture pixel is `scale` logical pixels (1 unless placed otherwise);
// where that makes a whole number of device pixels, every picture pixel is
// one sharp block of them, whatever the device pixel ratio. A left press holds the mouse until
// release (Qt's implicit grab), so a drag keeps reporting beyond the widget, with negative or large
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

    // Puts the picture's top-left corner at `topLeft` (logical pixels of the
    // parent, fractions allowed), each picture pixel `scale` logical pixels
    // across. The widget covers every device pixel the picture takes; those
    // of its own edge beyond the picture are painted in the window's colour.
    void place(QPointF topLeft, qreal scale);
    qreal scale() const { return scale_; }
    // Device pixels per picture pixel when that is a whole number, else 0.
    int blockSize() const;
    // The picture's top-left corner in the widget, in logical pixels.
    QPointF corner() const { return corner_; }

    // Schedules the repaint of the canvas pixels drawing changed.
    void updatePixels(const scene::Changes& changes);

    // Where the picture paints on a raster image at a whole device pixel
    // ratio and a whole pixel offset (the window's backing store), it copies
    // the canvas rows straight into it; anywhere else it draws an image.
    // The copy can be turned off, for the tests and the benchmark that
    // compare the two; rowCopies() counts the boxes copied so.
    static void setRowCopyAllowed(bool allowed);
    static long long rowCopies();

  signals:
    void mouseDown(Qt::MouseButtons buttons, std::int32_t x, std::int32_t y);
    void mouseMove(Qt::MouseButtons buttons, std::int32_t x, std::int32_t y);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The child of the window whose box holds a position of the window
    // (fractions kept), topmost first, or none.
    const QWidget* topmostAt(QPointF inParent) const;
    // A device pixel ratio such as 1.25 at one logical pixel a picture pixel,
    // where the picture is smoothed.
    bool fractionalRatio() const;
    void paintSmoothed(QPainter& painter, const QImage& image, const QRegion& region,
                       qreal deviceRatio);
    int blockSize(qreal ratio) const;
    // Paints the canvas pixels under `region`, each a block of `block` device
    // pixels.
    void paintBlocks(QPainter& painter, const QRegion& region, int block);
    // The picture pixel under a position of a mouse event, along one axis:
    // `logical` and `corner` in the widget, `offset` the widget's place in
    // the window.
    std::int32_t pixelAt(double logical, double corner, int offset) const;
    QPointF eventPosition(const QMouseEvent& event) const;

    const raster::Canvas& canvas_;
    // A press the window beneath got by Qt's rounding, handed on: the
    // drag it starts goes on to the picture.
    bool forwarding_ = false;
    qreal scale_ = 1;
    QPointF corner_;
    // A band of the canvas enlarged to device pixels; the buffer is kept
    // between paints.
    std::vector<raster::Color> enlarged_;
    // The region of a frame's changes, made again at every move without
    // allocating anew.
    scene::Bands bands_;
    std::vector<QRect> boxes_;
};

// The picture pixel that holds a coordinate in picture pixels: its floor, so
// that under a device pixel ratio of 2 both device pixels of a picture pixel
// give it. Saturates at the int32 range; NaN gives 0.
std::int32_t picturePixel(double logical);
