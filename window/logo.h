// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QWidget>

#include "catalogue/catalogue.h"
#include "raster/canvas.h"

// The maker's logo in the window's corner: a 50 × 50 picture whose white
// canvas carries the `zorvel` bitmap at its top-left corner. It paints that
// canvas with every pixel of its bottom-left pixel's colour left out, as the
// picture resources/logo.png carries it (written with the other pictures by
// resources/makeimages.cpp, and the page's logo too), shows a pointing
// hand and the tooltip "@", and emits clicked() when the left button is
// released over it after a press on it. The second press of a double click
// is no click: a double click opens the page once, and a triple click (a
// double click, then a press the platform reports as a single one) twice.
// A screen reader finds it as a link named "Ouvrir le site du fabricant" (in
// the window's language), whose press action opens the page too.
class TLogo : public QWidget {
    Q_OBJECT

  public:
    explicit TLogo(QWidget* parent = nullptr);

    // The canvas, made from the bitmap on each call: what is painted is
    // `shown_`, written from it with the pictures.
    raster::Canvas canvas() const;
    // Its accessible name and description in `language`.
    void word(catalogue::Language language);

  signals:
    void clicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    // The canvas with its see-through pixels, as painted.
    QImage shown_;
    // A left press that may end in a click: not the second of a double click.
    bool clickPressed_ = false;
};
