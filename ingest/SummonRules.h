// The rules of "SummonTracking.cfg": summons that the log never reports as
// SPELL_SUMMON. A cast of `spell` in an event of `eventKind` announces
// `count` units of `npcId` acting between the cast time + windowStart and
// + windowEnd; the summon-tracking pass attaches them to the caster.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace osk {

struct SummonRule {
    uint8_t eventKind = 0;
    int32_t spell = 0;
    int32_t npcId = 0;
    int32_t windowStart = 0; // centiseconds after the triggering event
    int32_t windowEnd = 0;   // centiseconds after the triggering event
    int32_t count = 0;
};

// Rows "spell,npcId,count,windowStart,windowEnd,eventKind,eol" in file
// order; a row counts only when its seventh field is exactly "eol". Numbers
// that are not decimal read as 0; only the low 8 bits of the event kind are
// kept. A missing file gives no rules.
std::vector<SummonRule> loadSummonRules(const std::string& path);

} // namespace osk
