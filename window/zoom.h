// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QPoint>
#include <QSize>

class QWidget;

// The window's enlargement. Qt's own scaling enlarges a window by a factor
// (QT_SCALE_FACTOR at start): the window keeps its layout in logical pixels
// and is drawn for a device pixel ratio of that factor, texts and controls at
// the larger size and the picture's pixels as whole blocks. The factor is
// changed here while the program runs as well.

// The largest whole factor by which `client` (device pixels at a factor of
// 1) fits in `screen` (device pixels); at least 1.
int largestWholeFactor(QSize screen, QSize client);

// The factor Qt enlarges every window by from now on: QT_SCALE_FACTOR's at
// start (1 without it). The windows shown are drawn again for it.
qreal scaleFactor();
void setScaleFactor(qreal factor);

// F11's full screen for the main window: the whole window enlarged by the
// largest whole factor that fits its screen, centred on the window's face
// colour; leave() brings back the window and the factor it had.
class TFullScreen : public QObject {
    Q_OBJECT

  public:
    explicit TFullScreen(QWidget& window);

    bool active() const { return active_; }
    // The factor of the full screen now, 0 when not in it.
    int factor() const { return active_ ? factor_ : 0; }
    void enter();
    void leave();
    void toggle() { active_ ? leave() : enter(); }

  signals:
    void changed(bool active);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Moves the window's controls so that their box is centred.
    void centre();

    QWidget& window_;
    bool active_ = false;
    int factor_ = 1;
    qreal normalFactor_ = 1;
    QSize normalSize_;
    // How far the controls are moved from their places.
    QPoint offset_;
};
