// The log index page: its exact lines, the newest logs or the logs of one
// boss, the boss list with its counts, hard modes and dungeons, and the
// escaping of everything taken from files and headers; the refresh that
// scans the directory, names the bosses and builds the page.
#include "app/LogIndex.h"
#include "ingest/DungeonList.h"
#include "model/AppContext.h"
#include "model/UnitRegistry.h"
#include "persist/LogCache.h"
#include "persist/ParamFiles.h"
#include "report/HtmlText.h"
#include "report/LogIndexPage.h"
#include "tests/support/PersistFixtures.h"
#include "tests/support/RecordingHost.h"

#include <gtest/gtest.h>

#include <string>

namespace osk {
namespace {

// Builds small lists of saved logs by hand, runs them through BuildLogIndexPage and checks both
// the HTML and the links the page remembers writing. The Fixture holds the two lookups the page
// needs, the NPC registry and the dungeon rows; a boss entry in a header carries only an id and
// gets its name and dungeon from them. logBossList is also called directly, to check order and
// counts as values. The last test drives RefreshLogIndex over a scratch directory instead, where
// the order of writing the cache, clearing the list and refreshing decides which header is seen.
constexpr int32_t kArgaloth = 47120; // 0x00B810
constexpr int32_t kShannox = 53691;  // 0x00D1BB
constexpr int32_t kRagnaros = 52409; // 0x00CCB9

// Day 735385 is 1 June 2014.
tOskFile savedLog(std::string name, int32_t minuteOfDay, int version = 3) {
    tOskFile f;
    f.directory = "/logs/";
    f.fileName = std::move(name);
    f.magic = oskMagic(version);
    // A version 1 log keeps a default header, without day or time, so tests of the old format must
    // not expect a date from it.
    if (version >= 2) {
        f.header.dayNumber = 735385;
        // Minutes become milliseconds since midnight: 21 * 60 + 5 = 1265 minutes gives 75,900,000
        // ms, which the page prints as 21:05.
        f.header.timeOfDayMs = minuteOfDay * 60000;
        f.header.utf8 = 1;
    }
    return f;
}

struct Fixture {
    UnitRegistry npcs;
    // Each row is name, short label, index and sort key. The index equals the row's position here,
    // and the key runs against it: Baradin Hold (20) sorts before Firelands (24), and Other (255)
    // goes last.
    std::vector<rdonjonitem> dungeons = {
        {"Other", "-", 0, 255}, {"Firelands", "FL", 1, 24}, {"Baradin Hold", "BH", 2, 20}};

    Fixture() {
        boss(kArgaloth, "Argaloth", 2);
        boss(kShannox, "Shannox", 1);
    }
    void boss(int32_t id, std::string name, uint8_t dungeon) {
        auto e = std::make_unique<tUnitInfo>(std::move(name), UnitKind::npc, id, 0, 0, 0);
        // The dungeon has to be set before the entry is moved into the registry, because e is null
        // afterwards.
        e->params.dungeon = dungeon;
        npcs.setNpcEntry(id, std::move(e));
    }
    LogIndexPage page(const tOskFileList& logs, LogIndexPageOptions o = {}) const {
        // The last argument is the page's header, one line here; it is written as it stands,
        // unlike the text taken from logs.
        return BuildLogIndexPage(logs, npcs, dungeons, o, {"<style>header</style>"});
    }
};

// "l" 3 -> "l3.osk" (appended in steps: GCC 12 misreads a chain of + here).
std::string fileNamed(std::string_view prefix, int i) {
    std::string name(prefix);
    name += std::to_string(i);
    name += ".osk";
    return name;
}

size_t count(const std::string& text, std::string_view part) {
    size_t n = 0;
    // The search resumes one character after each match, so overlapping matches count too: "aa"
    // occurs twice in "aaa". The part must not be empty, as an empty one matches at every
    // position.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Compares the whole page as one string, so any change to a line, blank or line end in the builder
// has to be repeated here.
TEST(LogIndexPage, WritesItsLinesInOrderBetweenHeaderAndAboutLine) {
    Fixture fx;
    tOskFileList logs = {savedLog("a.osk", 21 * 60 + 5)};
    logs[0].header.comment = "first kill";
    // The values are id, count, flags and result. The count 2 comes out as "(2)", the flags 0x03
    // as both "25" and "HM", and the result 0x01 as the class DOWN.
    logs[0].header.bosses[0] = {kShannox, 2, 0x03, 0x01};
    logs[0].header.players[0] = "Aria";
    // Slot 1 stays empty on purpose: the page must skip it and write two player lines, not three.
    logs[0].header.players[2] = "Bram";

    // The literals join into one string before aboutLine() is added. The boss list shows "[1]",
    // the number of logs with Shannox, while the log's own line shows "(2)", the count from its
    // header. In the "#OSK:" link the id is six hex digits (53691 is 00D1BB), followed directly by
    // the digit 3 and the path.
    const std::string want =
        "<style>header</style>\n"
        "<div id=\"MENU\">[<a href=\"#dirlog\">Change log directory</a>][<a "
        "href=\"#rebuild\">Reset IndexCache</a>] [<a href=\"#refresh\">Refresh Index</a>]</div>\n"
        "<br><br>\n"
        "<table><tr><td><div id=\"list\">\n"
        " [<b>Last Logs</b>] \n"
        "<ul><li> [<a href=\"#BOSS:$000000\">Show the 1 last logs</a>] </li>\n"
        "</ul> [<b>Firelands</b>] <ul>\n"
        "<li><a href=\"#BOSS:$00D1BB\">Shannox</a></li> [<a href=\"#BOSH:$00D1BB\"><span "
        "class=\"HM\">HM</span></a>]  [1] \n"
        "</ul></div></td><td><div id=\"logs\">\n"
        "<div id=\"head\"> [06/01  21:05] <span class=\"MENU\"><a "
        "href=\"/logs/a.osk\">a.osk</a></span> [<a href=\":del:/logs/a.osk\">x</a>] </div>\n"
        "<div id=\"comment\">first kill</div>\n"
        "<div id=\"content\">\n"
        "<li><span class=\"RAID\"> [FL] </span><a href=\"#OSK:00D1BB3/logs/a.osk\"><span "
        "class=\"DOWN\">Shannox</span></a> [<span class=\"25\">25</span><span "
        "class=\"HM\">HM</span>]  (2) </li>\n"
        "</div><div id=\"players\">\n"
        "Aria \n"
        "Bram \n"
        "</div>\n"
        "</div></td></tr></table>\n" +
        aboutLine() + "\n";
    const LogIndexPage page = fx.page(logs);
    EXPECT_EQ(page.html, want);
    for (const char* link : {":del:/logs/a.osk", "#OSK:00D1BB3/logs/a.osk", "/logs/a.osk",
                             "#BOSS:$00D1BB", "#BOSH:$00D1BB", "#dirlog", "#refresh", "#rebuild"})
        EXPECT_TRUE(page.wrote(link)) << link;
    // A path that is not in the list must be unknown to wrote(), otherwise the checks above would
    // pass for any link.
    EXPECT_FALSE(page.wrote(":del:/logs/b.osk"));
}

TEST(LogIndexPage, ShowsTheNewestTenAndMarksOldFormatsOnlyWhenReached) {
    Fixture fx;
    tOskFileList logs;
    // The times fall from 600 to 589 minutes, so the list runs from newest to oldest and log0 to
    // log9 are the ten to show.
    for (int i = 0; i < 12; ++i) logs.push_back(savedLog(fileNamed("log", i), 600 - i));
    logs[11] = savedLog("old.osk", 100, 2); // beyond the 11th: never reached

    std::string html = fx.page(logs).html;
    EXPECT_EQ(count(html, "<div id=\"head\">"), 10u);
    EXPECT_NE(html.find("Show the 10 last logs"), std::string::npos);
    EXPECT_NE(html.find("log0.osk"), std::string::npos);
    EXPECT_NE(html.find("log9.osk"), std::string::npos);
    // The names are searched with their extension, because a bare "log1" would also match inside
    // "log10.osk".
    EXPECT_EQ(html.find("log10.osk"), std::string::npos);
    EXPECT_EQ(html.find("href=\"#batch\""), std::string::npos);

    // The 11th log is examined before the loop stops: its old format counts,
    // and is marked "*" only where it is shown.
    logs[10] = savedLog("v1.osk", 90, 1);
    html = fx.page(logs).html;
    EXPECT_NE(html.find("[<a href=\"#batch\">convert</a>]"), std::string::npos);
    // v1.osk is the eleventh log, so it turns on the convert link without being listed itself, and
    // no "*" may appear for it.
    EXPECT_EQ(html.find("v1.osk*"), std::string::npos);
    EXPECT_TRUE(fx.page(logs).wrote("#batch"));

    // Fewer logs than the limit: the link counts those listed.
    logs.resize(3);
    EXPECT_NE(fx.page(logs).html.find("Show the 3 last logs"), std::string::npos);
}

TEST(LogIndexPage, ALogWithoutBossesKeepsItsHeadCommentAndPlayers) {
    Fixture fx;
    tOskFileList logs = {savedLog("trash.osk", 600)};
    logs[0].header.comment = "trash only";
    logs[0].header.players[0] = "Aria";
    const std::string html = fx.page(logs).html;
    EXPECT_NE(html.find("trash.osk"), std::string::npos);
    EXPECT_NE(html.find("<div id=\"comment\">trash only</div>"), std::string::npos);
    // The content block is still opened and closed with nothing inside, so the page's structure
    // stays the same for a log without bosses.
    EXPECT_NE(html.find("<div id=\"content\">\n</div><div id=\"players\">\nAria \n</div>"),
              std::string::npos);
}

TEST(LogIndexPage, CountsEachBossOncePerLogAndOffersHardModeWhenAnyLogHasIt) {
    Fixture fx;
    tOskFileList logs = {savedLog("a.osk", 600), savedLog("b.osk", 500), savedLog("c.osk", 400)};
    // Shannox twice in a, with different flags; normal in b; hard mode only in c.
    logs[0].header.bosses[0] = {kShannox, 1, 0x00, 0x00};
    // Neither of a's two Shannox entries has flag 0x01, so this log adds one to the count and
    // nothing to hard mode.
    logs[0].header.bosses[1] = {kShannox, 2, 0x02, 0x01};
    logs[1].header.bosses[0] = {kShannox, 1, 0x00, 0x01};
    logs[2].header.bosses[0] = {kShannox, 3, 0x01, 0x00};
    logs[2].header.bosses[1] = {kArgaloth, 1, 0x00, 0x01};

    const std::vector<rlogBossInfo> bosses = logBossList(logs, fx.npcs, fx.dungeons);
    ASSERT_EQ(bosses.size(), 2u);
    EXPECT_EQ(bosses[0].name, "Argaloth"); // Baradin Hold sorts before Firelands
    EXPECT_EQ(bosses[0].logCount, 1);
    EXPECT_FALSE(bosses[0].hasHardMode);
    EXPECT_EQ(bosses[1].name, "Shannox");
    // One each from a, b and c makes 3, although the headers hold four Shannox entries.
    EXPECT_EQ(bosses[1].logCount, 3);
    // Only c's entry has flag 0x01, and one such log is enough to offer the link.
    EXPECT_TRUE(bosses[1].hasHardMode);
    // The key is that of the Firelands row, found through the boss's dungeon index 1.
    EXPECT_EQ(bosses[1].sortKey, 24);

    const std::string html = fx.page(logs).html;
    EXPECT_NE(html.find("<li><a href=\"#BOSS:$00D1BB\">Shannox</a></li> [<a "
                        "href=\"#BOSH:$00D1BB\"><span class=\"HM\">HM</span></a>]  [3] "),
              std::string::npos);
    // The count follows the name directly: no hard mode link may stand between them for Argaloth.
    EXPECT_NE(html.find("<li><a href=\"#BOSS:$00B810\">Argaloth</a></li> [1] "), std::string::npos);
}

TEST(LogIndexPage, SortsByDungeonKeyThenNameAndNamesUnknownBossesNil) {
    Fixture fx;
    // The lower-case name shows that case is ignored within a dungeon: by plain byte order
    // "Shannox" would come before "beth'tilac".
    fx.boss(52498, "beth'tilac", 1);
    fx.boss(kRagnaros, "Ragnaros", 7); // a dungeon the list does not have: key 0
    tOskFileList logs = {savedLog("a.osk", 600)};
    logs[0].header.bosses[0] = {kShannox, 1, 0, 1};
    logs[0].header.bosses[1] = {99999, 1, 0, 0}; // without parameters: dungeon 0, "Other"
    logs[0].header.bosses[2] = {52498, 1, 0, 0};
    logs[0].header.bosses[3] = {kArgaloth, 1, 0, 0};
    logs[0].header.bosses[4] = {kRagnaros, 1, 0, 0};
    const std::vector<rlogBossInfo> bosses = logBossList(logs, fx.npcs, fx.dungeons);
    std::vector<std::string> names;
    for (const rlogBossInfo& b : bosses) names.push_back(b.name);
    // The keys in this order are 0, 20, 24, 24 and 255; only the two Firelands bosses need their
    // names to decide.
    EXPECT_EQ(names,
              (std::vector<std::string>{"Ragnaros", "Argaloth", "beth'tilac", "Shannox", "Nil"}));
    EXPECT_EQ(bosses[0].sortKey, 0);
    EXPECT_EQ(bosses[4].dungeon, 0);
    EXPECT_EQ(bosses[4].sortKey, 255);
    // The unknown dungeon has no name in the list and no label in the log.
    const std::string html = fx.page(logs).html;
    EXPECT_NE(html.find("</ul> [<b></b>] <ul>\n<li><a href=\"#BOSS:$00CCB9\">Ragnaros</a>"),
              std::string::npos);
    // 99999 is 01869F in hex: a boss without a registry entry keeps its real id in the link, so it
    // can still be filtered by.
    EXPECT_NE(html.find("</ul> [<b>Other</b>] <ul>\n<li><a href=\"#BOSS:$01869F\">Nil</a>"),
              std::string::npos);
}

TEST(LogIndexPage, ABossFilterShowsEveryLogWithThatBossAndHighlightsIt) {
    Fixture fx;
    tOskFileList logs;
    for (int i = 0; i < 14; ++i) logs.push_back(savedLog(fileNamed("l", i), 700 - i));
    logs[3].header.bosses[0] = {kShannox, 1, 0x00, 0x01};
    // Hard mode, without the result bit that l3 has: the plain filter must find both logs, the
    // hard mode one only this log.
    logs[12].header.bosses[0] = {kShannox, 1, 0x01, 0x00};
    logs[12].header.bosses[1] = {kArgaloth, 1, 0x00, 0x01};

    LogIndexPageOptions o;
    o.bossFilter = kShannox;
    std::string html = fx.page(logs, o).html;
    EXPECT_EQ(count(html, "<div id=\"head\">"), 2u);
    EXPECT_NE(html.find("l12.osk"), std::string::npos); // beyond the ten newest
    // One highlight in each of the two logs shown. Argaloth stands in l12 as well and must stay
    // plain.
    EXPECT_EQ(count(html, "<span class=\"HIGH\">Shannox</span>"), 2u);
    EXPECT_EQ(html.find("<span class=\"HIGH\">Argaloth"), std::string::npos);

    // l3 drops out now, as its Shannox entry has the flags 0x00.
    o.hardModeRequired = true;
    html = fx.page(logs, o).html;
    EXPECT_EQ(count(html, "<div id=\"head\">"), 1u);
    EXPECT_NE(html.find("l12.osk"), std::string::npos);
}

TEST(LogIndexPage, WithoutTheCacheTheMenuHasNoResetLink) {
    Fixture fx;
    LogIndexPageOptions o;
    o.useCache = false;
    const LogIndexPage page = fx.page({savedLog("a.osk", 600)}, o);
    EXPECT_EQ(page.html.find("Reset IndexCache"), std::string::npos);
    EXPECT_NE(page.html.find("Refresh Index"), std::string::npos);
    EXPECT_FALSE(page.wrote("#rebuild"));
}

TEST(LogIndexPage, EscapesNamesCommentsAndPathsFromFilesAndHeaders) {
    Fixture fx;
    // Registers Shannox's id again under a name made of markup, so that the registry counts as a
    // source to escape too.
    fx.boss(kShannox, "<img src=x onerror=1>", 1);
    // The quote would end the href attribute and the rest would become a tag if the name were
    // written raw.
    tOskFile f = savedLog("a\"><script>.osk", 600);
    f.directory = "/logs/it's & <dir>/";
    f.header.comment = "<b>bold</b> & \"quoted\"";
    f.header.players[0] = "<i>Aria</i>";
    f.header.bosses[0] = {kShannox, 1, 0, 1};
    const LogIndexPage page = fx.page({f});
    for (const char* raw : {"<script>", "<b>bold", "<i>Aria", "<img", "it's & <dir>"})
        EXPECT_EQ(page.html.find(raw), std::string::npos) << raw;
    EXPECT_NE(page.html.find("&lt;b&gt;bold&lt;/b&gt; &amp; &quot;quoted&quot;"),
              std::string::npos);
    // The apostrophe stays as it is, which does no harm because the attribute is enclosed in
    // double quotes.
    EXPECT_NE(
        page.html.find("href=\":del:/logs/it's &amp; &lt;dir&gt;/a&quot;&gt;&lt;script&gt;.osk\""),
        std::string::npos);
    // The links are kept as written, before escaping, for the window's check.
    EXPECT_TRUE(page.wrote(":del:/logs/it's & <dir>/a\"><script>.osk"));
}

TEST(LogIndexRefresh, NamesBossesFromTheParameterFileAndRereadsHeadersOnReset) {
    test::ScratchDir dir;
    test::writeFile(dir / "a.osk", test::savedLogBytes(3, test::datedHeader(735385, 0, "file")));
    test::setFileTime(dir / "a.osk", 10);
    // NPCParams.bin naming the header's boss 52409.
    NpcParamRecord r;
    r.npcId = 52409;
    r.name = "Ragnaros";
    r.params.options = 0x0002;
    const ParamRecordBytes record = encodeNpcRecord(r);
    // The span only refers to record, which therefore has to outlive the call.
    ASSERT_TRUE(writeParamRecords(dir / "NPCParams.bin", std::span(&record, 1)));

    LogIndexSources sources;
    sources.logDirectory = dir.path();
    sources.npcParamsFile = dir / "NPCParams.bin";
    AppContext app;
    test::RecordingHost host;
    tOskFileList list;
    // The registry in app starts empty, so the name Ragnaros can only reach the page through the
    // parameter file read by this call.
    LogIndexPage page = RefreshLogIndex(list, sources, {}, app, host);
    EXPECT_NE(page.html.find(">Ragnaros</a>"), std::string::npos);
    // The last status reported gives the number of files checked, one here.
    EXPECT_EQ(host.statuses.back(), (std::pair{StatusPanel::step, std::string("FileCheck[1]")}));

    // The cache now holds the entry; an edited copy of it stands for an
    // older header of the same file.
    list[0].header.comment = "cached";
    ASSERT_TRUE(WriteLogCache(list, dir.path()));
    // Emptying the list leaves the cache on disk as the only place "cached" can come from.
    list.clear();
    page = RefreshLogIndex(list, sources, {}, app, host);
    EXPECT_NE(page.html.find(">cached<"), std::string::npos);
    list.clear();
    // The last argument false turns the cache off for this refresh: the header is read from the
    // file again and its comment "file" returns.
    page = RefreshLogIndex(list, sources, {}, app, host, false);
    EXPECT_NE(page.html.find(">file<"), std::string::npos);

    // A boss filter on a directory whose last log was deleted: an empty page.
    std::filesystem::remove(dir / "a.osk");
    // The list still holds a.osk from the refresh before, so this call has to drop the entry whose
    // file is gone.
    page = RefreshLogIndex(list, sources, {52409, false}, app, host);
    EXPECT_TRUE(list.empty());
    EXPECT_NE(page.html.find("Show the 0 last logs"), std::string::npos);
    EXPECT_FALSE(page.wrote(":del:" + (dir / "a.osk")));
}

} // namespace
} // namespace osk
