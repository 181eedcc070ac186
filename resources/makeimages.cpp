// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes the program's pictures, byte for byte the same on every run:
//
//   zorvel.bmp      the maker's logo: 46 × 45, 24 bits per pixel, a shaded
//                   grey ball on a ground of RGB (212, 208, 200)
//   refraction.ico  the main icon for Windows: 32 × 32, 16 colours
//   refraction.png  the same icon as a 4-bit palette PNG, for Qt and the
//                   desktop's icon theme
//
// Usage: makeimages <folder>. The pictures are committed beside this file;
// run it only to change them, and commit its output with the change.
//
// Plain C++ on purpose: the encoders are a few lines each, and owning them
// keeps the output independent of any image library's version. The shading
// uses only + - * / and sqrt, which IEEE arithmetic rounds the same way on
// every conforming compiler.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
};

void put16(Bytes& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFFu));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFFu));
}

void put32(Bytes& out, std::uint32_t v) {
    put16(out, v & 0xFFFFu);
    put16(out, v >> 16);
}

void put32be(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>((v >> shift) & 0xFFu));
    }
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

std::uint32_t crc32(const Bytes& data, std::size_t from) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = from; i < data.size(); ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) {
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

void putchunk(Bytes& out, const char* type, const Bytes& data) {
    put32be(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typestart = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32be(out, crc32(out, typestart));
}

// A 4-bit palette PNG. The image data is a zlib stream of one stored
// (uncompressed) deflate block: 544 bytes need no compressor.
Bytes encodepng(const std::vector<std::uint8_t>& px) {
    Bytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

    Bytes ihdr;
    put32be(ihdr, kIconSize);
    put32be(ihdr, kIconSize);
    ihdr.insert(ihdr.end(), {4, 3, 0, 0, 0});  // depth 4, palette, deflate, filter 0, no interlace
    putchunk(out, "IHDR", ihdr);

    Bytes plte;
    for (const Rgb& c : kPalette) {
        plte.insert(plte.end(), {c.r, c.g, c.b});
    }
    putchunk(out, "PLTE", plte);

    Bytes raw;
    for (int y = 0; y < kIconSize; ++y) {
        raw.push_back(0);  // filter: none
        const Bytes row = packnibbles(px, y);
        raw.insert(raw.end(), row.begin(), row.end());
    }
    std::uint32_t a = 1, b = 0;  // Adler-32
    for (const std::uint8_t v : raw) {
        a = (a + v) % 65521u;
        b = (b + a) % 65521u;
    }
    Bytes idat{0x78, 0x01, 0x01};  // zlib header; final stored block
    const auto len = static_cast<std::uint32_t>(raw.size());
    put16(idat, len);
    put16(idat, ~len & 0xFFFFu);
    idat.insert(idat.end(), raw.begin(), raw.end());
    put32be(idat, (b << 16) | a);
    putchunk(out, "IDAT", idat);

    putchunk(out, "IEND", {});
    return out;
}

bool writefile(const std::string& path, const Bytes& data) {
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
    const std::vector<std::uint8_t> icon = makeicon();
    const bool ok =
        writefile(folder + "/zorvel.bmp", encodebmp24(makelogo(), kLogoWidth, kLogoHeight)) &&
        writefile(folder + "/refraction.ico", encodeico(icon)) &&
        writefile(folder + "/refraction.png", encodepng(icon));
    if (!ok) {
        std::cerr << "makeimages: cannot write to " << folder << '\n';
        return 1;
    }
    return 0;
}
