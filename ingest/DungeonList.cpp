/*
 * Turns the rows of a '|' table into a list in file order; a skipped row takes no number, so
 * `index` matches the item's position.
 */
#include "ingest/DungeonList.h"

#include "ingest/TableReaders.h"

namespace osk {

std::vector<rdonjonitem> loadDungeonList(const std::string& path) {
    std::vector<rdonjonitem> list;
    readDelimitedTable(path, '|', 3, [&](std::span<const std::string_view> f) {
        if (f[0].empty()) return;
        rdonjonitem item;
        item.name = std::string(f[1]);
        item.label = std::string(f[2]);
        item.index = int32_t(list.size());
        item.sortKey = tableInteger(f[0], 255);
        list.push_back(std::move(item));
    });
    return list;
}

} // namespace osk
