// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QGlyphRun>
#include <QList>
#include <QPainter>
#include <QRawFont>
#include <QRectF>
#include <QRegion>
#include <QString>
#include <QWidget>
#include <unordered_map>
#include <vector>

// A one-line text shown from the top-left corner of its box, as a QLabel with
// that alignment shows it, pixel for pixel, and cut at the box's edges. Made
// for texts that change many times a second and differ only in a few
// characters ("Incidence: 39.8 °", "Incidence: 39.9 °"): each text is laid
// out and shaped once, its glyphs kept, and a new text repaints only the
// glyphs that differ.
//
// Screen readers get the text as the accessible name, with a change event at
// every new text, as for a label; a name set with setAccessibleName() stands
// instead. The accessible value is the text in either case.
class TReadout : public QWidget {
    Q_OBJECT

  public:
    TReadout(const QString& text, QWidget* parent);

    QString text() const { return text_; }
    void setText(const QString& text);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    // One glyph as the text layout placed it, and the box its ink may cover,
    // both in the widget's coordinates.
    struct Glyph {
        int run = 0;
        quint32 index = 0;
        QPointF position;
        QRectF ink;
        friend bool operator==(const Glyph& a, const Glyph& b) {
            return a.run == b.run && a.index == b.index && a.position == b.position;
        }
    };
    struct Shaped {
        QList<QGlyphRun> runs;  // fonts and flags of each run; glyphs are in `glyphs`
        QList<QRawFont> fonts;  // the font of each run
        QList<Glyph> glyphs;
    };

    Shaped& shaped(const QString& text);
    void fillBackground(QPainter& painter, const QBrush& brush, const QRegion& region) const;
    // The layout of text_.
    Shaped& current();

    QString text_;
    // Every text shown since the font last changed, laid out.
    std::unordered_map<QString, Shaped> shapes_;
    // text_'s in shapes_ (the map moves no element when it grows), or null.
    Shaped* current_ = nullptr;
    // The glyphs of one run that a paint draws, kept from one paint to the
    // next.
    std::vector<quint32> indexes_;
    std::vector<QPointF> positions_;
};
