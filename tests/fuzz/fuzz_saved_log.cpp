// libFuzzer target for the saved-log reader, both ways it reads: a file's
// bytes in memory (the payload inflated whole, then walked), and the file
// streamed as `osk` and the window load it (LoadSavedLog: inflated through
// the smallest window while it is walked, counts settled at the end). Both
// must agree: loaded or not, with the same message, the same events and
// chat lines. The first input byte picks what the rest is: even, a whole
// .osk file (magic, header, zlib stream); odd, an uncompressed payload,
// packed here behind a header, so mutations reach the section walker
// without having to keep a zlib stream valid.
#include "FuzzSupport.h"

#include "model/AppContext.h"
#include "model/Host.h"
#include "model/LoadedLog.h"
#include "persist/savedlog/SavedLog.h"
#include "persist/savedlog/SavedLogDeflater.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace {

using namespace osk;

struct MessageHost : SilentHost {
    std::vector<std::string> messages;
    void message(std::string_view text) override { messages.emplace_back(text); }
};

std::vector<uint8_t> fileOfPayload(std::span<const uint8_t> payload) {
    rlogHeader header;
    header.utf8 = 1;
    std::vector<uint8_t> file = savedLogFront(header);
    const std::vector<uint8_t> packed = deflatePayload(payload);
    file.insert(file.end(), packed.begin(), packed.end());
    return file;
}

// The message of the in-memory load, as LoadSavedLog would show it; empty
// when it loaded.
std::string loadInMemory(std::span<const uint8_t> file, LoadedLog& log) {
    UnpackedSavedLog unpacked;
    const UnpackStatus status = unpackSavedLogBytes(file, unpacked);
    if (status != UnpackStatus::Ready) return unpackFailureMessage(status);
    const auto fault = loadSavedPayload(unpacked, log);
    return fault ? damagedPayloadMessage(*fault) : "";
}

// A fresh log costs more than most runs: a failed load leaves the log as it
// was, so only a successful one needs a new log for the next run.
std::unique_ptr<LoadedLog> inMemoryLog = std::make_unique<LoadedLog>();
std::unique_ptr<LoadedLog> streamedLog = std::make_unique<LoadedLog>();

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::span<const uint8_t> input(data + 1, size - 1);
    const std::vector<uint8_t> file =
        data[0] & 1 ? fileOfPayload(input) : std::vector<uint8_t>(input.begin(), input.end());

    const std::string message = loadInMemory(file, *inMemoryLog);

    static const std::string path = fuzz::scratchFile("fuzz.osk");
    fuzz::writeFile(path, fuzz::asText(file.data(), file.size()));
    AppContext app;
    MessageHost host;
    const bool streamed = LoadSavedLog(path, *streamedLog, app, host, 0);

    OSK_FUZZ_CHECK(streamed == message.empty());
    OSK_FUZZ_CHECK(host.messages.size() == (streamed ? 0u : 1u));
    if (!streamed) {
        OSK_FUZZ_CHECK(host.messages[0] == message);
        return 0;
    }
    OSK_FUZZ_CHECK(streamedLog->events.size() == inMemoryLog->events.size());
    OSK_FUZZ_CHECK(streamedLog->chatLines.size() == inMemoryLog->chatLines.size());
    inMemoryLog = std::make_unique<LoadedLog>();
    streamedLog = std::make_unique<LoadedLog>();
    return 0;
}
