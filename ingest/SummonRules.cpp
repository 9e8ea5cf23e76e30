/*
 * Turns the comma-separated rows of the summon table into SummonRule records in one pass, leaving
 * the cutting to readDelimitedTable.
 */
#include "ingest/SummonRules.h"

#include "ingest/TableReaders.h"

namespace osk {

std::vector<SummonRule> loadSummonRules(const std::string& path) {
    std::vector<SummonRule> rules;
    readDelimitedTable(path, ',', 7, [&](std::span<const std::string_view> f) {
        // Comment and empty lines arrive as seven empty fields and are dropped here too.
        if (f[6] != "eol") return;
        SummonRule r;
        r.spell = tableInteger(f[0]);
        r.npcId = tableInteger(f[1]);
        r.count = tableInteger(f[2]);
        r.windowStart = tableInteger(f[3]);
        r.windowEnd = tableInteger(f[4]);
        r.eventKind = uint8_t(tableInteger(f[5]) & 0xFF);
        rules.push_back(r);
    });
    return rules;
}

} // namespace osk
