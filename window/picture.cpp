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
            for (int y = 0; y < band.height(); ++y) {
                const auto* from =
                    reinterpret_cast<const QRgb*>(image.constScanLine(band.top() + y)) +
                    band.left();
                QRgb* const first = enlarged_.data() + static_cast<std::size_t>(y) * scale * width;
                if (scale == 2) {
                    for (int x = 0; x < band.width(); ++x) {
                        first[2 * x] = from[x];
                        first[2 * x + 1] = from[x];
                    }
                } else {
                    for (int x = 0; x < band.width(); ++x) {
                        std::fill_n(first + x * scale, scale, from[x]);
                    }
                }
                for (int k = 1; k < scale; ++k) {
                    std::copy_n(first, width, first + static_cast<std::size_t>(k) * width);
                }
            }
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

namespace {

// The union of the boxes, built band by band: between two consecutive box
// edges in y, the boxes crossing the band give x intervals, merged where
// they overlap or touch; a band with the same intervals as the one just above
// extends it. That is the sorted form QRegion::setRects takes, built at a
// small part of the cost of adding the boxes one by one, each union walking
// the whole region built so far.
QRegion bandedRegion(const std::vector<QRect>& boxes) {
    std::vector<int> edges;
    edges.reserve(boxes.size() * 2);
    for (const QRect& box : boxes) {
        if (box.isEmpty()) continue;
        edges.push_back(box.top());
        edges.push_back(box.bottom() + 1);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

    std::vector<QRect> banded;
    std::vector<std::pair<int, int>> spans;     // [left, right)
    std::vector<std::pair<int, int>> previous;  // those of the band above
    std::size_t previousFirst = 0;              // its first rectangle in `banded`
    int previousBottom = 0;
    for (std::size_t k = 0; k + 1 < edges.size(); ++k) {
        const int top = edges[k];
        const int bottom = edges[k + 1];
        spans.clear();
        for (const QRect& box : boxes) {
            if (!box.isEmpty() && box.top() <= top && box.bottom() + 1 >= bottom) {
                spans.emplace_back(box.left(), box.right() + 1);
            }
        }
        if (spans.empty()) {
            previous.clear();
            continue;
        }
        std::sort(spans.begin(), spans.end());
        std::size_t merged = 0;
        for (std::size_t i = 1; i < spans.size(); ++i) {
            if (spans[i].first <= spans[merged].second) {
                spans[merged].second = std::max(spans[merged].second, spans[i].second);
            } else {
                spans[++merged] = spans[i];
            }
        }
        spans.resize(merged + 1);
        if (spans == previous && previousBottom == top) {
            for (std::size_t i = previousFirst; i < banded.size(); ++i) {
                banded[i].setBottom(bottom - 1);
            }
        } else {
            previousFirst = banded.size();
            for (const auto& [left, right] : spans) {
                banded.emplace_back(QPoint(left, top), QPoint(right - 1, bottom - 1));
            }
            previous = spans;
        }
        previousBottom = bottom;
    }
    QRegion region;
    region.setRects(banded.data(), static_cast<int>(banded.size()));
    return region;
}

}  // namespace

void TPicture::updatePixels(const scene::Changes& changes) {
    if (changes.whole) {
        update();
        return;
    }
    // Smoothed at a fractional ratio, a pixel shows in its neighbours' device
    // pixels too.
    const int margin = fractionalRatio() ? 1 : 0;
    std::vector<QRect> boxes;
    boxes.reserve(changes.rects.size());
    for (const scene::Rect& r : changes.rects) {
        boxes.push_back(QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1))
                            .adjusted(-margin, -margin, margin, margin));
    }
    const QRegion region = bandedRegion(boxes);
    if (!region.isEmpty()) {
        update(region);
    }
}

void TPicture::mousePressEvent(QMouseEvent* event) {
    emit mouseDown(shiftState(*event), picturePixel(event->position().x()),
                   picturePixel(event->position().y()));
}

// Qt widgets get the second press of a double click as this event instead of
// a press: it is reported as a press (with the double-click flag).
void TPicture::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void TPicture::mouseMoveEvent(QMouseEvent* event) {
    emit mouseMove(shiftState(*event), picturePixel(event->position().x()),
                   picturePixel(event->position().y()));
}

std::int32_t picturePixel(double logical) {
    using Limits = std::numeric_limits<std::int32_t>;
    if (std::isnan(logical)) {
        return 0;
    }
    const double pixel = std::floor(logical);
    if (pixel <= static_cast<double>(Limits::min())) {
        return Limits::min();
    }
    if (pixel >= static_cast<double>(Limits::max())) {
        return Limits::max();
    }
    return static_cast<std::int32_t>(pixel);
}
