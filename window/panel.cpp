// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/panel.h"

#include <qdrawutil.h>

#include <QPainter>

TPanel::TPanel(QWidget* parent) : QWidget(parent) {}

void TPanel::paintEvent(QPaintEvent* /*event*/) {
    constexpr int kBevelWidth = 1;
    QPainter painter(this);
    qDrawShadePanel(&painter, rect(), palette(), /*sunken=*/false, kBevelWidth);
    // Moved in by the first bevel's width so that neither covers the other: in a 100 × 40 panel it
    // starts at (1, 1) and measures 98 × 38.
    qDrawShadePanel(&painter, rect().adjusted(kBevelWidth, kBevelWidth, -kBevelWidth, -kBevelWidth),
                    palette(),
                    /*sunken=*/true, kBevelWidth);
}
