// Summon tracking: units that the log never reports as summoned (no
// SPELL_SUMMON) are attached to the caster of a known spell when units of
// the expected NPC id start acting within a time window after the cast.
// Runs first in every analysis and only ever sets owners that are absent.
#pragma once

#include "ingest/SummonRules.h"

#include <cstdint>
#include <span>
#include <vector>

namespace osk {

struct pEvent;

// One pass over the events in list order. Each event whose kind and spell
// match a rule (and that has a source) opens an expectation; each event
// then gives at most one unit to the oldest eligible expectation whose NPC
// id its source, else its destination, has while it has no owner.
void trackSummons(std::span<pEvent> events, std::span<const SummonRule> rules);

} // namespace osk
