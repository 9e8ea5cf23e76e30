/*
 * Writes JSON straight into the caller's string and works out commas and line breaks from three
 * words that hold one bit per nesting level. A value first goes through beforeValue, which either
 * takes up a pending key or writes the separator. open and close move depth_ and the level bits
 * along with the brackets. Output is not held back, so after an exception the string keeps what
 * was written so far.
 */
#include "report/JsonWriter.h"

#include "model/Utf8.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <stdexcept>

namespace osk {
namespace {

void appendEscaped(std::string& out, std::string_view text) {
    static const char kHex[] = "0123456789abcdef";
    out.push_back('"');
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const size_t len = decodeUtf8At(text, i).length;
            // A byte that starts no valid sequence is replaced alone, so the loop moves on by at
            // least one byte in either case.
            if (len == 0) {
                out += "\xEF\xBF\xBD";
                ++i;
            } else {
                out.append(text.substr(i, len));
                i += len;
            }
            continue;
        }
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(char(c));
        } else if (c < 0x20) {
            out += "\\u00";
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0xF]);
        } else {
            out.push_back(char(c));
        }
        ++i;
    }
    out.push_back('"');
}

} // namespace

JsonWriter& JsonWriter::beginObject() {
    open('{', true, Layout::inLine);
    return *this;
}

JsonWriter& JsonWriter::endObject() {
    close('}', true);
    return *this;
}

JsonWriter& JsonWriter::beginArray(Layout layout) {
    open('[', false, layout);
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    close(']', false);
    return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
    // at(objects_) is false at depth 0, so this condition also covers the shift below, which needs
    // depth_ to be at least 1.
    assert(at(objects_) && !afterKey_ && "a key belongs in an object, before its value");
    const LevelBits level = LevelBits(1) << (depth_ - 1);
    // The comma of a member is written here, before its name; beforeValue then adds none between
    // the colon and the value.
    if (hasItems_ & level) out_.push_back(',');
    hasItems_ |= level;
    appendEscaped(out_, name);
    out_.push_back(':');
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::string(std::string_view text) {
    beforeValue();
    appendEscaped(out_, text);
    return *this;
}

JsonWriter& JsonWriter::hexString(uint64_t value, int digits) {
    static const char kHex[] = "0123456789ABCDEF";
    // 16 digits hold all 64 bits, which makes 60 the largest shift below.
    assert(digits >= 1 && digits <= 16);
    beforeValue();
    out_.push_back('"');
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        out_.push_back(kHex[(value >> shift) & 0xF]);
    out_.push_back('"');
    return *this;
}

JsonWriter& JsonWriter::boolean(bool value) {
    beforeValue();
    out_ += value ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::null() {
    beforeValue();
    out_ += "null";
    return *this;
}

JsonWriter& JsonWriter::fixed(double value, int decimals) {
    assert(decimals >= 0 && decimals <= 17);
    appendDouble("%.*f", decimals, value);
    return *this;
}

JsonWriter& JsonWriter::general(double value, int digits) {
    assert(digits >= 1 && digits <= 17);
    appendDouble("%.*g", digits, value);
    return *this;
}

void JsonWriter::beforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    assert(!at(objects_) && "a member of an object needs its key first");
    // The outermost value has no level bit and needs no separator.
    if (depth_ == 0) return;
    const LevelBits level = LevelBits(1) << (depth_ - 1);
    if (hasItems_ & level) out_.push_back(',');
    hasItems_ |= level;
    // The break comes after the comma, so two items are laid out as "[", "1,", "2", "]" on four
    // lines.
    if (linePerItem_ & level) out_.push_back('\n');
}

void JsonWriter::open(char bracket, bool object, Layout layout) {
    beforeValue();
    // Levels use bits 0 to 63, so the check must come before the shift: a 65th level would have no
    // bit.
    if (depth_ == kMaxDepth) throw std::length_error("JSON nested too deeply");
    out_.push_back(bracket);
    const LevelBits level = LevelBits(1) << depth_++;
    // The bits are set or cleared, not just set, because an earlier sibling at the same depth has
    // left its own values there.
    objects_ = object ? objects_ | level : objects_ & ~level;
    linePerItem_ = layout == Layout::linePerItem ? linePerItem_ | level : linePerItem_ & ~level;
    hasItems_ &= ~level;
}

void JsonWriter::close(char bracket, bool object) {
    assert(!afterKey_ && "a key without its value");
    // An unmatched end throws before depth_ or the output changes.
    if (depth_ == 0 || at(objects_) != object)
        throw std::logic_error("JSON end that matches no begin");
    // The decrement comes first, as the closing level's bit is depth_ - 1. The parent was marked
    // as having an item when this level was opened, so nothing is left to update. An empty
    // linePerItem array still gets its line break between the brackets.
    const LevelBits level = LevelBits(1) << --depth_;
    if (linePerItem_ & level) out_.push_back('\n');
    out_.push_back(bracket);
}

void JsonWriter::appendDouble(const char* format, int precision, double value) {
    beforeValue();
    // The longest "%.17f" of a finite double: 309 integer digits, the
    // point, 17 decimals and a sign.
    char text[352];
    // snprintf returns the length the full text would have, or a negative number on failure. The
    // minimum keeps the append within the 351 characters that fit, and a failure appends nothing.
    const int n = std::snprintf(text, sizeof text, format, precision, value);
    out_.append(text, size_t(n > 0 ? std::min(n, int(sizeof text) - 1) : 0));
}

} // namespace osk
