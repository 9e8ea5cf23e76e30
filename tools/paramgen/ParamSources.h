// The readable sources of the shipped parameter files (datas/src/*.txt):
// one NPC or spell per line, "|"-separated columns, "#" comments. Reading
// checks every line against what the parameter dialogs would let a user
// store, so a bad edit fails the build with its file and line.
#pragma once

#include "ingest/DungeonList.h"
#include "persist/ParamFiles.h"

#include <filesystem>
#include <string>
#include <vector>

namespace osk::paramgen {

struct SourceError {
    std::string file;
    int line = 0;
    std::string message;
};

// The NPC source; the dungeon list (of Dungeondatas.txt) resolves its dungeon
// column to an index.
std::vector<NpcParamRecord> readNpcSource(const std::filesystem::path& file,
                                          const std::vector<rdonjonitem>& dungeons,
                                          std::vector<SourceError>& errors);

std::vector<SpellParamRecord> readSpellSource(const std::filesystem::path& file,
                                              std::vector<SourceError>& errors);

} // namespace osk::paramgen
