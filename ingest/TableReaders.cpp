/*
 * Loads a small text file whole and works on views of its lines, which become either a filtered
 * list of copies or rows of fields. Fields handed to a row handler point into text held only for
 * that one readDelimitedTable call, so a handler must copy what it keeps.
 */
#include "ingest/TableReaders.h"

#include "model/RegularFile.h"
#include "model/Text.h"

#include <charconv>

namespace osk {

std::string readTextFile(const std::string& path) {
    std::string text = readRegularFile(path).value_or(std::string());
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    return text;
}

std::vector<std::string> filteredLines(std::string_view text) {
    std::vector<std::string> lines;
    forEachTextLine(text, [&](std::string_view line) {
        if (!line.starts_with('#')) lines.emplace_back(line);
    });
    return lines;
}

std::vector<std::string> readFilteredLines(const std::string& path) {
    return filteredLines(readTextFile(path));
}

void readDelimitedTable(const std::string& path, char separator, int fieldCount,
                        const TableRowHandler& onRow) {
    if (fieldCount <= 0) return;
    std::vector<std::string_view> fields(static_cast<size_t>(fieldCount));
    forEachTextLine(readTextFile(path), [&](std::string_view raw) {
        // The vector is reused for every row, so a short row must not show fields of the row
        // before.
        std::fill(fields.begin(), fields.end(), std::string_view());
        std::string_view line = trimControlAndBlanks(raw);
        if (!line.empty() && line.front() != '#') {
            for (size_t i = 0; i < fields.size(); ++i) {
                const size_t cut = line.find(separator);
                fields[i] = line.substr(0, cut);
                // With seven fields, "1,2" fills the first two and leaves five empty.
                if (cut == std::string_view::npos) break;
                line.remove_prefix(cut + 1);
            }
        }
        onRow(fields);
    });
}

int32_t tableInteger(std::string_view field, int32_t fallback) {
    if (field.empty()) return fallback;
    const bool negative = field.front() == '-';
    if (negative || field.front() == '+') field.remove_prefix(1);
    // from_chars reads a minus sign itself, so without this check "--5" would pass as 5.
    if (field.empty() || field.front() == '-' || field.front() == '+') return fallback;
    int64_t value = 0;
    const char* end = field.data() + field.size();
    const auto [ptr, ec] = std::from_chars(field.data(), end, value);
    if (ec != std::errc() || ptr != end) return fallback;
    if (negative) value = -value;
    // Tested after the sign is applied, so -2147483648 is accepted while 2147483648 gives the
    // fallback.
    if (value < INT32_MIN || value > INT32_MAX) return fallback;
    return int32_t(value);
}

} // namespace osk
