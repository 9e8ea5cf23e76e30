// Saved logs (.osk): an analysed log in the program's own compressed file.
//
//   offset 0    4 bytes  "OSK" and the version byte (1, 2 or 3; written: 3)
//   offset 4  900 bytes  rlogHeader, versions 2 and 3 (persist/LogHeader.h)
//   offset 4 or 904      the payload as one zlib stream, to the end of the
//                        file (sections in persist/SavedLogFormat.h)
//
// Events refer to units by display id and to spells by registry slot; unit
// entries are stored once with their instances, spells once per slot.
#pragma once

#include "model/AppContext.h"
#include "model/Host.h"
#include "model/LoadedLog.h"
#include "persist/LogHeader.h"
#include "stats/Selection.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace osk {

// --- saving

// A selection save reaches this far (90 s) before the selection's start
// and after its end.
inline constexpr int32_t kSelectionSaveMargin = 9000;

// The span a save writes: events from firstEvent while their time is at
// most `end`; chat lines and raid marks inside [start, end].
struct SavedRange {
    int32_t start = 0;
    int32_t end = 0;
    size_t firstEvent = 0;
};

// The whole log, or the selection (state 1 or 2) widened by the margins.
// The log must have events.
SavedRange savedRange(const LoadedLog& log, bool fullLog, const rSelection& selection);

// The payload as a save writes it, a piece at a time; false refuses a piece.
using PayloadSink = std::function<bool(std::span<const uint8_t>)>;

// What a save of `range` writes, planned once: the units (with their owners)
// and spells its events use, their display ids, and the saved count of every
// unit entry (set on the log's entries). The log must outlive the plan.
class SavePlan {
public:
    SavePlan(LoadedLog& log, const SavedRange& range);
    ~SavePlan();
    SavePlan(const SavePlan&) = delete;
    SavePlan& operator=(const SavePlan&) = delete;

    // Events written.
    size_t events() const;
    // The header: boss entries from the encounters of the log's analysis,
    // the first 31 raid players, `comment` (UTF-8), the date of the range.
    rlogHeader header(std::string_view comment) const;
    // The payload's sections in order, in pieces of 64 KiB, moving the
    // progress bar over the events. False once the sink refused a piece.
    bool writePayload(const PayloadSink& sink, Host& host) const;

    struct Marks;

private:
    const LoadedLog& log_;
    SavedRange range_;
    std::unique_ptr<Marks> marks_;
};

// What a file of the writer starts with: the magic of the current version
// and the header. The payload's zlib stream follows.
std::vector<uint8_t> savedLogFront(const rlogHeader& header);

// The header and the whole payload of a save of `range`, in memory.
struct PackedSavedLog {
    rlogHeader header;
    std::vector<uint8_t> payload;
    size_t events = 0; // events written
};
PackedSavedLog buildSavedLog(LoadedLog& log, const SavedRange& range, std::string_view comment,
                             Host& host);

// Saves the whole loaded log, or the current `selection` (state 1 or 2)
// unless `fullLog`: magic, header and the payload, compressed by the
// parallel deflater (persist/savedlog/SavedLogDeflater.h) as it is written,
// through a temporary file renamed into place, so a failed save leaves an
// older file as it was. A log without events writes nothing. True when the
// file was written.
bool PackSavedLog(const std::string& fileName, std::string_view comment, bool fullLog,
                  LoadedLog& log, const rSelection& selection, AppContext& app, Host& host);

// --- loading

inline constexpr const char* kNewerFormatMessage =
    "this log has a newer format: you need to upgrade Ostrakon";

enum class UnpackStatus : uint8_t {
    Ready,
    CannotOpen,     // the file could not be opened or read
    NotRegularFile, // a directory, named pipe, socket or device
    NotSavedLog,    // no "OSK" magic of version 1 to 3, or a header cut short
    NotZlib,        // the payload is not a zlib stream, or corrupt
    Truncated,      // the zlib stream ends before its end
    TooLarge,       // the payload unpacks to more than any saved log holds
};

struct UnpackedSavedLog {
    int version = 0;
    rlogHeader header; // all zero for version 1
    std::vector<uint8_t> payload;
};

// Checks the magic, reads the header and inflates the payload of a whole
// file in memory.
UnpackStatus unpackSavedLogBytes(std::span<const uint8_t> file, UnpackedSavedLog& out);

// The same, streaming from the file, with the progress of the unpacking
// stage (10, then 50) and its status text.
UnpackStatus UnpackSavedLog(const std::string& fileName, UnpackedSavedLog& out, AppContext& app,
                            Host& host);

class PayloadWindow;

// The same, handing the payload to `walk` through a window of `windowBytes`
// as it inflates, instead of keeping it; out.payload stays empty. `walk`
// gets the window once, after the front was read; what it leaves unread is
// read and dropped, so that the stream's end is checked all the same.
UnpackStatus streamSavedLog(const std::string& fileName, UnpackedSavedLog& out, size_t windowBytes,
                            const std::function<void(PayloadWindow&)>& walk, AppContext& app,
                            Host& host);

// Rebuilds `log` (cleared, with its parameter files read) from an unpacked
// payload. The payload is checked as a whole first: on damage the log is
// left as it was and the returned text says what is wrong.
std::optional<std::string> loadSavedPayload(const UnpackedSavedLog& unpacked, LoadedLog& log);

// The message shown for a file that gave no log.
std::string unpackFailureMessage(UnpackStatus status);
std::string damagedPayloadMessage(std::string_view what);

// The saved-log reader of the load operation: unpacks and loads the file;
// on failure shows why, leaves the log as it was and returns false. The
// caller then runs the analysis when there are events. The payload streams
// through a window of `windowBytes` (at least about 128 KiB).
inline constexpr size_t kSavedLogWindowBytes = size_t{1} << 20;
bool LoadSavedLog(const std::string& fileName, LoadedLog& log, AppContext& app, Host& host,
                  size_t windowBytes = kSavedLogWindowBytes);

struct ParamFileState;

// The saved-log reader of the load operation (its hook for ".osk"):
// LoadSavedLog, then the spell-editing lock of the parameter files for a log
// of the old spell numbering. app, host and params must outlive it.
std::function<void(LoadedLog&, const std::string&)> savedLogReader(AppContext& app, Host& host,
                                                                   ParamFileState& params);

// --- names

// The name of the live log after a save: "MM_DD__hh_mm_WoWCombatLog.txt"
// from the first event. The log must have events.
std::string proposedLiveLogName(const LoadedLog& log);

// What the save dialog shows in the rename box, and whether renaming is
// possible.
struct RenameProposal {
    std::string text;
    bool enabled = false;
};
RenameProposal renameProposal(const LoadedLog& log, bool isLiveLog, bool gameRunning);

// The proposed file name of a save: the time stamp of the first event, or
// for a selection of the selection's start less 90 s with "_" and its name,
// then ".osk"; blanks become "_".
std::string proposedSaveFileName(const LoadedLog& log, bool fullLog, const rSelection& selection);

inline constexpr const char* kRenameFailedMessage =
    "Error while renaming WoWCombatLog.txt\rCan't access file or file not found";

// The new name with blanks made "_" and the characters " / \ * ? < > | :
// removed.
std::string cleanedLiveLogName(std::string_view newName);

// Renames the live log `liveLogPath` to the cleaned `newName` in its own
// directory; an existing file of that name is never replaced. On success the
// loaded log stops being the live log (the window then switches live
// updating off and disables its buttons). On failure shows
// kRenameFailedMessage, keeps the live-log state and returns false.
bool RenameLiveLog(LoadedLog& log, const std::string& liveLogPath, std::string_view newName,
                   Host& host);

} // namespace osk
