// Reading the front of a saved log (magic and header) and inflating its
// payload, from memory or streaming from the file.
#include "persist/savedlog/SavedLog.h"

#include "persist/savedlog/SavedLogWindow.h"
#include "persist/savedlog/SavedLogZlib.h"

#include "model/RegularFile.h"

#include <algorithm>

namespace osk {
namespace {

// Puts the first byte lowest whatever the machine's byte order: 01 02 03 04 gives 0x04030201. It
// reads front[0] to front[3] unchecked, so the caller tests the size first.
uint32_t magicOf(std::span<const uint8_t> front) {
    return uint32_t(front[0]) | uint32_t(front[1]) << 8 | uint32_t(front[2]) << 16 |
           uint32_t(front[3]) << 24;
}

// Magic and header from the first bytes of a file; the version is 0 when
// they are not those of a saved log.
UnpackStatus readFront(std::span<const uint8_t> front, UnpackedSavedLog& out) {
    if (front.size() < kOskMagicSize) return UnpackStatus::NotSavedLog;
    const uint32_t magic = magicOf(front);
    out.version = oskVersionOf(magic);
    // Reset before the version is judged, so a file without a header leaves default values here
    // and not those of an earlier load.
    out.header = rlogHeader{};
    if (out.version == 0) return UnpackStatus::NotSavedLog;
    // The magic is already recognised at this point, so a header that cannot be decoded counts as
    // a cut-off file, not as a foreign one.
    if (oskHasHeader(magic) && !decodeLogHeader(front.subspan(kOskMagicSize), out.header))
        return UnpackStatus::Truncated;
    return UnpackStatus::Ready;
}

// Callers pass 3 before the version is known, to get the longer of the two sizes, and pass the
// real version afterwards to find where the payload starts.
size_t frontSize(int version) {
    return version == 1 ? kOskMagicSize : kOskMagicSize + kLogHeaderSize;
}

UnpackStatus unpackStatusOf(InflateStatus status) {
    switch (status) {
    case InflateStatus::Done:
        return UnpackStatus::Ready;
    case InflateStatus::NeedInput:
        return UnpackStatus::Truncated;
    case InflateStatus::TooLarge:
        return UnpackStatus::TooLarge;
    case InflateStatus::NotZlib:
        break;
    }
    return UnpackStatus::NotZlib;
}

// The output is taken only from a finished stream; after any other status the payload stays as the
// caller left it, which is empty.
UnpackStatus finish(PayloadInflater& inflater, UnpackedSavedLog& out) {
    if (inflater.status() == InflateStatus::Done) out.payload = inflater.takeOutput();
    return unpackStatusOf(inflater.status());
}

} // namespace

UnpackStatus unpackSavedLogBytes(std::span<const uint8_t> file, UnpackedSavedLog& out) {
    out.payload.clear();
    if (const UnpackStatus s = readFront(file.first(std::min(file.size(), frontSize(3))), out);
        s != UnpackStatus::Ready)
        return s;
    const std::span<const uint8_t> stream = file.subspan(frontSize(out.version));
    PayloadInflater inflater(inflateLimitFor(stream.size()), expectedInflatedSize(stream.size()));
    // The whole stream goes in at once, so an inflater still wanting input afterwards means the
    // file was cut short.
    inflater.feed(stream);
    return finish(inflater, out);
}

// Calls the walk once, and only after the front was accepted. The returned status covers the file
// and its compression alone; what the walk finds wrong in the payload is for the caller to carry
// out of it, and what it gathered counts only when the status is Ready.
UnpackStatus streamSavedLog(const std::string& fileName, UnpackedSavedLog& out, size_t windowBytes,
                            const std::function<void(PayloadWindow&)>& walk, AppContext& app,
                            Host& host) {
    app.checkpoint = 302;
    out = UnpackedSavedLog{};
    RegularFile file;
    if (!file.open(fileName))
        return file.error() == FileOpenError::notRegular ? UnpackStatus::NotRegularFile
                                                         : UnpackStatus::CannotOpen;
    // Shared by the read of the front and the later reads of the inflater, which go on where the
    // front ended.
    int64_t offset = 0;
    bool readFailed = false;
    const auto readFile = [&](std::span<uint8_t> into) -> size_t {
        const int64_t n =
            file.readAt(offset, reinterpret_cast<char*>(into.data()), int64_t(into.size()));
        // A failed read returns 0 bytes like the end of the file; the flag tells the two apart
        // later.
        if (n < 0) return readFailed = true, 0;
        offset += n;
        return size_t(n);
    };

    std::vector<uint8_t> front(frontSize(3));
    const size_t got = readFile(front);
    // A failed read leaves an empty front, which alone would pass for a file that is no saved log.
    if (const UnpackStatus s = readFront(std::span(front.data(), got), out);
        s != UnpackStatus::Ready)
        return readFailed ? UnpackStatus::CannotOpen : s;

    host.setProgress(0, 100, 10);
    host.setStatus(StatusPanel::step, "Unpacking datas...");
    const size_t frontBytes = frontSize(out.version);
    const size_t fileSize = size_t(file.size());
    // Sizes are unsigned: without the comparison a file shorter than its front would wrap to a
    // huge size.
    const size_t packed = fileSize > frontBytes ? fileSize - frontBytes : 0;
    // Version 1 has no header: what was read past its magic is payload.
    size_t carried = got > frontBytes ? got - frontBytes : 0;
    PayloadPullInflater inflater(inflateLimitFor(packed), [&](std::span<uint8_t> into) {
        if (carried > 0) {
            const size_t n = std::min(carried, into.size());
            std::copy_n(front.data() + frontBytes, n, into.data());
            carried = 0;
            return n;
        }
        host.pump();
        return readFile(into);
    });
    PayloadWindow window(inflater, windowBytes, expectedInflatedSize(packed));
    walk(window);
    // A walk may stop early, and the inflater's status is final only once the stream has ended.
    window.skipToEnd();
    // Tested before the inflater's status, since input that stops on a read error would otherwise
    // be reported as a truncated file.
    if (readFailed) return UnpackStatus::CannotOpen;
    const UnpackStatus status = unpackStatusOf(inflater.status());
    if (status == UnpackStatus::Ready) host.setProgress(0, 100, 50);
    return status;
}

UnpackStatus UnpackSavedLog(const std::string& fileName, UnpackedSavedLog& out, AppContext& app,
                            Host& host) {
    std::vector<uint8_t> payload;
    const UnpackStatus status = streamSavedLog(
        fileName, out, kSavedLogWindowBytes,
        [&payload](PayloadWindow& window) {
            // Each pass copies all the window holds before advancing, because the next refill
            // overwrites the buffer behind these bytes.
            while (window.fill(1)) {
                const auto bytes = window.bytes();
                payload.insert(payload.end(), bytes.begin(), bytes.end());
                window.advance(bytes.size());
            }
        },
        app, host);
    // Handed over only after the stream ended well, so a failed unpack leaves no partial payload
    // in the result.
    if (status == UnpackStatus::Ready) out.payload = std::move(payload);
    return status;
}

std::string unpackFailureMessage(UnpackStatus status) {
    switch (status) {
    case UnpackStatus::CannotOpen:
        return "This saved log cannot be read: the file is missing or not accessible";
    case UnpackStatus::NotRegularFile:
        return "This saved log cannot be read: it is not a regular file";
    case UnpackStatus::Truncated:
        return damagedPayloadMessage("the file ends before its data does");
    case UnpackStatus::TooLarge:
        return damagedPayloadMessage("its data unpacks to more than a saved log can hold");
    case UnpackStatus::NotSavedLog:
    case UnpackStatus::NotZlib:
    case UnpackStatus::Ready:
        break;
    }
    return kNewerFormatMessage;
}

// The argument is a clause that completes the sentence after the colon, such as "the events run
// past the end of the data" from the payload walk.
std::string damagedPayloadMessage(std::string_view what) {
    return "This saved log is damaged and cannot be loaded: " + std::string(what);
}

} // namespace osk
