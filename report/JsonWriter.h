// The one JSON writer of the machine-readable outputs of `osk`: values are
// appended to a caller's string, commas and brackets follow from the calls,
// so a document cannot get a stray or missing comma.
//
//     JsonWriter w(out);
//     w.beginObject();
//     w.key("events").integer(n);
//     w.key("names").beginArray().string("a").string("b").endArray();
//     w.endObject();
//
// Nothing is allocated per value beyond the growth of the output string.
// A key outside an object or a member value without its key fails an
// assertion; an end that matches no begin throws std::logic_error, and
// more than 64 open levels std::length_error.
#pragma once

#include <charconv>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace osk {

class JsonWriter {
public:
    // How the items of an array are laid out: all on the line of its
    // brackets, or each on a line of its own, and the closing bracket too.
    enum class Layout : uint8_t { inLine, linePerItem };

    explicit JsonWriter(std::string& out) : out_(out) {}
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray(Layout layout = Layout::inLine);
    JsonWriter& endArray();

    // The name of the next member of the open object.
    JsonWriter& key(std::string_view name);

    // Quotes, backslashes and control characters escaped; bytes that are not
    // valid UTF-8 become U+FFFD, so the output is valid JSON whatever the
    // log held.
    JsonWriter& string(std::string_view text);
    // value as `digits` upper-case hexadecimal digits, in a JSON string.
    JsonWriter& hexString(uint64_t value, int digits);

    template <std::integral T>
    requires(!std::same_as<T, bool>) JsonWriter& integer(T value) {
        beforeValue();
        char text[24];
        const auto end = std::to_chars(text, text + sizeof text, value).ptr;
        out_.append(text, size_t(end - text));
        return *this;
    }
    JsonWriter& boolean(bool value);
    JsonWriter& null();
    // printf "%.*f" with `decimals` (0..17): "%.6f" is fixed(v, 6).
    JsonWriter& fixed(double value, int decimals);
    // printf "%.*g" with `digits` significant digits (1..17).
    JsonWriter& general(double value, int digits);

    // Open objects and arrays.
    int depth() const { return depth_; }

private:
    static constexpr int kMaxDepth = 64;
    using LevelBits = uint64_t; // bit d: a fact about nesting level d (0 = outermost)

    void beforeValue();
    void open(char bracket, bool object, Layout layout);
    void close(char bracket, bool object);
    void appendDouble(const char* format, int precision, double value);
    bool at(LevelBits bits) const { return depth_ > 0 && (bits >> (depth_ - 1) & 1); }

    std::string& out_;
    int depth_ = 0;
    LevelBits objects_ = 0;  // the level is an object (else an array)
    LevelBits hasItems_ = 0; // the level holds a member or item already
    LevelBits linePerItem_ = 0;
    bool afterKey_ = false; // a key was written, its value is next
};

} // namespace osk
