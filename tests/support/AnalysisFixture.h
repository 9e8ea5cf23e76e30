// A small builder of analysed logs for the analysis tests: units and events
// are made directly, with the tags and flags that event construction would
// give them, so a fixture reads like the few dozen log lines it stands for.
#pragma once

#include "analysis/AnalysisDriver.h"
#include "analysis/NpcOptions.h"
#include "model/AppContext.h"
#include "model/EventKinds.h"
#include "model/EventTags.h"
#include "model/Host.h"
#include "model/LoadedLog.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace osk::test {

// prefix followed by n ("P" 3 -> "P3").
inline std::string numbered(std::string_view prefix, int n) {
    std::string s(prefix);
    s += std::to_string(n);
    return s;
}

class LogBuilder {
public:
    struct Side {
        bool friendly = false;
        bool raid = false;
    };

    LoadedLog log;
    AppContext app;
    SilentHost host;
    AnalysisInputs inputs;
    std::vector<SummonRule> rules;

    // A raid player (friendly, raid-affiliated) with a new GUID.
    tUnitData* player(const std::string& name, uint8_t unitClass = 0, bool raid = true) {
        auto entry = std::make_unique<tUnitInfo>(name, UnitKind::player, 0, nextGuid_,
                                                 raid ? kEntryRaidMember : 0, 1);
        tUnitInfo* e = entry.get();
        log.units.appendEntry(std::move(entry));
        tUnitData* u = instance(*e, UnitKind::player, 0);
        u->unitClass = unitClass;
        side_[u] = {true, raid};
        return u;
    }

    // A new instance of a registered NPC (hostile); its entry is created at
    // the first call for that id.
    tUnitData* npc(int32_t id, const std::string& name = "Mob", bool friendly = false) {
        tUnitInfo& e = npcEntry(id, name);
        tUnitData* u = instance(e, UnitKind::npc, id);
        side_[u] = {friendly, false};
        return u;
    }

    // A pet (or guardian) of a list entry kept by its id.
    tUnitData* pet(int32_t id, const std::string& name, bool raid = true) {
        tUnitInfo*& e = pets_[id];
        if (!e) {
            auto entry = std::make_unique<tUnitInfo>(name, UnitKind::pet, id, 0, 0, 1);
            e = entry.get();
            log.units.appendEntry(std::move(entry));
        }
        tUnitData* u = instance(*e, UnitKind::pet, id);
        side_[u] = {true, raid};
        return u;
    }

    tUnitInfo& npcEntry(int32_t id, const std::string& name = "Mob") {
        if (!log.units.npcEntry(id))
            log.units.setNpcEntry(id, std::make_unique<tUnitInfo>(name, UnitKind::npc, id, 0,
                                                                  kEntryRegisteredNpc, 1));
        return *log.units.npcEntry(id);
    }

    // Marks an NPC id as a boss: "Set this unit as a Boss", "CheckForDeath"
    // and a death count, plus any further options.
    tUnitInfo& boss(int32_t id, const std::string& name, int deathCount = 1, uint16_t options = 0) {
        tUnitInfo& e = npcEntry(id, name);
        e.params.options = NpcOption::IsBoss | NpcOption::CheckForDeath | options;
        e.params.deathCount = uint8_t(deathCount);
        return e;
    }

    // A spell known to the registry, with parameters.
    int32_t spell(int32_t id, const std::string& name, rSpellParams params = {}) {
        const int32_t slot = log.spells.registerSpell(id, name, false, 0);
        log.spells.setSpellParams(slot, params);
        return slot;
    }

    // Appends an event as the tokenizer would build it: the kind's default
    // tags and flags, the unit tags from the two sides, then `extraTags`.
    pEvent& add(int32_t time, uint8_t kind, tUnitData* src, tUnitData* dst, int32_t spellId = 0,
                std::initializer_list<int> extraTags = {}, std::array<int32_t, 5> values = {}) {
        pEvent e;
        e.time = time;
        e.kind = kind;
        e.source = src;
        e.dest = dst;
        e.tags = EventKinds[kind].tags;
        e.flags = EventKinds[kind].initialFlags;
        e.spell = spellId > 0
                      ? log.spells.registerSpell(spellId, numbered("spell", spellId), false, 0)
                      : spellId;
        if (kind == EventKind::SWING_DAMAGE || kind == EventKind::SWING_MISSED)
            e.spell = log.spells.registerSpell(SpellRegistry::kMeleeSlot, "!Melee", false, 0);
        e.value1 = values[0];
        e.value2 = values[1];
        e.value3 = values[2];
        e.value4 = values[3];
        e.value5 = values[4];
        for (int t : extraTags) e.tags.set(t);
        const Side s = src ? side_[src] : Side{};
        const Side d = dst ? side_[dst] : Side{};
        if (src && s.friendly) e.tags.set(EventTag::eventSourceIsFriend);
        if (dst && d.friendly) e.tags.set(EventTag::eventDestIsFriend);
        if (src && s.raid) e.tags.set(EventTag::eventIsInitbyRaidUnit);
        if (dst && d.raid) e.tags.set(EventTag::eventIsReceivedbyRaidUnit);
        if (src && dst && s.friendly && d.friendly) e.tags.set(EventTag::eventIsFriendlyVsFriendly);
        if (src && dst && s.friendly != d.friendly) e.tags.set(EventTag::eventIsFriendlyVsOther);
        if (src && dst) e.tags.set(EventTag::eventAsBothSide);
        if (e.tags.has(EventTag::eventIsOverDamage)) e.flags &= uint16_t(~EventFlag::aliveSign);
        log.eventTypes.countEvent(kind);
        log.events.push_back(e);
        return log.events.back();
    }

    // A melee hit.
    pEvent& hit(int32_t time, tUnitData* src, tUnitData* dst, int32_t amount = 1000) {
        return add(time, EventKind::SWING_DAMAGE, src, dst, 0, {}, {amount, 0, 0, 0, 0});
    }
    pEvent& died(int32_t time, tUnitData* who) {
        return add(time, EventKind::UNIT_DIED, nullptr, who);
    }

    void analyse() {
        inputs.summonRules = rules;
        runAnalysis(log, app, host, inputs);
    }

    const std::vector<BossEncounter>& encounters() const { return log.analysis.encounters; }
    const std::vector<tcombatBlock>& blocks() const { return log.analysis.combatBlocks; }

private:
    tUnitData* instance(tUnitInfo& e, uint8_t kind, int32_t id) {
        DecodedGuid g;
        g.id = id;
        g.guidLow = nextGuid_++;
        g.kind = kind;
        return log.units.addInstance(e, std::make_unique<tUnitData>(g, &e));
    }

    uint32_t nextGuid_ = 1;
    std::map<const tUnitData*, Side> side_;
    std::map<int32_t, tUnitInfo*> pets_;
};

} // namespace osk::test
