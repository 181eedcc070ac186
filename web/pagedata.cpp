// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the page shows as the window does, for web/build.mjs: the layout
// table, the start texts and the maker's address, from the very headers the
// desktop's form is built from, as one JSON object. A reactor module that
// build.mjs runs in node at build time: it is not part of the page.
//
//   { "form": [width, height], "bevel": 2,
//     "controls": { "pic": { "box": [left, top, width, height],
//                            "font": 0, "withinPanel": false }, ... },
//     "texts": { "etiqn1": "n1 = 1", ... },
//     "sliders": { "min": 1, "max": 2.5, "step": 0.1, "n1": 1, "n2": 1.5 },
//     "link": "http://...", "linkText": "...",
//     "languages": [{ "code": "fr", "name": "Français" }, ...],
//     "catalogue": { "fr": { "notice": "Réflexion totale", ... }, ... } }

#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "catalogue/catalogue.h"
#include "demonstration/demonstration.h"
#include "demonstration/layout.h"
#include "optics/readouts.h"

namespace {

namespace layout = demonstration::layout;

// A JSON string: the texts are UTF-8 and pass as they are, but for the two
// characters JSON reserves and the control characters.
void putString(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
}

void putNumber(std::string& out, int value) { out += std::to_string(value); }

// An index as a slider of indices shows it: the shortest text of the double.
void putIndex(std::string& out, int position) {
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", demonstration::indexValue(position));
    out += text;
}

// The areas of the command line, of the desktop's start-up refusals, file
// dialogs and system errors, of the desktop entry, the AppStream file and
// the manual pages.
bool desktopOnly(std::string_view key) {
    const std::string_view area = key.substr(0, key.find('.'));
    for (const std::string_view own :
         {"cli", "error", "start", "save", "desktop", "appstream", "man"}) {
        if (area == own) {
            return true;
        }
    }
    return false;
}

std::string pageData() {
    std::string out = "{\"form\":[";
    putNumber(out, layout::kFormWidth);
    out += ',';
    putNumber(out, layout::kFormHeight);
    out += "],\"bevel\":";
    putNumber(out, layout::kPanelBevel);
    out += ",\"controls\":{";
    bool first = true;
    for (const layout::Control& control : layout::kControls) {
        if (!first) {
            out += ',';
        }
        first = false;
        putString(out, control.name);
        out += ":{\"box\":[";
        const layout::Box& box = control.box;
        for (const int value : {box.left, box.top, box.width, box.height}) {
            putNumber(out, value);
            out += ',';
        }
        out.back() = ']';
        out += ",\"font\":";
        putNumber(out, control.fontHeight);
        out += ",\"withinPanel\":";
        out += control.withinPanel ? "true" : "false";
        out += '}';
    }
    out += "},\"texts\":{";
    const std::pair<std::string_view, std::string_view> texts[] = {
        {"etiqn1", demonstration::kStartLabelN1},
        {"etiqn2", demonstration::kStartLabelN2},
        {"etiqi", optics::kIncidenceCaption},
        {"etiqr", optics::kRefractionCaption},
    };
    for (const auto& [name, text] : texts) {
        putString(out, name);
        out += ':';
        putString(out, text);
        out += ',';
    }
    out.back() = '}';
    out += ",\"sliders\":{";
    const std::pair<std::string_view, int> sliders[] = {
        {"min", optics::kIndexPositionMin}, {"max", optics::kIndexPositionMax}, {"step", 1},
        {"n1", optics::kStartPositionN1},   {"n2", optics::kStartPositionN2},
    };
    for (const auto& [name, position] : sliders) {
        putString(out, name);
        out += ':';
        putIndex(out, position);
        out += ',';
    }
    out.back() = '}';
    out += ",\"link\":";
    putString(out, layout::withScheme(layout::kMakerAddress));
    out += ",\"linkText\":";
    putString(out, layout::kMakerAddress);
    // The languages in the catalogue's order, each with its own name.
    out += ",\"languages\":[";
    for (const catalogue::Language language : catalogue::kLanguages) {
        out += "{\"code\":";
        putString(out, catalogue::code(language));
        out += ",\"name\":";
        putString(out, catalogue::nativeName(language));
        out += "},";
    }
    out.back() = ']';
    // Every text of the catalogue in every language, by code and key, but
    // those of the desktop's own areas, which no page shows.
    out += ",\"catalogue\":{";
    for (const catalogue::Language language : catalogue::kLanguages) {
        putString(out, catalogue::code(language));
        out += ":{";
        for (const catalogue::Message& message : catalogue::messages(catalogue::Language::French)) {
            if (desktopOnly(message.key)) {
                continue;
            }
            putString(out, message.key);
            out += ':';
            putString(out, catalogue::text(language, message.key));
            out += ',';
        }
        out.back() = '}';
        out += ',';
    }
    out.back() = '}';
    out += '}';
    return out;
}

const std::string& data() {
    static const std::string made = pageData();
    return made;
}

}  // namespace

#define REFRACTION_EXPORT(name) extern "C" __attribute__((export_name(#name)))

REFRACTION_EXPORT(refraction_page_data) const char* refractionPageData() { return data().data(); }
REFRACTION_EXPORT(refraction_page_data_length) int refractionPageDataLength() {
    return static_cast<int>(data().size());
}
