// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QScrollBar>
#include <string>
#include <string_view>

// A horizontal slider that sets one refractive index, index = position / 10.
// Its keys and thumb: Right and Down add a step, Left and Up take one away, Page Down and Page Up
// move by the page step, Home and End go to the ends; the thumb keeps its minimum length whatever
// the page step (a page size of 0), while a click on the track still moves by the page step. One
// notch of the mouse wheel (an angle of 120) is one step, a turn upward (or to the right) adding
// it, whatever the modifiers (with Alt held, a turn Qt hands as horizontal alone is the vertical
// one Qt swapped it from); a high-resolution wheel's partial notches add up until they make a whole
// one. valueChanged is emitted once per change. While it has the keyboard focus its thumb carries a
// focus frame (Qt's styles show none on scroll bars).
class TScrollBar : public QScrollBar {
    Q_OBJECT

  public:
    // `indexName` ("n1", "n2") names the index in the accessible value text.
    TScrollBar(std::string_view indexName, QWidget* parent);

    // What a screen reader reads as the value: "n1 = 1.5".
    QString valueText() const;

    // At a device pixel ratio of 1 the style paints a bar of the window's
    // height in strips of 64 columns, each under its own clip, which keeps
    // Qt's raster engine from starting its thread pool for the groove's
    // edge: the same pixels. For tests: the strips can be turned off, and
    // are counted.
    static void setStripsAllowed(bool allowed);
    static long long strips();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void initStyleOption(QStyleOptionSlider* option) const override;

  private:
    // Qt's own painting of the bar, in strips where they apply.
    void paintStyled(QPaintEvent* event);

    std::string indexName_;
    // The part of a notch turned and not yet made a step, signed.
    int wheelRemainder_ = 0;
};
