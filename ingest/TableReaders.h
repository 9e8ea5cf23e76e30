// Readers of the small text files of the data directory. Lines end at CR, LF
// or CR LF; a leading UTF-8 byte order mark is ignored; a line beginning
// with "#" is a comment.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace osk {

// The whole file without a leading UTF-8 byte order mark; empty when it is
// absent or cannot be read.
std::string readTextFile(const std::string& path);

// Calls onLine(std::string_view) for every line of text, without its end;
// CR, LF and CR LF end a line, and a last line end starts no further line.
template <class F> void forEachTextLine(std::string_view text, F&& onLine) {
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            onLine(text.substr(start));
            return;
        }
        onLine(text.substr(start, end - start));
        start = end + 1;
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
}

// The line list of a text: every line except those beginning with "#",
// empty lines included (the n-th line keeps its place).
std::vector<std::string> filteredLines(std::string_view text);
// The line list of a file; an absent or unreadable file gives an empty list.
std::vector<std::string> readFilteredLines(const std::string& path);

// Splits every line of a delimited table into fieldCount fields and hands
// them to onRow. Each line is trimmed of characters up to U+0020 at both
// ends; empty and comment lines arrive as fieldCount empty fields. Text after
// the fieldCount-th separator is ignored, missing fields stay empty, fields
// themselves are not trimmed. An absent file calls onRow never.
using TableRowHandler = std::function<void(std::span<const std::string_view> fields)>;
void readDelimitedTable(const std::string& path, char separator, int fieldCount,
                        const TableRowHandler& onRow);

// A table integer: decimal with an optional sign and nothing else (no blanks);
// any other text, or a value outside 32 bits, gives fallback.
int32_t tableInteger(std::string_view field, int32_t fallback = 0);

} // namespace osk
