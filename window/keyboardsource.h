// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFocusFrame>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include "raster/point.h"

class TForm1;

// The frame that shows the keyboard focus on the picture: a ring of
// kRingWidth pixels, kRingGap pixels outside the picture, so that no pixel of
// the picture is covered, in the colour of the sliders' focus frame. A focus
// frame, so that screen readers do not list it among the window's objects.
class TFocusRing : public QFocusFrame {
    Q_OBJECT

  public:
    static constexpr int kRingGap = 1;
    static constexpr int kRingWidth = 2;

    explicit TFocusRing(QWidget* parent);
    // Places the ring around `box`, in the parent's coordinates.
    void surround(const QRect& box);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// The source moved with the keyboard. The picture takes the focus only by
// togglePictureFocus() (F6), never by a click or Tab, so that the sliders and
// the mouse keep all they do. With the focus on the picture the arrow keys
// move the source one pixel, ten with Shift, within the picture, through the
// very handler a left press at that pixel calls; the first move, while no
// press has placed a source yet, puts it at kStartSource instead. Once the
// moves have stopped for kAnnounceDelay, the picture's accessible
// description gives the source and the angles, which a screen reader reads
// out for the focused object.
class TKeyboardSource : public QObject {
    Q_OBJECT

  public:
    // The middle of the upper left quadrant.
    static constexpr raster::Point kStartSource{112, 100};
    static constexpr int kStep = 1;
    static constexpr int kShiftStep = 10;
    static constexpr int kAnnounceDelay = 500;  // ms

    explicit TKeyboardSource(TForm1& form);

    // Gives the picture the keyboard focus, or back to the slider that had it.
    void togglePictureFocus();
    // Moves the source by (dx, dy) picture pixels, as an arrow key does.
    void moveSource(int dx, int dy);
    // What the picture's accessible description says with no source moved
    // from the keyboard.
    QString restingDescription() const { return resting_; }

  signals:
    // Shift+F10 on the picture: the menu, at a point of the picture.
    void menuRequested(QPoint at);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void announce();
    void rest();
    void showRing();

    TForm1& form_;
    // The picture and the ring, for the events the picture sends while the
    // window is being destroyed, when form_ is no longer a TForm1 (the
    // picture goes first, the ring, made later, after it).
    QWidget* pic_;
    TFocusRing* ring_;
    QTimer announcer_;
    QString resting_;
    // A source has been placed, by a press or by the keyboard.
    bool placed_ = false;
    QPointer<QWidget> before_;
};
