// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <string>
#include <string_view>

#include "optics/experiment.h"

// What both shells set out alike: the window's layout, in its own pixels,
// and the maker's address. The desktop's form places its widgets from this
// table; the web build reads the same table (web/pagedata.cpp) and writes the
// page's geometry from it.
namespace demonstration::layout {

// A control's box: its top-left corner within its parent and its size. A
// label fits its text: only its corner is given (zero size).
struct Box {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The client area, which holds every control whole.
inline constexpr int kFormWidth = 677;
inline constexpr int kFormHeight = 419;

inline constexpr Box kPic{8, 8, optics::kPictureWidth, optics::kPictureHeight};
inline constexpr Box kEtiqn1{520, 64};
inline constexpr Box kEtiqn2{528, 288};
inline constexpr Box kEtiqreflex{296, 160};
inline constexpr Box kImage1{616, 360, 50, 50};
inline constexpr Box kPanel1{488, 152, 177, 113};
// Within Panel1, whose two bevels, one raised and one lowered, take
// kPanelBevel pixels on each side.
inline constexpr Box kEtiqi{23, 24, 138, 17};
inline constexpr Box kEtiqr{23, 72, 138, 17};
inline constexpr int kPanelBevel = 2;
inline constexpr Box kN1scroll{488, 104, 177, 17};
inline constexpr Box kN2scroll{488, 328, 177, 17};

// Character heights in pixels of the serif face: the index labels, the
// notice, and the readouts (italic).
inline constexpr int kLabelHeight = 19;
inline constexpr int kNoticeHeight = 21;
inline constexpr int kReadoutHeight = 15;

// Every control, by the name both shells give it, in the order the window
// creates them; the font height of those that show a text.
struct Control {
    std::string_view name;
    Box box;
    int fontHeight = 0;
    bool withinPanel = false;  // a readout, placed within Panel1
};
inline constexpr std::array kControls{
    Control{"pic", kPic},
    Control{"etiqn1", kEtiqn1, kLabelHeight},
    Control{"etiqn2", kEtiqn2, kLabelHeight},
    Control{"etiqreflex", kEtiqreflex, kNoticeHeight},
    Control{"Image1", kImage1},
    Control{"Panel1", kPanel1},
    Control{"etiqr", kEtiqr, kReadoutHeight, true},
    Control{"etiqi", kEtiqi, kReadoutHeight, true},
    Control{"n1scroll", kN1scroll},
    Control{"n2scroll", kN2scroll},
};

// The maker's web page: host, then a path ending in '/', without a scheme.
inline constexpr std::string_view kMakerAddress = "www.example.org/physique/optique/demos/";

// An address as it is opened: with "http://" in front unless it holds that
// already somewhere, in any case.
inline std::string withScheme(std::string_view address) {
    constexpr std::string_view kScheme = "http://";
    std::string lower(address);
    for (char& c : lower) {
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    std::string full(lower.find(kScheme) == std::string::npos ? kScheme : std::string_view());
    full += address;
    return full;
}

}  // namespace demonstration::layout
