// The name anonymiser ("Anon", Ctrl+Alt+A): players and pets of the loaded
// log take names from NameAnonymiser.txt, so that a log can be shown or
// saved without the raid's real names. Chat lines keep theirs.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace osk {

class UnitRegistry;

inline constexpr const char* kNameAnonymiserFile = "NameAnonymiser.txt";
inline constexpr const char* kNameAnonymiserUnreadable =
    "NameAnonymiser.txt could not be read; no name was changed";

// The names of the file, trimmed, without empty lines; nullopt when it
// cannot be read.
std::optional<std::vector<std::string>> readAnonymiserNames(const std::string& path);

// Walks the unit info list in order; for every entry draws an index below
// the number of names left (randomBelow(n) gives 0..n-1); a player or pet
// takes that name, which leaves the list. Stops when no name is left.
// Returns the number of renamed entries.
int anonymiseNames(UnitRegistry& units, std::vector<std::string> names,
                   const std::function<size_t(size_t)>& randomBelow);

} // namespace osk
