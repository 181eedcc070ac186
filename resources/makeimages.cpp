// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes the program's pictures, byte for byte the same on every run:
//
//   zorvel.bmp      the maker's logo: 46 × 45, 24 bits per pixel, a shaded
//                   grey ball on a ground of RGB (212, 208, 200)
//   logo.png        the logo as both shells show it: zorvel at the top-left
//                   corner of a white 50 × 50 picture, every pixel of the
//                   colour of its bottom-left pixel transparent, as RGBA
//   refraction.ico  the main icon for Windows: 32 × 32, 16 colours
//   refraction.png  the same icon as a 4-bit palette PNG: the window's icon
//   icons/NxN.png   the desktop's icon at 16, 22, 24, 32, 48, 64, 128 and 256
//                   pixels: the same motif drawn for each size, antialiased,
//                   as an RGBA PNG
//   icons/scalable.svg  that motif as a vector picture, from the same geometry
//
// Usage: makeimages <folder>. The pictures are committed beside
// this file; run it only to change them, and commit its output with the change.
//
// The BMP and icon encoders are a few lines each; the PNGs go through libpng
// and zlib. The shading uses only + - * / and sqrt, which IEEE arithmetic
// rounds the same way on every conforming compiler.

#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <span>
#include <string>
#include <vector>

#include "demonstration/layout.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    bool operator==(const Rgb&) const = default;
};

void put16(Bytes& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFFu));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFFu));
}

void put32(Bytes& out, std::uint32_t v) {
    put16(out, v & 0xFFFFu);
    put16(out, v >> 16);
}

// BITMAPINFOHEADER: 40 bytes, no compression. `height` is the stored height
// (an icon stores its colour rows and its mask rows, twice the picture's).
void putinfoheader(Bytes& out, int width, int height, int bitcount, std::uint32_t imagesize,
                   std::uint32_t colours) {
    put32(out, 40);
    put32(out, static_cast<std::uint32_t>(width));
    put32(out, static_cast<std::uint32_t>(height));
    put16(out, 1);  // planes
    put16(out, static_cast<std::uint32_t>(bitcount));
    put32(out, 0);  // BI_RGB
    put32(out, imagesize);
    put32(out, 3780);  // 96 dots per inch, in dots per metre
    put32(out, 3780);
    put32(out, colours);
    put32(out, 0);  // all colours important
}

// ----------------------------------------------------------------- the PNGs

// A PNG through libpng: `rows` are the picture's rows as the format packs
// them, top first; `palette` is for a palette picture only. Its default
// filters and zlib at the highest level; no time or text chunk, so that the
// same pixels give the same bytes.
Bytes writepng(int width, int height, int colourtype, int depth, std::span<const Rgb> palette,
               const std::vector<Bytes>& rows) {
    Bytes out;
    std::vector<png_color> colours;
    for (const Rgb& c : palette) {
        colours.push_back({c.r, c.g, c.b});
    }
    std::vector<png_bytep> pointers;
    for (const Bytes& row : rows) {
        pointers.push_back(const_cast<png_bytep>(row.data()));
    }
    // libpng reports an error by a long jump back here: everything with a
    // destructor is made before.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(
        png, &out,
        [](png_structp writer, png_bytep data, png_size_t length) {
            auto& bytes = *static_cast<Bytes*>(png_get_io_ptr(writer));
            bytes.insert(bytes.end(), data, data + length);
        },
        nullptr);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
                 depth, colourtype, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!colours.empty()) {
        png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
    }
    png_set_rows(png, info, pointers.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// ---------------------------------------------------------------- the logo

constexpr int kLogoWidth = 46;
constexpr int kLogoHeight = 45;
constexpr Rgb kLogoGround{212, 208, 200};

// The ball fills the picture less a two-pixel rim and is lit from the upper
// left and in front: a diffuse term, an ambient floor and a highlight. The
// brightest grey stays below 255 so that no pixel of the ball is pure white,
// the colour the logo control leaves out.
double ballgrey(double nx, double ny, double nz) {
    const double lx = -0.45, ly = -0.55, lz = 0.70;  // towards the light
    const double lnorm = std::sqrt(lx * lx + ly * ly + lz * lz);
    const double diffuse = std::max(0.0, (nx * lx + ny * ly + nz * lz) / lnorm);
    // Blinn highlight, half-way between the light and the viewer (0, 0, 1).
    const double hx = lx / lnorm, hy = ly / lnorm, hz = lz / lnorm + 1.0;
    const double hnorm = std::sqrt(hx * hx + hy * hy + hz * hz);
    double specular = std::max(0.0, (nx * hx + ny * hy + nz * hz) / hnorm);
    for (int i = 0; i < 5; ++i) {
        specular *= specular;  // to the 32nd power
    }
    const double level = 0.18 + 0.62 * diffuse + 0.20 * specular;
    return std::min(245.0, 30.0 + 225.0 * level);
}

std::vector<Rgb> makelogo() {
    constexpr int kSub = 4;  // samples per pixel side, for a smooth rim
    const double cx = kLogoWidth / 2.0;
    const double cy = kLogoHeight / 2.0;
    const double radius = std::min(kLogoWidth, kLogoHeight) / 2.0 - 2.0;

    std::vector<Rgb> pixels;
    pixels.reserve(kLogoWidth * kLogoHeight);
    for (int y = 0; y < kLogoHeight; ++y) {
        for (int x = 0; x < kLogoWidth; ++x) {
            double r = 0, g = 0, b = 0;
            for (int sy = 0; sy < kSub; ++sy) {
                for (int sx = 0; sx < kSub; ++sx) {
                    const double px = x + (sx + 0.5) / kSub;
                    const double py = y + (sy + 0.5) / kSub;
                    const double nx = (px - cx) / radius;
                    const double ny = (py - cy) / radius;
                    const double d2 = nx * nx + ny * ny;
                    if (d2 < 1.0) {
                        const double grey = ballgrey(nx, ny, std::sqrt(1.0 - d2));
                        r += grey;
                        g += grey;
                        b += grey;
                    } else {
                        r += kLogoGround.r;
                        g += kLogoGround.g;
                        b += kLogoGround.b;
                    }
                }
            }
            const double n = kSub * kSub;
            pixels.push_back({static_cast<std::uint8_t>(std::lround(r / n)),
                              static_cast<std::uint8_t>(std::lround(g / n)),
                              static_cast<std::uint8_t>(std::lround(b / n))});
        }
    }
    return pixels;
}

// A bottom-up 24-bit BMP: rows of blue, green, red, each padded to 4 bytes.
Bytes encodebmp24(const std::vector<Rgb>& pixels, int width, int height) {
    const std::uint32_t stride = (static_cast<std::uint32_t>(width) * 3 + 3) & ~3u;
    const std::uint32_t imagesize = stride * static_cast<std::uint32_t>(height);
    constexpr std::uint32_t kHeaders = 14 + 40;

    Bytes out;
    out.push_back('B');
    out.push_back('M');
    put32(out, kHeaders + imagesize);
    put32(out, 0);
    put32(out, kHeaders);
    putinfoheader(out, width, height, 24, imagesize, 0);
    for (int y = height - 1; y >= 0; --y) {
        const std::size_t rowstart = out.size();
        for (int x = 0; x < width; ++x) {
            const Rgb& p = pixels[static_cast<std::size_t>(y * width + x)];
            out.push_back(p.b);
            out.push_back(p.g);
            out.push_back(p.r);
        }
        out.resize(rowstart + stride, 0);
    }
    return out;
}

// The logo as the window's logo control and the page show it: `logo` at the
// top-left corner of a white picture of the control's size, with every pixel
// of the colour of that picture's bottom-left pixel left out (fully
// transparent, RGBA 0, 0, 0, 0), the others opaque.
Bytes encodetransparentlogo(const std::vector<Rgb>& logo) {
    constexpr int kWidth = demonstration::layout::kImage1.width;
    constexpr int kHeight = demonstration::layout::kImage1.height;
    std::vector<Rgb> canvas(kWidth * kHeight, Rgb{255, 255, 255});
    for (int y = 0; y < std::min(kHeight, kLogoHeight); ++y) {
        for (int x = 0; x < std::min(kWidth, kLogoWidth); ++x) {
            canvas[static_cast<std::size_t>(y * kWidth + x)] =
                logo[static_cast<std::size_t>(y * kLogoWidth + x)];
        }
    }
    const Rgb clear = canvas[static_cast<std::size_t>((kHeight - 1) * kWidth)];
    std::vector<Bytes> rows;
    for (int y = 0; y < kHeight; ++y) {
        Bytes& row = rows.emplace_back();
        for (int x = 0; x < kWidth; ++x) {
            const Rgb& p = canvas[static_cast<std::size_t>(y * kWidth + x)];
            if (p == clear) {
                row.insert(row.end(), {0, 0, 0, 0});
            } else {
                row.insert(row.end(), {p.r, p.g, p.b, 255});
            }
        }
    }
    return writepng(kWidth, kHeight, PNG_COLOR_TYPE_RGB_ALPHA, 8, {}, rows);
}

// ---------------------------------------------------------------- the icon

constexpr int kIconSize = 32;

// The sixteen colours of the classic 4-bit palette, by index.
constexpr std::array<Rgb, 16> kPalette{{
    {0, 0, 0},
    {128, 0, 0},
    {0, 128, 0},
    {128, 128, 0},
    {0, 0, 128},
    {128, 0, 128},
    {0, 128, 128},
    {192, 192, 192},
    {128, 128, 128},
    {255, 0, 0},
    {0, 255, 0},
    {255, 255, 0},
    {0, 0, 255},
    {255, 0, 255},
    {0, 255, 255},
    {255, 255, 255},
}};
enum : std::uint8_t { kBlack = 0, kNavy = 4, kPurple = 5, kTeal = 6, kRed = 9, kYellow = 11 };

// One-pixel line from (x0, y0) to (x1, y1), both ends drawn.
void iconline(std::vector<std::uint8_t>& px, int x0, int y0, int x1, int y1, std::uint8_t c) {
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        px[static_cast<std::size_t>(y0 * kIconSize + x0)] = c;
        if (x0 == x1 && y0 == y1) {
            break;
        }
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

// The program's own picture in small: a navy upper medium, a teal-hatched
// denser lower one, the purple boundary and normal, and a red ray from a
// yellow source, bent towards the normal where it enters the lower medium
// (n1 = 1, n2 = 1.5: 42.7° in, 26.9° out, i.e. 7 pixels across for 14 down).
std::vector<std::uint8_t> makeicon() {
    std::vector<std::uint8_t> px(kIconSize * kIconSize, kNavy);
    constexpr int kMid = 16;
    for (int y = kMid + 1; y < kIconSize; ++y) {
        for (int x = 0; x < kIconSize; ++x) {
            if ((x + y) % 4 == 3) {
                px[static_cast<std::size_t>(y * kIconSize + x)] = kTeal;
            }
        }
    }
    iconline(px, 0, kMid, kIconSize - 1, kMid, kPurple);
    iconline(px, kMid, 0, kMid, kIconSize - 1, kPurple);
    iconline(px, 4, 3, kMid, kMid, kRed);
    iconline(px, kMid, kMid, kMid + 7, kMid + 14, kRed);
    for (const auto [x, y] : {std::array{3, 2}, {4, 2}, {3, 3}, {4, 3}}) {
        px[static_cast<std::size_t>(y * kIconSize + x)] = kYellow;
    }
    for (int i = 0; i < kIconSize; ++i) {
        px[static_cast<std::size_t>(i)] = kBlack;
        px[static_cast<std::size_t>((kIconSize - 1) * kIconSize + i)] = kBlack;
        px[static_cast<std::size_t>(i * kIconSize)] = kBlack;
        px[static_cast<std::size_t>(i * kIconSize + kIconSize - 1)] = kBlack;
    }
    return px;
}

// Two 4-bit pixels a byte, the left one in the high nibble.
Bytes packnibbles(const std::vector<std::uint8_t>& px, int y) {
    Bytes row;
    for (int x = 0; x < kIconSize; x += 2) {
        const std::size_t i = static_cast<std::size_t>(y * kIconSize + x);
        row.push_back(static_cast<std::uint8_t>((px[i] << 4) | px[i + 1]));
    }
    return row;
}

// An icon file with one 4-bit image: the directory, then a BMP without its
// file header whose stored height is doubled, its colour rows bottom-up, then
// a 1-bit mask (all zero: every pixel opaque).
Bytes encodeico(const std::vector<std::uint8_t>& px) {
    constexpr std::uint32_t kColourRow = kIconSize / 2;              // 16 bytes, 4-aligned
    constexpr std::uint32_t kMaskRow = ((kIconSize + 31) / 32) * 4;  // 4 bytes
    constexpr std::uint32_t kImage = 40 + 16 * 4 + (kColourRow + kMaskRow) * kIconSize;
    constexpr std::uint32_t kDirectory = 6 + 16;

    Bytes out;
    put16(out, 0);  // reserved
    put16(out, 1);  // type: icon
    put16(out, 1);  // one image
    out.push_back(kIconSize);
    out.push_back(kIconSize);
    out.push_back(16);  // colours
    out.push_back(0);
    put16(out, 1);  // planes
    put16(out, 4);  // bits per pixel
    put32(out, kImage);
    put32(out, kDirectory);

    putinfoheader(out, kIconSize, 2 * kIconSize, 4, (kColourRow + kMaskRow) * kIconSize, 16);
    for (const Rgb& c : kPalette) {
        out.push_back(c.b);
        out.push_back(c.g);
        out.push_back(c.r);
        out.push_back(0);
    }
    for (int y = kIconSize - 1; y >= 0; --y) {
        const Bytes row = packnibbles(px, y);
        out.insert(out.end(), row.begin(), row.end());
    }
    out.resize(out.size() + kMaskRow * kIconSize, 0);
    return out;
}

// A 4-bit palette PNG of the icon.
Bytes encodepng(const std::vector<std::uint8_t>& px) {
    std::vector<Bytes> rows;
    for (int y = 0; y < kIconSize; ++y) {
        rows.push_back(packnibbles(px, y));
    }
    return writepng(kIconSize, kIconSize, PNG_COLOR_TYPE_PALETTE, 4, kPalette, rows);
}

// ------------------------------------------------------- the desktop icons

struct Rgba {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;
};

// An 8-bit RGBA PNG of a square picture.
Bytes encodepngrgba(const std::vector<Rgba>& px, int size) {
    std::vector<Bytes> rows;
    for (int y = 0; y < size; ++y) {
        Bytes& row = rows.emplace_back();
        for (int x = 0; x < size; ++x) {
            const Rgba& p = px[static_cast<std::size_t>(y * size + x)];
            row.insert(row.end(), {p.r, p.g, p.b, p.a});
        }
    }
    return writepng(size, size, PNG_COLOR_TYPE_RGB_ALPHA, 8, {}, rows);
}

// The desktop icon: the program's picture on a rounded tile, a navy upper
// medium and a teal-hatched denser lower one, the purple boundary and normal,
// and the red ray from a yellow source, entering at 42.7° and bent to 26.9°
// (n1 = 1, n2 = 1.5), as the window icon shows it. Every width is worked out
// for the size in whole pixels where a crisp edge matters, so that a small
// icon is drawn small rather than a large one shrunk.
struct Motif {
    double size = 0;
    double tile0 = 0, tile1 = 0, radius = 0;  // the tile [tile0, tile1]², its corner radius
    double rim = 0;                           // width of the tile's dark rim
    double mid = 0;                           // the boundary's y and the normal's x
    double axis = 0;                          // width of the boundary and the normal
    double hatchstep = 0, hatchwidth = 0;     // hatch lines x + y = 2·mid + k·step
    double ray = 0;                           // width of the ray
    double sx = 0, sy = 0;                    // the source
    double ex = 0, ey = 0;                    // the refracted ray's end, past the tile
    double source = 0;                        // the source's radius
};

Motif motif(int size) {
    Motif m;
    const double s = size;
    m.size = s;
    const double margin = std::round(s / 16.0);
    m.tile0 = margin;
    m.tile1 = s - margin;
    m.radius = s * 0.14;
    m.rim = std::max(1.0, s / 64.0);
    m.axis = std::max(1.0, std::round(s / 40.0));
    // On a pixel's centre for an odd width, on a pixel's edge for an even one.
    m.mid = std::floor(s / 2.0) + (static_cast<int>(m.axis) % 2 == 1 ? 0.5 : 0.0);
    m.hatchstep = std::max(3.0, std::round(s / 8.0));
    m.hatchwidth = std::max(1.0, s / 40.0);
    m.ray = std::max(1.0, std::round(s / 20.0));
    // Incidence along (12, 13); sin r = sin i / 1.5 with sin i = 12 / √313.
    m.sx = m.mid - 0.276 * s;
    m.sy = m.mid - 0.299 * s;
    const double sinr = 12.0 / std::sqrt(313.0) / 1.5;
    const double cosr = std::sqrt(1.0 - sinr * sinr);
    const double t = (s - m.mid) / cosr;
    m.ex = m.mid + t * sinr;
    m.ey = m.mid + t * cosr;
    m.source = std::max(1.6, s / 14.0);
    return m;
}

constexpr Rgb kIconNavy{0, 0, 128};
constexpr Rgb kIconTeal{0, 128, 128};
constexpr Rgb kIconPurple{128, 0, 128};
constexpr Rgb kIconRed{255, 0, 0};
constexpr Rgb kIconYellow{255, 255, 0};
constexpr Rgb kIconRim{0, 0, 48};

// Whether (x, y) lies in the rounded square [lo, hi]² of corner radius r.
bool inroundedsquare(double x, double y, double lo, double hi, double r) {
    const double qx = std::max({lo + r - x, x - (hi - r), 0.0});
    const double qy = std::max({lo + r - y, y - (hi - r), 0.0});
    return x >= lo && x <= hi && y >= lo && y <= hi && qx * qx + qy * qy <= r * r;
}

// Squared distance from (x, y) to the segment (ax, ay)–(bx, by).
double segmentdistance2(double x, double y, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay;
    double t = ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy);
    t = std::clamp(t, 0.0, 1.0);
    const double px = ax + t * dx - x, py = ay + t * dy - y;
    return px * px + py * py;
}

// The colour at a point of the tile, the topmost shape first.
Rgb motifcolour(const Motif& m, double x, double y) {
    if (!inroundedsquare(x, y, m.tile0 + m.rim, m.tile1 - m.rim, m.radius - m.rim)) {
        return kIconRim;
    }
    const double dx = x - m.sx, dy = y - m.sy;
    if (dx * dx + dy * dy <= m.source * m.source) {
        return kIconYellow;
    }
    const double half2 = m.ray * m.ray / 4.0;
    if (segmentdistance2(x, y, m.sx, m.sy, m.mid, m.mid) <= half2 ||
        segmentdistance2(x, y, m.mid, m.mid, m.ex, m.ey) <= half2) {
        return kIconRed;
    }
    if (std::abs(y - m.mid) <= m.axis / 2.0 || std::abs(x - m.mid) <= m.axis / 2.0) {
        return kIconPurple;
    }
    if (y >= m.mid) {
        const double u = x + y - 2.0 * m.mid;
        const double off = u - m.hatchstep * std::floor(u / m.hatchstep + 0.5);
        if (std::abs(off) <= m.hatchwidth / 2.0 * std::sqrt(2.0)) {
            return kIconTeal;
        }
    }
    return kIconNavy;
}

// Each pixel is the mean of a grid of samples; outside the tile is
// transparent.
std::vector<Rgba> makedesktopicon(int size) {
    const Motif m = motif(size);
    const int sub = size <= 64 ? 16 : 8;
    std::vector<Rgba> px;
    px.reserve(static_cast<std::size_t>(size * size));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            double r = 0, g = 0, b = 0;
            int inside = 0;
            for (int sy = 0; sy < sub; ++sy) {
                for (int sx = 0; sx < sub; ++sx) {
                    const double px0 = x + (sx + 0.5) / sub;
                    const double py0 = y + (sy + 0.5) / sub;
                    if (!inroundedsquare(px0, py0, m.tile0, m.tile1, m.radius)) {
                        continue;
                    }
                    const Rgb c = motifcolour(m, px0, py0);
                    r += c.r;
                    g += c.g;
                    b += c.b;
                    ++inside;
                }
            }
            Rgba p;
            if (inside > 0) {
                p.r = static_cast<std::uint8_t>(std::lround(r / inside));
                p.g = static_cast<std::uint8_t>(std::lround(g / inside));
                p.b = static_cast<std::uint8_t>(std::lround(b / inside));
                p.a = static_cast<std::uint8_t>(std::lround(255.0 * inside / (sub * sub)));
            }
            px.push_back(p);
        }
    }
    return px;
}

std::string svgnumber(double v) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.2f", v);
    std::string s = text.data();
    while (s.back() == '0') {
        s.pop_back();
    }
    if (s.back() == '.') {
        s.pop_back();
    }
    return s;
}

std::string svgcolour(Rgb c) {
    std::array<char, 8> text{};
    std::snprintf(text.data(), text.size(), "#%02x%02x%02x", c.r, c.g, c.b);
    return text.data();
}

// Appends each part in turn (a chain of + would build temporaries).
template <typename... Parts>
void put(std::string& out, const Parts&... parts) {
    ((out += parts), ...);
}

// The same shapes as makedesktopicon, at 256 pixels, as SVG.
std::string makesvg() {
    const Motif m = motif(256);
    const auto n = svgnumber;
    const std::string side = n(m.tile1 - m.tile0);
    std::string svg;
    put(svg, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    // Split so that licence scanners read this file's own header only.
    put(svg, "<!--\nSPDX-", "FileCopyrightText: 2026 The Réfraction developers\n");
    put(svg, "SPDX-", "License-Identifier: GPL-3.0-or-later\n-->\n");
    put(svg, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" ",
        "viewBox=\"0 0 256 256\">\n");
    put(svg, "  <defs>\n");
    put(svg, "    <clipPath id=\"tile\"><rect x=\"", n(m.tile0), "\" y=\"", n(m.tile0),
        "\" width=\"", side, "\" height=\"", side, "\" rx=\"", n(m.radius), "\"/></clipPath>\n");
    put(svg, "    <clipPath id=\"lower\"><rect x=\"0\" y=\"", n(m.mid),
        "\" width=\"256\" height=\"", n(256 - m.mid), "\"/></clipPath>\n");
    put(svg, "  </defs>\n");
    put(svg, "  <g clip-path=\"url(#tile)\">\n");
    put(svg, "    <rect width=\"256\" height=\"256\" fill=\"", svgcolour(kIconRim), "\"/>\n");
    const double inner0 = m.tile0 + m.rim, innerside = m.tile1 - m.tile0 - 2 * m.rim;
    put(svg, "    <rect x=\"", n(inner0), "\" y=\"", n(inner0), "\" width=\"", n(innerside),
        "\" height=\"", n(innerside), "\" rx=\"", n(m.radius - m.rim), "\" fill=\"",
        svgcolour(kIconNavy), "\"/>\n");
    put(svg, "    <path clip-path=\"url(#lower)\" fill=\"none\" stroke=\"", svgcolour(kIconTeal),
        "\" stroke-width=\"", n(m.hatchwidth), "\" d=\"");
    // Lines x + y = c across the lower half, a step past its edges, every c
    // from mid (the left edge) to 512 (the bottom right corner).
    const int kfirst = static_cast<int>(std::floor(-m.mid / m.hatchstep)) - 1;
    const int klast = static_cast<int>(std::ceil((512.0 - 2.0 * m.mid) / m.hatchstep)) + 1;
    for (int k = kfirst; k <= klast; ++k) {
        const double c = 2.0 * m.mid + k * m.hatchstep;
        const double e = m.hatchstep;
        put(svg, "M", n(c - m.mid + e), " ", n(m.mid - e), "L", n(c - 256.0 - e), " ",
            n(256.0 + e));
    }
    put(svg, "\"/>\n");
    put(svg, "    <rect x=\"", n(m.mid - m.axis / 2), "\" width=\"", n(m.axis),
        "\" height=\"256\" fill=\"", svgcolour(kIconPurple), "\"/>\n");
    put(svg, "    <rect y=\"", n(m.mid - m.axis / 2), "\" width=\"256\" height=\"", n(m.axis),
        "\" fill=\"", svgcolour(kIconPurple), "\"/>\n");
    put(svg, "    <polyline points=\"", n(m.sx), ",", n(m.sy), " ", n(m.mid), ",", n(m.mid), " ",
        n(m.ex), ",", n(m.ey), "\" fill=\"none\" stroke=\"", svgcolour(kIconRed),
        "\" stroke-width=\"", n(m.ray),
        "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>\n");
    put(svg, "    <circle cx=\"", n(m.sx), "\" cy=\"", n(m.sy), "\" r=\"", n(m.source),
        "\" fill=\"", svgcolour(kIconYellow), "\"/>\n");
    put(svg, "  </g>\n");
    put(svg, "</svg>\n");
    return svg;
}

constexpr std::array<int, 8> kDesktopIconSizes{16, 22, 24, 32, 48, 64, 128, 256};

// Fails, writing nothing, for no data: an encoder that failed.
bool writefile(const std::string& path, const Bytes& data) {
    if (data.empty()) {
        return false;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data.data()),
               static_cast<std::streamsize>(data.size()));
    return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::cerr << "usage: makeimages <output folder>\n";
        return 2;
    }
    const std::string folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder + "/icons", error);
    const std::vector<std::uint8_t> icon = makeicon();
    const std::vector<Rgb> logo = makelogo();
    bool ok = writefile(folder + "/zorvel.bmp", encodebmp24(logo, kLogoWidth, kLogoHeight)) &&
              writefile(folder + "/logo.png", encodetransparentlogo(logo)) &&
              writefile(folder + "/refraction.ico", encodeico(icon)) &&
              writefile(folder + "/refraction.png", encodepng(icon));
    for (const int size : kDesktopIconSizes) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        ok = ok && writefile(folder + "/icons/" + name + ".png",
                             encodepngrgba(makedesktopicon(size), size));
    }
    const std::string svg = makesvg();
    ok = ok && writefile(folder + "/icons/scalable.svg", Bytes(svg.begin(), svg.end()));
    if (!ok) {
        std::cerr << "makeimages: cannot write to " << folder << '\n';
        return 1;
    }
    return 0;
}
