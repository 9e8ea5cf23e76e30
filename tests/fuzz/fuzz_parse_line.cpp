// The line tokenizer on hostile lines: every '\n'-separated piece of the
// input is one line given to one LineParser, in order, on one loaded log. Checks
// that every event it appends points into the registries.
#include "FuzzSupport.h"

#include "model/EventKinds.h"
#include "model/LoadedLog.h"
#include "model/Tokenizer.h"

namespace {

using namespace osk;

void checkEvent(const LoadedLog& log, const pEvent& e) {
    OSK_FUZZ_CHECK(e.kind < kEventKindCount);
    OSK_FUZZ_CHECK(SpellRegistry::validSlot(e.spell));
    OSK_FUZZ_CHECK(e.time >= 0);
    for (const tUnitData* u : {e.source, e.dest})
        if (u) OSK_FUZZ_CHECK(u->entry != nullptr);
    if (e.kind == EventKind::UNKNOWN)
        OSK_FUZZ_CHECK(e.value1 >= 0 && size_t(e.value1) < log.load.unknownEventNames.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto log = std::make_unique<LoadedLog>();
    log->load.dropFailedCasts = size % 2 == 0;

    AppContext app;
    app.year = 2011 + int(size % 3); // 2012 is a leap year
    LineParser parser;
    fuzz::forEachPiece(fuzz::asText(data, size), '\n', [&](std::string_view line) {
        const size_t before = log->events.size();
        const LineStatus status = parser.parseLine(line, *log, app);
        if (status == LineStatus::Event) {
            OSK_FUZZ_CHECK(log->events.size() == before + 1);
            checkEvent(*log, log->events.back());
        } else {
            OSK_FUZZ_CHECK(log->events.size() == before);
        }
    });
    return 0;
}
