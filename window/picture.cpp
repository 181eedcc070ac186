// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/picture.h"

#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "demonstration/demonstration.h"
#include "raster/enlarge.h"
#include "scene/bands.h"

TPicture::TPicture(const raster::Canvas& canvas, QWidget* parent)
    : QWidget(parent), canvas_(canvas) {
    setFixedSize(canvas.width(), canvas.height());
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

void TPicture::paintEvent(QPaintEvent* event) {
    // Canvas pixels are 0xFFRRGGBB without row padding, which is exactly
    // Format_RGB32: the image only borrows the buffer.
    const QImage image(reinterpret_cast<const uchar*>(canvas_.bits()), canvas_.width(),
                       canvas_.height(), static_cast<qsizetype>(canvas_.width()) * 4,
                       QImage::Format_RGB32);
    QPainter painter(this);
    if (fractionalRatio()) {
        // A fractional ratio (1.25, 1.5) would make some picture pixels one
        // device pixel wide and others two. The part to paint, with a pixel
        // round it for the smoothing, is enlarged by the next whole ratio
        // instead, each pixel a sharp square, and that is scaled down
        // smoothly: every line keeps one width.
        const int whole = static_cast<int>(std::ceil(devicePixelRatioF()));
        const QRect part = event->region().boundingRect().adjusted(-1, -1, 1, 1) & rect();
        const QImage enlarged = image.copy(part).scaled(part.size() * whole, Qt::IgnoreAspectRatio,
                                                        Qt::FastTransformation);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.setClipRegion(event->region());
        painter.drawImage(QRectF(part), enlarged);
        return;
    }
    // Box by box, at most kBand device rows at a time. Under a clip of
    // several boxes Qt blends an image row span by row span, and hands a
    // blend of about 96 spans or more to its thread pool; waking the threads
    // costs far more than copying a few rows.
    constexpr int kBand = 64;
    const int scale = static_cast<int>(std::round(devicePixelRatioF()));
    const int rows = std::max(1, kBand / std::max(1, scale));
    for (const QRect& box : event->region()) {
        for (int top = box.top(); top <= box.bottom(); top += rows) {
            const QRect band(box.left(), top, box.width(), std::min(rows, box.bottom() + 1 - top));
            if (scale <= 1) {
                painter.drawImage(band.topLeft(), image, band);
                continue;
            }
            // At a whole ratio every picture pixel becomes a sharp square of
            // device pixels: enlarged here, the band is then only copied,
            // which costs Qt far less than scaling it.
            const int width = band.width() * scale;
            const std::size_t pixels =
                static_cast<std::size_t>(width) * static_cast<std::size_t>(band.height() * scale);
            if (enlarged_.size() < pixels) {
                enlarged_.resize(pixels);
            }
            raster::enlarge(canvas_, band.left(), band.top(), band.width(), band.height(), scale,
                            enlarged_.data());
            QImage enlarged(reinterpret_cast<const uchar*>(enlarged_.data()), width,
                            band.height() * scale, static_cast<qsizetype>(width) * 4,
                            QImage::Format_RGB32);
            enlarged.setDevicePixelRatio(scale);
            painter.drawImage(band.topLeft(), enlarged);
        }
    }
}

bool TPicture::fractionalRatio() const {
    const qreal ratio = devicePixelRatioF();
    return std::abs(ratio - std::round(ratio)) > 1e-6;
}

void TPicture::updatePixels(const scene::Changes& changes) {
    if (changes.whole) {
        update();
        return;
    }
    // Smoothed at a fractional ratio, a pixel shows in its neighbours' device
    // pixels too.
    const std::vector<scene::Rect> banded = scene::bands(changes.rects, fractionalRatio() ? 1 : 0);
    if (banded.empty()) {
        return;
    }
    std::vector<QRect> boxes;
    boxes.reserve(banded.size());
    for (const scene::Rect& r : banded) {
        boxes.emplace_back(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
    }
    QRegion region;
    region.setRects(boxes.data(), static_cast<int>(boxes.size()));
    update(region);
}

void TPicture::mousePressEvent(QMouseEvent* event) {
    emit mouseDown(event->buttons(), picturePixel(event->position().x()),
                   picturePixel(event->position().y()));
}

// Qt widgets get the second press of a double click as this event instead of
// a press: it is reported as a press.
void TPicture::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void TPicture::mouseMoveEvent(QMouseEvent* event) {
    emit mouseMove(event->buttons(), picturePixel(event->position().x()),
                   picturePixel(event->position().y()));
}

std::int32_t picturePixel(double logical) { return demonstration::picturePixel(logical); }
