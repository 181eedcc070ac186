// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

// expected_page < states
//
// For each line of standard input, "<n1 position> <n2 position>" or
// "<n1 position> <n2 position> <x> <y>", writes one line of JSON: what the
// page should show for the sliders at those positions (index = position / 10)
// with no ray, or with the ray from the source (x, y), drawn by the scene
// alone (tests/support/expected_frame.h): the picture as base64 RGBA bytes,
// the notice, the two readouts and the two index labels as the sliders
// write them.

#include <cstdint>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "optics/readouts.h"
#include "raster/canvas.h"
#include "tests/support/expected_frame.h"

namespace {

std::string base64(const std::string& bytes) {
    static constexpr std::string_view kDigits =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        std::uint32_t group = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i]))
                              << 16;
        if (left > 1)
            group |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        if (left > 2) group |= static_cast<unsigned char>(bytes[i + 2]);
        out += kDigits[(group >> 18) & 63];
        out += kDigits[(group >> 12) & 63];
        out += left > 1 ? kDigits[(group >> 6) & 63] : '=';
        out += left > 2 ? kDigits[group & 63] : '=';
    }
    return out;
}

// The texts hold no quote, backslash or control character; é and ° pass as
// UTF-8.
std::string quoted(std::string_view text) { return '"' + std::string(text) + '"'; }

}  // namespace

int main() {
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream fields(line);
        int n1 = 0;
        int n2 = 0;
        std::int32_t x = 0;
        std::int32_t y = 0;
        if (!(fields >> n1 >> n2)) {
            std::cerr << "expected_page: a line is <n1> <n2> [<x> <y>], not '" << line << "'\n";
            return 2;
        }
        const bool ray = static_cast<bool>(fields >> x >> y);
        const testsupport::ExpectedFrame frame =
            ray ? testsupport::expectedFrame(n1, n2, raster::Point{x, y})
                : testsupport::expectedFrame(n1, n2);
        std::string rgba;
        rgba.reserve(static_cast<std::size_t>(frame.canvas.width() * frame.canvas.height()) * 4);
        for (int row = 0; row < frame.canvas.height(); ++row) {
            for (int column = 0; column < frame.canvas.width(); ++column) {
                const raster::Color c = frame.canvas.pixel(column, row);
                rgba += static_cast<char>(raster::red(c));
                rgba += static_cast<char>(raster::green(c));
                rgba += static_cast<char>(raster::blue(c));
                rgba += static_cast<char>(0xFF);
            }
        }
        std::cout << "{\"notice\":" << (ray && frame.ray.notice ? "true" : "false")
                  << ",\"incidence\":"
                  << quoted(ray ? frame.ray.readouts.incidence : optics::kIncidenceCaption)
                  << ",\"refraction\":"
                  << quoted(ray ? frame.ray.readouts.refraction : optics::kRefractionCaption)
                  << ",\"n1\":" << quoted(optics::indexLabel("n1", n1))
                  << ",\"n2\":" << quoted(optics::indexLabel("n2", n2)) << ",\"rgba\":\""
                  << base64(rgba) << "\"}\n";
    }
    return std::cout.good() ? 0 : 1;
}
