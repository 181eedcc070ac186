// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>
#include <cstdint>
#include <optional>

#include "optics/experiment.h"
#include "raster/point.h"
#include "scene/scene.h"
#include "window/readout.h"
#include "window/windowend.h"

class QLabel;
class TLogo;
class TPanel;
class TPicture;
class TScrollBar;

// The main window of the demonstration: the picture on the left; on the
// right the upper index label and slider, the panel with the two angle
// readouts, the lower index label and slider, and the logo in the corner; the
// total-reflection notice floats over the picture. It owns the experiment,
// and its handlers tie the mouse in the picture and the two sliders to it.
//
// Positions and sizes are in logical pixels of the client area (the panel's
// two readouts within the panel).
class TForm1 : public QWidget {
    Q_OBJECT

  public:
    explicit TForm1(QWidget* parent = nullptr);
    // The picture shows the scene's canvas, a member: it goes first.
    ~TForm1() override;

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

    // Sets the starting indices and the point of incidence and paints the
    // empty scene. Runs once, at the end of the constructor.
    void FormCreate();
    // A slider's position became an index: relabel, redraw the last ray.
    void n1scrollChange();
    void n2scrollChange();
    // With the left button held, the mouse at (x, y) in picture pixels is the
    // new source.
    void picMouseMove(Qt::MouseButtons buttons, std::int32_t x, std::int32_t y);
    // Hands the press to picMouseMove; the button itself is not looked at.
    void picMouseDown(Qt::MouseButtons buttons, std::int32_t x, std::int32_t y);
    void onzorvelclick();

    const optics::Experiment& experiment() const { return experiment_; }

  private:
    // Relabels an index and redraws the last ray with it.
    void indexChange(QLabel& label, const char* name, int position);
    // The frame of the experiment, with the ray from `source` when there is
    // one: the picture repaints what it changed, the notice and the readouts
    // follow it.
    void showFrame(std::optional<raster::Point> source);

    // Owns the picture's canvas, which the picture shows.
    scene::Scene scene_{optics::kPictureWidth, optics::kPictureHeight};
    optics::Experiment experiment_;
    // The end of the program when the window is destroyed from outside.
    WindowEnd end_{*this};
};
