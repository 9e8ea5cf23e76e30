// The log index cache and the saved-log header on hostile bytes: the input
// is read as logCache.ini; what was read, written and read again gives the
// same records. The input is also decoded as one header and as the front of
// a saved log, and every text and date of a header is rendered.
#include "FuzzSupport.h"

#include "model/TextCodec.h"
#include "persist/LogCache.h"

#include <span>

namespace {

using namespace osk;

std::vector<std::vector<uint8_t>> records(const tOskFileList& list) {
    std::vector<std::vector<uint8_t>> out;
    for (const tOskFile& e : list) out.push_back(encodeLogCacheRecord(e));
    return out;
}

void render(const rlogHeader& h) {
    for (const std::string& name : h.players) OSK_FUZZ_CHECK(isValidUtf8(headerText(h, name)));
    OSK_FUZZ_CHECK(isValidUtf8(headerText(h, h.comment)));
    if (const auto when = headerDateTime(h)) {
        OSK_FUZZ_CHECK(when->month >= 1 && when->month <= 12);
        OSK_FUZZ_CHECK(when->day >= 1 && when->day <= 31);
        OSK_FUZZ_CHECK(when->hour >= 0 && when->hour < 24);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    const fs::path in = fuzz::scratchDir() / "in", out = fuzz::scratchDir() / "out";
    fs::create_directories(in);
    fs::create_directories(out);
    const std::string_view bytes = fuzz::asText(data, size);
    fuzz::writeFile((in / kLogCacheFileName).string(), bytes);

    tOskFileList list;
    ReadLogCache(in.string(), list);
    OSK_FUZZ_CHECK(list.size() <= size / kLogCacheRecordSize);
    for (const tOskFile& e : list) render(e.header);
    fs::remove(out / kLogCacheFileName);
    OSK_FUZZ_CHECK(WriteLogCache(list, out.string()));
    tOskFileList again;
    const bool whole = ReadLogCache(out.string(), again);
    OSK_FUZZ_CHECK(whole || list.empty());
    OSK_FUZZ_CHECK(records(again) == records(list));
    sortLogIndex(list);

    rlogHeader header;
    if (decodeLogHeader(std::span(data, size), header)) render(header);
    const std::string saved = (in / "front.osk").string();
    fuzz::writeFile(saved, bytes);
    render(ReadLogHeader(saved).header);
    return 0;
}
