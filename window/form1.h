// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <string_view>

#include "demonstration/demonstration.h"
#include "optics/experiment.h"
#include "raster/canvas.h"
#include "window/readout.h"
#include "window/windowend.h"

class QLabel;
class TLogo;
class TPanel;
class TPicture;
class TScrollBar;
namespace windowtest {
class TestForm;
}

// The main window of the demonstration: the picture on the left; on the
// right the upper index label and slider, the panel with the two angle
// readouts, the lower index label and slider, and the logo in the corner; the
// total-reflection notice floats over the picture. Its handlers turn the
// mouse in the picture and the two sliders into the demonstration's verbs
// and show the update each answers with; the demonstration decides the rest.
//
// Positions and sizes are in logical pixels of the client area (the panel's
// two readouts within the panel).
class TForm1 : public QWidget {
    Q_OBJECT

  public:
    explicit TForm1(QWidget* parent = nullptr);
    // The picture shows the demonstration's canvas, a member: it goes first.
    ~TForm1() override;

    // Shows the demonstration as it starts: the empty scene, the start
    // labels, the readouts' bare captions. Runs once, at the end of the
    // constructor.
    void FormCreate();
    // A slider's position is the index's.
    void n1scrollChange();
    void n2scrollChange();
    // With the left button held, the mouse at (x, y) in picture pixels is the
    // new source.
    void picMouseMove(Qt::MouseButtons buttons, std::int32_t x, std::int32_t y);
    // Hands the press to picMouseMove; the button itself is not looked at.
    void picMouseDown(Qt::MouseButtons buttons, std::int32_t x, std::int32_t y);
    void onzorvelclick();

    // What the classroom's parts ask of the window (window/classroom.h).
    // An arrow key on the picture: the source one step in the direction
    // (dx, dy), ten pixels with `large`.
    void stepSource(int dx, int dy, bool large);
    // Gives the picture the keyboard focus, or gives it back to the control
    // that had it (the upper slider if none).
    void togglePictureFocus();
    // The picture area, which the classroom gives a menu, a focus ring and a
    // spoken description.
    QWidget& pictureArea() const;
    // What the picture's accessible description says of the mouse.
    QString pictureHelp() const;
    // The language of every text the window and its classroom show, French
    // from the start; a change re-words them all at once.
    catalogue::Language language() const { return demonstration_.language(); }
    void setLanguage(catalogue::Language language);
    // The text of a key of the catalogue in the window's language.
    QString text(std::string_view key) const;
    // The picture's pixels as the last frame left them.
    const raster::Canvas& canvas() const { return demonstration_.canvas(); }
    // What a screen reader is to hear of the source once the moves stop.
    QString announcement() const;

    // The client area at one logical pixel a layout pixel: 677 x 419.
    static QSize layoutSize();
    // Lays the controls out again, each layout pixel `scale` logical pixels
    // across (fractions allowed), the layout's top-left corner at `origin`:
    // places, sizes and faces scaled, the picture's pixels as blocks. The
    // window's own size is the caller's. At a scale of 1 and the origin
    // (0, 0), the layout the window opens with.
    void layOut(qreal scale, QPointF origin);

    const demonstration::Demonstration& demonstration() const { return demonstration_; }
    const optics::Experiment& experiment() const { return demonstration_.experiment(); }

  signals:
    // A left press in the picture placed the source.
    void sourcePressed();
    // A slider changed an index.
    void indexChanged();
    // The texts are in another language.
    void languageChanged();

  private:
    // The window's tests look at the controls through windowtest::TestForm
    // (tests/window/test_form.h).
    friend class windowtest::TestForm;

    // The controls, owned through their Qt parent.
    TPicture* pic = nullptr;
    TScrollBar* n1scroll = nullptr;
    TScrollBar* n2scroll = nullptr;
    QLabel* etiqn1 = nullptr;
    QLabel* etiqn2 = nullptr;
    QLabel* etiqreflex = nullptr;
    TPanel* Panel1 = nullptr;
    TReadout* etiqr = nullptr;
    TReadout* etiqi = nullptr;
    TLogo* Image1 = nullptr;

    // Shows what a verb changed: the picture repaints its boxes, the labels,
    // the notice and the readouts take their new state.
    void showUpdate(const demonstration::Update& update);
    // Sets the texts that only the language changes: the notice's, the title,
    // the accessible names and descriptions.
    void word();

    // Owns the picture's canvas, which the picture shows.
    demonstration::Demonstration demonstration_;
    // The control that had the focus before the picture took it.
    QPointer<QWidget> beforePicture_;
    // The end of the program when the window is destroyed from outside.
    WindowEnd end_{*this};
};
