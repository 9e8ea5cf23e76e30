/*
 * Builds the HTML page of the saved logs: a menu, a list of the bosses met, and the logs with
 * their encounters and players. logBossList gathers the bosses from all logs, and a map by id then
 * serves BossNames while writeBossList and writeLog add lines to one PageWriter. The body is built
 * before the page is put together, because the old-format line above it depends on what the loop
 * over the logs found. Link targets are collected along the way and sorted at the end, so that
 * wrote can tell whether the page holds a given link.
 */
#include "report/LogIndexPage.h"

#include "analysis/CombatBlocks.h"
#include "model/Text.h"
#include "model/UnitRegistry.h"
#include "report/Appendf.h"
#include "report/HtmlText.h"

#include <algorithm>
#include <unordered_map>

namespace osk {
namespace {

// Bosses are named in links by six hexadecimal digits; a larger id (only a
// damaged header has one) could not be named, so it is left out.
constexpr int32_t kLargestLinkedBoss = 0xFFFFFF;

// The boss list, the filter and the encounter lines all use this test, so they agree on which
// entries count.
bool listedBoss(const rlogBossEntry& b) {
    return !b.empty() && b.bossId <= kLargestLinkedBoss;
}

// 53691 becomes "00D1BB". The fixed six digits hold ids up to kLargestLinkedBoss, which is why
// listedBoss has to come first.
std::string bossHex(int32_t id) {
    std::string s;
    appendf(s, "%06X", unsigned(id));
    return s;
}

// The six formats of the page and its two wrappers. Targets are escaped
// here; texts are HTML already.
class PageWriter {
public:
    std::vector<std::string> lines;
    // Targets in the order written, unescaped and possibly repeated, until BuildLogIndexPage sorts
    // them.
    std::vector<std::string> links;

    // The target is recorded as given and escaped just for the attribute, so wrote has to be asked
    // with the unescaped form.
    std::string link(const std::string& target, std::string_view text) {
        links.push_back(target);
        return "<a href=\"" + htmlEscaped(target) + "\">" + std::string(text) + "</a>";
    }
    static std::string bold(std::string_view text) { return "<b>" + std::string(text) + "</b>"; }
    static std::string span(std::string_view cls, std::string_view text) {
        return "<span class=\"" + std::string(cls) + "\">" + std::string(text) + "</span>";
    }
    static std::string block(std::string_view id, std::string_view text) {
        return blockStart(id) + std::string(text) + "</div>";
    }
    // Leaves the div open: the caller has to add the matching "</div>".
    static std::string blockStart(std::string_view id) {
        return "<div id=\"" + std::string(id) + "\">";
    }
    static std::string item(std::string_view text) { return "<li>" + std::string(text) + "</li>"; }
    static std::string bracket(std::string_view x) { return " [" + std::string(x) + "] "; }
    static std::string paren(std::string_view x) { return " (" + std::string(x) + ") "; }
};

// Gives null for a negative index or one past the end, so callers can pass an index from unit data
// unchecked.
const rdonjonitem* dungeonAt(const std::vector<rdonjonitem>& dungeons, int32_t index) {
    return index >= 0 && size_t(index) < dungeons.size() ? &dungeons[size_t(index)] : nullptr;
}

// Holds references only, so the vectors and the map must outlive it. The positions in byId have to
// match the present order of bosses.
struct BossNames {
    const std::vector<rdonjonitem>& dungeons;
    const std::unordered_map<int32_t, size_t>& byId;
    const std::vector<rlogBossInfo>& bosses;

    const rlogBossInfo* find(int32_t id) const {
        const auto it = byId.find(id);
        return it == byId.end() ? nullptr : &bosses[it->second];
    }
    // The label of the boss's dungeon, its name when the label is empty.
    std::string label(int32_t id) const {
        const rlogBossInfo* b = find(id);
        // An unknown boss falls back to dungeon 0, as in logBossList. The result is plain text
        // that the caller has to escape.
        const rdonjonitem* d = dungeonAt(dungeons, b ? b->dungeon : 0);
        if (!d) return "";
        return d->label.empty() ? d->name : d->label;
    }
};

// One entry must meet both conditions: a normal entry of this boss beside a hard-mode entry of
// another is no match.
bool hasBoss(const tOskFile& f, int32_t bossId, bool hardMode) {
    return std::ranges::any_of(f.header.bosses, [&](const rlogBossEntry& b) {
        return listedBoss(b) && b.bossId == bossId && (!hardMode || b.hardMode());
    });
}

void writeBossList(PageWriter& w, const std::vector<rlogBossInfo>& bosses,
                   const std::vector<rdonjonitem>& dungeons) {
    for (size_t i = 0; i < bosses.size(); ++i) {
        const rlogBossInfo& b = bosses[i];
        // Relies on the order from logBossList: a new heading starts where the dungeon differs
        // from that of the row before. Dungeons with equal sort keys would mix by name and repeat
        // their headings.
        if (i == 0 || b.dungeon != bosses[i - 1].dungeon) {
            const rdonjonitem* d = dungeonAt(dungeons, b.dungeon);
            // Closes the list that is open, at first the one BuildLogIndexPage started, and opens
            // the next. The last one is closed by BuildLogIndexPage.
            w.lines.push_back("</ul>" + w.bracket(w.bold(htmlEscaped(d ? d->name : ""))) + "<ul>");
        }
        const std::string hex = bossHex(b.bossId);
        std::string line = w.item(w.link("#BOSS:$" + hex, htmlEscaped(b.name)));
        if (b.hasHardMode) line += w.bracket(w.link("#BOSH:$" + hex, w.span("HM", "HM")));
        line += w.bracket(std::to_string(b.logCount));
        w.lines.push_back(std::move(line));
    }
}

std::string headText(PageWriter& w, const tOskFile& f) {
    const auto when = headerDateTime(f.header);
    std::string date;
    // A header without a date shows "00/00  00:00". The order is month, then day.
    appendf(date, "%.2d/%.2d  %.2d:%.2d", when ? when->month : 0, when ? when->day : 0,
            when ? when->hour : 0, when ? when->minute : 0);
    const std::string path = f.path();
    const std::string name = f.fileName + (f.version() < kOskCurrentVersion ? "*" : "");
    return w.bracket(date) + w.span("MENU", w.link(path, htmlEscaped(name))) +
           w.bracket(w.link(":del:" + path, "x"));
}

void writeLog(PageWriter& w, const tOskFile& f, const BossNames& names, int32_t bossFilter) {
    w.lines.push_back(w.block("head", headText(w, f)));
    if (!f.header.comment.empty())
        w.lines.push_back(w.block("comment", htmlEscaped(headerText(f.header, f.header.comment))));

    w.lines.push_back(w.blockStart("content"));
    for (const rlogBossEntry& b : f.header.bosses) {
        if (!listedBoss(b)) continue;
        const rlogBossInfo* info = names.find(b.bossId);
        std::string name = htmlEscaped(info ? info->name : "Nil");
        if (b.bossId == bossFilter) name = w.span("HIGH", name);
        std::string line = w.span("RAID", w.bracket(htmlEscaped(names.label(b.bossId))));
        // Block code and path are joined without a separator, so whoever takes the link apart must
        // know the length of the code.
        line += w.link("#OSK:" + blockCode(b.bossId, b.flags) + f.path(),
                       w.span(b.killed() ? "DOWN" : "WIPE", name));
        if (b.raid25() || b.hardMode())
            line += w.bracket(std::string(b.raid25() ? "<span class=\"25\">25</span>" : "") +
                              (b.hardMode() ? "<span class=\"HM\">HM</span>" : ""));
        line += w.paren(std::to_string(b.count));
        w.lines.push_back(w.item(line));
    }

    // Ends the "content" div and opens "players" in one line; the last line of the function closes
    // that one.
    w.lines.push_back("</div>" + w.blockStart("players"));
    for (const std::string& player : f.header.players)
        if (!player.empty()) w.lines.push_back(htmlEscaped(headerText(f.header, player)) + " ");
    w.lines.push_back("</div>");
}

std::string menuLine(bool useCache) {
    // These links are literal text and do not pass through PageWriter::link, so BuildLogIndexPage
    // adds their targets by hand. A new menu entry needs a change in both places.
    std::string line = "<div id=\"MENU\">[<a href=\"#dirlog\">Change log directory</a>]";
    if (useCache) line += "[<a href=\"#rebuild\">Reset IndexCache</a>] ";
    return line + "[<a href=\"#refresh\">Refresh Index</a>]</div>";
}

constexpr const char* kOldFormatLine =
    "<br>Some logs seem to have an old format: do you want to [<a href=\"#batch\">convert</a>] "
    "them? <br>(this can take some time. Hit 'Esc' to interrupt the process)<br>";

} // namespace

bool LogIndexPage::wrote(std::string_view link) const {
    // Needs links in sorted order, which BuildLogIndexPage sees to, and matches whole targets
    // only.
    return std::binary_search(links.begin(), links.end(), link);
}

std::vector<rlogBossInfo> logBossList(const tOskFileList& logs, const UnitRegistry& npcs,
                                      const std::vector<rdonjonitem>& dungeons) {
    std::vector<rlogBossInfo> bosses;
    std::unordered_map<int32_t, size_t> byId;
    for (size_t i = 0; i < logs.size(); ++i) {
        for (const rlogBossEntry& b : logs[i].header.bosses) {
            if (!listedBoss(b)) continue;
            // Maps a new id to the position its record gets at the push_back below. The sort at
            // the end makes these positions stale, so the map stays local.
            const auto [it, created] = byId.try_emplace(b.bossId, bosses.size());
            if (!created) {
                rlogBossInfo& info = bosses[it->second];
                // lastLog makes a log count once however many entries it has for the boss: two
                // entries in log 0 and one in log 2 give a logCount of 2.
                if (info.lastLog != int32_t(i)) ++info.logCount;
                info.lastLog = int32_t(i);
                info.hasHardMode = info.hasHardMode || b.hardMode();
                continue;
            }
            rlogBossInfo info;
            info.bossId = b.bossId;
            const tUnitInfo* entry = npcs.npcEntry(b.bossId);
            info.name = entry ? entry->name : "Nil";
            info.dungeon = entry ? entry->params.dungeon : 0;
            const rdonjonitem* d = dungeonAt(dungeons, info.dungeon);
            info.sortKey = d ? d->sortKey : 0;
            info.logCount = 1;
            info.lastLog = int32_t(i);
            info.hasHardMode = b.hardMode();
            bosses.push_back(std::move(info));
        }
    }
    // Orders by dungeon key, then by name without regard to case. The stable sort keeps ties in
    // the order they were first met.
    std::ranges::stable_sort(bosses, [](const rlogBossInfo& a, const rlogBossInfo& b) {
        if (a.sortKey != b.sortKey) return a.sortKey < b.sortKey;
        return compareNoCase(a.name, b.name) < 0;
    });
    return bosses;
}

LogIndexPage BuildLogIndexPage(const tOskFileList& logs, const UnitRegistry& npcs,
                               const std::vector<rdonjonitem>& dungeons,
                               const LogIndexPageOptions& options,
                               const std::vector<std::string>& headerLines) {
    const std::vector<rlogBossInfo> bosses = logBossList(logs, npcs, dungeons);
    std::unordered_map<int32_t, size_t> byId;
    // Built from the sorted list, so its positions fit the order BossNames looks them up in.
    for (size_t i = 0; i < bosses.size(); ++i) byId.emplace(bosses[i].bossId, i);
    const BossNames names{dungeons, byId, bosses};
    // The maximum is taken before the conversion, since a negative limit would turn into a huge
    // size_t.
    const size_t limit = size_t(std::max(options.logLimit, 0));

    PageWriter w;
    w.lines.push_back("<table><tr><td>" + w.blockStart("list"));
    w.lines.push_back(w.bracket(w.bold("Last Logs")));
    std::string showLast;
    // With a limit of 20 and 3 logs the text says 3. The target names boss 0, the same value that
    // stands for no filter in options.bossFilter.
    appendf(showLast, "Show the %d last logs", int(std::min(limit, logs.size())));
    w.lines.push_back("<ul>" + w.item(w.bracket(w.link("#BOSS:$000000", showLast))));
    writeBossList(w, bosses, dungeons);
    w.lines.push_back("</ul></div></td><td>" + w.blockStart("logs"));

    bool oldFormat = false;
    for (size_t i = 0; i < logs.size(); ++i) {
        const tOskFile& f = logs[i];
        // Tested before the skips below, so with a boss filter an old log that is not shown still
        // brings up the convert line.
        oldFormat = oldFormat || f.version() == 1 || f.version() == 2;
        // The limit holds only without a boss filter; with one, all logs are searched and the
        // matching ones shown.
        if (options.bossFilter == 0 && i >= limit) break;
        if (options.bossFilter != 0 && !hasBoss(f, options.bossFilter, options.hardModeRequired))
            continue;
        writeLog(w, f, names, options.bossFilter);
    }
    w.lines.push_back("</div></td></tr></table>");

    std::vector<std::string> page = headerLines;
    page.push_back(menuLine(options.useCache));
    if (oldFormat) page.push_back(kOldFormatLine);
    page.push_back("<br><br>");
    // Moves the lines out of w, which is used just for its links from here on.
    page.insert(page.end(), std::make_move_iterator(w.lines.begin()),
                std::make_move_iterator(w.lines.end()));
    page.push_back(aboutLine());

    LogIndexPage out;
    for (const char* menu : {"#dirlog", "#refresh"}) w.links.emplace_back(menu);
    // The conditions here have to match those of menuLine and the old-format line, or wrote would
    // disagree with the page.
    if (options.useCache) w.links.emplace_back("#rebuild");
    if (oldFormat) w.links.emplace_back("#batch");
    // Sorting serves the binary search in wrote, and it must come before std::unique, which drops
    // only neighbouring repeats.
    std::ranges::sort(w.links);
    w.links.erase(std::unique(w.links.begin(), w.links.end()), w.links.end());
    out.links = std::move(w.links);
    // Adds up the line lengths plus one line break each, so the page text is allocated once.
    size_t size = 0;
    for (const std::string& line : page) size += line.size() + 1;
    out.html.reserve(size);
    for (const std::string& line : page) {
        out.html += line;
        out.html += '\n';
    }
    return out;
}

} // namespace osk
