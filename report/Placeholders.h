// The placeholders of the templates: tokens written between two "%" signs,
// found by one scan from the end of the text towards its start. Named
// placeholders ("%UNIT_NAME%") are matched without regard to letter case;
// numbered ones ("%01%") are read from the two characters after the
// opening sign.
#pragma once

#include <algorithm>
#include <span>
#include <string>
#include <string_view>

namespace osk {

// Appends `text` to `out` backwards.
inline void appendReversed(std::string& out, std::string_view text) {
    out.append(text.rbegin(), text.rend());
}

// Replaces the placeholders of `text` and returns the result. The scan goes
// from the last character towards the first: the first "%" met closes a
// token and the next one to its left opens it. `resolve(inner, value)` gets
// the token without its two signs; when it appends the token's value to
// `value` and returns true the token is replaced and the scan goes on left
// of its opening sign (an inserted value is never scanned). An unknown
// token is kept and the scan goes on at the second character left of its
// closing sign, so its opening sign may close the next token and "%%" is
// passed over whole. A "%" that nothing pairs with is kept. Linear in the
// length of the text: every character is looked at at most twice.
template <class Resolve> std::string replacePlaceholders(std::string_view text, Resolve&& resolve) {
    // The result is built backwards, so every piece is appended once.
    std::string reversed;
    reversed.reserve(text.size() + text.size() / 2);
    std::string value;
    size_t end = text.size(); // text[end..] has been written
    ptrdiff_t i = ptrdiff_t(text.size()) - 1;
    while (i >= 1) {
        const size_t close = text.rfind('%', size_t(i));
        if (close == std::string_view::npos || close == 0) break;
        const size_t open = text.rfind('%', close - 1);
        if (open == std::string_view::npos) break;
        const std::string_view inner = text.substr(open + 1, close - open - 1);
        value.clear();
        if (!inner.empty() && resolve(inner, value)) {
            appendReversed(reversed, text.substr(close + 1, end - close - 1));
            appendReversed(reversed, value);
            end = open;
            i = ptrdiff_t(open) - 1;
        } else {
            i = ptrdiff_t(close) - 2;
        }
    }
    appendReversed(reversed, text.substr(0, end));
    std::reverse(reversed.begin(), reversed.end());
    return reversed;
}

// The position of `inner` in `names`, compared without regard to ASCII
// letter case; -1 when it is none of them.
int placeholderIndex(std::string_view inner, std::span<const std::string_view> names);

// The number of a numbered placeholder: its first two characters as a
// decimal number ("00#abcd" is 0); -1 when they are not two digits.
int placeholderNumber(std::string_view inner);

} // namespace osk
