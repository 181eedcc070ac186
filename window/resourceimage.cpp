// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/resourceimage.h"

#include <zlib.h>

#include <QByteArray>
#include <QFile>
#include <QImageReader>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

// Decodes an image file with small BMP and PNG readers written here, and hands whatever they
// decline to Qt's QImageReader. resourceImage asks ownDecoding first, which reads the whole file
// into memory and picks the reader by the format name. A null QImage is the one sign of refusal,
// whatever the cause, and it is what sends resourceImage on to Qt. BMP numbers are read low byte
// first and PNG numbers high byte first, by two helpers that check no bounds: their callers must
// first make sure that four bytes are there.
std::uint32_t little32(const uchar* at) {
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

std::uint32_t big32(const uchar* at) {
    return static_cast<std::uint32_t>(at[0]) << 24 | static_cast<std::uint32_t>(at[1]) << 16 |
           static_cast<std::uint32_t>(at[2]) << 8 | static_cast<std::uint32_t>(at[3]);
}

// A bottom-up, uncompressed 24-bit BMP with the 40-byte header, as Format_RGB32;
// null for any other.
QImage bmp24(const QByteArray& file) {
    const auto* bytes = reinterpret_cast<const uchar*>(file.constData());
    const auto size = static_cast<std::size_t>(file.size());
    // The size test comes first: the fixed header fields read here and below all lie within the
    // first 54 bytes.
    if (size < 54 || bytes[0] != 'B' || bytes[1] != 'M' || little32(bytes + 14) != 40 ||
        bytes[28] != 24 || bytes[29] != 0 || little32(bytes + 30) != 0) {
        return {};
    }
    const std::uint32_t offset = little32(bytes + 10);
    const std::uint32_t width = little32(bytes + 18);
    const std::uint32_t height = little32(bytes + 22);  // positive: bottom-up
    // A negative height, which marks a top-down file, reads as a huge unsigned number (-2 as
    // 4294967294) and is declined here too.
    if (width == 0 || height == 0 || width > 4096 || height > 4096) {
        return {};
    }
    // Rows are padded to a multiple of 4 bytes: a width of 5 gives 15 bytes of pixels and a stride
    // of 16.
    const std::size_t stride = (width * 3 + 3) & ~std::size_t{3};
    // Dividing what follows the offset by the stride proves that every row is there. The offset is
    // compared with the size first, so the subtraction cannot wrap.
    if (offset < 54 || offset > size || (size - offset) / stride < height) {
        return {};
    }
    QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
    for (std::uint32_t y = 0; y < height; ++y) {
        const uchar* row = bytes + offset + static_cast<std::size_t>(height - 1 - y) * stride;
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(y)));
        for (std::uint32_t x = 0; x < width; ++x) {
            // The file stores each pixel as blue, green, red.
            line[x] = qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
        }
    }
    return image;
}

// A PNG of 8-bit RGBA (as Format_ARGB32) or of a palette of 1 to 8 bits (as
// Format_ARGB32 where its tRNS chunk makes colours see-through, Format_RGB32
// otherwise), not interlaced, every chunk's CRC right; null for any other.
QImage png(const QByteArray& file) {
    const auto* bytes = reinterpret_cast<const uchar*>(file.constData());
    const auto size = static_cast<std::size_t>(file.size());
    static constexpr std::array<uchar, 8> kSignature{137, 'P', 'N', 'G', 13, 10, 26, 10};
    if (size < 8 || std::memcmp(bytes, kSignature.data(), kSignature.size()) != 0) {
        return {};
    }
    std::uint32_t width = 0, height = 0;
    int depth = 0, type = -1;
    std::vector<QRgb> palette;
    std::vector<uchar> compressed;
    bool ended = false;
    for (std::size_t at = 8; !ended;) {
        // A chunk has 12 bytes besides its data: length, name and CRC. `at` never passes `size`,
        // so the subtraction cannot wrap, and a file that stops before IEND ends here.
        if (size - at < 12) {
            return {};
        }
        const std::uint32_t length = big32(bytes + at);
        if (length > size - at - 12) {
            return {};
        }
        const uchar* data = bytes + at + 8;
        // The CRC covers the name and the data but not the length field, hence the start at `at +
        // 4` and the 4 bytes more.
        if (crc32(crc32(0, nullptr, 0), bytes + at + 4, length + 4) != big32(data + length)) {
            return {};
        }
        const std::string_view name(reinterpret_cast<const char*>(bytes + at + 4), 4);
        if (name == "IHDR") {
            if (length != 13 || data[10] != 0 || data[11] != 0 || data[12] != 0) {
                return {};
            }
            width = big32(data);
            height = big32(data + 4);
            depth = data[8];
            type = data[9];
        } else if (name == "PLTE") {
            for (std::uint32_t i = 0; i + 2 < length; i += 3) {
                // qRgb sets alpha to 255, so an entry stays opaque unless a tRNS chunk changes it.
                palette.push_back(qRgb(data[i], data[i + 1], data[i + 2]));
            }
        } else if (name == "tRNS") {
            // This holds only once IHDR and PLTE have been read. The chunk may be shorter than the
            // palette; the entries past its end stay opaque.
            if (type != 3 || length > palette.size()) {
                return {};
            }
            for (std::uint32_t i = 0; i < length; ++i) {
                palette[i] =
                    qRgba(qRed(palette[i]), qGreen(palette[i]), qBlue(palette[i]), data[i]);
            }
        } else if (name == "IDAT") {
            // One zlib stream may be split over several IDAT chunks, so the pieces are joined
            // before inflating.
            compressed.insert(compressed.end(), data, data + length);
        } else if (name == "IEND") {
            ended = true;
        } else if ((name[0] & 0x20) == 0) {
            return {};  // a critical chunk not known here
        }
        at += 12 + static_cast<std::size_t>(length);
    }
    // A file without IHDR still has type -1 and is declined here.
    const bool rgba = type == 6 && depth == 8;
    const bool indexed = type == 3 && (depth == 1 || depth == 2 || depth == 4 || depth == 8);
    if ((!rgba && !indexed) || (indexed && palette.empty()) || width == 0 || height == 0 ||
        width > 4096 || height > 4096) {
        return {};
    }
    const std::size_t pixelBytes = rgba ? 4 : 1;  // the filters' unit
    // Packed pixels round up to whole bytes: 10 pixels of 1 bit take 2 bytes.
    const std::size_t rowBytes =
        rgba ? width * 4 : (width * static_cast<std::size_t>(depth) + 7) / 8;
    // Each row has one byte more in front, its filter number.
    std::vector<uchar> raw((rowBytes + 1) * height);
    uLongf rawSize = static_cast<uLongf>(raw.size());
    // Too much data makes uncompress fail; too little shows in rawSize.
    if (uncompress(raw.data(), &rawSize, compressed.data(),
                   static_cast<uLong>(compressed.size())) != Z_OK ||
        rawSize != raw.size()) {
        return {};
    }
    bool seeThrough = rgba;
    for (const QRgb colour : palette) {
        seeThrough = seeThrough || qAlpha(colour) != 255;
    }
    QImage image(static_cast<int>(width), static_cast<int>(height),
                 seeThrough ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // The row above the first, as the filters see it.
    const std::vector<uchar> zeros(rowBytes, 0);
    const std::size_t unit = std::min(pixelBytes, rowBytes);
    for (std::uint32_t y = 0; y < height; ++y) {
        uchar* row = raw.data() + y * (rowBytes + 1);
        const uchar filter = row[0];
        uchar* line = row + 1;
        // Rows are unfiltered in place: the one above is already plain.
        const uchar* up = y == 0 ? zeros.data() : line - (rowBytes + 1);
        // Each filter in a loop of its own; the first pixel's bytes have no
        // left neighbour (a = c = 0).
        switch (filter) {
            case 0:
                break;
            case 1:
                for (std::size_t i = unit; i < rowBytes; ++i) {
                    line[i] = static_cast<uchar>(line[i] + line[i - pixelBytes]);
                }
                break;
            case 2:
                for (std::size_t i = 0; i < rowBytes; ++i) {
                    line[i] = static_cast<uchar>(line[i] + up[i]);
                }
                break;
            case 3:
                for (std::size_t i = 0; i < unit; ++i) {
                    line[i] = static_cast<uchar>(line[i] + up[i] / 2);
                }
                for (std::size_t i = unit; i < rowBytes; ++i) {
                    // The sum is made in int, so it keeps its ninth bit: 200 and 101 average to
                    // 150. Only the final addition wraps at 256.
                    line[i] = static_cast<uchar>(line[i] + (line[i - pixelBytes] + up[i]) / 2);
                }
                break;
            case 4:
                for (std::size_t i = 0; i < unit; ++i) {
                    line[i] = static_cast<uchar>(line[i] + up[i]);  // Paeth(0, b, 0) is b
                }
                for (std::size_t i = unit; i < rowBytes; ++i) {
                    const int a = line[i - pixelBytes];
                    const int b = up[i];
                    const int c = up[i - pixelBytes];
                    const int p = a + b - c;
                    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                    // Takes the neighbour nearest to p, with ties going to a, then b. For a = 10,
                    // b = 20, c = 12, p is 18, the distances are 8, 2 and 6, and b is taken.
                    line[i] = static_cast<uchar>(line[i] + (pa <= pb && pa <= pc ? a
                                                            : pb <= pc           ? b
                                                                                 : c));
                }
                break;
            default:
                return {};
        }
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(y)));
        for (std::uint32_t x = 0; x < width; ++x) {
            if (rgba) {
                out[x] = qRgba(line[4 * x], line[4 * x + 1], line[4 * x + 2], line[4 * x + 3]);
                continue;
            }
            const std::size_t bit = x * static_cast<std::size_t>(depth);
            // The leftmost pixel is in the high bits: at depth 2, pixel 5 starts at bit 10, so
            // byte 1 is shifted right by 4 and masked with 3.
            const int index = (line[bit / 8] >> (8 - depth - bit % 8)) & ((1 << depth) - 1);
            // A palette may hold fewer colours than the depth can number.
            if (static_cast<std::size_t>(index) >= palette.size()) {
                return {};
            }
            out[x] = palette[static_cast<std::size_t>(index)];
        }
    }
    return image;
}

}  // namespace

QImage ownDecoding(const QString& path, const char* format) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray bytes = file.readAll();
    const std::string_view kind(format);
    // The names are matched exactly, lower case; any other gives null.
    return kind == "bmp" ? bmp24(bytes) : kind == "png" ? png(bytes) : QImage();
}

QImage resourceImage(const QString& path, const char* format) {
    if (QImage own = ownDecoding(path, format); !own.isNull()) {
        return own;
    }
    QImageReader reader(path, format);
    // Qt then keeps to the format named, without guessing another from the content.
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}
