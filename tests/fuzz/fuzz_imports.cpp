// The chat log and Transcriptor imports on hostile bytes: the input is read
// as a chat log onto a small raid, and as a Transcriptor file with the
// shipped kind of descriptors. Chat lines must carry text, run in time
// order inside the log's span and hold no blacklisted fragment; the events
// of a Transcriptor file are counted for their kinds, analysed, and a save of
// them loads back whatever their order.
#include "FuzzSupport.h"
#include "SmallRaid.h"

#include "analysis/AnalysisDriver.h"
#include "ingest/ChatLog.h"
#include "ingest/Transcriptor.h"
#include "model/TextCodec.h"
#include "model/TimeText.h"
#include "persist/savedlog/SavedLog.h"

#include <memory>

namespace {

using namespace osk;

void checkChatImport(const std::string& path) {
    auto log = std::make_unique<LoadedLog>();
    fuzz::analyseSmallRaid(*log);
    if (log->events.empty()) fuzz::fail("the small raid gave no events");
    AppContext app;
    app.year = 2011;
    SilentHost host;
    const std::vector<std::string> blacklist = {"Trade", ""};
    const ChatImportResult r = importChatFile(path, *log, app, host, true, blacklist);
    int32_t previous = 0;
    for (const pChatEvent& c : log->chatLines) {
        OSK_FUZZ_CHECK(!c.text.empty() && isValidUtf8(c.text));
        OSK_FUZZ_CHECK(c.text.find("Trade") == std::string::npos);
        OSK_FUZZ_CHECK(c.time >= previous && c.time <= log->events.back().time);
        previous = c.time;
    }
    if (r.loadState == LoadState::combatLogAsChat) OSK_FUZZ_CHECK(log->chatLines.empty());
    OSK_FUZZ_CHECK(!app.busy);
}

void checkTranscriptorImport(const std::string& path) {
    static const std::string descriptors = [] {
        const std::string file = fuzz::scratchFile("TranscriptorData.txt");
        fuzz::writeFile(file, "logevent=[CLEU]\nmainsection=[\"total\"]\n"
                              "chatsection=[\"MONSTER_YELL\"]\nchatsection=MONSTER\n");
        return file;
    }();
    auto log = std::make_unique<LoadedLog>();
    AppContext app;
    app.year = 2011;
    SilentHost host;
    ImportTranscriptor(path, *log, app, host, descriptors, {dayNumber(2011, 7, 30), 21 * 3600000});
    int64_t counted = 0;
    for (const auto& type : log->eventTypes) counted += type.count;
    OSK_FUZZ_CHECK(counted == int64_t(log->events.size()));
    for (const pChatEvent& c : log->chatLines) OSK_FUZZ_CHECK(isValidUtf8(c.text));
    if (log->events.empty()) return;

    AnalysisInputs in;
    runAnalysis(*log, app, host, in);
    const rSelection none;
    const PackedSavedLog packed = buildSavedLog(*log, savedRange(*log, true, none), "", host);
    const UnpackedSavedLog unpacked{3, packed.header, packed.payload};
    auto back = std::make_unique<LoadedLog>();
    OSK_FUZZ_CHECK(!loadSavedPayload(unpacked, *back));
    OSK_FUZZ_CHECK(back->events.size() == packed.events);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz::scratchFile("import.txt");
    fuzz::writeFile(path, fuzz::asText(data, size));
    checkChatImport(path);
    checkTranscriptorImport(path);
    return 0;
}
