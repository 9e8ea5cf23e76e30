// Readers of the small text files of the data directory. Lines end at CR, LF
// or CR LF; a leading UTF-8 byte order mark is ignored; "#" starts a comment.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace osk {

// Every line of the file except empty lines and lines beginning with "#".
// An absent or unreadable file gives an empty list.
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
