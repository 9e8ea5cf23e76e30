/*
 * Prints the headers of saved logs, either as one tab-separated line per log or as a JSON array.
 * Both forms skip empty boss and player slots and pass comments and player names through
 * headerText. The text line replaces control characters to keep its columns, while the JSON form
 * leaves them to the escaping of JsonWriter.
 */
#include "report/IndexReport.h"

#include "model/Text.h"
#include "model/TextCodec.h"
#include "report/JsonWriter.h"

#include <algorithm>

namespace osk {
namespace {

std::string dateText(const rlogHeader& h) {
    const auto d = headerDateTime(h);
    if (!d) return "-";
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d", d->year, d->month, d->day, d->hour,
                  d->minute);
    return buf;
}

// "53691 kill 25 HM (2)" for one boss entry.
std::string encounterText(const rlogBossEntry& b) {
    std::string s = std::to_string(b.bossId) + (b.killed() ? " kill" : " wipe");
    if (b.raid25()) s += " 25";
    if (b.hardMode()) s += " HM";
    return s + " (" + std::to_string(b.count) + ")";
}

// The star marks a version below kOskCurrentVersion. The JSON form keeps the file name unmarked
// and gives the version as a number instead.
std::string displayName(const tOskFile& f) {
    return lenientUtf8(f.fileName) + (f.version() < kOskCurrentVersion ? "*" : "");
}

// A text for one tab-separated field: tabs, line breaks and every other
// control character become blanks, so that text from a file cannot steer
// the terminal.
std::string field(const std::string& s) {
    return withoutControlCharacters(s);
}

void writeEntry(JsonWriter& w, const tOskFile& f) {
    const rlogHeader& h = f.header;
    w.beginObject();
    w.key("file").string(lenientUtf8(f.fileName));
    w.key("directory").string(lenientUtf8(f.directory));
    w.key("version").integer(f.version());
    const auto d = headerDateTime(h);
    // The buffers are filled only when the header has a date. The choices below test d again, so
    // unfilled buffers are not read and both members become null.
    char date[40], time[40];
    if (d) {
        std::snprintf(date, sizeof date, "%04d-%02d-%02d", d->year, d->month, d->day);
        std::snprintf(time, sizeof time, "%02d:%02d:%02d", d->hour, d->minute, d->second);
    }
    w.key("date");
    d ? w.string(date) : w.null();
    w.key("time");
    d ? w.string(time) : w.null();
    w.key("comment").string(headerText(h, h.comment));
    w.key("encounters").beginArray();
    for (const rlogBossEntry& b : h.bosses) {
        if (b.empty()) continue;
        w.beginObject();
        w.key("bossId").integer(b.bossId);
        w.key("count").integer(b.count);
        w.key("kill").boolean(b.killed());
        w.key("raid25").boolean(b.raid25());
        w.key("hardMode").boolean(b.hardMode());
        w.endObject();
    }
    w.endArray();
    w.key("players").beginArray();
    for (const std::string& p : h.players)
        if (!p.empty()) w.string(headerText(h, p));
    w.endArray();
    w.endObject();
}

} // namespace

void printIndexLine(std::FILE* out, const tOskFile& f) {
    std::string encounters, players;
    // The separator goes before an entry once the text holds something, so skipped empty slots
    // leave no stray comma.
    for (const rlogBossEntry& b : f.header.bosses)
        if (!b.empty()) encounters += (encounters.empty() ? "" : ", ") + encounterText(b);
    for (const std::string& p : f.header.players)
        if (!p.empty()) players += (players.empty() ? "" : ", ") + headerText(f.header, p);
    // The encounters need no field(), since encounterText builds them from numbers and fixed
    // words. The file name, comment and players come from outside, and a tab in one of them would
    // shift the columns after it.
    std::fprintf(out, "%s\t%s\t%s\t%s\t%s\n", dateText(f.header).c_str(),
                 field(displayName(f)).c_str(),
                 field(headerText(f.header, f.header.comment)).c_str(), encounters.c_str(),
                 field(players).c_str());
}

void appendIndexJson(std::string& out, const tOskFileList& list) {
    JsonWriter w(out);
    // linePerItem puts the object of each log on its own line; the objects themselves stay on one
    // line.
    w.beginArray(JsonWriter::Layout::linePerItem);
    for (const tOskFile& f : list) writeEntry(w, f);
    w.endArray();
}

} // namespace osk
