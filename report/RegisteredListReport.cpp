/*
 * Writes a registered list to a stream as tab-separated lines, or appends it to a string as a JSON
 * array. Both walk the rows in their current sort order and take every value from the list's
 * cell(), so the JSON side has to turn the display text back into booleans and numbers. The header
 * text of a column decides its JSON key and type.
 */
#include "report/RegisteredListReport.h"

#include "report/JsonWriter.h"

#include <array>
#include <charconv>

namespace osk {
namespace {

enum class Cell : uint8_t { Integer, Text, Flag };

struct ColumnKey {
    std::string_view header;
    std::string_view key;
    Cell type;
};

// Headers are matched exactly, so a header renamed in the lists must be renamed here too. The two
// lists have 9 columns each and share "Id" and "Name", which makes 16 entries.
constexpr std::array<ColumnKey, 16> kColumnKeys = {{
    {"Id", "id", Cell::Integer},
    {"Name", "name", Cell::Text},
    {"Ban", "ban", Cell::Flag},
    {"Boss", "boss", Cell::Flag},
    {"Boss Aff.", "bossAff", Cell::Flag},
    {"Boss Aff.Name", "bossAffName", Cell::Text},
    {"NoPlayerAff", "noPlayerAff", Cell::Flag},
    {"ForceSave", "forceSave", Cell::Flag},
    {"RegisteredHp", "registeredHp", Cell::Integer},
    {"Class", "class", Cell::Text},
    {"Aff.", "aff", Cell::Flag},
    {"Aura", "aura", Cell::Flag},
    {"Absb", "absorb", Cell::Flag},
    {"Abs.Prio", "absorbPriority", Cell::Integer},
    {"Abs.noAff", "absorbNoAff", Cell::Flag},
    {"Aff.Dur.", "absorbDuration", Cell::Integer},
}};

const ColumnKey& keyOf(std::string_view header) {
    for (const ColumnKey& k : kColumnKeys)
        if (k.header == header) return k;
    // Static because a reference to it is returned. A header without an entry is written as text
    // under an empty key.
    static constexpr ColumnKey kText{"", "", Cell::Text};
    return kText;
}

void writeCell(JsonWriter& w, Cell type, const std::string& text) {
    switch (type) {
    case Cell::Flag:
        // A set flag arrives as "x" and a clear one as an empty text, so any content counts as
        // true.
        w.boolean(!text.empty());
        return;
    case Cell::Text:
        w.string(text);
        return;
    case Cell::Integer: {
        int64_t v = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        // The number must fill the whole text: "250" is written as 250, while an empty text, "12a"
        // or a value beyond 64 bits becomes null.
        if (text.empty() || ec != std::errc() || end != text.data() + text.size())
            w.null();
        else
            w.integer(v);
        return;
    }
    }
}

// A text for one tab-separated field: tabs and line breaks become blanks.
std::string field(std::string s) {
    // Without this a tab in a name would shift the columns after it, and a line break would split
    // the row.
    for (char& c : s)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return s;
}

} // namespace

void printRegisteredList(std::FILE* out, const RegisteredList& list,
                         std::span<const int> onScreen) {
    const auto headers = list.headers();
    // Maps a screen position to a column of the list. A non-empty onScreen needs a valid column
    // for every header position, since it is indexed unchecked. With the spell order, position 6
    // yields column 7.
    const auto columnAt = [&](size_t i) { return onScreen.empty() ? int(i) : onScreen[i]; };
    for (size_t i = 0; i < headers.size(); ++i)
        std::fprintf(out, "%s%.*s", i ? "\t" : "", int(headers[size_t(columnAt(i))].size()),
                     headers[size_t(columnAt(i))].data());
    std::fputc('\n', out);
    for (size_t row = 0; row < list.rowCount(); ++row) {
        for (size_t i = 0; i < headers.size(); ++i)
            std::fprintf(out, "%s%s", i ? "\t" : "", field(list.cell(row, columnAt(i))).c_str());
        std::fputc('\n', out);
    }
}

void appendRegisteredListJson(std::string& out, const RegisteredList& list) {
    JsonWriter w(out);
    const auto headers = list.headers();
    w.beginArray(JsonWriter::Layout::linePerItem);
    for (size_t row = 0; row < list.rowCount(); ++row) {
        w.beginObject();
        // Columns go out in the list's own order; the order on screen plays no part here.
        for (size_t c = 0; c < headers.size(); ++c) {
            const ColumnKey& k = keyOf(headers[c]);
            w.key(k.key);
            writeCell(w, k.type, list.cell(row, int(c)));
        }
        w.endObject();
    }
    w.endArray();
}

} // namespace osk
