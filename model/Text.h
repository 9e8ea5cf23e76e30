// Small text helpers shared by the registries.
#pragma once

#include <string>
#include <string_view>

namespace osk {

// A unit or spell name with every double quote and backslash removed.
std::string cleanedName(std::string_view raw);

// UTF-8 text cut or padded with blanks to `width` characters (code points),
// for fixed-width columns of terminal output. Never cuts inside a character.
std::string fitColumn(std::string_view utf8, size_t width);

// UTF-8 text for a terminal: every control character (C0, DEL and the C1
// characters U+0080 to U+009F) becomes a blank, so that text from files
// cannot move the cursor, retitle the window or recolour what follows.
std::string withoutControlCharacters(std::string_view utf8);

} // namespace osk
