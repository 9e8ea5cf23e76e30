/*
 * Formats a line by walking it from one "%" to the next: plain text is copied, readSpec parses the
 * specifier, and the next argument is converted and padded to the width. The argument's type is
 * checked against the specifier before its value is read, and the first mismatch gives up the
 * whole line, so no partly formatted text is returned.
 */
#include "report/TextFormat.h"

#include "model/Text.h"
#include "model/Utf8.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace osk {
namespace {

// Bounds what a user-written width or precision can make the output grow to, and with it the
// buffer realText needs.
constexpr int kMaxWidth = 64;

struct Spec {
    bool left = false;
    int width = 0;
    // A "." without digits gives 0, which differs from -1: "%.s" cuts the text to nothing, while
    // "%s" keeps all of it.
    int precision = -1; // none given
    char conversion = 0;
};

// Reads a decimal of at most a few digits at format[i], advancing i.
int readCount(std::string_view format, size_t& i) {
    int n = 0;
    while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
        // Clamping at each digit keeps n from overflowing while the remaining digits are still
        // consumed: "999" goes 9, 64, 64.
        n = std::min(n * 10 + (format[i] - '0'), kMaxWidth);
        ++i;
    }
    return n;
}

// The specifier after the "%" at format[i - 1]; i ends after it.
std::optional<Spec> readSpec(std::string_view format, size_t& i) {
    Spec s;
    if (i < format.size() && format[i] == '-') {
        s.left = true;
        ++i;
    }
    s.width = readCount(format, i);
    if (i < format.size() && format[i] == '.') {
        ++i;
        s.precision = readCount(format, i);
    }
    if (i >= format.size()) return std::nullopt;
    s.conversion = format[i++];
    if (s.conversion != 'd' && s.conversion != 'f' && s.conversion != 's') return std::nullopt;
    return s;
}

std::string integerText(int64_t v, int precision) {
    char digits[24];
    // Negating as unsigned also works for the smallest int64_t, whose magnitude has no signed
    // counterpart.
    const uint64_t magnitude = v < 0 ? 0 - uint64_t(v) : uint64_t(v);
    const auto end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
    std::string text = v < 0 ? "-" : "";
    const size_t count = size_t(end - digits);
    // The precision is a minimum number of digits and leaves the sign out: -7 with precision 4
    // gives "-0007".
    if (precision > 0 && size_t(precision) > count) text.append(size_t(precision) - count, '0');
    text.append(digits, count);
    return text;
}

std::string realText(double v, int precision) {
    // The longest finite value has 309 digits before the point; with a sign, the point and 64
    // decimals that is 375 characters.
    char buf[512];
    const int n = std::snprintf(buf, sizeof buf, "%.*f", precision < 0 ? 6 : precision, v);
    return std::string(buf, size_t(std::clamp(n, 0, int(sizeof buf) - 1)));
}

void appendPadded(std::string& out, const Spec& s, std::string_view text, size_t chars) {
    // The shown length comes separately because escaping lengthens the text: a "<" takes four
    // bytes in out but counts as one character.
    const size_t pad = size_t(s.width) > chars ? size_t(s.width) - chars : 0;
    if (!s.left) out.append(pad, ' ');
    out += text;
    if (s.left) out.append(pad, ' ');
}

} // namespace

std::optional<std::string> formatLine(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < format.size();) {
        const size_t percent = format.find('%', i);
        // Without a further "%" the count wraps to a huge value, which substr cuts to the rest of
        // the line.
        out += format.substr(i, percent - i);
        if (percent == std::string_view::npos) break;
        i = percent + 1;
        if (i < format.size() && format[i] == '%') {
            out += '%';
            ++i;
            continue;
        }
        const std::optional<Spec> spec = readSpec(format, i);
        if (!spec || next >= args.size()) return std::nullopt;
        const FormatArg& a = args[next++];
        switch (spec->conversion) {
        case 'd': {
            if (a.type != FormatArg::Type::Int) return std::nullopt;
            const std::string t = integerText(a.i, spec->precision);
            appendPadded(out, *spec, t, t.size());
            break;
        }
        case 'f': {
            if (a.type != FormatArg::Type::Real) return std::nullopt;
            const std::string t = realText(a.f, spec->precision);
            appendPadded(out, *spec, t, t.size());
            break;
        }
        // readSpec lets only d, f and s through, so this is "s".
        default: {
            if (a.type != FormatArg::Type::Text) return std::nullopt;
            const std::string_view cut =
                spec->precision < 0 ? a.s : utf8FirstCharacters(a.s, size_t(spec->precision));
            appendPadded(out, *spec, htmlEscaped(cut), utf8CharacterCount(cut));
            break;
        }
        }
    }
    return out;
}

} // namespace osk
