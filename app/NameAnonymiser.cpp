/*
 * Reads a list of replacement names and hands them out by random draw to the players and pets of a
 * unit registry, using each list entry at most once. The renamer works on its own copy of the
 * list, so the caller's names are not used up.
 */
#include "app/NameAnonymiser.h"

#include "model/UnitRegistry.h"
#include "report/HtmlText.h"

#include <cctype>
#include <filesystem>
#include <fstream>

namespace osk {

std::optional<std::vector<std::string>> readAnonymiserNames(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    // A trial open: a file that exists but cannot be opened gives nullopt, while a readable file
    // without names gives an empty list.
    if (!std::ifstream(path, std::ios::binary)) return std::nullopt;
    std::vector<std::string> names;
    for (std::string& line : fileLines(path)) {
        size_t b = 0, e = line.size();
        while (b < e && std::isspace(static_cast<unsigned char>(line[b]))) ++b;
        while (e > b && std::isspace(static_cast<unsigned char>(line[e - 1]))) --e;
        if (e > b) names.push_back(line.substr(b, e - b));
    }
    return names;
}

int anonymiseNames(UnitRegistry& units, std::vector<std::string> names,
                   const std::function<size_t(size_t)>& randomBelow) {
    int renamed = 0;
    for (const auto& entry : units.unitInfoList()) {
        if (names.empty()) break;
        // The draw comes before the kind test, so an entry that keeps its name still uses up a
        // random number; swapping the two would change which names a given random sequence
        // assigns. The modulo keeps the index inside the list even if randomBelow returns too
        // large a number.
        const size_t pick = randomBelow(names.size()) % names.size();
        if (entry->kind != UnitKind::player && entry->kind != UnitKind::pet) continue;
        entry->name = std::move(names[pick]);
        names.erase(names.begin() + std::ptrdiff_t(pick));
        ++renamed;
    }
    return renamed;
}

} // namespace osk
