// The chunked text-log reader on hostile files: reading in small chunks must
// end, hand over only whole lines, and (when no line is longer than a chunk
// and no NUL cuts a chunk) give the same lines as reading the file at once.
#include "FuzzSupport.h"

#include "ingest/TextLogReader.h"

#include <vector>

namespace {

using namespace osk;

class RecordingSink : public LineSink {
public:
    void handleLine(std::string_view line) override { lines.emplace_back(line); }
    std::vector<std::string> lines;
};

std::vector<std::string> readLines(const std::string& path, int64_t chunkSize) {
    AppContext app;
    SilentHost host;
    LoadContext load;
    RecordingSink sink;
    TextLogReader reader(app, host, load, sink, ReaderSettings{chunkSize, 16});
    reader.readLog(path, "");
    OSK_FUZZ_CHECK(load.loadState == LoadState::normal);
    return std::move(sink.lines);
}

// Bytes from one line end to the next, the end included.
size_t longestTerminatedLine(std::string_view text) {
    size_t longest = 0, start = 0;
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\r' || text[i] == '\n') {
            longest = std::max(longest, i + 1 - start);
            start = i + 1;
        }
    return longest;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::asText(data, size);
    const std::string path = fuzz::scratchFile("reader.txt");
    fuzz::writeFile(path, text);

    const int64_t chunk = 1 + int64_t(size % 61);
    const std::vector<std::string> small = readLines(path, chunk);
    size_t bytes = 0;
    for (const std::string& line : small) {
        OSK_FUZZ_CHECK(line.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos);
        bytes += line.size() + 1;
    }
    OSK_FUZZ_CHECK(bytes <= size);

    const bool comparable =
        text.find('\0') == std::string_view::npos && longestTerminatedLine(text) <= size_t(chunk);
    if (comparable) OSK_FUZZ_CHECK(readLines(path, int64_t(size) + 1) == small);
    return 0;
}
