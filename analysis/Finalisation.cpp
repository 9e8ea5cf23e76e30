/*
 * Completes a loaded log in two stages. First it collects the units into a list and a tree, then
 * walks the events once to settle their tags, the usage bits of their spells and the classes of
 * player sources, and finally adds tree rows for what the log contains. The event walk also
 * gathers the indexes of the unit deaths. Classification takes these later as a separate call,
 * because it relies on player classes that an event after the death may still reveal. All steps
 * share the analysis result inside the log.
 */
#include "analysis/Finalisation.h"

#include "analysis/Affiliation.h"
#include "analysis/EventValues.h"
#include "analysis/UnitTree.h"
#include "model/AppContext.h"
#include "model/ClassTable.h"
#include "model/EventTags.h"
#include "model/Host.h"
#include "model/LoadedLog.h"
#include "model/UnitOps.h"

namespace osk {
namespace {

using T = EventTag;

// How many aura removals on a feign-capable player within the window make
// its death real.
constexpr int kRealDeathAuraRemovals = 6;
// Window before a UNIT_DIED that the false-death review looks at (cs).
constexpr int32_t kFeignWindow = 150;

// An entry without instances still goes into the all-units list but gets no tree entry and no
// display id.
void addUnitsOf(LoadedLog& log, tUnitInfo* entry) {
    AnalysisResult& r = log.analysis;
    r.allUnits.push_back(entry);
    if (entry->instances.empty()) return;
    addUnitTreeEntry(r.unitTree, *entry);
    for (auto& u : entry->instances) {
        u->instanceFlags |= entry->registryFlags;
        // The counter moves at every instance visited; an instance keeps the
        // id it was given in an earlier run.
        ++log.units.displayIdCounter;
        // Zero means no id yet. With the counter at 0, three new instances get 1, 2 and 3; a
        // second run moves the counter to 6 and keeps those ids, so a new instance visited fourth
        // gets 7. Ids can have gaps but are not reused.
        if (u->displayId == 0) u->displayId = log.units.displayIdCounter;
    }
}

uint16_t usageOf(const pEvent& e) {
    uint16_t usage = 0;
    if (auraAmountOf(e) > 0) usage |= SpellUsage::AuraAmount;
    if (e.kind == EventKind::SPELL_CAST_SUCCESS) usage |= SpellUsage::CastSuccess;
    // Casts only announce a spell and full misses do nothing, so neither proves that the spell has
    // an effect.
    if (e.kind != EventKind::SPELL_CAST_SUCCESS && e.kind != EventKind::SPELL_CAST_START &&
        !e.tags.has(T::eventIsFullMiss))
        usage |= SpellUsage::Effective;
    if (e.tags.has(T::eventIsDamage)) usage |= SpellUsage::Damage;
    if (e.tags.has(T::eventIsHeal)) usage |= SpellUsage::Heal;
    if (e.tags.has(T::eventIsBuff)) usage |= SpellUsage::Buff;
    if (e.tags.has(T::eventIsDebuff)) usage |= SpellUsage::Debuff;
    if (e.tags.has(T::eventIsPeriodic)) usage |= SpellUsage::Periodic;
    return usage;
}

// Sets the tag when more was blocked than came through, absorbs and resists included. With amount
// 300, absorbed 100 and blocked 700, 400 < 700 sets it; blocked 400 would clear it, since equality
// is not enough.
void markCriticalBlock(pEvent& e) {
    if (!e.tags.has(T::eventIsBlock)) return;
    const EventValues v = eventValues(e);
    // Widened to 64 bits so that the sum of three 32-bit values cannot overflow.
    if (int64_t(v.amount) + v.absorbed + v.resisted < v.blocked)
        e.tags.set(T::eventIsCriticalBlock);
    else
        e.tags.clear(T::eventIsCriticalBlock);
}

bool isPlayer(const tUnitData* u) {
    return u && u->kind == UnitKind::player;
}

constexpr uint64_t bit(int tag) {
    return uint64_t{1} << tag;
}

// The tags are worked on in a register and stored once: the class lookup
// call in between would otherwise make the compiler reload and store them
// around it. With affiliation called for both-sided events only, the
// finalisation of the events went from 147 to 125 instructions per event.
void tagUnits(pEvent& e, tSpellInfo* spell, const SpellRegistry& spells) {
    uint64_t t = e.tags.bits;
    if (e.source) {
        t |= bit(T::eventIsInitbyValidUnit);
        if (isPlayer(e.source)) {
            t |= bit(T::eventIsInitbyPlayer);
            // A known class is never relearnt: the call is skipped for it.
            if (e.source->unitClass == 0) classFromSpell(*e.source, spells, e.spell);
        }
    } else if (spell) {
        spell->usage |= SpellUsage::NoSource;
    }
    // An absorbed combat event counts as damage. This must come before the friendly-goal step
    // below, which tests the damage bit.
    constexpr uint64_t combatAbsorb = bit(T::eventIsCombat) | bit(T::eventIsAbsorb);
    if ((t & combatAbsorb) == combatAbsorb) t |= bit(T::eventIsDamage);
    if (e.dest) {
        t |= bit(T::eventIsReceivedbyValidUnit);
        if (isPlayer(e.dest)) t |= bit(T::eventIsReceivedbyPlayer);
    }
    // Two null sides also compare equal, so an event without any unit gets the tag too.
    if (e.source == e.dest) t |= bit(T::eventIsSelf);
    // A raid tag survives only beside the valid-unit tag of its side, so both checks have to
    // follow the code that sets those tags.
    if (!(t & bit(T::eventIsInitbyValidUnit))) t &= ~bit(T::eventIsInitbyRaidUnit);
    if (!(t & bit(T::eventIsReceivedbyValidUnit))) t &= ~bit(T::eventIsReceivedbyRaidUnit);
    constexpr uint64_t friendlyGoals = bit(T::eventIsBuff) | bit(T::eventIsHeal) |
                                       bit(T::eventIsDebuffDispelled) |
                                       bit(T::eventIsFriendlyVsFriendly);
    if (t & friendlyGoals) t |= bit(T::eventIsFriendlyGoal);
    // Damage overrides the friendly goal: a friendly-vs-friendly hit gains the tag in the line
    // above and loses it here.
    if (t & bit(T::eventIsDamage)) t &= ~bit(T::eventIsFriendlyGoal);
    e.tags.bits = t;
}

// The death of `dead` at events[at] is real: a killing blow, or at least 6
// aura removals, on that unit within the window before it.
bool isRealDeath(std::span<const pEvent> events, size_t at, const tUnitData* dead) {
    const int32_t from = events[at].time - kFeignWindow;
    int auraRemovals = 0;
    // Walks backwards from the death event itself down to index 0; testing before the decrement
    // keeps the unsigned index from wrapping.
    for (size_t k = at + 1; k-- > 0;) {
        const pEvent& e = events[k];
        // Stopping here relies on events being in time order. For a death at 10000 the limit is
        // 9850: an event at 9850 still counts, one at 9849 ends the search.
        if (e.time < from) break;
        if (e.dest != dead) continue;
        if (e.tags.has(T::eventIsOverDamage)) return true;
        if (e.tags.has(T::eventIsAuraRemove) && ++auraRemovals >= kRealDeathAuraRemovals)
            return true;
    }
    return false;
}

// The range check keeps a class number beyond the table from being used as an index; a null unit
// is already turned away by isPlayer.
bool canFeignDeath(const tUnitData* u) {
    return isPlayer(u) && u->unitClass < rClasseStat.size() &&
           rClasseStat[u->unitClass].canFeignDeath;
}

} // namespace

void buildAllUnits(LoadedLog& log) {
    AnalysisResult& r = log.analysis;
    r.allUnits.clear();
    createUnitTreeGroups(r.unitTree);
    // Registry slots can be empty, hence the check. NPC entries come first, so their instances are
    // numbered before the others.
    for (const auto& entry : log.units.npcRegistry())
        if (entry) addUnitsOf(log, entry.get());
    for (const auto& entry : log.units.unitInfoList()) addUnitsOf(log, entry.get());
}

std::vector<uint32_t> finaliseEvents(LoadedLog& log) {
    SpellRegistry& spells = log.spells;
    std::vector<uint32_t> deaths;
    for (pEvent& e : log.events) {
        // The index comes from the element's position in the contiguous list, so the result is
        // ascending and holds only while the list is not reordered.
        if (e.kind == EventKind::UNIT_DIED) deaths.push_back(uint32_t(&e - log.events.data()));
        markCriticalBlock(e);
        tSpellInfo* spell = spells.at(e.spell);
        if (spell) {
            e.flags |= EventFlag::hasSpell;
            spell->usage |= usageOf(e);
        }
        if (e.tags.has(T::eventAsBothSide))
            affiliateByEvent(e, spell ? spell->params.optionBits : uint16_t(0));
        tagUnits(e, spell, spells);
    }
    return deaths;
}

void buildTreeRows(LoadedLog& log, bool hideExternal) {
    AnalysisResult& r = log.analysis;
    sortOtherGroups(r.unitTree);
    for (int32_t slot = 0; slot < SpellRegistry::kSlotCount; ++slot) {
        tSpellInfo* s = log.spells.at(slot);
        // A negative treeNode means no row yet. The new node number is the row's index, so with 4
        // rows present the next spell gets 4, and a repeated run adds only spells that lack one.
        if (!s || s->count <= 0 || s->treeNode >= 0) continue;
        s->treeNode = int32_t(r.spellRows.size());
        r.spellRows.push_back(slot);
    }
    for (tEventType& k : log.eventTypes) {
        if (k.count <= 0 || k.treeNode >= 0) continue;
        k.treeNode = int32_t(r.kindRows.size());
        r.kindRows.push_back(uint8_t(k.slot));
    }
    if (r.tagRows.empty())
        for (int tag = 0; tag < kEventTagCount; ++tag)
            if (EventTags[tag].shown) r.tagRows.push_back(uint8_t(tag));
    applyHideExternal(r.unitTree, hideExternal);
}

std::vector<uint32_t> finalise(LoadedLog& log, AppContext& app, Host& host, bool hideExternal) {
    app.checkpoint = 22;
    host.setStatus(StatusPanel::step, "Finalising...");
    buildAllUnits(log);
    std::vector<uint32_t> deaths = finaliseEvents(log);
    buildTreeRows(log, hideExternal);
    return deaths;
}

void classifyDeaths(std::span<pEvent> events, std::span<const uint32_t> deaths) {
    for (const uint32_t i : deaths) {
        if (i >= events.size() || events[i].kind != EventKind::UNIT_DIED) continue;
        pEvent& e = events[i];
        // Death is assumed first and swapped for false death below, so exactly one of the two tags
        // is set, whatever an earlier run left.
        e.tags.set(T::eventIsDeath);
        e.tags.clear(T::eventIsFalseDeath);
        if (canFeignDeath(e.dest) && !isRealDeath(events, i, e.dest)) {
            e.tags.set(T::eventIsFalseDeath);
            e.tags.clear(T::eventIsDeath);
        }
    }
}

} // namespace osk
