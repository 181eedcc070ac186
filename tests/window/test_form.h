// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The main window as its tests see it: the very TForm1, its private controls
// in reach (TForm1 befriends this class). It adds no Qt meta-object of its
// own, so that it is a "TForm1" to Qt's accessibility and style sheets as the
// program's window is.

#include "window/form1.h"

namespace windowtest {

class TestForm : public TForm1 {
  public:
    using TForm1::TForm1;

    using TForm1::etiqi;
    using TForm1::etiqn1;
    using TForm1::etiqn2;
    using TForm1::etiqr;
    using TForm1::etiqreflex;
    using TForm1::Image1;
    using TForm1::n1scroll;
    using TForm1::n2scroll;
    using TForm1::Panel1;
    using TForm1::pic;
};

}  // namespace windowtest
