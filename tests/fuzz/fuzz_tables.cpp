// The text tables of the data directory on hostile bytes: the input is read
// as res.txt, Dungeondatas.txt and SummonTracking.cfg, table integers are
// checked against a slow reference, and a small fight is analysed with the
// summon rules read.
#include "FuzzSupport.h"
#include "SmallRaid.h"

#include "ingest/DungeonList.h"
#include "ingest/SummonRules.h"
#include "ingest/TableReaders.h"

#include <optional>

namespace {

using namespace osk;

// A decimal with an optional sign inside the 32-bit range.
std::optional<int32_t> referenceTableInteger(std::string_view t) {
    const auto v = fuzz::referenceDecimal(t);
    if (!v || *v < INT32_MIN || *v > INT32_MAX) return std::nullopt;
    return int32_t(*v);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz::scratchFile("table.txt");
    fuzz::writeFile(path, fuzz::asText(data, size));

    for (const std::string& line : readFilteredLines(path))
        OSK_FUZZ_CHECK(!line.starts_with('#') && line.find_first_of("\r\n") == std::string::npos);
    readDelimitedTable(path, ',', 7, [](std::span<const std::string_view> fields) {
        OSK_FUZZ_CHECK(fields.size() == 7);
        for (std::string_view f : fields)
            OSK_FUZZ_CHECK(tableInteger(f, -7) == referenceTableInteger(f).value_or(-7));
    });
    const std::vector<rdonjonitem> dungeons = loadDungeonList(path);
    for (size_t i = 0; i < dungeons.size(); ++i) OSK_FUZZ_CHECK(dungeons[i].index == int32_t(i));

    const std::vector<SummonRule> rules = loadSummonRules(path);
    auto log = std::make_unique<LoadedLog>();
    fuzz::analyseSmallRaid(*log, rules);
    return 0;
}
