#include "window/picture.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>
#include <limits>

TPicture::TPicture(int width, int height, QWidget* parent)
    : QWidget(parent), canvas_(width, height) {
    setFixedSize(width, height);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

void TPicture::paintEvent(QPaintEvent* /*event*/) {
    // Canvas pixels are 0xFFRRGGBB without row padding, which is exactly
    // Format_RGB32: the image only borrows the buffer.
    const QImage image(reinterpret_cast<const uchar*>(canvas_.bits()), canvas_.width(),
                       canvas_.height(), static_cast<qsizetype>(canvas_.width()) * 4,
                       QImage::Format_RGB32);
    QPainter painter(this);
    // Nearest-pixel scaling: at a device pixel ratio of 2 every picture pixel
    // becomes a sharp 2 × 2 block.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QPoint(0, 0), image);
}

void TPicture::mousePressEvent(QMouseEvent* event) {
    emit mouseDown(shiftState(*event), picturePixel(event->position().x()),
                   picturePixel(event->position().y()));
}

// Qt widgets get the second press of a double click as this event instead of
// a press: it is reported as a press with the double-click flag.
void TPicture::mouseDoubleClickEvent(QMouseEvent* event) {
    emit mouseDown(shiftState(*event), picturePixel(event->position().x()),
                   picturePixel(event->position().y()));
}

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
