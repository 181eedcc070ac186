// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/readout.h"

#include <QAccessible>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRawFont>
#include <QStyleOption>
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
    }
    const Shaped& before = shaped(text_);
    const Shaped& after = shaped(text);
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

const TReadout::Shaped& TReadout::shaped(const QString& text) {
    if (const auto found = shapes_.find(text); found != shapes_.end()) {
        return found->second;
    }
    if (shapes_.size() >= kMaxShapes) {
        shapes_.clear();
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
    const Shaped& shape = shaped(text_);
    QPainter painter(this);
    // The pen QStyle::drawItemText gives a label's text.
    QStyleOption option;
    option.initFrom(this);
    painter.setPen(QPen(option.palette.brush(foregroundRole()), painter.pen().widthF()));
    const QRectF area = event->rect();
    for (int r = 0; r < shape.runs.size(); ++r) {
        QList<quint32> indexes;
        QList<QPointF> positions;
        for (const Glyph& glyph : shape.glyphs) {
            if (glyph.run == r && glyph.ink.intersects(area)) {
                indexes.append(glyph.index);
                positions.append(glyph.position);
            }
        }
        if (indexes.isEmpty()) {
            continue;
        }
        QGlyphRun run = shape.runs[r];
        run.setGlyphIndexes(indexes);
        run.setPositions(positions);
        painter.drawGlyphRun(QPointF(0, 0), run);
    }
}

void TReadout::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        shapes_.clear();
        update();
    }
    QWidget::changeEvent(event);
}
