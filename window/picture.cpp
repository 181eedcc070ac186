// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/picture.h"

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "demonstration/demonstration.h"
#include "raster/enlarge.h"
#include "scene/bands.h"

namespace {

bool rowCopyAllowed = true;
long long rowCopyCount = 0;

// Device rows painted at a time. Under a clip of several boxes Qt blends an
// image row span by row span, and hands a blend of about 96 spans or more to
// its thread pool; waking the threads costs far more than copying a few rows.
constexpr int kBand = 64;

bool whole(qreal value) { return std::abs(value - std::round(value)) < 1e-6; }

// The raster image the painter paints on, where the canvas rows can be
// copied into it: a 32-bit image of opaque pixels in the canvas's own
// layout, mapped from the widget by a whole scale and a whole offset.
QImage* rowCopyTarget(QPainter& painter, const QTransform& device) {
    QPaintEngine* engine = painter.paintEngine();
    if (!rowCopyAllowed || engine == nullptr || engine->type() != QPaintEngine::Raster ||
        engine->paintDevice() == nullptr || engine->paintDevice()->devType() != QInternal::Image) {
        return nullptr;
    }
    if (device.type() > QTransform::TxScale || device.m11() < 1 || !whole(device.m11()) ||
        device.m11() != device.m22() || !whole(device.dx()) || !whole(device.dy()) ||
        painter.opacity() != 1.0 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver) {
        return nullptr;
    }
    auto* image = static_cast<QImage*>(engine->paintDevice());
    switch (image->format()) {
        case QImage::Format_RGB32:
        case QImage::Format_ARGB32:
        case QImage::Format_ARGB32_Premultiplied:
            return image;
        default:
            return nullptr;
    }
}

}  // namespace

TPicture::TPicture(const raster::Canvas& canvas, QWidget* parent)
    : QWidget(parent), canvas_(canvas) {
    setFixedSize(canvas.width(), canvas.height());
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    if (parent != nullptr) {
        parent->installEventFilter(this);
    }
}

bool TPicture::eventFilter(QObject* watched, QEvent* event) {
    if (watched != parentWidget()) {
        return QWidget::eventFilter(watched, event);
    }
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
        type != QEvent::MouseMove && type != QEvent::MouseButtonRelease) {
        return false;
    }
    // Qt finds the widget under a press from a logical position: Qt 6.4
    // rounds it to whole pixels, Qt 6.8 keeps its fractions but takes a
    // widget to end at its last whole pixel. Either way, at a ratio above 1
    // the last device pixels of the picture's last column or row, and at
    // a fractional ratio more of them, go to the window beneath. A press
    // there, and the drag it starts, are the picture's.
    const auto& mouse = *static_cast<QMouseEvent*>(event);
    const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    if (!forwarding_ && !press) {
        return false;
    }
    const QPointF precise = mouse.scenePosition() - QPointF(mapTo(window(), QPoint(0, 0)));
    // Only a first press (with another button held, the window beneath
    // holds the mouse) whose position the picture holds, the topmost control
    // there: one on a control over it (the notice), which that control left
    // to the window, is not the picture's, and one that Qt gave the picture
    // never reaches the window.
    if (!forwarding_ && ((mouse.buttons() & ~mouse.button()) != Qt::NoButton ||
                         topmostAt(precise + QPointF(pos())) != this)) {
        return false;
    }
    QMouseEvent forwarded(type, precise, mouse.scenePosition(), mouse.globalPosition(),
                          mouse.button(), mouse.buttons(), mouse.modifiers(), mouse.source(),
                          mouse.pointingDevice());
    forwarding_ = mouse.buttons() != Qt::NoButton;
    QCoreApplication::sendEvent(this, &forwarded);
    return true;
}

const QWidget* TPicture::topmostAt(QPointF inParent) const {
    const QObjectList& siblings = parentWidget()->children();
    for (auto it = siblings.crbegin(); it != siblings.crend(); ++it) {
        const auto* sibling = qobject_cast<const QWidget*>(*it);
        if (sibling == nullptr || sibling->isWindow() || sibling->isHidden() ||
            sibling->testAttribute(Qt::WA_TransparentForMouseEvents)) {
            continue;
        }
        const QRectF box(sibling->geometry().topLeft(), QSizeF(sibling->size()));
        if (inParent.x() >= box.left() && inParent.x() < box.right() && inParent.y() >= box.top() &&
            inParent.y() < box.bottom()) {
            return sibling;
        }
    }
    return nullptr;
}

void TPicture::setRowCopyAllowed(bool allowed) { rowCopyAllowed = allowed; }

long long TPicture::rowCopies() { return rowCopyCount; }

void TPicture::place(QPointF topLeft, qreal scale) {
    const QPointF bottomRight =
        topLeft + QPointF(canvas_.width() * scale, canvas_.height() * scale);
    // Outward to whole logical pixels, within a hair of a whole one.
    const auto down = [](qreal v) { return static_cast<int>(std::floor(v + 1e-6)); };
    const auto up = [](qreal v) { return static_cast<int>(std::ceil(v - 1e-6)); };
    const QRect area(QPoint(down(topLeft.x()), down(topLeft.y())),
                     QPoint(up(bottomRight.x()) - 1, up(bottomRight.y()) - 1));
    scale_ = scale;
    corner_ = topLeft - QPointF(area.topLeft());
    setFixedSize(area.size());
    move(area.topLeft());
    update();
}

int TPicture::blockSize() const { return blockSize(devicePixelRatioF()); }

int TPicture::blockSize(qreal ratio) const {
    const qreal block = scale_ * ratio;
    return whole(block) && std::round(block) >= 1 ? static_cast<int>(std::round(block)) : 0;
}

void TPicture::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // The ratio of what is painted on: the screen's for the window, 1 for an
    // image of the window at one pixel a logical pixel.
    const QTransform device = painter.deviceTransform();
    const qreal ratio = device.type() <= QTransform::TxScale ? device.m11() : devicePixelRatioF();
    if (const int block = blockSize(ratio); block > 0) {
        paintBlocks(painter, event->region(), block);
        return;
    }
    // Canvas pixels are 0xFFRRGGBB without row padding, which is exactly
    // Format_RGB32: the image only borrows the buffer.
    const QImage image(reinterpret_cast<const uchar*>(canvas_.bits()), canvas_.width(),
                       canvas_.height(), static_cast<qsizetype>(canvas_.width()) * 4,
                       QImage::Format_RGB32);
    paintSmoothed(painter, image, event->region(), ratio);
}

void TPicture::paintSmoothed(QPainter& painter, const QImage& image, const QRegion& region,
                             qreal deviceRatio) {
    // A fractional ratio (1.25, 1.5) would make some picture pixels one
    // device pixel wide and others two. The part to paint, with a pixel
    // round it for the smoothing, is enlarged by the next whole ratio
    // instead, each pixel a sharp square, and that is scaled down smoothly:
    // every line keeps one width.
    const qreal ratio = deviceRatio * scale_;
    const int next = std::max(1, static_cast<int>(std::ceil(ratio)));
    const QRectF shown(corner_, QSizeF(canvas_.width(), canvas_.height()) * scale_);
    const QRect part = QRectF(QPointF(region.boundingRect().topLeft() - corner_) / scale_,
                              QSizeF(region.boundingRect().size()) / scale_)
                           .toAlignedRect()
                           .adjusted(-1, -1, 1, 1) &
                       image.rect();
    if (part.isEmpty()) {
        return;
    }
    const QImage enlarged =
        image.copy(part).scaled(part.size() * next, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setClipRegion(region);
    if (scale_ != 1 || !corner_.isNull()) {
        painter.fillRect(rect(), palette().window());
    }
    painter.drawImage(
        QRectF(shown.topLeft() + QPointF(part.topLeft()) * scale_, QSizeF(part.size()) * scale_),
        enlarged);
}

void TPicture::paintBlocks(QPainter& painter, const QRegion& region, int block) {
    const QTransform device = painter.deviceTransform();
    const QPointF cornerAt = device.map(corner_);
    const QPoint origin(qRound(cornerAt.x()), qRound(cornerAt.y()));
    const QRect picture(origin, QSize(canvas_.width(), canvas_.height()) * block);
    QImage* const target = rowCopyTarget(painter, device);
    if (target == nullptr) {
        // Drawn in device pixels from here on.
        painter.setWorldTransform(device.inverted());
    }
    // Where the rows are copied, the widget's pixels map to the image's by a
    // whole scale and a whole offset: the boxes are mapped in integers, and
    // the rows written through the image's own buffer, without the detach of
    // a non-const scanLine().
    const int scale = target != nullptr ? qRound(device.m11()) : 0;
    const QPoint shift =
        target != nullptr ? QPoint(qRound(device.dx()), qRound(device.dy())) : QPoint();
    uchar* const bits = target != nullptr ? const_cast<uchar*>(target->constBits()) : nullptr;
    const qsizetype stride = target != nullptr ? target->bytesPerLine() : 0;
    const QRect targetRect = target != nullptr ? target->rect() : QRect();
    for (const QRect& box : region) {
        QRect area = target != nullptr
                         ? QRect(box.topLeft() * scale + shift, box.size() * scale) & targetRect
                         : device.mapRect(QRectF(box)).toAlignedRect();
        // The widget's edge beyond the picture, where its place is not whole
        // logical pixels.
        if (!picture.contains(area)) {
            const QRegion edge = QRegion(area) - QRegion(picture);
            const QColor face = palette().color(QPalette::Window);
            for (const QRect& strip : edge) {
                if (target == nullptr) {
                    painter.fillRect(strip, face);
                    continue;
                }
                const QRgb pixel = face.rgb();
                for (int y = strip.top(); y <= strip.bottom(); ++y) {
                    auto* line = reinterpret_cast<QRgb*>(bits + y * stride);
                    std::fill(line + strip.left(), line + strip.right() + 1, pixel);
                }
            }
        }
        area &= picture;
        if (area.isEmpty()) {
            continue;
        }
        // Device columns and rows from the picture's corner.
        const int from = area.left() - origin.x();
        const int to = area.right() + 1 - origin.x();
        if (target != nullptr) {
            ++rowCopyCount;
            const auto bytes = static_cast<std::size_t>(to - from) * 4;
            uchar* line = bits + area.top() * stride + static_cast<qsizetype>(area.left()) * 4;
            if (block == 1) {
                const raster::Color* row = canvas_.bits() +
                                           static_cast<std::size_t>(area.top() - origin.y()) *
                                               static_cast<std::size_t>(canvas_.width()) +
                                           static_cast<std::size_t>(from);
                for (int y = area.top(); y <= area.bottom(); ++y) {
                    std::memcpy(line, row, bytes);
                    line += stride;
                    row += canvas_.width();
                }
                continue;
            }
            const uchar* first = nullptr;
            for (int y = area.top(); y <= area.bottom(); ++y, line += stride) {
                const int row = (y - origin.y()) / block;
                if (first != nullptr && (y - origin.y()) % block != 0) {
                    std::memcpy(line, first, bytes);
                    continue;
                }
                raster::enlargeSpan(canvas_, row, from, to, block,
                                    reinterpret_cast<raster::Color*>(line));
                first = line;
            }
            continue;
        }
        // Band by band of whole picture rows, at most kBand device rows.
        const int rows = std::max(1, kBand / block);
        const int width = to - from;
        for (int row = (area.top() - origin.y()) / block; row * block + origin.y() <= area.bottom();
             row += rows) {
            const int count = std::min(rows, canvas_.height() - row);
            const std::size_t pixels =
                static_cast<std::size_t>(width) * static_cast<std::size_t>(count * block);
            if (enlarged_.size() < pixels) {
                enlarged_.resize(pixels);
            }
            for (int r = 0; r < count; ++r) {
                raster::Color* const first =
                    enlarged_.data() + static_cast<std::size_t>(r * block) * width;
                raster::enlargeSpan(canvas_, row + r, from, to, block, first);
                for (int k = 1; k < block; ++k) {
                    std::copy_n(first, width, first + static_cast<std::size_t>(k) * width);
                }
            }
            const QImage band(reinterpret_cast<const uchar*>(enlarged_.data()), width,
                              count * block, static_cast<qsizetype>(width) * 4,
                              QImage::Format_RGB32);
            const QRect at(QPoint(area.left(), origin.y() + row * block), band.size());
            const QRect shown = at & area;
            painter.drawImage(shown.topLeft(), band, shown.translated(-at.topLeft()));
        }
    }
}

bool TPicture::fractionalRatio() const { return blockSize() == 0; }

void TPicture::updatePixels(const scene::Changes& changes) {
    if (changes.whole) {
        update();
        return;
    }
    // Smoothed at a fractional ratio, a pixel shows in its neighbours' device
    // pixels too.
    const std::vector<scene::Rect>& banded = bands_.of(changes.rects, fractionalRatio() ? 1 : 0);
    if (banded.empty()) {
        return;
    }
    if (scale_ != 1 || !corner_.isNull()) {
        // Picture pixels that are not whole logical ones: each box rounded
        // outwards, and by a logical pixel more where Qt rounds the region
        // to device pixels at a fractional ratio. The boxes may overlap now,
        // which setRects() does not take.
        const int pad = whole(devicePixelRatioF()) ? 0 : 1;
        QRegion region;
        for (const scene::Rect& r : banded) {
            region += QRectF(corner_ + QPointF(r.left, r.top) * scale_,
                             QSizeF(r.right - r.left, r.bottom - r.top) * scale_)
                          .toAlignedRect()
                          .adjusted(-pad, -pad, pad, pad);
        }
        update(region);
        return;
    }
    boxes_.clear();
    for (const scene::Rect& r : banded) {
        boxes_.emplace_back(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
    }
    QRegion region;
    region.setRects(boxes_.data(), static_cast<int>(boxes_.size()));
    update(region);
}

QPointF TPicture::eventPosition(const QMouseEvent& event) const {
    // Qt's widgets hand whole logical positions, where the window had them in
    // fractions (the device pixels of a ratio of 2 or more); the window's own
    // position keeps them. An event sent to the widget alone carries its own.
    const QPointF precise = event.scenePosition() - QPointF(mapTo(window(), QPoint(0, 0)));
    const QPointF given = event.position();
    if (std::abs(precise.x() - given.x()) < 1 && std::abs(precise.y() - given.y()) < 1) {
        return precise;
    }
    return given;
}

std::int32_t TPicture::pixelAt(double logical, double corner, int offset) const {
    if (const int block = blockSize(); block > 0) {
        // In device pixels of the window, where the picture's corner is a
        // whole one: the device pixel that holds the position (a hair below
        // a whole one is a device position divided by the ratio and
        // multiplied back), from that corner.
        const double ratio = devicePixelRatioF();
        const double device = std::floor((offset + logical) * ratio + 1e-6);
        return picturePixel(std::floor((device - std::round((offset + corner) * ratio)) / block));
    }
    return picturePixel((logical - corner) / scale_);
}

void TPicture::mousePressEvent(QMouseEvent* event) {
    const QPointF at = eventPosition(*event);
    const QPoint offset = mapTo(window(), QPoint(0, 0));
    emit mouseDown(event->buttons(), pixelAt(at.x(), corner_.x(), offset.x()),
                   pixelAt(at.y(), corner_.y(), offset.y()));
}

// Qt widgets get the second press of a double click as this event instead of
// a press: it is reported as a press.
void TPicture::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void TPicture::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = eventPosition(*event);
    const QPoint offset = mapTo(window(), QPoint(0, 0));
    emit mouseMove(event->buttons(), pixelAt(at.x(), corner_.x(), offset.x()),
                   pixelAt(at.y(), corner_.y(), offset.y()));
}

std::int32_t picturePixel(double logical) { return demonstration::picturePixel(logical); }
