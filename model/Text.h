// Small text helpers shared by the registries.
#pragma once

#include <string>
#include <string_view>

namespace osk {

// A unit or spell name with every double quote and backslash removed.
std::string cleanedName(std::string_view raw);

// The text without its leading and trailing blanks and control characters
// (every byte up to 0x20).
std::string_view trimControlAndBlanks(std::string_view s);

// UTF-8 text cut or padded with blanks to `width` characters (code points),
// for fixed-width columns of terminal output. Never cuts inside a character.
std::string fitColumn(std::string_view utf8, size_t width);

// Text from a log, a file or a user made safe for an HTML or hint markup
// page: "&", "<", ">" and '"' written as their entities.
void appendHtmlEscaped(std::string& out, std::string_view text);
std::string htmlEscaped(std::string_view text);

// Byte-wise comparison without regard to ASCII case: negative, 0 or
// positive, as the trees order names.
int compareNoCase(std::string_view a, std::string_view b);

// UTF-8 text for a terminal: every control character (C0, DEL and the C1
// characters U+0080 to U+009F) becomes a blank, so that text from files
// cannot move the cursor, retitle the window or recolour what follows.
std::string withoutControlCharacters(std::string_view utf8);

} // namespace osk
