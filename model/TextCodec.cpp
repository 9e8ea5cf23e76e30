/*
 * Converts texts between UTF-8 and Windows-1252 and checks or repairs UTF-8. Both directions use
 * one table for the bytes 0x80 to 0x9F, by index when reading and by linear search when writing.
 * The functions that read UTF-8 step through it with decodeUtf8At and take a length of 0 as
 * invalid input.
 */
#include "model/TextCodec.h"

#include "model/Utf8.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace osk {
namespace {

// Code points of the bytes 0x80..0x9F; the rest of the page equals Latin-1.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

void appendCp1252AsUtf8(std::string& out, std::string_view bytes) {
    out.reserve(out.size() + bytes.size());
    for (char c : bytes) {
        const auto b = uint8_t(c);
        appendUtf8(out, b >= 0x80 && b < 0xA0 ? kHighControls[b - 0x80] : char32_t(b));
    }
}

std::string cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    appendCp1252AsUtf8(out, bytes);
    return out;
}

std::optional<std::string> utf8ToCp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        const Utf8Char d = decodeUtf8At(utf8, 0);
        if (d.length == 0) return std::nullopt;
        utf8.remove_prefix(d.length);
        if (d.cp < 0x80 || (d.cp >= 0xA0 && d.cp <= 0xFF)) {
            out.push_back(char(d.cp));
            continue;
        }
        // U+20AC is found at index 0 and gives byte 0x80. U+0081 is in the table and returns to
        // 0x81, but U+0080 is not and fails.
        size_t i = 0;
        while (i < kHighControls.size() && kHighControls[i] != d.cp) ++i;
        if (i == kHighControls.size()) return std::nullopt;
        out.push_back(char(0x80 + i));
    }
    return out;
}

bool isValidUtf8(std::string_view bytes) {
    // Imported files are read line by line through this test: runs of
    // ASCII, nearly all of a line, are passed eight bytes at a time.
    constexpr uint64_t kHighBits = 0x8080808080808080u;
    while (!bytes.empty()) {
        while (bytes.size() >= 8) {
            uint64_t word;
            std::memcpy(&word, bytes.data(), 8);
            // One high bit ends the fast run; it is tried again after the next character is
            // decoded. Byte order does not matter, as the mask is alike in each byte.
            if (word & kHighBits) break;
            bytes.remove_prefix(8);
        }
        if (bytes.empty()) break;
        const Utf8Char d = decodeUtf8At(bytes, 0);
        if (d.length == 0) return false;
        bytes.remove_prefix(d.length);
    }
    return true;
}

std::string_view utf8OrCp1252(std::string_view bytes, std::string& scratch) {
    if (isValidUtf8(bytes)) return bytes;
    // bytes must not view scratch, which is emptied before they are read. The next call that fills
    // scratch overwrites an earlier result in it.
    scratch.clear();
    appendCp1252AsUtf8(scratch, bytes);
    return scratch;
}

std::string lenientUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    while (!bytes.empty()) {
        const Utf8Char d = decodeUtf8At(bytes, 0);
        // Tested before length, so that a cut character ends the text instead of becoming U+FFFD.
        if (d.truncated) break;
        if (d.length == 0) {
            appendUtf8(out, 0xFFFD);
            bytes.remove_prefix(1);
            continue;
        }
        out.append(bytes.substr(0, d.length));
        bytes.remove_prefix(d.length);
    }
    return out;
}

} // namespace osk
