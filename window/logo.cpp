// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/logo.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cstddef>

#include "window/resourceimage.h"
#include "window/texts.h"

namespace {

// The logo's canvas is square, white where the bitmap does not reach.
constexpr int kSize = 50;
// The logo as stored with the program: 46 × 45, 24 bits per pixel.
const QString kZorvel = QStringLiteral(":/zorvel.bmp");
// The canvas as it shows: white at the edges, every pixel of the colour of
// its bottom-left pixel transparent (written with the pictures by
// resources/makeimages.cpp, and the page's logo too).
const QString kShown = QStringLiteral(":/logo.png");

// A bitmap of its own for a picture from the resources; empty (0 × 0) when
// the picture cannot be read.
raster::Canvas loadbitmap(const QString& resource) {
    const QImage image = resourceImage(resource, "bmp").convertToFormat(QImage::Format_RGB32);
    raster::Canvas bitmap(image.width(), image.height());
    const auto width = static_cast<std::size_t>(image.width());
    for (int y = 0; y < image.height(); ++y) {
        // Format_RGB32 stores 0xFFRRGGBB, the canvas's own pixel layout.
        const auto* line = reinterpret_cast<const raster::Color*>(image.constScanLine(y));
        std::copy_n(line, width, bitmap.bits() + static_cast<std::size_t>(y) * width);
    }
    return bitmap;
}

}  // namespace

void TLogo::word(catalogue::Language language) {
    setAccessibleName(catalogueText(language, "logo.name"));
    setAccessibleDescription(catalogueText(language, "logo.description"));
}

TLogo::TLogo(QWidget* parent)
    : QWidget(parent), shown_(resourceImage(kShown, "png").convertToFormat(QImage::Format_ARGB32)) {
    setFixedSize(kSize, kSize);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("@"));
    word(catalogue::Language::French);
}

raster::Canvas TLogo::canvas() const {
    raster::Canvas canvas(kSize, kSize);
    canvas.draw(0, 0, loadbitmap(kZorvel));
    return canvas;
}

void TLogo::paintEvent(QPaintEvent* /*event*/) {
    // The canvas over the whole widget, without smoothing: at a device pixel
    // ratio of 2, or twice its size, each pixel becomes a sharp 2 × 2 block.
    QPainter painter(this);
    painter.drawImage(rect(), shown_);
}

void TLogo::mousePressEvent(QMouseEvent* event) {
    // Accepted, so that the logo keeps the mouse until the button comes up.
    const bool left = event->button() == Qt::LeftButton;
    clickPressed_ = clickPressed_ || left;
    event->setAccepted(left);
}

// Qt widgets get the second press of a double click as this event instead of
// a press: it keeps the mouse like a press, but its release opens nothing.
void TLogo::mouseDoubleClickEvent(QMouseEvent* event) {
    const bool left = event->button() == Qt::LeftButton;
    if (left) {
        clickPressed_ = false;
    }
    event->setAccepted(left);
}

void TLogo::mouseReleaseEvent(QMouseEvent* event) {
    // Compared as it comes: a dragged mouse may be released far beyond the
    // int range (or at no number at all), where rounding to a QPoint would
    // overflow.
    const QPointF at = event->position();
    const bool over = at.x() >= 0 && at.x() < width() && at.y() >= 0 && at.y() < height();
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const bool click = clickPressed_ && over;
    clickPressed_ = false;
    if (click) {
        emit clicked();
    }
}
