#include "analysis/BossDetection.h"

#include "analysis/InstanceScratch.h"
#include "analysis/NpcOptions.h"
#include "model/AppContext.h"
#include "model/EventKinds.h"
#include "model/EventTags.h"
#include "model/Host.h"
#include "model/LoadedLog.h"
#include "model/UnitOps.h"

#include <algorithm>
#include <span>
#include <vector>

namespace osk {
namespace {

using T = EventTag;

constexpr int32_t kDefaultTimeout = 7000;    // cs of silence that end an encounter
constexpr int32_t kEarlyCountWindow = 1500;  // cs in which a young encounter keeps counting
constexpr int32_t kKillCooldown = 36000;     // cs in which a killed boss starts nothing
constexpr int32_t kHeuristicCooldown = 6000; // cs after a heuristic kill
constexpr int32_t kMinEncounterLength = 500; // shorter encounters are dropped
constexpr int32_t kRaid25Players = 10;       // more active players make it "25"

// The NPC parameter's timeout (seconds) in centiseconds; a value from a
// damaged parameter file must not overflow, so it stops at the largest time.
int32_t timeoutCentiseconds(int32_t seconds) {
    if (seconds <= 0) return kDefaultTimeout;
    return int32_t(std::min<int64_t>(int64_t(seconds) * 100, INT32_MAX));
}

bool isPlayer(const tUnitData* u) {
    return u && u->kind == UnitKind::player;
}
bool isNpc(const tUnitData* u) {
    return u && u->kind == UnitKind::npc;
}

// The encounter markers of a unit, meaningful only during one run.
struct UnitMarkers {
    int32_t active = 0; // marker of the last encounter the unit was counted active in
    int32_t dead = 0;   // marker of the last encounter its death was counted in
};

class BossFinder {
public:
    BossFinder(LoadedLog& log)
        : log_(log), spells_(log.spells), encounters_(log.analysis.encounters),
          markers_(log.units.displayIdCounter) {}

    void run() {
        encounters_.clear();
        // Bounds read once: the steps store through pointers the compiler
        // cannot tell from the list's own (6 to 7 instructions per event).
        const std::span<pEvent> events(log_.events);
        for (size_t i = 0; i < events.size(); ++i) step(events[i], int32_t(i));
        if (current_) {
            closeAccounting();
            decideHeuristic(nullptr);
        }
        for (BossEncounter& c : encounters_)
            if (c.activePlayers > kRaid25Players) c.flags |= EncounterFlag::raid25;
        std::erase_if(encounters_, [](const BossEncounter& c) {
            return c.lastTime - c.startTime < kMinEncounterLength;
        });
    }

private:
    void step(pEvent& e, int32_t index) {
        const rSpellParams& spell = spells_.spellParams(e.spell);
        if (spell.optionBits & SpellOption::ExcludeBossDetection) return;
        if (current_ && followCurrent(e, index, spell)) return;
        if (!e.tags.has(T::eventIsCombat)) return;
        const int32_t b = bossOf(opponent(e));
        if (b == 0) return;
        if (current_) {
            BossEncounter& c = *current_;
            if (c.count > 2 || c.startTime + kEarlyCountWindow >= e.time) {
                count(e, index);
            } else {
                // A lone boss event long ago: no encounter after all.
                encounters_.pop_back();
                current_ = nullptr;
            }
            return;
        }
        if (b == lastBossId_ && e.time < cooldown_) return;
        if (e.kind == EventKind::SPELL_MISSED &&
            (e.tags.has(T::eventIsResist) || e.tags.has(T::eventIsImmune) ||
             e.tags.has(T::eventIsEvade)))
            return;
        start(e, index, b);
    }

    // The steps an event goes through while an encounter is open. True when
    // the event is done with (it ended the encounter or was a counted death).
    bool followCurrent(const pEvent& e, int32_t index, const rSpellParams& spell) {
        BossEncounter& c = *current_;
        if (e.time - c.timeout > c.lastTime) {
            closeAccounting();
            decideHeuristic(&e);
            current_ = nullptr;
            return true;
        }
        if (e.kind == EventKind::UNIT_DIED && e.dest && deathEndsStep(e, index)) return true;
        if (!e.tags.has(T::eventIsAura) && isPlayer(e.source)) {
            UnitMarkers& m = markers_.of(e.source);
            if (m.active != c.marker) {
                m.active = c.marker;
                actions_.push_back(e.time);
            }
        }
        if (spell.optionBits & SpellOption::UsedInHardMode) c.flags |= EncounterFlag::hardMode;
        if (c.specialMode && (spell.optionBits & SpellOption::ClosesBossEvent) &&
            e.kind == spell.eventTypeId) {
            count(e, index);
            c.remainingDeaths = 0;
            end(e.time + kKillCooldown);
            return true;
        }
        if (e.kind == EventKind::SPELL_RESURRECT && isPlayer(e.dest)) {
            UnitMarkers& m = markers_.of(e.dest);
            if (m.dead == c.marker) {
                resurrections_.push_back(e.time);
                m.dead = 0;
            }
        }
        return false;
    }

    // A UNIT_DIED during the encounter: a raid member's death, or one of the
    // boss deaths that make the kill. True when the event is done with.
    bool deathEndsStep(const pEvent& e, int32_t index) {
        BossEncounter& c = *current_;
        tUnitData* u = e.dest;
        if (e.tags.has(T::eventIsDeath) && isPlayer(u)) {
            UnitMarkers& m = markers_.of(u);
            if (m.active == c.marker && m.dead != c.marker) {
                m.dead = c.marker;
                deaths_.push_back(e.time);
                if (c.heuristicMode) count(e, index);
                return true;
            }
        }
        if (c.remainingDeaths > 0 &&
            (u->id == c.bossId || affiliatedBoss(u, log_.units) == c.bossId) &&
            (npcOptions(u, false) & NpcOption::CheckForDeath)) {
            --c.remainingDeaths;
            count(e, index);
            if (c.remainingDeaths <= 0) end(e.time + kKillCooldown);
            return true;
        }
        return false;
    }

    // The boss side of a raid combat event: the NPC the raid hit, else the
    // NPC that hit the raid.
    static tUnitData* opponent(const pEvent& e) {
        if (e.tags.has(T::eventIsInitbyRaidUnit) && isNpc(e.dest)) return e.dest;
        if (e.tags.has(T::eventIsReceivedbyRaidUnit) && isNpc(e.source)) return e.source;
        return nullptr;
    }

    void start(const pEvent& e, int32_t index, int32_t bossId) {
        const tUnitInfo* boss = log_.units.npcEntry(bossId);
        const tNpcParams params = boss ? boss->params : tNpcParams{};
        BossEncounter c;
        c.bossId = bossId;
        c.firstIndex = c.lastIndex = index;
        c.startTime = c.lastTime = e.time;
        // Start time plus a serial number of the run: unique per encounter
        // and never 0 (event times are not negative in practice, and the
        // serial only grows).
        c.marker = e.time + ++serial_;
        c.remainingDeaths = params.deathCount;
        c.timeout = timeoutCentiseconds(params.timeout);
        if (params.options & NpcOption::HeuristicWipe) {
            c.remainingDeaths = 1;
            c.heuristicMode = true;
        }
        if (params.options & NpcOption::SpecialEvent) {
            c.remainingDeaths = 1;
            c.specialMode = true;
        }
        c.outcomeKnown = c.remainingDeaths > 0;
        encounters_.push_back(c);
        current_ = &encounters_.back();
        actions_.clear();
        deaths_.clear();
        resurrections_.clear();
        lastBossId_ = bossId;
        cooldown_ = 0;
    }

    void count(const pEvent& e, int32_t index) {
        ++current_->count;
        current_->lastTime = e.time;
        current_->lastIndex = index;
    }

    void end(int32_t cooldown) {
        cooldown_ = cooldown;
        closeAccounting();
        current_ = nullptr;
    }

    void closeAccounting() {
        BossEncounter& c = *current_;
        auto upTo = [&](const std::vector<int32_t>& times) {
            return int32_t(std::count_if(times.begin(), times.end(),
                                         [&](int32_t t) { return t <= c.lastTime; }));
        };
        c.activePlayers += upTo(actions_);
        c.netDeaths += upTo(deaths_) - upTo(resurrections_);
    }

    // With heuristic wipe detection: many players still alive at the end
    // make a kill, a middle number an unknown outcome, few a wipe. `closing`
    // is the event that timed the encounter out (nullptr at the log's end,
    // where no cool-down follows).
    void decideHeuristic(const pEvent* closing) {
        BossEncounter& c = *current_;
        if (!c.heuristicMode) return;
        const int32_t alive = c.activePlayers - c.netDeaths;
        if (c.activePlayers / 5 >= alive) return;
        if (c.activePlayers / 3 + 2 >= alive) c.outcomeKnown = false;
        c.remainingDeaths = 0;
        if (closing) cooldown_ = closing->time + kHeuristicCooldown;
    }

    LoadedLog& log_;
    const SpellRegistry& spells_;
    std::vector<BossEncounter>& encounters_;
    InstanceScratch<UnitMarkers> markers_;
    BossEncounter* current_ = nullptr; // always the last encounter when set
    int32_t cooldown_ = 0;
    int32_t lastBossId_ = -1;
    int32_t serial_ = 0;
    // Times of the events of lists A (first actions of players), D (player
    // deaths) and R (resurrections) of the current encounter.
    std::vector<int32_t> actions_, deaths_, resurrections_;
};

} // namespace

int32_t bossOf(const tUnitData* unit) {
    const uint16_t o = npcOptions(unit, false);
    int32_t id = 0;
    if (o & NpcOption::IsBoss)
        id = unit->entry->npcId;
    else if (o & NpcOption::AffiliateToBoss)
        id = unit->entry->params.affiliatedBoss;
    return id > 0 ? id : 0;
}

int32_t affiliatedBoss(const tUnitData* unit, UnitRegistry& units) {
    if (!unit || !unit->entry) return 0;
    tNpcParams& p = unit->entry->params;
    if (p.affiliatedBoss == 0) return 0;
    if (tUnitInfo* boss = units.npcEntry(p.affiliatedBoss)) {
        boss->registryFlags |= kEntryRegisteredNpc;
        return p.affiliatedBoss;
    }
    p.options &= ~NpcOption::AffiliateToBoss;
    p.affiliatedBoss = 0;
    return 0;
}

void findBosses(LoadedLog& log, AppContext& app, Host& host) {
    app.checkpoint = 20;
    host.setStatus(StatusPanel::step, "Finding Boss...");
    BossFinder(log).run();
    host.setStatus(StatusPanel::step, "");
}

} // namespace osk
