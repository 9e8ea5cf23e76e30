// The dungeon list of "Dungeondatas.txt": the instances that group bosses on
// the log index page and in the NPC parameters.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace osk {

struct rdonjonitem {
    std::string name;
    std::string label;
    int32_t index = 0;     // position in the list, from 0
    int32_t sortKey = 255; // the file's identifier; 255 when it is not a number
};

// Reads "id|name|label" rows; rows whose first field is empty (empty and
// comment lines among them) are skipped. A missing file gives an empty list.
std::vector<rdonjonitem> loadDungeonList(const std::string& path);

} // namespace osk
