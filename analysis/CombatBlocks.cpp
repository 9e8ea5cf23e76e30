#include "analysis/CombatBlocks.h"

#include "analysis/InstanceScratch.h"
#include "analysis/NpcOptions.h"
#include "model/AppContext.h"
#include "model/EventTags.h"
#include "model/Host.h"
#include "model/LoadedLog.h"
#include "model/TimeText.h"
#include "model/UnitOps.h"

#include <algorithm>
#include <cstdio>
#include <span>
#include <utility>
#include <vector>

namespace osk {
namespace {

using T = EventTag;

constexpr int32_t kTrashGap = 2500;      // cs without registry combat that start a new trash block
constexpr int32_t kMinBlockLength = 500; // shorter blocks are dropped

constexpr uint64_t bit(int tag) {
    return uint64_t{1} << tag;
}
// The tags opponentEntry needs, and those that rule the event out.
constexpr uint64_t kOpponentNeeds = bit(T::eventAsBothSide) | bit(T::eventIsCombat);
constexpr uint64_t kOpponentVetoes = bit(T::eventIsFriendlyVsFriendly) | bit(T::eventIsSelf);
constexpr uint64_t kRaidBothSides =
    bit(T::eventIsInitbyRaidUnit) | bit(T::eventIsReceivedbyRaidUnit);

bool isRegisteredNpc(const tUnitData* u) {
    return u && (u->instanceFlags & kInstRegisteredNpc);
}

template <class F> void forEachInstance(LoadedLog& log, F&& f) {
    for (const auto& e : log.units.npcRegistry())
        if (e)
            for (auto& u : e->instances) f(*u);
    for (const auto& e : log.units.unitInfoList())
        for (auto& u : e->instances) f(*u);
}

class BlockFinder {
public:
    explicit BlockFinder(LoadedLog& log)
        : log_(log), encounters_(log.analysis.encounters), blocks_(log.analysis.combatBlocks),
          friendSeen_(log.units.displayIdCounter) {}

    void run() {
        forEachInstance(log_, [](tUnitData& u) {
            u.instanceFlags &= uint16_t(~(kInstEngaged | kInstFriendlyIdle));
        });
        blocks_.clear();
        updateEdge();
        // Bounds read once: the steps store through pointers the compiler
        // cannot tell from the list's own (6 to 7 instructions per event).
        const std::span<pEvent> events(log_.events);
        for (size_t i = 0; i < events.size(); ++i) step(events[i], int32_t(i));
        dropShortAndName();
        for (tUnitData* u : friendSides_) markFriendly(u);
    }

private:
    void step(pEvent& e, int32_t i) {
        // Stored only when set (a re-run): a first run leaves the lines of
        // the events it does not mark clean.
        if (e.flags & EventFlag::inCombatBlock) e.flags &= uint16_t(~EventFlag::inCombatBlock);
        if (i == edge_) followEncounters(e, i);
        noteFriendSides(e);
        const uint64_t tags = e.tags.bits;
        if ((tags & kRaidBothSides) == kRaidBothSides) e.flags |= EventFlag::registryCombat;
        if ((tags & (kOpponentNeeds | kOpponentVetoes)) != kOpponentNeeds) return;
        tUnitInfo* entry = opponentEntry(e);
        if (!entry || (entry->params.options & NpcOption::NeverShow)) return;
        if (bossId_ < 0 && (lastCombat_ == -1 || e.time - lastCombat_ > kTrashGap))
            openBlock(e, i, -1);
        if (current_ >= 0) {
            tcombatBlock& b = blocks_[current_];
            b.endTime = e.time;
            extendTo(b, i);
            if (std::find(b.units.begin(), b.units.end(), entry) == b.units.end())
                b.units.push_back(entry);
        }
        lastCombat_ = e.time;
    }

    // Encounters are in time order and their index ranges do not overlap,
    // so only the next encounter can start, and only the open one can end,
    // at this index: at edge_, the one index where there is anything to do.
    void followEncounters(const pEvent& e, int32_t i) {
        const BossEncounter& c = encounters_[next_];
        if (bossId_ < 0 && c.firstIndex == i) {
            bossId_ = c.bossId;
            tcombatBlock& b = openBlock(e, i, c.bossId);
            b.flags = c.flags;
            b.kill = c.kill();
            b.code = blockCode(c.bossId, c.flags);
            b.encounter = int32_t(next_);
            lastCombat_ = e.time;
        } else if (bossId_ > 0 && c.lastIndex == i) {
            tcombatBlock& b = blocks_[current_];
            b.endTime = e.time;
            extendTo(b, i);
            ++next_;
            bossId_ = -1;
            lastCombat_ = -1;
        }
        updateEdge();
    }

    // The events of a block are marked as the block grows: the events it
    // takes in lie just behind the scan, still in the cache, where a
    // marking pass after the scan read the whole list once more (the pass
    // went from 0.036 to 0.031 s on the 420 MB generated log). Blocks
    // dropped as too short are unmarked afterwards.
    tcombatBlock& openBlock(const pEvent& e, int32_t i, int32_t bossId) {
        tcombatBlock& b = blocks_.emplace_back(e.time, i, bossId);
        current_ = int32_t(blocks_.size()) - 1;
        log_.events[size_t(i)].flags |= EventFlag::inCombatBlock;
        return b;
    }
    void extendTo(tcombatBlock& b, int32_t i) {
        for (int32_t k = b.lastIndex + 1; k <= i; ++k)
            log_.events[size_t(k)].flags |= EventFlag::inCombatBlock;
        b.lastIndex = i;
    }

    // The next encounter's first index outside a boss block, its last
    // inside one; -1 when no encounter is left.
    void updateEdge() {
        edge_ = -1;
        if (next_ >= encounters_.size()) return;
        if (bossId_ < 0)
            edge_ = encounters_[next_].firstIndex;
        else if (bossId_ > 0)
            edge_ = encounters_[next_].lastIndex;
    }

    // The registered NPC of a combat event between the raid and an NPC
    // (the source wins when both sides qualify); marks it engaged. The
    // caller has checked the tags: both sides, combat, neither
    // friendly-vs-friendly nor self.
    static tUnitInfo* opponentEntry(pEvent& e) {
        tUnitInfo* entry = nullptr;
        if (e.tags.has(T::eventIsInitbyRaidUnit) && isRegisteredNpc(e.dest))
            entry = engage(e, *e.dest);
        if (e.tags.has(T::eventIsReceivedbyRaidUnit) && isRegisteredNpc(e.source))
            entry = engage(e, *e.source);
        return entry;
    }

    static tUnitInfo* engage(pEvent& e, tUnitData& npc) {
        e.flags |= EventFlag::registryCombat;
        npc.instanceFlags |= kInstEngaged;
        return npc.entry;
    }

    void dropShortAndName() {
        std::vector<std::pair<int32_t, int32_t>> dropped; // index ranges
        for (size_t k = blocks_.size(); k-- > 0;) {
            tcombatBlock& b = blocks_[k];
            if (b.endTime - b.startTime < kMinBlockLength) {
                dropped.emplace_back(b.firstIndex, b.lastIndex);
                blocks_.erase(blocks_.begin() + k);
                continue;
            }
            name(b);
        }
        unmarkDropped(dropped);
    }

    // The events of the dropped blocks leave the blocks, but for those a
    // kept block shares (a boss block ends at the event that opens the next
    // block).
    void unmarkDropped(const std::vector<std::pair<int32_t, int32_t>>& dropped) {
        const auto mark = [this](int32_t first, int32_t last, bool inside) {
            for (int32_t i = first; i <= last; ++i) {
                uint16_t& flags = log_.events[size_t(i)].flags;
                flags = inside ? uint16_t(flags | EventFlag::inCombatBlock)
                               : uint16_t(flags & ~EventFlag::inCombatBlock);
            }
        };
        for (const auto& [first, last] : dropped) mark(first, last, false);
        for (const auto& [first, last] : dropped)
            for (const tcombatBlock& b : blocks_)
                mark(std::max(first, b.firstIndex), std::min(last, b.lastIndex), true);
    }

    void name(tcombatBlock& b) {
        if (!b.isBoss()) {
            b.name = kTrashBlockName;
            b.colour = kBlockColourTrash;
        } else {
            const tUnitInfo* boss = log_.units.npcEntry(b.bossId);
            b.name = boss ? boss->name : "Nil";
            const char* suffix = (b.flags & EncounterFlag::hardMode) ? "HM"
                                 : (b.flags & EncounterFlag::raid25) ? "25"
                                                                     : nullptr;
            if (suffix) b.name += std::string(" [") + suffix + "] ";
            b.colour = b.kill ? kBlockColourKill : kBlockColourBoss;
        }
        b.startText = timeText(b.startTime, 0, TimeStyle::clock, log_.timeBase);
        b.durationText = durationText(b.endTime - b.startTime, false);
        b.unitsText.clear();
        for (size_t k = 0; k < b.units.size(); ++k) {
            if (k) b.unitsText += ", ";
            b.unitsText += b.units[k]->name;
        }
    }

    // The instances seen on a friendly side are collected during the scan
    // and marked friendly-idle after it, once the engaged marks are final:
    // the same marks without a scan of their own over the event list (with
    // the marking as blocks grow, the pass went from 0.046 to 0.030 s on
    // the 420 MB generated log).
    void noteFriendSides(const pEvent& e) {
        if (e.tags.has(T::eventSourceIsFriend)) noteFriendSide(e.source);
        if (e.tags.has(T::eventDestIsFriend)) noteFriendSide(e.dest);
    }
    void noteFriendSide(tUnitData* u) {
        if (!u) return;
        uint8_t& seen = friendSeen_.of(u);
        if (seen) return;
        seen = 1;
        friendSides_.push_back(u);
    }

    // An instance engaged anywhere in the log is no friend.
    static void markFriendly(tUnitData* u) {
        if (!u || (u->instanceFlags & (kInstEngaged | kInstFriendlyIdle))) return;
        if (npcOptions(u, false) & NpcOption::NeverFriendly) return;
        u->instanceFlags |= kInstFriendlyIdle;
    }

    LoadedLog& log_;
    const std::vector<BossEncounter>& encounters_;
    std::vector<tcombatBlock>& blocks_;
    size_t next_ = 0;         // next encounter (time tree node)
    int32_t bossId_ = -1;     // boss of the open boss block, -1 outside one
    int32_t current_ = -1;    // index of the current block, -1 none
    int32_t lastCombat_ = -1; // time of the last registry combat, -1 none
    int32_t edge_ = -1;       // the index followEncounters waits for, -1 none
    InstanceScratch<uint8_t> friendSeen_;
    std::vector<tUnitData*> friendSides_; // instances seen as a friendly side, once each
};

} // namespace

std::string blockCode(int32_t bossId, uint8_t flags) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%06X%X", unsigned(bossId), unsigned(flags & 0x0F));
    return buf;
}

void findCombatBlocks(LoadedLog& log, AppContext& app, Host& host) {
    app.checkpoint = 21;
    host.setStatus(StatusPanel::step, "Finding CombatBlock...");
    BlockFinder(log).run();
    host.setStatus(StatusPanel::step, "");
}

} // namespace osk
