/*
 * Turns the text between two "%" signs into a table position or a number, with -1 when it is
 * neither.
 */
#include "report/Placeholders.h"

namespace osk {
namespace {

char upper(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

bool equalNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i])) return false;
    return true;
}

} // namespace

int placeholderIndex(std::string_view inner, std::span<const std::string_view> names) {
    for (size_t i = 0; i < names.size(); ++i)
        if (equalNoCase(inner, names[i])) return int(i);
    return -1;
}

int placeholderNumber(std::string_view inner) {
    // The length test must come first, as both characters are read next. "7" gives -1, "07" gives
    // 7 and "123" gives 12.
    if (inner.size() < 2) return -1;
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (!digit(inner[0]) || !digit(inner[1])) return -1;
    return (inner[0] - '0') * 10 + (inner[1] - '0');
}

} // namespace osk
