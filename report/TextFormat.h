// Our own type-checked formatter for the content lines of the cell hints:
// the lines are user-editable text, so they are never handed to printf as
// a format.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace osk {

// One argument of formatLine: an integer, a real or a text.
struct FormatArg {
    enum class Type : uint8_t { Int, Real, Text };
    Type type = Type::Int;
    int64_t i = 0;
    double f = 0;
    std::string_view s;

    static FormatArg integer(int64_t v) { return {Type::Int, v, 0, {}}; }
    static FormatArg real(double v) { return {Type::Real, 0, v, {}}; }
    static FormatArg text(std::string_view v) { return {Type::Text, 0, 0, v}; }
};

// Formats `format` with `args` in order. A specifier is
// "%[-][width][.precision]" and one of "d" (an integer), "f" (a real,
// precision 6 by default) or "s" (a text, cut to `precision` characters);
// "-" pads on the right, widths count characters; "%%" writes "%". Widths
// and precisions above 64 count as 64. Text arguments are HTML-escaped
// after the cut. nullopt when a specifier is malformed, names the wrong
// type, or there are more specifiers than arguments; unused arguments are
// fine.
std::optional<std::string> formatLine(std::string_view format, std::span<const FormatArg> args);

} // namespace osk
