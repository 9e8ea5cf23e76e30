#include "model/UnitRegistry.h"

#include "model/LenientNumber.h"
#include "model/Text.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <utility>

namespace osk {

UnitRegistry::UnitRegistry()
    : npcRegistry_(kNpcRegistrySize), lineUnits_(size_t{1} << kLineUnitSlotBits) {
    npcRegistry_[0] = std::make_unique<tUnitInfo>("Nil", UnitKind::none, 0, 0, 0, 1);
}

UnitRegistry::~UnitRegistry() = default;
UnitRegistry::UnitRegistry(UnitRegistry&&) noexcept = default;
UnitRegistry& UnitRegistry::operator=(UnitRegistry&&) noexcept = default;

size_t UnitRegistry::InstanceKeyHash::operator()(const InstanceKey& k) const noexcept {
    return std::hash<const void*>{}(k.entry) ^
           (static_cast<size_t>(k.guidLow) * 0x9E3779B97F4A7C15ull);
}

DecodedGuid UnitRegistry::decodeGuid(std::string_view guidText, int32_t flags) {
    DecodedGuid g;
    const uint64_t guid = readLenientUInt64(guidText);
    g.guidLow = static_cast<uint32_t>(guid);
    g.flags = flags;
    if (g.guidLow == 0) return g; // no unit

    if (isObjectUnit(g.flags))
        g.kind = UnitKind::object;
    else if ((guid >> 60) == 0xF)
        g.kind = (guidText.size() > 4 && guidText[4] == '4') ? UnitKind::pet : UnitKind::npc;
    else
        g.kind = UnitKind::player;

    g.id = static_cast<int32_t>((guid >> 24) & 0x0FFFFFFF);
    if (g.kind == UnitKind::npc && g.id > 0xFFFF) g.id >>= 8;
    return g;
}

DecodedGuid UnitRegistry::decodeUnit(std::string_view guidText, std::string_view flagsText,
                                     std::string_view nameText) {
    DecodedGuid g = decodeGuid(guidText, readLenientInt32(flagsText));
    registerUnit(g, nameText);
    return g;
}

// A unit met again with the same GUID text and flags value needs none of the
// work of decodeUnit and resolveInstance, because after the first time
// - decoding reads nothing but the GUID text and the flags value;
// - its entry exists and stays the one found: a registry NPC's slot is
//   filled and marked seen (nothing clears `seen`), so its name is not read
//   again; a list unit keeps its position, which is the first with its GUID
//   low word or npcId because entries are only appended and the indexes keep
//   the first position of a key;
// - its instance exists and stays the newest of its entry and GUID low word,
//   as resolving adds one only when there is none;
// - the highest NPC id and the raid member bits that registering and
//   resolving raise are raised again, so the result is the same even if
//   something lowered them in between.
// Skipping a remembered unit creates nothing, so new entries and instances
// of the other unit are made in the same order as without the memory.
// Everything else that could change the first three claims (replacing an NPC
// slot, appending entries or instances from outside) forgets all remembered
// units; a recreated registry starts with none.
// Measured with callgrind on 195633 lines of a generated raid log, where
// 99% of the units are remembered: the two units of a line cost 480
// instructions through decodeUnit and resolveInstance and 115 this way; the
// read phase went from 2460 to 2090 instructions per line, and from 0.90 to
// 0.72 seconds on 420 MB.
LineUnits UnitRegistry::resolveWithMisses(const UnitFields& source, const UnitFields& dest,
                                          const LineUnitProbe& s, const LineUnitProbe& d) {
    LineUnits out;
    // Both hits are read before a miss is stored: the two may share a slot.
    if (s.hit) out.source = reuseLineUnit(*s.slot, out.sourceInstance);
    if (d.hit) out.dest = reuseLineUnit(*d.slot, out.destInstance);
    // The order of decodeUnit and resolveInstance for the units not known.
    if (!s.hit) {
        out.source = decodeGuid(source.guid, readLenientInt32(source.flags));
        registerUnit(out.source, source.name);
    }
    if (!d.hit) {
        out.dest = decodeGuid(dest.guid, readLenientInt32(dest.flags));
        registerUnit(out.dest, dest.name);
    }
    if (!s.hit) {
        out.sourceInstance = resolveInstance(out.source);
        rememberLineUnit(s, out.source, out.sourceInstance);
    }
    if (!d.hit) {
        out.destInstance = resolveInstance(out.dest);
        rememberLineUnit(d, out.dest, out.destInstance);
    }
    return out;
}

void UnitRegistry::rememberLineUnit(const LineUnitProbe& probe, const DecodedGuid& g,
                                    tUnitData* instance) {
    if (!probe.slot) return;
    const bool raid = instance && isRaidAffiliated(g.flags);
    // A player's entry is the instance's (both are list entry g.index).
    *probe.slot = LineUnitSlot{probe.digitsHigh,
                               probe.digitsLow,
                               probe.flagsText,
                               g,
                               probe.flagsLength,
                               raid,
                               raid && g.kind == UnitKind::player,
                               instance};
    lineUnitsFilled_ = true;
}

void UnitRegistry::forgetLineUnits() {
    if (!lineUnitsFilled_) return;
    std::fill(lineUnits_.begin(), lineUnits_.end(), LineUnitSlot{});
    lineUnitsFilled_ = false;
}

void UnitRegistry::registerUnit(DecodedGuid& g, std::string_view rawName) {
    if (g.kind == UnitKind::npc && g.id > highestNpcId) highestNpcId = g.id;
    if (g.kind == UnitKind::none) return;

    if (g.kind == UnitKind::npc && g.id > 0 && g.id < kNpcRegistryLimit) {
        std::unique_ptr<tUnitInfo>& slot = npcRegistry_[g.id];
        if (!slot) {
            slot = std::make_unique<tUnitInfo>(cleanedName(rawName), UnitKind::npc, g.id, 0,
                                               kEntryRegisteredNpc, 1);
        } else if (!slot->seen) {
            // Read from the parameter file: the log claims it.
            slot->name = cleanedName(rawName);
            slot->npcId = g.id;
            slot->seen = 1;
            slot->registryFlags = kEntryRegisteredNpc;
        }
        return;
    }

    if (g.kind == UnitKind::player) {
        const uint16_t flags = isRaidAffiliated(g.flags) ? kEntryRaidMember : 0;
        const int32_t found = firstListIndexByGuidLow(g.guidLow);
        if (found >= 0) {
            g.index = found;
            unitInfoList_[found]->registryFlags |= flags;
        } else {
            g.index = appendNewListEntry(g, rawName, flags);
        }
        return;
    }

    // Pets, objects and NPCs outside the registry range, matched by npcId
    // over the whole list whatever the entry's kind.
    const int32_t found = firstListIndexByNpcId(g.id);
    g.index = found >= 0 ? found : appendNewListEntry(g, rawName, 0);
}

int32_t UnitRegistry::appendNewListEntry(const DecodedGuid& g, std::string_view rawName,
                                         uint16_t registryFlags) {
    const bool player = g.kind == UnitKind::player;
    return appendListEntry(std::make_unique<tUnitInfo>(
        cleanedName(rawName), g.kind, player ? 0 : g.id, player ? g.guidLow : 0, registryFlags, 1));
}

int32_t UnitRegistry::appendEntry(std::unique_ptr<tUnitInfo> entry) {
    forgetLineUnits();
    return appendListEntry(std::move(entry));
}

int32_t UnitRegistry::appendListEntry(std::unique_ptr<tUnitInfo> entry) {
    const auto index = static_cast<int32_t>(unitInfoList_.size());
    // emplace keeps the first position of a key: see the index comment.
    firstByGuidLow_.emplace(entry->guidLow, index);
    firstByNpcId_.emplace(entry->npcId, index);
    lastByNpcId_[entry->npcId] = index;
    if (entry->kind < firstByKind_.size() && firstByKind_[entry->kind] < 0)
        firstByKind_[entry->kind] = index;
    unitInfoList_.push_back(std::move(entry));
    return index;
}

int32_t UnitRegistry::firstListIndexByGuidLow(uint32_t guidLow) const {
    const auto it = firstByGuidLow_.find(guidLow);
    return it == firstByGuidLow_.end() ? -1 : it->second;
}

int32_t UnitRegistry::firstListIndexByNpcId(int32_t npcId) const {
    const auto it = firstByNpcId_.find(npcId);
    return it == firstByNpcId_.end() ? -1 : it->second;
}

tUnitInfo* UnitRegistry::findEntry(const DecodedGuid& g) const {
    if (g.kind == UnitKind::none) return npcRegistry_[0].get();
    if (g.kind == UnitKind::npc && g.id >= 0 && g.id < kNpcRegistryLimit && npcRegistry_[g.id])
        return npcRegistry_[g.id].get();
    const auto size = static_cast<int32_t>(unitInfoList_.size());
    if (size == 0 || g.index >= size) return nullptr;
    if (g.index < 0) {
        const int32_t first = g.kind < firstByKind_.size() ? firstByKind_[g.kind] : -1;
        return first >= 0 ? unitInfoList_[first].get() : nullptr;
    }
    return unitInfoList_[g.index].get();
}

tUnitData* UnitRegistry::findInstance(const tUnitInfo& entry, uint32_t guidLow) const {
    // Consecutive lines mostly name the same unit: try the newest first.
    if (!entry.instances.empty() && entry.instances.back()->guidLow == guidLow)
        return entry.instances.back().get();
    const auto it = instanceByGuid_.find(InstanceKey{&entry, guidLow});
    return it == instanceByGuid_.end() ? nullptr : it->second;
}

tUnitData* UnitRegistry::addInstance(tUnitInfo& entry, std::unique_ptr<tUnitData> instance) {
    forgetLineUnits();
    return attachInstance(entry, std::move(instance));
}

tUnitData* UnitRegistry::attachInstance(tUnitInfo& entry, std::unique_ptr<tUnitData> instance) {
    tUnitData* added = instance.get();
    added->entry = &entry;
    entry.instances.push_back(std::move(instance));
    instanceByGuid_[InstanceKey{&entry, added->guidLow}] = added;
    return added;
}

tUnitData* UnitRegistry::resolveInstance(const DecodedGuid& g) {
    if (g.kind == UnitKind::none) return nullptr;
    tUnitInfo* entry = findEntry(g);
    if (!entry) return nullptr;
    tUnitData* instance = findInstance(*entry, g.guidLow);
    if (!instance) {
        instance = attachInstance(*entry, std::make_unique<tUnitData>(g, entry));
        if (entry->params.options & kNpcOptNeverAffiliate)
            instance->instanceFlags |= kInstNeverAffiliate;
    }
    if (isRaidAffiliated(g.flags)) instance->instanceFlags |= kInstRaidMember;
    return instance;
}

void UnitRegistry::recordRaidMark(int32_t time, tUnitData* instance, int icon) {
    if (!instance || icon < 1 || icon > 8) return;
    std::vector<RaidMarkInterval>& list = raidMarks[icon - 1];
    if (!list.empty() && list.back().instance == instance)
        list.back().lastTime = time;
    else
        list.push_back({instance, time, time});
}

std::string UnitRegistry::nameOfNpcId(int32_t id, std::string_view def) const {
    if (id <= 0) return std::string(def);
    if (const tUnitInfo* entry = npcEntry(id)) return entry->name;
    const auto it = lastByNpcId_.find(id);
    if (it != lastByNpcId_.end()) return unitInfoList_[it->second]->name;
    return std::string(def);
}

tUnitInfo* UnitRegistry::npcEntry(int32_t id) const {
    if (id < 0 || id >= kNpcRegistrySize) return nullptr;
    return npcRegistry_[id].get();
}

void UnitRegistry::setNpcEntry(int32_t id, std::unique_ptr<tUnitInfo> entry) {
    if (id < 0 || id >= kNpcRegistrySize) return;
    forgetLineUnits(); // remembered units may point at the old entry's instances
    if (const tUnitInfo* old = npcRegistry_[id].get())
        for (const auto& instance : old->instances)
            instanceByGuid_.erase(InstanceKey{old, instance->guidLow});
    npcRegistry_[id] = std::move(entry);
}

} // namespace osk
