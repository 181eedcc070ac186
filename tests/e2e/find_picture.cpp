// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

// find_picture <screen.ppm> <picture.ppm>
//
// Looks for the picture, pixel for pixel, in the screen's image (both binary
// PPMs with 8-bit channels) and prints the position of its top-left corner
// in the screen as "x y". Exits 1 when no place matches exactly, 2 when an
// image cannot be read. For compositors that choose where a window goes.

#include <cctype>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;  // rows top down, 3 bytes a pixel

    const unsigned char* row(int y) const {
        return rgb.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 3;
    }
};

// The next header number of a PPM, past white space and comments.
std::optional<int> headerNumber(std::istream& in) {
    for (;;) {
        const int c = in.peek();
        if (c == '#') {
            std::string comment;
            std::getline(in, comment);
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            in.get();
        } else {
            break;
        }
    }
    int value = 0;
    if (!(in >> value) || value <= 0) {
        return std::nullopt;
    }
    return value;
}

std::optional<Image> readPpm(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::string magic(2, '\0');
    if (!in.read(magic.data(), 2) || magic != "P6") {
        return std::nullopt;
    }
    const auto width = headerNumber(in);
    const auto height = headerNumber(in);
    const auto maximum = headerNumber(in);
    if (!width || !height || !maximum || *maximum != 255 || !std::isspace(in.get())) {
        return std::nullopt;
    }
    Image image;
    image.width = *width;
    image.height = *height;
    image.rgb.resize(static_cast<std::size_t>(*width) * static_cast<std::size_t>(*height) * 3);
    if (!in.read(reinterpret_cast<char*>(image.rgb.data()),
                 static_cast<std::streamsize>(image.rgb.size()))) {
        return std::nullopt;
    }
    return image;
}

bool matchesAt(const Image& screen, const Image& picture, int x, int y) {
    const std::size_t rowBytes = static_cast<std::size_t>(picture.width) * 3;
    for (int row = 0; row < picture.height; ++row) {
        if (std::memcmp(screen.row(y + row) + static_cast<std::size_t>(x) * 3, picture.row(row),
                        rowBytes) != 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: find_picture <screen.ppm> <picture.ppm>\n");
        return 2;
    }
    const auto screen = readPpm(argv[1]);
    const auto picture = readPpm(argv[2]);
    if (!screen || !picture) {
        std::fprintf(stderr, "find_picture: cannot read %s\n", !screen ? argv[1] : argv[2]);
        return 2;
    }
    for (int y = 0; y + picture->height <= screen->height; ++y) {
        for (int x = 0; x + picture->width <= screen->width; ++x) {
            if (matchesAt(*screen, *picture, x, y)) {
                std::printf("%d %d\n", x, y);
                return 0;
            }
        }
    }
    return 1;
}
