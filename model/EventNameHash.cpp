/*
 * Builds the table that leads from a keyword's 16-bit hash to its kind, and words the warning for
 * hash collisions counted during the build.
 */
#include "model/EventNameHash.h"

#include "model/EventKinds.h"

#include <cstdio>

namespace osk {

int buildKindIndex(std::span<const std::string_view> names, KindIndex& index) {
    index.fill(kNoKind);
    int duplicates = 0;
    for (size_t kind = 0; kind < names.size(); ++kind) {
        const uint16_t h = EventNameHash(names[kind]);
        // kNoKind doubles as the free-slot mark, so kind numbers must stay below 255.
        if (index[h] != kNoKind) ++duplicates;
        index[h] = static_cast<uint8_t>(kind);
    }
    return duplicates;
}

const KindByHashTable& KindByHash() {
    // The static local is built once, even when several threads make the first call.
    static const KindByHashTable table = [] {
        std::array<std::string_view, kEventKindCount> names;
        for (int k = 0; k < kEventKindCount; ++k) names[k] = EventKinds[k].name;
        KindByHashTable t;
        t.duplicates = buildKindIndex(names, t.kinds);
        return t;
    }();
    return table;
}

std::string duplicateHashMessage(int duplicates) {
    if (duplicates <= 0) return {};
    char text[64];
    std::snprintf(text, sizeof text, "Warning: [%d] DuplicateHash(s) ", duplicates);
    return text;
}

} // namespace osk
