/*
 * Prints a filled list as JSON or tab-separated text, making the cells row by row with
 * eventListCell. Both printers collect their output in one string, which flushIfLarge writes out
 * and empties between rows; the final fwrite sends the rest. The row indexes are used directly on
 * log.events, so the list must have been filled from this log in its present state.
 */
#include "report/EventListReport.h"

#include "model/EventQueries.h"
#include "model/LoadedLog.h"
#include "report/Appendf.h"
#include "report/EventList.h"
#include "report/EventListCells.h"
#include "report/JsonWriter.h"

#include <string>

namespace osk {
namespace {

constexpr size_t kFlushBytes = 1 << 20;

void flushIfLarge(std::FILE* out, std::string& text) {
    // Called after whole rows, so the buffer peaks below 1 MiB (1 << 20 is 1048576 bytes) plus one
    // row.
    if (text.size() < kFlushBytes) return;
    std::fwrite(text.data(), 1, text.size(), out);
    text.clear();
}

std::string colourText(uint32_t rgb) {
    std::string s;
    // The mask drops the top byte, so six digits suffice: 0x01FF8000 becomes #FF8000.
    appendf(s, "#%06X", unsigned(rgb & 0xFFFFFF));
    return s;
}

void printJson(std::FILE* out, const LoadedLog& log, const EventListRows& list,
               std::optional<int32_t> start) {
    std::string text;
    JsonWriter w(text);
    w.beginObject();
    w.key("status").string(list.status);
    w.key("focusRow");
    if (list.focusRow)
        w.integer(*list.focusRow);
    else
        w.null();
    w.key("rows").beginArray(JsonWriter::Layout::linePerItem);
    for (size_t r = 0; r < list.rows.size(); ++r) {
        const pEvent& e = log.events[list.rows[r]];
        w.beginObject();
        w.key("i").integer(list.rows[r]);
        w.key("colour").string(colourText(eventColour(e)));
        w.key("cells").beginArray();
        // An empty focusRow equals no r, so without a focused row no cell gets the marker.
        for (int c = 0; c < EventListColumn::count; ++c)
            w.string(eventListCell(log, e, c, start, list.focusRow == r));
        w.endArray();
        w.endObject();
        // The writer goes on appending to this same string, so it is emptied only once the row's
        // object is closed.
        flushIfLarge(out, text);
    }
    w.endArray();
    w.endObject();
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), out);
}

void printText(std::FILE* out, const LoadedLog& log, const EventListRows& list,
               std::optional<int32_t> start) {
    std::string text = "status: " + list.status + "\nfocus row: ";
    text += list.focusRow ? std::to_string(*list.focusRow) : "none";
    text += "\ni\tcolour";
    for (std::string_view caption : kEventListCaptions) (text += '\t') += caption;
    text += '\n';
    for (size_t r = 0; r < list.rows.size(); ++r) {
        const pEvent& e = log.events[list.rows[r]];
        text += std::to_string(list.rows[r]) + '\t' + colourText(eventColour(e));
        for (int c = 0; c < EventListColumn::count; ++c)
            (text += '\t') += eventListCell(log, e, c, start, list.focusRow == r);
        text += '\n';
        flushIfLarge(out, text);
    }
    std::fwrite(text.data(), 1, text.size(), out);
}

} // namespace

void printEventList(std::FILE* out, const LoadedLog& log, const EventListRows& list,
                    std::optional<int32_t> selectionStart, bool json) {
    if (json)
        printJson(out, log, list, selectionStart);
    else
        printText(out, log, list, selectionStart);
}

} // namespace osk
