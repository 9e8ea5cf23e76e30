#include "persist/Prefs.h"

#include "model/RegularFile.h"
#include "model/TextCodec.h"
#include "persist/AtomicFileWriter.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <optional>
#include <system_error>
#include <unordered_set>
#include <variant>

namespace osk {

const std::array<rLiveTiming, 8> kLiveTimings = {{
    {"30s", 30000},
    {"1mn", 60000},
    {"2mn", 120000},
    {"5mn", 300000},
    {"10mn", 600000},
    {"15mn", 900000},
    {"20mn", 1200000},
    {"30mn", 1800000},
}};

const rLiveTiming& liveTiming(int intervalIndex) {
    return kLiveTimings[size_t(std::clamp(intervalIndex, 1, 8) - 1)];
}

namespace {

using PrefField = std::variant<bool rPrefs::*, int rPrefs::*, std::string rPrefs::*>;

enum class KeyRule : uint8_t {
    Plain,
    SkipEmpty,     // a text written only when not empty
    IntervalIndex, // a value outside 1..8 is ignored
};

struct PrefKey {
    std::string_view key; // with its "="
    PrefField field;
    int fallback; // taken when the value does not parse (booleans: 0 or 1)
    KeyRule rule = KeyRule::Plain;
};

// Every key, in the order the file is written.
const PrefKey kPrefKeys[] = {
    {"NNPC=", &rPrefs::GfxNoNpc, false},
    {"NPET=", &rPrefs::GfxNoPet, true},
    {"NAFF=", &rPrefs::GfxNoAffiliation, true},
    {"BOSS=", &rPrefs::GfxAlwaysBoss, true},
    {"IRAI=", &rPrefs::GfxShowInactive, false},
    {"NEXT=", &rPrefs::GfxNoExternal, true},
    {"OOLF=", &rPrefs::openOnLogIndex, false},
    {"GFXS=", &rPrefs::gfxScale, 2},
    {"SSAC=", &rPrefs::Stat_ShowActDps, true},
    {"GFXW=", &rPrefs::GfxDrawStatsWidget, true},
    {"USEC=", &rPrefs::useCache, true},
    {"SIZE=", &rPrefs::autoResizeStats, true},
    {"NHEA=", &rPrefs::Stat_NoEnemyHeal, true},
    {"NSEL=", &rPrefs::Stat_NoFriendDamage, true},
    {"SABS=", &rPrefs::Stat_absorb, false},
    {"SMEA=", &rPrefs::Stat_MergeAbsorb, false},
    {"GAUG=", &rPrefs::maxListEvents, 50000},
    {"MARG=", &rPrefs::graphTopBand, 20},
    {"MARR=", &rPrefs::graphRaidBand, 40},
    {"MARN=", &rPrefs::graphNameColumn, 120},
    {"CFTH=", &rPrefs::customFilterTreeHeight, 109},
    {"HTMW=", &rPrefs::htmlStatsWidth, 200},
    {"PSUM=", &rPrefs::unitSortOrder, 3},
    {"WEBL=", &rPrefs::spellWebLink, 0, KeyRule::SkipEmpty},
    {"UNWL=", &rPrefs::npcWebLink, 0, KeyRule::SkipEmpty},
    {"PNWL=", &rPrefs::playerWebLink, 0, KeyRule::SkipEmpty},
    {"DEFS=", &rPrefs::defaultServer, 0, KeyRule::SkipEmpty},
    {"NSFA=", &rPrefs::noSpellFailed, true},
    {"CAPO=", &rPrefs::capOverkill, true},
    {"PAT1=", &rPrefs::logDirectory, 0},
    {"PAT2=", &rPrefs::liveLogPath, 0},
    {"PAT3=", &rPrefs::compareDirectory, 0},
    {"UFIA=", &rPrefs::useFilterInArray, true},
    {"GFDO=", &rPrefs::GfxRaidDpsOut, true},
    {"GFDI=", &rPrefs::GfxRaidDpsIn, false},
    {"GFHO=", &rPrefs::GfxRaidHpsOut, false},
    {"GFEH=", &rPrefs::GfxRaidEffHpsOut, false},
    {"GFDM=", &rPrefs::GfxDrawMarks, false},
    {"RATI=", &rPrefs::relativeRatio, false},
    {"BGLI=", &rPrefs::LineOnBG, true},
    {"POLW=", &rPrefs::showLineDialog, true},
    {"LIVT=", &rPrefs::liveIntervalIndex, 2, KeyRule::IntervalIndex},
    {"POSW=", &rPrefs::windowWidth, 800},
    {"POSH=", &rPrefs::windowHeight, 600},
    {"POST=", &rPrefs::windowTop, 50},
    {"POSL=", &rPrefs::windowLeft, 50},
    {"SPL1=", &rPrefs::Panel6Width, 208},
    {"SPL2=", &rPrefs::Panel7Height, 235},
    {"SPL3=", &rPrefs::Panel25Height, 40},
    {"SNCL=", &rPrefs::statNameColumnWidth, 140},
};

constexpr std::string_view kFilterKey = "FILT=";
constexpr std::string_view kBlacklistKey = "BLCK=";
constexpr size_t kKeyLength = 5;

template <class... F> struct Overloaded : F... { using F::operator()...; };
template <class... F> Overloaded(F...) -> Overloaded<F...>;

std::string_view trimmed(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// A decimal integer with an optional sign; nullopt for anything else,
// an overflow included.
std::optional<int> parseInt(std::string_view s) {
    s = trimmed(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

bool equalsNoCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; };
        return lower(x) == lower(y);
    });
}

std::optional<bool> parseBool(std::string_view s) {
    if (const auto n = parseInt(s)) return *n != 0;
    s = trimmed(s);
    if (equalsNoCase(s, "true")) return true;
    if (equalsNoCase(s, "false")) return false;
    return std::nullopt;
}

void applyValue(rPrefs& prefs, const PrefKey& k, std::string_view value) {
    std::visit(Overloaded{
                   [&](bool rPrefs::*b) { prefs.*b = parseBool(value).value_or(k.fallback != 0); },
                   [&](int rPrefs::*i) {
                       const int v = parseInt(value).value_or(k.fallback);
                       if (k.rule == KeyRule::IntervalIndex && (v < 1 || v > 8)) return;
                       prefs.*i = v;
                   },
                   [&](std::string rPrefs::*s) { prefs.*s = std::string(value); },
               },
               k.field);
}

// A line break inside a value would split it into lines of their own.
void appendLine(std::string& out, std::string_view key, std::string_view value) {
    out.append(key);
    for (char c : value) out.push_back(c == '\r' || c == '\n' ? ' ' : c);
    out.append("\r\n");
}

// The longest line read: the longest value the program writes (a path, a
// filter text) takes a few KB; a longer line is malformed and ignored.
constexpr size_t kMaxPrefLineBytes = 16 * 1024;
// The most of a file read: 100000 blacklist entries take 1.6 MB. What lies
// past it is ignored, and the line it cuts.
constexpr size_t kMaxPrefsFileBytes = 4 * 1024 * 1024;

// Calls onLine for every line of the file, as UTF-8; a file that cannot be
// read has none.
template <class F> void forEachPrefLine(const std::string& path, F&& onLine) {
    std::optional<std::string> read = readRegularFile(path, kMaxPrefsFileBytes + 1);
    if (!read) return;
    std::string bytes = std::move(*read);
    if (bytes.size() > kMaxPrefsFileBytes) {
        bytes.resize(kMaxPrefsFileBytes);
        const size_t lastEnd = bytes.find_last_of("\r\n");
        bytes.resize(lastEnd == std::string::npos ? 0 : lastEnd + 1);
    }
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (bytes.starts_with(kBom)) bytes.erase(0, kBom.size());
    if (!isValidUtf8(bytes)) bytes = cp1252ToUtf8(bytes);

    const std::string_view text = bytes;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        if (end - start <= kMaxPrefLineBytes) onLine(text.substr(start, end - start));
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
}

// The blacklist entries listed so far: a file of many "BLCK=" lines is read
// in linear time.
using BlacklistIndex = std::unordered_set<std::string>;

void applyLine(rPrefs& prefs, std::string_view line, PrefSource source, bool userFileExists,
               BlacklistIndex& listed) {
    if (line.size() < kKeyLength) return;
    const std::string_view key = line.substr(0, kKeyLength);
    const std::string_view value = line.substr(kKeyLength);
    if (key == kFilterKey) {
        if (source == PrefSource::User || !userFileExists) prefs.customFilters.emplace_back(value);
        return;
    }
    if (key == kBlacklistKey) {
        // The defaults' entries come back at every start after being written
        // to the user file; keep one of each. An empty entry would match
        // every chat line.
        if (!value.empty() && listed.emplace(value).second) prefs.chatBlacklist.emplace_back(value);
        return;
    }
    for (const PrefKey& k : kPrefKeys)
        if (k.key == key) return applyValue(prefs, k, value);
}

BlacklistIndex blacklistIndex(const rPrefs& prefs) {
    return {prefs.chatBlacklist.begin(), prefs.chatBlacklist.end()};
}

void applyFile(rPrefs& prefs, const std::string& path, PrefSource source, bool userFileExists,
               BlacklistIndex& listed) {
    forEachPrefLine(path, [&](std::string_view line) {
        applyLine(prefs, line, source, userFileExists, listed);
    });
}

} // namespace

rPrefs initialPrefs(std::string_view programDir) {
    rPrefs p;
    p.logDirectory = programDir;
    p.compareDirectory = programDir;
    return p;
}

void ApplyPrefLine(rPrefs& prefs, std::string_view line, PrefSource source, bool userFileExists) {
    BlacklistIndex listed = blacklistIndex(prefs);
    applyLine(prefs, line, source, userFileExists, listed);
}

void LoadPrefs(rPrefs& prefs, const std::string& defaultsFile, const std::string& userFile,
               AppContext& ctx) {
    ctx.checkpoint = 3;
    std::error_code ec;
    const bool userFileExists = std::filesystem::exists(userFile, ec);
    BlacklistIndex listed = blacklistIndex(prefs);
    applyFile(prefs, defaultsFile, PrefSource::Defaults, userFileExists, listed);
    applyFile(prefs, userFile, PrefSource::User, userFileExists, listed);
}

std::string prefsText(const rPrefs& prefs) {
    std::string out;
    for (const PrefKey& k : kPrefKeys) {
        std::visit(Overloaded{
                       [&](bool rPrefs::*b) { appendLine(out, k.key, prefs.*b ? "-1" : "0"); },
                       [&](int rPrefs::*i) { appendLine(out, k.key, std::to_string(prefs.*i)); },
                       [&](std::string rPrefs::*s) {
                           if (k.rule != KeyRule::SkipEmpty || !(prefs.*s).empty())
                               appendLine(out, k.key, prefs.*s);
                       },
                   },
                   k.field);
    }
    for (const std::string& f : prefs.customFilters) appendLine(out, kFilterKey, f);
    for (const std::string& b : prefs.chatBlacklist) appendLine(out, kBlacklistKey, b);
    return out;
}

bool SavePrefs(const rPrefs& prefs, const std::string& userFile) {
    const std::string text = prefsText(prefs);
    // Single-byte text that happens to be valid UTF-8 ("Ã©" is the bytes of
    // "é") would read back as UTF-8: such a file is written as UTF-8.
    const std::optional<std::string> singleByte = utf8ToCp1252(text);
    const bool readsBack = singleByte && (*singleByte == text || !isValidUtf8(*singleByte));
    return writeFileAtomically(userFile, readsBack ? *singleByte : text);
}

void fixPrefsDirectories(rPrefs& prefs, std::string_view programDir) {
    for (std::string* dir : {&prefs.logDirectory, &prefs.compareDirectory}) {
        std::error_code ec;
        if (dir->empty() || !std::filesystem::is_directory(*dir, ec)) *dir = programDir;
    }
}

} // namespace osk
