/*
 * Turns the text sources of NPC and spell parameters into records and collects an error for each
 * line it refuses. Both readers give forEachSourceLine a callback; it splits the file into trimmed
 * columns, and the callback parses one record and answers with an error text, empty for a good
 * line. A refused line yields no record and reading goes on, so one run can report several bad
 * lines, each with its first fault. Errors are appended to the caller's list and records are
 * returned even when there are some, so a caller has to look at the list before it uses the
 * records.
 */
#include "tools/paramgen/ParamSources.h"

#include "model/ClassTable.h"
#include "model/EventKinds.h"
#include "model/Schools.h"
#include "model/SpellRegistry.h"
#include "model/Units.h"

#include <charconv>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string_view>

namespace osk::paramgen {

namespace {

// One option word of the sources and the bit it sets. The word views a string literal, so the
// tables own no text.
struct Word {
    std::string_view word;
    uint16_t bit;
};

// Words are compared exactly, case included, and looked up by text, so the order of the rows does
// not matter. Renaming a word here makes source lines that use the old one fail as unknown.
constexpr Word kNpcWords[] = {
    {"hide", NpcOption::NeverShow},
    {"boss", NpcOption::IsBoss},
    {"affiliate", NpcOption::AffiliateToBoss},
    {"noaffiliate", NpcOption::NeverAffiliate},
    {"savehp", NpcOption::SaveHealth},
    {"notfriendly", NpcOption::NeverFriendly},
    {"death", NpcOption::CheckForDeath},
    {"special", NpcOption::SpecialEvent},
    {"secure", NpcOption::SecureUnit},
    {"heuristic", NpcOption::HeuristicWipe},
};

// Two of these words reach beyond their bit: "closes" makes the event column compulsory, and
// "absorb" permits the absorb column and the three detail words.
constexpr Word kSpellWords[] = {
    {"affiliation", SpellOption::IsAffiliation},
    {"reverse", SpellOption::IsReverseAffiliation},
    {"singleaura", SpellOption::SingleAuraLine},
    {"absorb", SpellOption::IsAbsorb},
    {"noabsorbheal", SpellOption::NoAbsorbAffiliation},
    {"onehit", SpellOption::OneHitOnly},
    {"forceguess", SpellOption::ForceGuessing},
    {"tanking", SpellOption::UsedForTanking},
    {"hardmode", SpellOption::UsedInHardMode},
    {"closes", SpellOption::ClosesBossEvent},
    {"norole", SpellOption::ExcludeRoleDetection},
    {"noboss", SpellOption::ExcludeBossDetection},
    {"dmgsplit", SpellOption::CheckDamageSplit},
};

// The absorb details only mean something with "Spell Is Absorb".
constexpr uint16_t kAbsorbOnlyBits =
    SpellOption::NoAbsorbAffiliation | SpellOption::OneHitOnly | SpellOption::ForceGuessing;

// Marks a column as not given. An empty column is something else: for an NPC that is no boss, "-"
// passes in the dungeon column and an empty one is refused.
constexpr std::string_view kNone = "-";

// Drops blanks and control characters, such as the carriage return left by a CRLF line end. The
// casts matter where char is signed: bytes of 0x80 and above would be negative there and be cut
// off as blanks.
std::string_view trim(std::string_view s) {
    while (!s.empty() && static_cast<uint8_t>(s.front()) <= 0x20) s.remove_prefix(1);
    while (!s.empty() && static_cast<uint8_t>(s.back()) <= 0x20) s.remove_suffix(1);
    return s;
}

// Keeps empty parts, so the column count stays true: "a||b" gives three parts and "a|" gives two.
// The parts view the text of s and last only as long as it does.
std::vector<std::string_view> split(std::string_view s, char sep) {
    std::vector<std::string_view> out;
    for (;;) {
        const size_t at = s.find(sep);
        out.push_back(trim(s.substr(0, at)));
        if (at == std::string_view::npos) return out;
        s.remove_prefix(at + 1);
    }
}

// Two spaces in a row make split return an empty part, which is dropped here. Only a space
// separates words; a tab between two of them leaves one word.
std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    for (std::string_view w : split(s, ' '))
        if (!w.empty()) out.push_back(w);
    return out;
}

// Accepts a number only if it fills the whole text: "12x", an empty text and a value beyond 64
// bits all fail. On failure out keeps its value. The range given must fit 32 bits, because the
// cast relies on it.
bool parseInt(std::string_view s, int64_t lo, int64_t hi, int32_t& out) {
    int64_t v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || v < lo || v > hi) return false;
    out = static_cast<int32_t>(v);
    return true;
}

std::string quoted(std::string_view s) {
    std::string out(1, '"');
    out.append(s);
    out.push_back('"');
    return out;
}

// Calls f(line number, columns) for every line that is neither empty nor a
// comment; f returns an error text, empty when the line is good.
void forEachSourceLine(
    const std::filesystem::path& file, size_t columns, std::vector<SourceError>& errors,
    const std::function<std::string(int, const std::vector<std::string_view>&)>& f) {
    std::ifstream in(file);
    if (!in) {
        errors.push_back({file.string(), 0, "cannot be read"});
        return;
    }
    std::string text;
    // Blank and comment lines count too, so n is the line number an editor shows.
    for (int n = 1; std::getline(in, text); ++n) {
        // The columns view text, which the next getline overwrites; a callback has to copy what it
        // wants to keep.
        const std::string_view line = trim(text);
        // A "#" opens a comment only as the first character after blanks; further along it is part
        // of a column.
        if (line.empty() || line.front() == '#') continue;
        const std::vector<std::string_view> cols = split(line, '|');
        // The callback runs only with the exact number of columns, which is why the line parsers
        // index c without checking its size.
        std::string error = cols.size() == columns
                                ? f(n, cols)
                                : "expected " + std::to_string(columns) + " columns, found " +
                                      std::to_string(cols.size());
        if (!error.empty()) errors.push_back({file.string(), n, std::move(error)});
    }
}

std::string parseOptions(std::string_view column, std::span<const Word> table, uint16_t& bits) {
    // Cleared first because the loop only adds bits: "hide boss" gives NeverShow | IsBoss, and a
    // word given twice changes nothing. After an error the bits found so far remain, and the
    // callers drop the record.
    bits = 0;
    if (column == kNone) return {};
    for (std::string_view w : words(column)) {
        const Word* found = nullptr;
        for (const Word& t : table)
            if (t.word == w) found = &t;
        if (!found) return "unknown option " + quoted(w);
        bits |= found->bit;
    }
    return {};
}

// The capacity counts bytes, not characters: an accented letter in UTF-8 takes two or more. A name
// of exactly that length still passes.
std::string checkName(std::string_view name, size_t capacity) {
    if (name.empty() || name == kNone) return "a name is needed";
    if (name.size() > capacity) return "name longer than " + std::to_string(capacity) + " bytes";
    if (name.find_first_of("\"\\") != std::string_view::npos)
        return "names hold no double quote or backslash";
    return {};
}

// ---------------------------------------------------------------- NPCs

// id | name | options | dungeon | deaths | boss | timeout
std::string parseNpcLine(const std::vector<std::string_view>& c,
                         const std::vector<rdonjonitem>& dungeons, NpcParamRecord& r) {
    // The message spells out the limits as numbers, so it has to change together with
    // kNpcRegistryLimit.
    if (!parseInt(c[0], 1, kNpcRegistryLimit, r.npcId))
        return "NPC id " + quoted(c[0]) + " is not between 1 and 131070";
    if (std::string e = checkName(c[1], kNpcNameCapacity); !e.empty()) return e;
    r.name = std::string(c[1]);
    tNpcParams& p = r.params;
    if (std::string e = parseOptions(c[2], kNpcWords, p.options); !e.empty()) return e;
    const bool boss = p.options & NpcOption::IsBoss;
    const bool affiliated = p.options & NpcOption::AffiliateToBoss;
    if (boss && affiliated) return "an NPC is a boss or affiliated to one, not both";
    // Reached with "-" as well as with an empty options column, since both leave the bits at 0.
    if (p.options == 0) return "without options the NPC would not be saved";
    if (!boss) {
        if (c[3] != kNone || c[4] != kNone || c[6] != kNone)
            return "dungeon, deaths and timeout belong to bosses";
    } else {
        // The dungeon name has to match exactly. A boss cannot leave it out with "-" unless the
        // list has a dungeon of that name.
        const auto it = std::find_if(dungeons.begin(), dungeons.end(),
                                     [&](const rdonjonitem& d) { return d.name == c[3]; });
        if (it == dungeons.end()) return "dungeon " + quoted(c[3]) + " is not in Dungeondatas.txt";
        if (it->index > 255) return "dungeon index above 255";
        p.dungeon = static_cast<uint8_t>(it->index);
        // Read into a full int first, because deathCount is cast down to one byte. "-" is no
        // number, so a boss has to state its deaths.
        int32_t deaths = 0;
        if (!parseInt(c[4], 0, 255, deaths)) return "deaths must be 0..255";
        p.deathCount = static_cast<uint8_t>(deaths);
        // With "-" the timeout keeps the default of the record.
        if (c[6] != kNone && !parseInt(c[6], 1, 86400, p.timeout))
            return "timeout must be 1..86400 seconds or -";
    }
    // Compares two yes/no answers, so it refuses both mismatches: "affiliate" with "-" in the boss
    // column, and a boss id without "affiliate".
    if (affiliated != (c[5] != kNone)) return "the boss column goes with \"affiliate\"";
    // Only the range is checked here. Whether the id belongs to a boss is known once the whole
    // file is read, so readNpcSource checks that.
    if (affiliated && !parseInt(c[5], 1, kNpcRegistryLimit, p.affiliatedBoss))
        return "boss " + quoted(c[5]) + " is not an NPC id";
    return {};
}

// ---------------------------------------------------------------- spells

int classIndexOf(std::string_view name) {
    // Starts at 1 because index 0 counts as "no class" in parseSpellLine; the name of entry 0 is
    // therefore reported as unknown.
    for (int i = 1; i < kClassCount; ++i)
        if (rClasseStat[i].name == name) return i;
    return -1;
}

int eventKindOf(std::string_view name) {
    // The table's names are trimmed because the column has been trimmed too; a padded name would
    // otherwise never match. UNKNOWN cannot be chosen by name.
    for (const rEventValue& k : EventKinds)
        if (k.id != EventKind::UNKNOWN && trim(k.name) == name) return k.id;
    return -1;
}

int absorbSchoolOf(std::string_view name) {
    for (size_t i = 0; i < AbsorbSchoolNames.size(); ++i)
        if (AbsorbSchoolNames[i] == name) return static_cast<int>(i);
    return -1;
}

// dur=30 max=20000 hit=0 prio=0 school=Physical
std::string parseAbsorb(std::string_view column, rSpellParams& p) {
    if (column == kNone) return {};
    for (std::string_view item : words(column)) {
        // "dur=30" splits into the key "dur" and the value "30". Without "=" the whole item is the
        // key and the value is empty, so a bare "dur" fails as a missing number.
        const size_t eq = item.find('=');
        const std::string_view key = item.substr(0, eq);
        const std::string_view value = eq == std::string_view::npos ? "" : item.substr(eq + 1);
        int32_t v = 0;
        if (key == "school") {
            const int s = absorbSchoolOf(value);
            if (s < 0) return "unknown absorb school " + quoted(value);
            p.absorbSchool = static_cast<uint8_t>(s);
        } else if (key == "prio") {
            if (!parseInt(value, 0, 6, v)) return "prio must be 0..6";
            p.absorbPriority = static_cast<uint8_t>(v);
        } else if (key == "dur" || key == "max" || key == "hit") {
            // The three amounts share one check; the expression below then picks the field to
            // assign. Items may come in any order, and a repeated key overwrites the earlier
            // value.
            if (!parseInt(value, 0, INT32_MAX, v)) return quoted(item) + " needs a number";
            (key == "dur"   ? p.absorbDurationMax
             : key == "max" ? p.absorbMaxAmount
                            : p.absorbPerHit) = v;
        } else {
            return "unknown absorb detail " + quoted(item);
        }
    }
    return {};
}

// id | name | class | options | event | absorb
std::string parseSpellLine(const std::vector<std::string_view>& c, SpellParamRecord& r) {
    // The melee slot and those below it are refused. The message writes both ends as numbers and
    // has to follow the constants.
    if (!parseInt(c[0], SpellRegistry::kMeleeSlot + 1, SpellRegistry::kLastGameSlot, r.slot))
        return "spell id " + quoted(c[0]) + " is not between 7 and 196606";
    if (std::string e = checkName(c[1], kSpellNameCapacity); !e.empty()) return e;
    r.name = std::string(c[1]);
    rSpellParams& p = r.params;
    if (c[2] != kNone) {
        const int cls = classIndexOf(c[2]);
        if (cls < 0) return "unknown class " + quoted(c[2]);
        p.classIndex = static_cast<uint8_t>(cls);
    }
    if (std::string e = parseOptions(c[3], kSpellWords, p.optionBits); !e.empty()) return e;
    // Either one is enough: a spell with a class and "-" for options is kept.
    if (p.optionBits == 0 && p.classIndex == 0)
        return "without class or options the spell would not be saved";
    const bool closes = p.optionBits & SpellOption::ClosesBossEvent;
    // As with the boss column of an NPC, the event has to be given exactly when "closes" is set.
    if (closes != (c[4] != kNone)) return "the event column goes with \"closes\"";
    if (closes) {
        const int kind = eventKindOf(c[4]);
        if (kind < 0) return "unknown event kind " + quoted(c[4]);
        p.eventTypeId = static_cast<uint8_t>(kind);
    }
    const bool absorb = p.optionBits & SpellOption::IsAbsorb;
    // Works in one direction only: details without "absorb" are refused, while "absorb" with "-"
    // passes and keeps the default details.
    if (!absorb && ((p.optionBits & kAbsorbOnlyBits) || c[5] != kNone))
        return "absorb details go with \"absorb\"";
    return parseAbsorb(c[5], p);
}

} // namespace

std::vector<NpcParamRecord> readNpcSource(const std::filesystem::path& file,
                                          const std::vector<rdonjonitem>& dungeons,
                                          std::vector<SourceError>& errors) {
    std::vector<NpcParamRecord> records;
    std::map<int32_t, int> lineOfId;
    // Holds an index and not a pointer, because records may move its elements as it grows.
    std::vector<std::pair<int, size_t>> affiliates; // line, record
    // The 7 has to agree with parseNpcLine, which reads up to c[6].
    forEachSourceLine(file, 7, errors, [&](int line, const std::vector<std::string_view>& cols) {
        NpcParamRecord r;
        if (std::string e = parseNpcLine(cols, dungeons, r); !e.empty()) return e;
        // emplace leaves an existing entry alone, so each repeat is reported against the line that
        // first had the id. A line refused by the parser never gets here and does not claim its
        // id.
        if (!lineOfId.emplace(r.npcId, line).second)
            return "NPC " + std::to_string(r.npcId) + " already on line " +
                   std::to_string(lineOfId[r.npcId]);
        // Taken before the push_back below, the size is the index this record is about to get.
        if (r.params.options & NpcOption::AffiliateToBoss)
            affiliates.emplace_back(line, records.size());
        records.push_back(std::move(r));
        // The lambda's return type is deduced, so the empty text has to be a std::string like the
        // other returns; {} would not compile.
        return std::string();
    });
    // Done after the whole file so that an affiliate may stand above its boss. A boss line that
    // was refused left no record, so its affiliates are reported too.
    std::set<int32_t> bosses;
    for (const NpcParamRecord& r : records)
        if (r.params.options & NpcOption::IsBoss) bosses.insert(r.npcId);
    // These errors follow those of the single lines, so the list is not sorted by line. The
    // affiliate's record stays in the result.
    for (const auto& [line, i] : affiliates)
        if (!bosses.count(records[i].params.affiliatedBoss))
            errors.push_back({file.string(), line,
                              "boss " + std::to_string(records[i].params.affiliatedBoss) +
                                  " has no \"boss\" line"});
    return records;
}

std::vector<SpellParamRecord> readSpellSource(const std::filesystem::path& file,
                                              std::vector<SourceError>& errors) {
    std::vector<SpellParamRecord> records;
    std::map<int32_t, int> lineOfId;
    // One pass is enough, as a spell refers to no other line; only repeated ids are checked across
    // lines. The 6 has to agree with parseSpellLine, which reads up to c[5].
    forEachSourceLine(file, 6, errors, [&](int line, const std::vector<std::string_view>& cols) {
        SpellParamRecord r;
        if (std::string e = parseSpellLine(cols, r); !e.empty()) return e;
        if (!lineOfId.emplace(r.slot, line).second)
            return "spell " + std::to_string(r.slot) + " already on line " +
                   std::to_string(lineOfId[r.slot]);
        records.push_back(std::move(r));
        return std::string();
    });
    return records;
}

} // namespace osk::paramgen
