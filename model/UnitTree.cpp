#include "model/UnitTree.h"

#include "model/UnitInfo.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace osk {
namespace {

int compareNoCase(std::string_view a, std::string_view b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const int ca = std::tolower(static_cast<unsigned char>(a[i]));
        const int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

} // namespace

void UnitTree::createGroups() {
    for (uint8_t k = 0; k < groups.size(); ++k)
        groups[k] = UnitTreeGroup{uint8_t(k + 1), false, {}};
}

UnitTreeGroup* UnitTree::group(uint8_t unitKind) {
    return unitKind >= 1 && unitKind <= groups.size() ? &groups[unitKind - 1] : nullptr;
}

const UnitTreeGroup* UnitTree::group(uint8_t unitKind) const {
    return unitKind >= 1 && unitKind <= groups.size() ? &groups[unitKind - 1] : nullptr;
}

tUnitData* UnitTree::firstCheckedInstance(uint8_t unitKind) const {
    const UnitTreeGroup* g = group(unitKind);
    if (!g) return nullptr;
    for (const UnitTreeEntry& e : g->entries)
        for (const UnitTreeInstance& i : e.instances)
            if (i.checkState == CheckState::userChecked || i.checkState == CheckState::autoChecked)
                return i.instance;
    return nullptr;
}

void UnitTree::addEntry(tUnitInfo& entry) {
    UnitTreeGroup* g = group(entry.kind);
    if (!g) return;
    const bool player = entry.kind == UnitKind::player;
    const uint8_t state = player ? CheckState::autoChecked : CheckState::userUnchecked;
    UnitTreeEntry node{&entry, state, true, {}};
    node.instances.reserve(entry.instances.size());
    for (auto& u : entry.instances) node.instances.push_back({u.get(), state, true});
    g->entries.push_back(std::move(node));
}

void UnitTree::sortOtherGroups() {
    for (uint8_t kind : {UnitKind::pet, UnitKind::npc, UnitKind::object}) {
        auto& entries = group(kind)->entries;
        std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
            return compareNoCase(a.entry->name, b.entry->name) < 0;
        });
        // Unsigned order of the GUID low words: a strict weak order, unlike
        // the sign of their 32-bit difference, which is not transitive.
        for (auto& e : entries)
            std::stable_sort(e.instances.begin(), e.instances.end(),
                             [](const auto& a, const auto& b) {
                                 return a.instance->guidLow < b.instance->guidLow;
                             });
    }
}

void UnitTree::applyHideExternal(bool hideExternal) {
    for (UnitTreeEntry& e : group(UnitKind::player)->entries) {
        const bool visible = !hideExternal || (e.entry->registryFlags & 0x01);
        const uint8_t state = visible ? CheckState::autoChecked : CheckState::userUnchecked;
        e.visible = visible;
        e.checkState = state;
        if (!e.instances.empty()) {
            e.instances.front().visible = visible;
            e.instances.front().checkState = state;
        }
    }
}

} // namespace osk
