// The Transcriptor import: the saved-variables file (".lua") of the boss-fight
// recording add-on, a Lua table text. The combat-event lines of its main
// sections become events, the lines of its chat sections chat lines.
//
// Which table keys open the sections and which tag marks a combat event is
// data, read from TranscriptorData.txt in the data directory, so that the
// import follows the add-on's format. A line of a main section reads, as a
// Lua string,
//   "<63.2> [CLEU] SPELL_AURA_APPLIED#0x...#Name#1300#0x...#Name#1300#79470#Flask#8#BUFF", -- [12]
// cut once at each of "<", ".", ">", " ", " " and then at the field
// separator ("#", or ":" in the older builds), so that fields 6 onwards
// are the event name and its fields in the combat-log order of the layout
// without raid flags.
#pragma once

#include "model/AppContext.h"
#include "model/Host.h"
#include "model/LoadedLog.h"
#include "model/Tokenizer.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace osk {

inline constexpr const char* kTranscriptorDataFile = "TranscriptorData.txt";
inline constexpr const char* kDescriptorsMissing = "Transcriptor descriptors are missing";

// The contents of TranscriptorData.txt: lines "key=value"; the key is the
// text before the first "=" (compared exactly, so "logevent =" is no
// "logevent"), the value the text after the last "=", trimmed.
struct TranscriptorDescriptors {
    std::string logEvent;                  // "logevent": the tag of a combat-event line (field 5)
    std::string mainSection;               // "mainsection": opens a main section at depth 3
    std::vector<std::string> chatSections; // "chatsection", any number: open a chat section
};

// Reads the descriptor file; true when both "logevent" and "mainsection"
// were found (the last of each counts). Empty and "#" lines are skipped, and
// so are keys with an empty value: an empty text would be in every line.
bool ReadTranscriptorDescriptors(const std::string& path, TranscriptorDescriptors& out);

// The time base of an import made at `now`: today, at the current time of
// day cut down to the minute (local time).
TimeBase transcriptorTimeBase(std::chrono::system_clock::time_point now);

// The line step of the import: the nesting depth, the sections and the
// field separator from line to line. Appends events to log.events (counted
// for their kind, in file order, without time-order checks) and chat lines
// to log.chatLines. log.timeBase must be set.
class TranscriptorLines {
public:
    TranscriptorLines(const TranscriptorDescriptors& descriptors, LoadedLog& log);

    // One line of the file (trimmed here). False once the nesting depth fell
    // below 0: the import ends there. Throws only std::bad_alloc.
    bool step(std::string_view line);

    int depth() const { return depth_; }
    int hourOffset() const { return hourOffset_; }

private:
    enum class Separator : uint8_t { unknown, colon, hash };

    void openSection(std::string_view line);
    void eventLine(std::string_view line);
    void chatLine(std::string_view line) const;
    // The fields of an event line into fields_; the number reached.
    int cutEventFields(std::string_view body);

    const TranscriptorDescriptors& descriptors_;
    LoadedLog& log_;
    int depth_ = 0;
    int hourOffset_ = -1; // each main section lies 3 hours after the one before
    Separator separator_ = Separator::unknown;
    bool inMain_ = false, inChat_ = false;
    LineFields fields_;
    std::string unquoted_; // the text of the current Lua string, escapes undone
};

// Progress counts bytes / 20000; the message queue gets a turn every 20000
// lines, when Esc ends the import (load state interrupted).
inline constexpr int64_t kTranscriptorProgressBytes = 20000;
inline constexpr int64_t kTranscriptorLinesPerTurn = 20000;

// Imports the file: checkpoint 12, the descriptors (else the message
// kDescriptorsMissing and nothing read), busy flag, the time base, then
// every line through TranscriptorLines until the end of the file, a depth
// below 0 or Esc. A file that cannot be read sets notAccessible, a read
// failure midway fatalReadError; the events read so far stay.
void ImportTranscriptor(const std::string& path, LoadedLog& log, AppContext& app, Host& host,
                        const std::string& descriptorsPath, TimeBase timeBase);

// The reader of the load operation for ".lua" files, with the descriptors
// of `dataDir` and the clock of the system. app and host must outlive it.
std::function<void(LoadedLog&, const std::string&)>
transcriptorImporter(AppContext& app, Host& host, std::string dataDir);

} // namespace osk
