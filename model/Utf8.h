// UTF-8 decoding and encoding shared by everything that reads or writes
// text: the keyword hash, field lengths, JSON output, the single-byte text
// codec and terminal columns.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace osk {

// One character at the front of a UTF-8 text.
struct Utf8Char {
    char32_t cp = 0;
    uint8_t length = 0;     // bytes used; 0 when the bytes are not a valid sequence
    bool truncated = false; // a valid start cut short by the end of the text
};

// Decodes the character starting at text[i] (i < text.size()). Overlong
// forms, surrogates and code points above U+10FFFF are not valid.
constexpr Utf8Char decodeUtf8At(std::string_view text, size_t i) noexcept {
    const auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
    const uint8_t b0 = byte(i);
    if (b0 < 0x80) return {b0, 1, false};
    uint8_t n = 0;
    char32_t cp = 0, min = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF)
        n = 2, cp = b0 & 0x1F, min = 0x80;
    else if (b0 >= 0xE0 && b0 <= 0xEF)
        n = 3, cp = b0 & 0x0F, min = 0x800;
    else if (b0 >= 0xF0 && b0 <= 0xF4)
        n = 4, cp = b0 & 0x07, min = 0x10000;
    else
        return {};
    for (uint8_t k = 1; k < n; ++k) {
        if (i + k >= text.size()) return {0, 0, true};
        const uint8_t b = byte(i + k);
        if ((b & 0xC0) != 0x80) return {};
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {};
    return {cp, n, false};
}

// The character at text[i], advancing i past it; a byte that starts no
// valid sequence reads as U+FFFD and is passed alone, as a lenient UTF-16
// conversion would.
constexpr char32_t decodeUtf8Lenient(std::string_view text, size_t& i) noexcept {
    const Utf8Char c = decodeUtf8At(text, i);
    if (c.length == 0) {
        ++i;
        return 0xFFFD;
    }
    i += c.length;
    return c.cp;
}

// A byte that continues a multi-byte sequence.
constexpr bool isUtf8Continuation(char c) noexcept {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The characters of a UTF-8 text, counted by the bytes that start one.
constexpr size_t utf8CharacterCount(std::string_view text) noexcept {
    size_t n = 0;
    for (char c : text) n += isUtf8Continuation(c) ? 0 : 1;
    return n;
}

// The first n characters of a UTF-8 text (all of it when it is shorter);
// never cuts inside a character.
constexpr std::string_view utf8FirstCharacters(std::string_view text, size_t n) noexcept {
    size_t seen = 0;
    for (size_t i = 0; i < text.size(); ++i)
        if (!isUtf8Continuation(text[i]) && seen++ == n) return text.substr(0, i);
    return text;
}

// The longest start of a UTF-8 text of at most maxBytes bytes that does not
// end inside a character (all of it when it is short enough).
constexpr std::string_view utf8FirstBytes(std::string_view text, size_t maxBytes) noexcept {
    if (text.size() <= maxBytes) return text;
    size_t n = maxBytes;
    while (n > 0 && isUtf8Continuation(text[n])) --n;
    return text.substr(0, n);
}

// Appends the UTF-8 form of a code point (at most U+10FFFF).
inline void appendUtf8(std::string& out, char32_t cp) {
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

} // namespace osk
