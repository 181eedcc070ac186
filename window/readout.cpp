// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/readout.h"

#include <QAccessible>
#include <QBrush>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Room around a glyph's outline box for antialiasing and hinting.
constexpr qreal kInkMargin = 2.0;

// More texts than the window ever shows (two captions and 901 angles each);
// past that the kept layouts start over.
constexpr std::size_t kMaxShapes = 4096;

}  // namespace

TReadout::TReadout(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {}

void TReadout::setText(const QString& text) {
    if (text == text_) {
        return;
    }
    // Both kept layouts stay where they are while the other is made (the
    // map moves no element when it grows); making room first keeps it from
    // starting over in between.
    if (shapes_.size() + 2 > kMaxShapes) {
        shapes_.clear();
        current_ = nullptr;
    }
    const Shaped& before = current();
    current_ = &shaped(text);
    const Shaped& after = *current_;
    text_ = text;

    // Glyphs are compared place by place; a pixel that no differing glyph,
    // old or new, may cover shows the same glyphs in both texts. Digits have
    // one width, so a new angle differs in its changed digits alone.
    const auto sameGlyph = [&before, &after](qsizetype i) {
        return before.glyphs[i] == after.glyphs[i] &&
               before.fonts[before.glyphs[i].run] == after.fonts[after.glyphs[i].run];
    };
    QRectF changed;
    const qsizetype common = std::min(before.glyphs.size(), after.glyphs.size());
    for (qsizetype i = 0; i < common; ++i) {
        if (!sameGlyph(i)) changed |= before.glyphs[i].ink | after.glyphs[i].ink;
    }
    for (qsizetype i = common; i < before.glyphs.size(); ++i) changed |= before.glyphs[i].ink;
    for (qsizetype i = common; i < after.glyphs.size(); ++i) changed |= after.glyphs[i].ink;
    const QRect dirty = changed.toAlignedRect().intersected(rect());
    if (!dirty.isEmpty()) {
        update(dirty);
    }

    if (accessibleName().isEmpty()) {
        QAccessibleEvent nameChanged(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&nameChanged);
    }
}

TReadout::Shaped& TReadout::current() {
    if (current_ == nullptr) {
        current_ = &shaped(text_);
    }
    return *current_;
}

TReadout::Shaped& TReadout::shaped(const QString& text) {
    if (const auto found = shapes_.find(text); found != shapes_.end()) {
        return found->second;
    }
    if (shapes_.size() >= kMaxShapes) {
        shapes_.clear();
        current_ = nullptr;
    }
    // One line from the top-left corner, as QPainter::drawText lays out a
    // label's text: the line at y = 0 and wide enough never to wrap.
    QTextLayout layout(text, font(), this);
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    option.setWrapMode(QTextOption::ManualWrap);
    option.setTextDirection(layoutDirection());
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        line.setLineWidth(0x01000000);
        line.setPosition(QPointF(0, 0));
    }
    layout.endLayout();

    Shaped shape;
    shape.runs = layout.glyphRuns();
    for (int r = 0; r < shape.runs.size(); ++r) {
        const QGlyphRun& run = shape.runs[r];
        const QRawFont font = run.rawFont();
        shape.fonts.append(font);
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < indexes.size() && i < positions.size(); ++i) {
            const QRectF ink = font.boundingRect(indexes[i])
                                   .translated(positions[i])
                                   .adjusted(-kInkMargin, -kInkMargin, kInkMargin, kInkMargin);
            shape.glyphs.append(Glyph{r, indexes[i], positions[i], ink});
        }
    }
    return shapes_.emplace(text, std::move(shape)).first->second;
}

void TReadout::paintEvent(QPaintEvent* event) {
    // An opaque auto-filled background is filled here with the one painter
    // of the paint, where Qt would fill it with a painter of its own before
    // the paint event; Qt fills none for a widget that paints all its pixels.
    // Either way the widget is opaque, and Qt repaints nothing beneath it.
    const QBrush background = palette().brush(backgroundRole());
    const bool fills =
        autoFillBackground() && background.style() != Qt::NoBrush && background.isOpaque();
    if (fills != testAttribute(Qt::WA_OpaquePaintEvent)) {
        setAttribute(Qt::WA_OpaquePaintEvent, fills);
        if (!fills) {
            // Painted as opaque, without the parent beneath: again, with it.
            update();
            return;
        }
    }
    Shaped& shape = current();
    QPainter painter(this);
    if (fills) {
        fillBackground(painter, background, event->region());
    }
    // The pen QStyle::drawItemText gives a label's text, from the palette
    // QStyleOption::initFrom takes: the widget's own.
    painter.setPen(QPen(palette().brush(foregroundRole()), painter.pen().widthF()));
    const QRectF area = event->rect();
    for (int r = 0; r < shape.runs.size(); ++r) {
        indexes_.clear();
        positions_.clear();
        for (const Glyph& glyph : shape.glyphs) {
            if (glyph.run == r && glyph.ink.intersects(area)) {
                indexes_.push_back(glyph.index);
                positions_.push_back(glyph.position);
            }
        }
        if (indexes_.empty()) {
            continue;
        }
        // The run's font and flags with the glyphs to draw, which the run
        // only points to: the run is this layout's own and drawn at once.
        QGlyphRun& run = shape.runs[r];
        run.setRawData(indexes_.data(), positions_.data(), static_cast<int>(indexes_.size()));
        painter.drawGlyphRun(QPointF(0, 0), run);
    }
}

void TReadout::fillBackground(QPainter& painter, const QBrush& brush, const QRegion& region) const {
    // What QWidget does for its auto-filled background, brush by brush.
    if (brush.style() == Qt::TexturePattern) {
        const QRect box = region.boundingRect();
        painter.save();
        painter.setClipRegion(region);
        painter.drawTiledPixmap(box, brush.texture(), box.topLeft());
        painter.restore();
        return;
    }
    if (brush.gradient() != nullptr &&
        (brush.gradient()->coordinateMode() == QGradient::ObjectBoundingMode ||
         brush.gradient()->coordinateMode() == QGradient::ObjectMode)) {
        painter.save();
        painter.setClipRegion(region);
        painter.fillRect(0, 0, width(), height(), brush);
        painter.restore();
        return;
    }
    for (const QRect& box : region) {
        painter.fillRect(box, brush);
    }
}

void TReadout::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        shapes_.clear();
        current_ = nullptr;
        update();
    }
    QWidget::changeEvent(event);
}
