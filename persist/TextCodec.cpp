/*
 * Converts text between Windows-1252 bytes and UTF-8, and checks or repairs UTF-8. The functions
 * that read UTF-8 share decodeOne(), take the length it reports off the front of their view, and
 * each decides what a length of 0 means. One table serves both directions, read by index one way
 * and searched the other.
 */
#include "persist/TextCodec.h"

#include <array>
#include <cstdint>

namespace osk {
namespace {

// Code points of the bytes 0x80..0x9F; the rest of the page equals Latin-1.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Each trailing byte takes six bits of `cp` and the lead byte the rest: 0x20AC becomes E2 82 AC.
// Nothing is checked, so `cp` must be a valid code point.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(char(cp));
    } else if (cp < 0x800) {
        out.push_back(char(0xC0 | (cp >> 6)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(char(0xE0 | (cp >> 12)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (cp >> 18)));
        out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    }
}

// Result of decoding one UTF-8 character at the front of `s`.
struct Decoded {
    char32_t cp;
    size_t length;  // bytes used; 0 when the sequence is invalid
    bool truncated; // a valid start that the end of the text cut short
};

// `s` must not be empty. The lead byte gives the length, the first bits and the least value that
// needs that length; 80..C1 and F5..FF cannot start a character.
Decoded decodeOne(std::string_view s) {
    const auto b0 = uint8_t(s[0]);
    if (b0 < 0x80) return {b0, 1, false};
    size_t n;
    char32_t cp, min;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        n = 2, cp = b0 & 0x1F, min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        n = 3, cp = b0 & 0x0F, min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        n = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        return {0, 0, false};
    }
    for (size_t i = 1; i < n; ++i) {
        if (i >= s.size()) return {0, 0, true};
        const auto b = uint8_t(s[i]);
        if ((b & 0xC0) != 0x80) return {0, 0, false};
        cp = (cp << 6) | (b & 0x3F);
    }
    // Refuses overlong forms, values past the last code point and surrogates: E0 80 80 gives 0,
    // below 0x800, and ED A0 80 gives 0xD800.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {0, 0, false};
    return {cp, n, false};
}

} // namespace

std::string cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        const auto b = uint8_t(c);
        appendUtf8(out, b >= 0x80 && b < 0xA0 ? kHighControls[b - 0x80] : char32_t(b));
    }
    return out;
}

// Strict: one damaged sequence or one character without a byte fails the whole text. U+0080 fails
// too, since byte 0x80 maps to 0x20AC.
std::optional<std::string> utf8ToCp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        const Decoded d = decodeOne(utf8);
        if (d.length == 0) return std::nullopt;
        utf8.remove_prefix(d.length);
        if (d.cp < 0x80 || (d.cp >= 0xA0 && d.cp <= 0xFF)) {
            out.push_back(char(d.cp));
            continue;
        }
        // The index is the byte's offset from 0x80: 0x2122 sits at 25 and becomes 0x99.
        size_t i = 0;
        while (i < kHighControls.size() && kHighControls[i] != d.cp) ++i;
        if (i == kHighControls.size()) return std::nullopt;
        out.push_back(char(0x80 + i));
    }
    return out;
}

bool isValidUtf8(std::string_view bytes) {
    while (!bytes.empty()) {
        const Decoded d = decodeOne(bytes);
        if (d.length == 0) return false;
        bytes.remove_prefix(d.length);
    }
    return true;
}

std::string lenientUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    while (!bytes.empty()) {
        const Decoded d = decodeOne(bytes);
        // Must come before the length test, as a cut character has length 0 too; it is dropped,
        // not replaced.
        if (d.truncated) break;
        if (d.length == 0) {
            appendUtf8(out, 0xFFFD);
            // Skips one byte only, so E2 41 gives U+FFFD and then the letter A.
            bytes.remove_prefix(1);
            continue;
        }
        out.append(bytes.substr(0, d.length));
        bytes.remove_prefix(d.length);
    }
    return out;
}

} // namespace osk
