// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

#include "catalogue/catalogue.h"

class QScreen;
class TForm1;

// The window's enlargement. At start, Qt's own scaling does it: --zoom
// multiplies QT_SCALE_FACTOR before the application is made, and the window
// is drawn for that device pixel ratio. Full screen (F11) lays the window's
// controls out again at a larger scale of their own, whatever the ratio.

// The most device pixels a layout pixel may take, in a window or in full
// screen: the picture's pixels are then blocks of at most 8 x 8, its whole
// 3600 x 3200 device pixels (46 MB, the most a repaint at a fractional ratio
// enlarges at once), its bands 64 device rows of it (0.9 MB).
constexpr int kMaxEnlargement = 8;
// The fewest: below half a device pixel a layout pixel, the texts could not
// be read and the picture would be a smudge.
constexpr double kMinEnlargement = 0.5;

// The largest whole factor by which `client` fits in `screen`; at least 1.
int largestWholeFactor(QSize screen, QSize client);

// The line, in `language`, that refuses the value of QT_SCALE_FACTOR (`value`,
// as set; empty when not set) with --zoom's `zoom`, before the application is
// made:
// not a finite positive number, or a product so far out of bounds that no
// screen's own ratio (at most kScreenRatioRoom times either way) could
// bring it back. Nothing for a value Qt takes; the window's own bounds are
// checked once the screens are known (ratioRefusal).
constexpr double kScreenRatioRoom = 4;
std::optional<QString> scaleFactorRefusal(const QString& value, int zoom,
                                          catalogue::Language language);

// QT_SCALE_FACTOR multiplied by `zoom` (QT_SCALE_FACTOR taken as 1 when it
// is not set), for Qt to enlarge every window by; call before the
// application is made.
void multiplyScaleFactor(int zoom);

// The line, in `language`, that refuses to open the window when Qt's device pixel
// ratio for it (`ratio`: the screen's own times QT_SCALE_FACTOR) makes it too
// small to see, larger than kMaxEnlargement allows, or so large that not
// even its top-left quarter fits any of `screens` (their device sizes);
// nothing when it can open. `factor` is the value of QT_SCALE_FACTOR, empty
// when not set, and `zoom` the factor of --zoom, both named in the line.
std::optional<QString> ratioRefusal(qreal ratio, const QList<QSize>& screens, const QString& factor,
                                    int zoom, catalogue::Language language);

// F11's full screen for the main window: the window takes its whole screen
// and lays its controls out again, each layout pixel a whole number k of
// device pixels, the largest that fits the screen (at most
// kMaxEnlargement), centred on the window's face colour: every picture
// pixel one block of k x k device pixels, the texts drawn at that size. It
// follows a change of the screen's size and a move to another screen.
// leave() brings back the window's size and place.
class TFullScreen : public QObject {
    Q_OBJECT

  public:
    explicit TFullScreen(TForm1& window);

    bool active() const { return active_; }
    // Device pixels per layout pixel in full screen now, 0 when not in it.
    int factor() const { return active_ ? factor_ : 0; }
    // The layout's top-left corner in the window, in device pixels.
    QPoint origin() const { return origin_; }
    void enter();
    void leave();
    void toggle() { active_ ? leave() : enter(); }
    // The window as Ctrl+Shift+C copies it: as it shows out of full screen,
    // 677 x 419, also while in it.
    QImage windowImage();

  signals:
    void changed(bool active);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Lays the window out for the device pixels it has now.
    void fit();
    // Follows the window's screen: its size, a move to another one.
    void watchScreen(QScreen* screen);
    void followScreen();
    // Full screen on the window's screen as it is now.
    void takeScreen();

    TForm1& window_;
    bool active_ = false;
    int factor_ = 1;
    QPoint origin_;
    // The window's client area before, on the desktop.
    QRect normal_;
    QPointer<QScreen> watched_;
};
