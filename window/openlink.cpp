#include "window/openlink.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

const std::string_view linkaddress = "www.example.org/physique/optique/demos/";

namespace {

constexpr std::string_view kScheme = "http://";

// The address travels as a zero-terminated text in a buffer of this size.
constexpr std::size_t kBufferSize = 256;

// The bytes 0x80 to 0x9F of Windows-1252, where it differs from Latin-1
// (U+FFFD for the five it leaves undefined).
constexpr std::array<char16_t, 32> kCp1252High{
    u'\u20AC', u'\uFFFD', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\uFFFD', u'\u017D', u'\uFFFD',
    u'\uFFFD', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\uFFFD', u'\u017E', u'\u0178'};

QString fromcp1252(const char* text) {
    QString out;
    for (; *text != '\0'; ++text) {
        const auto byte = static_cast<unsigned char>(*text);
        out += byte >= 0x80 && byte < 0xA0 ? QChar(kCp1252High[byte - 0x80u]) : QChar(static_cast<char16_t>(byte));
    }
    return out;
}

// A control character (NUL included) in an address would cut it short in the
// buffer or smuggle a line break to whatever starts the browser.
bool hascontrol(std::string_view address) {
    return std::any_of(address.begin(), address.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

char lowercase(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool openlink(std::string_view address) {
    if (hascontrol(address)) {
        return false;
    }
    std::string lower(address);
    std::transform(lower.begin(), lower.end(), lower.begin(), lowercase);
    const bool hasscheme = lower.find(kScheme) != std::string::npos;

    const std::size_t length = address.size() + (hasscheme ? 0 : kScheme.size());
    if (length >= kBufferSize) {
        return false;
    }
    std::array<char, kBufferSize> buffer{};
    char* end = buffer.data();
    if (!hasscheme) {
        end = std::copy(kScheme.begin(), kScheme.end(), end);
    }
    std::copy(address.begin(), address.end(), end);

    // The platform's own opener (xdg-open, the shell, ...) gets the address as
    // one argument; no command line is ever built from it.
    return QDesktopServices::openUrl(QUrl(fromcp1252(buffer.data()), QUrl::TolerantMode));
}
