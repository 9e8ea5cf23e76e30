// Summon tracking: units that the log never reports as summoned (no
// SPELL_SUMMON) are attached to the caster of a known spell when units of
// the expected NPC id start acting within a time window after the cast.
// Runs first in every analysis and only ever sets owners that are absent.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace osk {

struct pEvent;

// One rule of "SummonTracking.cfg": a cast of `spell` in an event of kind
// `eventKind` announces `count` units of `npcId` acting between the cast's
// time + windowStart and + windowEnd.
struct SummonRule {
    uint8_t eventKind = 0;
    int32_t spell = 0;
    int32_t npcId = 0;
    int32_t windowStart = 0; // centiseconds after the triggering event
    int32_t windowEnd = 0;   // centiseconds after the triggering event
    int32_t count = 0;
};

// One pass over the events in list order. Each event whose kind and spell
// match a rule (and that has a source) opens an expectation; each event
// then gives at most one unit to the oldest eligible expectation whose NPC
// id its source, else its destination, has while it has no owner.
void trackSummons(std::span<pEvent> events, std::span<const SummonRule> rules);

} // namespace osk
