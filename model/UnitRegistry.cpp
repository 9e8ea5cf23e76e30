#include "model/UnitRegistry.h"

#include "model/LenientNumber.h"
#include "model/Text.h"

#include <functional>
#include <utility>

namespace osk {

UnitRegistry::UnitRegistry() : npcRegistry_(kNpcRegistrySize) {
    npcRegistry_[0] = std::make_unique<tUnitInfo>("Nil", UnitKind::none, 0, 0, 0, 1);
}

UnitRegistry::~UnitRegistry() = default;
UnitRegistry::UnitRegistry(UnitRegistry&&) noexcept = default;
UnitRegistry& UnitRegistry::operator=(UnitRegistry&&) noexcept = default;

size_t UnitRegistry::InstanceKeyHash::operator()(const InstanceKey& k) const noexcept {
    return std::hash<const void*>{}(k.entry) ^
           (static_cast<size_t>(k.guidLow) * 0x9E3779B97F4A7C15ull);
}

DecodedGuid UnitRegistry::decodeUnit(std::string_view guidText, std::string_view flagsText,
                                     std::string_view nameText) {
    DecodedGuid g;
    const uint64_t guid = readLenientUInt64(guidText);
    g.guidLow = static_cast<uint32_t>(guid);
    g.flags = readLenientInt32(flagsText);
    if (g.guidLow == 0) return g; // no unit

    if (isObjectUnit(g.flags))
        g.kind = UnitKind::object;
    else if ((guid >> 60) == 0xF)
        g.kind = (guidText.size() > 4 && guidText[4] == '4') ? UnitKind::pet : UnitKind::npc;
    else
        g.kind = UnitKind::player;

    g.id = static_cast<int32_t>((guid >> 24) & 0x0FFFFFFF);
    if (g.kind == UnitKind::npc && g.id > 0xFFFF) g.id >>= 8;
    registerUnit(g, nameText);
    return g;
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
    return appendEntry(std::make_unique<tUnitInfo>(cleanedName(rawName), g.kind, player ? 0 : g.id,
                                                   player ? g.guidLow : 0, registryFlags, 1));
}

int32_t UnitRegistry::appendEntry(std::unique_ptr<tUnitInfo> entry) {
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
    tUnitData* added = instance.get();
    added->entry = &entry;
    entry.instances.push_back(std::move(instance));
    instanceByGuid_[InstanceKey{&entry, added->guidLow}] = added;
    return added;
}

tUnitData* UnitRegistry::resolveInstance(const DecodedGuid& g, int32_t unitCurveHeight) {
    if (g.kind == UnitKind::none) return nullptr;
    tUnitInfo* entry = findEntry(g);
    if (!entry) return nullptr;
    tUnitData* instance = findInstance(*entry, g.guidLow);
    if (!instance) {
        instance = addInstance(*entry, std::make_unique<tUnitData>(g, entry, unitCurveHeight));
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
    if (const tUnitInfo* old = npcRegistry_[id].get())
        for (const auto& instance : old->instances)
            instanceByGuid_.erase(InstanceKey{old, instance->guidLow});
    npcRegistry_[id] = std::move(entry);
}

} // namespace osk
