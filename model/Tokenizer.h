// The combat-log line tokenizer: one line of the game's log becomes one
// pEvent appended to the loaded log, or nothing.
//
// A line reads
//   M/D HH:MM:SS.mmm
//   KEYWORD,srcGUID,"src",srcFlags,srcRaidFlags,dstGUID,"dst",dstFlags,dstRaidFlags,S0,S1,...
// in the 4.2 format; the previous format has no raid flags fields. The line
// is cut into at most 30 fields (0-based):
//   0 month, 1 day, 2 hour, 3 minute, 4 second, 5 milliseconds,
//   6 the keyword with its leading blank (" SPELL_DAMAGE"),
//   7.. the unit fields and the suffix fields S0, S1, ... of the kind.
// S0 is field 15 in the 4.2 format and field 13 in the previous one.
//
// What the five values of an event hold, per field family ("-" unused):
//   family            value1          value2        value3     value4    value5
//   damage            amount          resisted      blocked    absorbed  overkill
//   swing damage      amount          resisted      blocked    absorbed  overkill
//   swing missed      miss type       missed amount -          -         -
//   missed            miss type       missed amount -          -         -
//   heal              amount          overheal      absorbed   -         -
//   aura              -               amount 1      amount 2   amount 3  -
//   aura dose         stack count     -             -          -         -
//   energize          amount          power type    -          -         -
//   drain             amount          power type    extra amt  -         -
//   dispel, interrupt extra spell slot -            -          -         -
//   aura broken (+spell) broken aura slot -         -          -         -
//   extra attacks     attacks         -             -          -         -
//   environmental     amount          -             -          -         -
//   unknown keyword   index in LoadContext::unknownEventNames
#pragma once

#include "model/AppContext.h"
#include "model/Event.h"
#include "model/LoadedLog.h"
#include "model/TimeText.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace osk {

inline constexpr int kLineFieldSlots = 30;

// The fields of one line as views into the line's bytes.
struct LineFields {
    std::array<std::string_view, kLineFieldSlots> field;
    int count = 0;

    // Field i, empty when the line has no such field.
    std::string_view operator[](int i) const {
        return i >= 0 && i < count && i < kLineFieldSlots ? field[i] : std::string_view{};
    }
};

// Cuts a line into fields with the fixed separator of each field: "/", " ",
// ":", ":", ".", " ", then ",". Separators inside double quotes are text; a
// double quote preceded by a backslash does not open or close a quoted part.
// Fields keep their text unchanged, quotes included. The field array has 30
// slots: once the thirtieth field is complete the rest of the line is
// ignored. Cuts with the kernels of model/Kernels.h that usingAvx2Kernels()
// chooses.
void cutLine(std::string_view line, LineFields& out) noexcept;

enum class LineStatus : uint8_t {
    Event = 0,         // an event was appended to log.events and counted for its kind
    DroppedFailedCast, // a SPELL_CAST_FAILED line dropped by the preference; nothing recorded
    ReadError,         // too few fields, bad date-time or unbuildable kind; counted in
                       // log.load.readErrors (more than 10 make the load state fatalReadError)
    TimestampError,    // time earlier than the maximum; recorded in log.load.timestampErrors
    Stopped,           // the load state stops reading (this line may have set tooLong: the
                       // day difference is out of range); no event
};

// The per-line entry point of the text-log reader, with the scratch it keeps
// from one line to the next: the field array (a fresh one zeroes 480 bytes
// per line, 65 instructions; fields at or after its count are never read,
// so what an earlier line left there does not matter) and the day number of
// the last date read (DayNumberMemo). It keeps nothing of a log: one parser
// may read the lines of several logs in turn. Owned by whoever reads lines
// (the load's line handler, a test); one per thread.
class LineParser {
public:
    // `line` is one line of the log without its line end (UTF-8). Reads and
    // updates log.load (read errors, timestamp errors, maximum time, load
    // state, unknown keywords), log.timeBase (set by the first line while
    // log.events is empty), the spell and unit registries, and appends the
    // event to log.events. `app.year` dates the line. The reader stops
    // cutting lines once stopsReading(log.load.loadState).
    //
    // A malformed line is a status, never an exception. The one exception is
    // std::bad_alloc, from the only allocations: a registry entry, an unknown
    // keyword, or log.events growing. That is no fault of the line, and the
    // callers let it propagate as the fatal error it is.
    [[nodiscard]] LineStatus parseLine(std::string_view line, LoadedLog& log,
                                       const AppContext& app);

private:
    LineFields fields_;
    DayNumberMemo lastDay_;
};

// Builds the event of cut fields at `time`: kind from `hash` (the keyword
// hash of field 6), default tags and flags, the fields of the kind's family,
// the spell, both units, raid marks and the unit tags. Fields 7 onwards are
// read in the 4.2 layout when `format42`, else in the previous layout (what
// the Transcriptor import passes). False, with nothing appended, when the
// kind has no field family (a keyword hashing to UNKNOWN). Does not append
// `out` to the event list. Throws only std::bad_alloc, when a new spell,
// unit or unknown keyword cannot be stored.
bool constructEvent(const LineFields& fields, bool format42, int32_t time, uint16_t hash,
                    LoadedLog& log, pEvent& out);

// Number of UTF-16 code units of UTF-8 text (invalid bytes count as one).
size_t utf16Length(std::string_view text) noexcept;

} // namespace osk
