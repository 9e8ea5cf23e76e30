// Conversions between the UTF-8 used everywhere inside the program and the
// single-byte Windows-1252 text of old files (preferences, old saved logs,
// chat logs and Transcriptor files of clients that did not write UTF-8).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace osk {

// Every byte becomes its Windows-1252 character. The five bytes that code page
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the control
// characters of the same number, so the conversion can always be undone.
std::string cp1252ToUtf8(std::string_view bytes);
// The same, appended to `out`.
void appendCp1252AsUtf8(std::string& out, std::string_view bytes);

// The Windows-1252 form of UTF-8 text, or nullopt when the text is not valid
// UTF-8 or holds a character that code page cannot represent.
std::optional<std::string> utf8ToCp1252(std::string_view utf8);

bool isValidUtf8(std::string_view bytes);

// A line of an imported text file as UTF-8: the bytes themselves when they
// are valid UTF-8, else their Windows-1252 reading, built in `scratch` (which
// keeps its capacity from line to line). The view lives as long as both.
std::string_view utf8OrCp1252(std::string_view bytes, std::string& scratch);

// UTF-8 text from bytes that should be UTF-8 but may be damaged or cut: an
// incomplete character at the very end (a cut made by a writer) is dropped,
// any other invalid byte becomes U+FFFD.
std::string lenientUtf8(std::string_view bytes);

} // namespace osk
