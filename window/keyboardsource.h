// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFocusFrame>
#include <QObject>
#include <QString>
#include <QTimer>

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
// are the window's step of the source (TForm1::stepSource: one pixel, ten
// with Shift, within the picture; the first to the middle of the upper left
// quadrant). Once the moves have stopped for kAnnounceDelay, the picture's
// accessible description gives what the window announces of the source,
// which a screen reader reads out for the focused object; a press or a
// slider change puts back the resting description.
class TKeyboardSource : public QObject {
    Q_OBJECT

  public:
    static constexpr int kAnnounceDelay = 500;  // ms

    explicit TKeyboardSource(TForm1& form);

    // Gives the picture the keyboard focus, or back to the control that had it.
    void togglePictureFocus();
    // What the picture's accessible description says with no source moved
    // from the keyboard.
    QString restingDescription() const { return resting_; }

  signals:
    // Shift+F10 on the picture: the menu, at a point of the picture.
    void menuRequested(QPoint at);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // An arrow key: a step in the direction (dx, dy), ten pixels with Shift.
    void moveSource(int dx, int dy, bool large);
    void announce();
    void rest();
    void showRing();
    // The resting description in the window's language, and the shown one.
    void word();

    TForm1& form_;
    // The picture and the ring, for the events the picture sends while the
    // window is being destroyed, when form_ is no longer a TForm1 (the
    // picture goes first, the ring, made later, after it).
    QWidget* pic_;
    TFocusRing* ring_;
    QTimer announcer_;
    QString resting_;
    // The description gives the source, not the resting text.
    bool announced_ = false;
};
