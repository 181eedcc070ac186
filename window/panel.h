// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

// A captionless panel framed by two one-pixel bevels: the outer one raised,
// the inner one lowered.
class TPanel : public QWidget {
    Q_OBJECT

  public:
    explicit TPanel(QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
};
