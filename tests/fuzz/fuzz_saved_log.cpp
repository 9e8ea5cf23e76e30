// libFuzzer target for the saved-log reader. The first input byte picks the
// entry point: even, the bytes are a whole .osk file (magic, header, zlib
// stream); odd, the rest is an uncompressed payload, so mutations reach the
// section walker without having to keep a zlib stream valid.
#include "model/AppContext.h"
#include "model/LoadedLog.h"
#include "persist/savedlog/SavedLog.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::span<const uint8_t> input(data + 1, size - 1);
    osk::UnpackedSavedLog unpacked;
    if (data[0] & 1) {
        unpacked.version = 3;
        unpacked.header.utf8 = 1;
        unpacked.payload.assign(input.begin(), input.end());
    } else if (osk::unpackSavedLogBytes(input, unpacked) != osk::UnpackStatus::Ready) {
        return 0;
    }
    // A fresh log costs more than most runs: a failed load leaves the log as
    // it was, so only a successful one needs a new log for the next run.
    static auto log = std::make_unique<osk::LoadedLog>();
    osk::AppContext app;
    if (!osk::loadSavedPayload(unpacked, *log)) log = std::make_unique<osk::LoadedLog>();
    return 0;
}
