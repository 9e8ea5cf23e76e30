// The compare file (.okc) on hostile bytes: no line holds more values than
// the bytes carry or more than 7201, names are UTF-8 within the field's 255
// bytes, colours are opaque; what was read, saved and read again gives the
// same lines (but those left without a value, which a save cannot keep).
#include "FuzzSupport.h"

#include "model/TextCodec.h"
#include "persist/CompareFile.h"

#include <span>

namespace {

using namespace osk;

bool sameLine(const tCompareLineArray& a, const tCompareLineArray& b) {
    return a.curve.values == b.curve.values && a.curve.max == b.curve.max && a.colour == b.colour &&
           a.name == b.name;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CompareLines lines;
    const size_t added = LoadCompareFile(std::span(data, size), lines);
    OSK_FUZZ_CHECK(added == lines.size());
    size_t values = 0;
    CompareLines kept;
    for (const tCompareLineArray& line : lines) {
        OSK_FUZZ_CHECK(line.curve.values.size() <= kMaxCompareValues);
        OSK_FUZZ_CHECK(line.colour >> 24 == 0xFF);
        OSK_FUZZ_CHECK(!line.checked);
        OSK_FUZZ_CHECK(isValidUtf8(line.name));
        OSK_FUZZ_CHECK(compareFileName(line.name).size() == line.name.size());
        values += line.curve.values.size();
        if (!line.curve.values.empty()) kept.push_back(line);
    }
    OSK_FUZZ_CHECK(values * 4 <= size);

    const std::vector<uint8_t> saved = SaveCompareFile(lines);
    CompareLines again;
    LoadCompareFile(saved, again);
    OSK_FUZZ_CHECK(again.size() == kept.size());
    for (size_t i = 0; i < again.size(); ++i) OSK_FUZZ_CHECK(sameLine(again[i], kept[i]));
    return 0;
}
