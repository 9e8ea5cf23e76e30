/*
 * Imports events and chat lines from a Transcriptor file into a LoadedLog. ImportTranscriptor
 * reads the descriptors, then feeds each line from TextLines to TranscriptorLines::step, which
 * follows the brace depth to know the current section and passes the line to eventLine or
 * chatLine. Event lines are cut into fields_ and turned into events by constructEvent. Depth,
 * section, separator and hour offset carry over from line to line, so one object must see all
 * lines in file order.
 */
#include "ingest/Transcriptor.h"

#include "ingest/TableReaders.h"
#include "ingest/TextLines.h"
#include "ingest/TextLogReader.h"
#include "model/EventNameHash.h"
#include "model/Text.h"
#include "model/TextCodec.h"
#include "model/TimeText.h"

#include <algorithm>
#include <array>
#include <ctime>

namespace osk {
namespace {

// Centiseconds of the hour offset's unit.
constexpr int32_t kHourCentiseconds = 360000;
// The fixed separators of an event line, ending fields 1 to 5.
constexpr std::array<char, 5> kEventHead = {'<', '.', '>', ' ', ' '};
// Those of a chat line, ending fields 1 to 5: the text ends at the quote.
constexpr std::array<char, 5> kChatHead = {'<', '.', '>', ' ', '"'};
// Field 6, the event name, is preceded by the blank its keyword hash needs.
constexpr int kNameField = 6;

bool contains(std::string_view line, std::string_view part) {
    return line.find(part) != std::string_view::npos;
}

// The text of a line written as a Lua string ("text", -- [n]): without its
// quotes and what follows them, with \" and \\ undone (other escapes stay as
// written). A line that is no string is returned as it is.
std::string_view luaStringText(std::string_view line, std::string& scratch) {
    if (line.empty() || line.front() != '"') return line;
    const size_t close = line.find('"', 1);
    const size_t escape = line.find('\\', 1);
    // With no backslash before the closing quote the text is a plain slice: in "ab", -- [1] the
    // quote is at 3, so two characters from 1 are taken. Otherwise the result lives in scratch and
    // lasts until scratch is next changed.
    if (escape == std::string_view::npos || escape > close)
        return line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1);
    scratch.clear();
    for (size_t i = 1; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') break;
        if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
            // Consuming both characters of the pair keeps an escaped quote from ending the text,
            // and lets a quote after an escaped backslash end it.
            scratch.push_back(line[++i]);
            continue;
        }
        scratch.push_back(c);
    }
    return scratch;
}

// Splits at each of `head` once, in order; field k (1-based) of the result
// is out[k]. Returns the number of the last field reached.
template <size_t N>
int cutHead(std::string_view line, const std::array<char, N>& head,
            std::array<std::string_view, N + 1>& out, size_t& rest) {
    // With kEventHead, <12.3> A B:C yields an empty field, 12, 3, an empty field and A, returns 6
    // and leaves rest at the B. When a separator is missing, the field being cut takes the
    // remainder of the line.
    size_t start = 0;
    for (size_t k = 0; k < N; ++k) {
        const size_t at = line.find(head[k], start);
        if (at == std::string_view::npos) {
            out[k] = line.substr(start);
            rest = line.size();
            return int(k) + 1;
        }
        out[k] = line.substr(start, at - start);
        start = at + 1;
    }
    rest = start;
    return int(N) + 1;
}

int32_t sectionTime(std::string_view seconds, std::string_view tenths, int hourOffset) {
    // Seconds 12, tenths 3 and hour offset 3 give 1200 + 30 + 1080000 = 1081230 centiseconds.
    return tableInteger(seconds) * 100 + tableInteger(tenths) * 10 + hourOffset * kHourCentiseconds;
}

} // namespace

bool ReadTranscriptorDescriptors(const std::string& path, TranscriptorDescriptors& out) {
    out = {};
    bool logEvent = false, mainSection = false;
    for (const std::string& raw : readFilteredLines(path)) {
        const std::string_view line = trimControlAndBlanks(raw);
        const size_t first = line.find('=');
        if (first == std::string_view::npos) continue;
        const std::string_view key = line.substr(0, first);
        // The key ends at the first "=" and the value starts after the last, so "a=b=c" gives key
        // "a" and value "c".
        const std::string_view value = trimControlAndBlanks(line.substr(line.rfind('=') + 1));
        // An empty section name must not get through: contains() finds an empty text in every
        // line.
        if (value.empty()) continue;
        if (key == "logevent") {
            out.logEvent = value;
            logEvent = true;
        } else if (key == "mainsection") {
            out.mainSection = value;
            mainSection = true;
        } else if (key == "chatsection") {
            out.chatSections.emplace_back(value);
        }
    }
    // Chat sections are optional; a file without them still imports its events.
    return logEvent && mainSection;
}

TimeBase transcriptorTimeBase(std::chrono::system_clock::time_point now) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    TimeBase base;
    base.date = dayNumber(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    // The local time of day cut to the minute, in milliseconds: 20:15 gives 1215 * 60000 =
    // 72900000.
    base.minute = (local.tm_hour * 60 + local.tm_min) * 60000;
    return base;
}

TranscriptorLines::TranscriptorLines(const TranscriptorDescriptors& descriptors, LoadedLog& log)
    : descriptors_(descriptors), log_(log) {}

bool TranscriptorLines::step(std::string_view line) {
    line = trimControlAndBlanks(line);
    // Counts one level per line however many braces it holds, so a line with both kinds leaves the
    // depth unchanged.
    if (contains(line, "{")) ++depth_;
    if (contains(line, "}")) --depth_;
    // Must follow the depth update, so that the line closing a section already ends it and the
    // next section determines its separator afresh.
    if (depth_ < 3) {
        inMain_ = inChat_ = false;
        separator_ = Separator::unknown;
    }
    if (inMain_) {
        // The first line of the section that holds the log event name settles the separator for
        // the rest of it; eventLine ignores the lines before.
        if (separator_ == Separator::unknown && contains(line, descriptors_.logEvent))
            separator_ = contains(line, "#") ? Separator::hash : Separator::colon;
        eventLine(line);
    } else if (inChat_) {
        chatLine(line);
    } else if (depth_ == 3) {
        openSection(line);
    }
    // More closing than opening levels makes the depth negative, which ends the import.
    return depth_ >= 0;
}

void TranscriptorLines::openSection(std::string_view line) {
    if (contains(line, descriptors_.mainSection)) {
        inMain_ = true;
        // Moves each further main section three hours on, so sections shorter than that do not
        // overlap in time. Chat lines use the offset of the latest main section.
        hourOffset_ += 3;
        return;
    }
    inChat_ = std::any_of(descriptors_.chatSections.begin(), descriptors_.chatSections.end(),
                          [line](const std::string& s) { return contains(line, s); });
}

int TranscriptorLines::cutEventFields(std::string_view body) {
    std::array<std::string_view, kEventHead.size() + 1> head;
    size_t pos = 0;
    int reached = cutHead(body, kEventHead, head, pos);
    LineFields& f = fields_;
    f.field[0] = {};
    // head counts from 0 and the fields from 1. Fields not reached are emptied, so nothing of the
    // previous line remains in them.
    for (int k = 1; k <= int(kEventHead.size()); ++k)
        f.field[size_t(k)] = k <= reached ? head[size_t(k - 1)] : std::string_view();
    if (reached <= int(kEventHead.size())) return reached;

    // Fields 6 onwards at the separator of the table. With ":" (older
    // builds, whose names may hold ": "), from field 7 on a ":" separates
    // only before a non-blank and before the last three characters.
    const char sep = separator_ == Separator::hash ? '#' : ':';
    const bool colon = separator_ == Separator::colon;
    const size_t size = body.size();
    size_t start = pos;
    int field = kNameField;
    for (size_t i = pos; i < size; ++i) {
        if (body[i] != sep) continue;
        // In "Foo: Bar:123" the first colon precedes a blank and stays in the name, while the
        // second, four characters from the end, separates. With "12" at the end it would be three
        // from the end and stay. The length test comes first and keeps i + 1 inside the body.
        if (colon && field > kNameField && (i + 3 >= size || body[i + 1] == ' ')) continue;
        f.field[size_t(field)] = body.substr(start, i - start);
        start = i + 1;
        if (field == kLineFieldSlots - 1) return field; // the rest is ignored
        ++field;
    }
    f.field[size_t(field)] = body.substr(start);
    return field;
}

void TranscriptorLines::eventLine(std::string_view line) {
    if (separator_ == Separator::unknown || line.empty()) return;
    const std::string_view body = luaStringText(line, unquoted_);
    const int reached = cutEventFields(body);
    LineFields& f = fields_;
    // Only lines with all five head separators are held to the log event name; shorter ones go on
    // as events of the unknown kind.
    if (reached > 5 && f.field[5] != descriptors_.logEvent) return;
    const int32_t time = sectionTime(f.field[2], f.field[3], hourOffset_);
    // The keyword with the blank before it; a line that never reached the
    // name gives the unknown kind.
    std::string_view keyword = " ";
    if (reached >= kNameField) {
        const std::string_view name = f.field[kNameField];
        // Stepping back one character stays inside the body, because field 6 starts right after
        // the blank that ended field 5.
        keyword = std::string_view(name.data() - 1, name.size() + 1);
    }
    for (int k = reached + 1; k < kNameField; ++k) f.field[size_t(k)] = {};
    f.field[kNameField] = keyword;
    // One past the last slot in use, with field 6 always counted: 9 fields reached give 10, and 3
    // give 7.
    f.count = std::max(reached, kNameField) + 1;
    pEvent e;
    // A refused line leaves the event list, the type counts and the maximum time untouched.
    if (!constructEvent(f, false, time, EventNameHash(keyword), log_, e)) return;
    log_.events.push_back(e);
    log_.eventTypes.countEvent(e.kind);
    log_.load.maxTime = std::max(log_.load.maxTime, time);
}

void TranscriptorLines::chatLine(std::string_view line) const {
    std::array<std::string_view, kChatHead.size() + 1> f;
    size_t rest = 0;
    const int reached = cutHead(line, kChatHead, f, rest);
    // Five fields are enough: a line without the closing quote has its text running to the end of
    // the line.
    if (reached < 5) return;
    const std::string_view raw = trimControlAndBlanks(f[4]);
    if (raw.empty()) return;
    std::string text;
    text.reserve(raw.size());
    for (char c : raw) {
        if (c == '<' || c == '>') continue;
        text.push_back(c == '#' ? ':' : c);
    }
    log_.chatLines.push_back({sectionTime(f[1], f[2], hourOffset_), std::move(text)});
}

void ImportTranscriptor(const std::string& path, LoadedLog& log, AppContext& app, Host& host,
                        const std::string& descriptorsPath, TimeBase timeBase) {
    app.checkpoint = 12;
    TranscriptorDescriptors descriptors;
    // Comes before the log is touched, so missing descriptors leave it as it was.
    if (!ReadTranscriptorDescriptors(descriptorsPath, descriptors)) {
        host.message(kDescriptorsMissing);
        return;
    }
    const BusyScope busy(app);
    host.clearInterrupt();
    log.timeBase = timeBase;

    LogFile file;
    if (!file.open(path)) {
        log.load.loadState = LoadState::notAccessible;
        return;
    }
    const int64_t progressMax = file.size() / kTranscriptorProgressBytes;
    host.setProgress(0, progressMax, 0);
    // Combat lines of the file run about 190 bytes.
    log.events.reserve(size_t(std::min<int64_t>(file.size(), kRefuseSize) / 192));

    TranscriptorLines step(descriptors, log);
    TextLines lines(file);
    std::string scratch;
    std::string_view line;
    int64_t count = 0;
    while (lines.next(line)) {
        // The view from next() lasts only until the following call, so each line is processed
        // fully before the next is fetched. A stop by depth leaves the load state as it is.
        if (!step.step(utf8OrCp1252(line, scratch))) break;
        if (++count % kTranscriptorLinesPerTurn == 0) {
            host.setProgress(0, progressMax, lines.consumed() / kTranscriptorProgressBytes);
            host.pump();
            // Esc takes effect only at these turns, and the events imported up to then stay in the
            // log.
            if (host.interruptRequested()) log.load.loadState = LoadState::interrupted;
            if (log.load.loadState != LoadState::normal) break;
        }
    }
    if (lines.failed()) log.load.loadState = LoadState::fatalReadError;
    host.setProgress(0, progressMax, progressMax);
}

// The returned function refers to app and host, which must outlive it, but owns its copy of
// dataDir. That path must end in "/", since the file name is appended directly. The time base is
// taken at each import, not when the function is made.
std::function<void(LoadedLog&, const std::string&)>
transcriptorImporter(AppContext& app, Host& host, std::string dataDir) {
    return [&app, &host, dataDir = std::move(dataDir)](LoadedLog& log, const std::string& path) {
        const std::string descriptors = dataDir + kTranscriptorDataFile;
        ImportTranscriptor(path, log, app, host, descriptors,
                           transcriptorTimeBase(std::chrono::system_clock::now()));
    };
}

} // namespace osk
