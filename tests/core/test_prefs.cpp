// The preferences file: keys and their fallbacks, the defaults file under the
// user file, the order of writing, text encoding and the settings paths.
#include <gtest/gtest.h>

#include "persist/AppPaths.h"
#include "persist/Prefs.h"
#include "tests/support/PersistFixtures.h"

#include <filesystem>
#include <functional>

namespace {

using namespace osk;
using osk::test::readFile;
using osk::test::ScratchDir;
using osk::test::writeFile;

// Loads a defaults file and a user file over the initial settings and returns the result.
// LoadPrefs must reach checkpoint 3 on every call, also when one of the paths names no file, as
// "none.ini" does in several tests. The check is an EXPECT because gtest's ASSERT macros only
// compile in functions that return void.
rPrefs loadFrom(const std::string& defaults, const std::string& user) {
    AppContext ctx;
    rPrefs p = initialPrefs("/prog/");
    LoadPrefs(p, defaults, user, ctx);
    EXPECT_EQ(ctx.checkpoint, 3);
    return p;
}

// Every setting away from its initial value.
rPrefs changedPrefs() {
    rPrefs p = initialPrefs("/prog/");
    // Must lie within 1..8: a value outside that range is ignored on load, and the round trip
    // would then give back the initial 2.
    p.liveIntervalIndex = 7;
    p.maxListEvents = 123456;
    p.gfxScale = 5;
    p.autoResizeStats = false;
    p.noSpellFailed = false;
    p.capOverkill = false;
    p.openOnLogIndex = true;
    p.showLineDialog = false;
    p.useCache = false;
    p.unitSortOrder = 1;
    p.spellWebLink = "https://spells.example/%s";
    p.npcWebLink = "https://npcs.example/%u";
    p.playerWebLink = "https://armory.example/%s/%n";
    p.defaultServer = "Hyjal";
    p.logDirectory = "/logs/";
    p.liveLogPath = "/game/Logs/WoWCombatLog.txt";
    p.compareDirectory = "/compare/";
    // Flipping works whatever a flag starts as; the initial values are mixed, so assigning one
    // constant to all would leave some of them unchanged.
    for (bool* b : {&p.GfxNoNpc,         &p.GfxNoPet,
                    &p.GfxNoAffiliation, &p.GfxAlwaysBoss,
                    &p.GfxShowInactive,  &p.GfxNoExternal,
                    &p.Stat_ShowActDps,  &p.GfxDrawStatsWidget,
                    &p.Stat_NoEnemyHeal, &p.Stat_NoFriendDamage,
                    &p.Stat_absorb,      &p.Stat_MergeAbsorb,
                    &p.useFilterInArray, &p.GfxRaidDpsOut,
                    &p.GfxRaidDpsIn,     &p.GfxRaidHpsOut,
                    &p.GfxRaidEffHpsOut, &p.GfxDrawMarks,
                    &p.relativeRatio,    &p.LineOnBG})
        *b = !*b;
    // The thirteen sizes become 1001 to 1013 in the order of the list.
    int size = 1000;
    for (int* i : {&p.graphTopBand, &p.graphRaidBand, &p.graphNameColumn, &p.customFilterTreeHeight,
                   &p.htmlStatsWidth, &p.windowWidth, &p.windowHeight, &p.windowTop, &p.windowLeft,
                   &p.Panel6Width, &p.Panel7Height, &p.Panel25Height, &p.statNameColumnWidth})
        *i = ++size; // distinct, so two keys on one setting would show
    // Two entries in each list, so the round trip also covers repeated FILT and BLCK lines and the
    // order in which they come back.
    p.customFilters = {"Mine|0000000000000800|0000000000000000|", "Other|0|0|3000016|"};
    p.chatBlacklist = {"[Trade]", "WTS"};
    return p;
}

TEST(Prefs, EverySettingSurvivesASaveAndALoad) {
    ScratchDir dir;
    const rPrefs saved = changedPrefs();
    ASSERT_TRUE(SavePrefs(saved, dir / "Prefs.ini"));
    // With no defaults file, a value can come only from the saved file or from initialPrefs. Since
    // changedPrefs moves the stored settings off their initial values, a key that is not written
    // or not read makes the final comparison fail.
    rPrefs loaded = loadFrom(dir / "none.ini", dir / "Prefs.ini");
    // Two settings never go to the file.
    EXPECT_EQ(loaded.logIndexCount, 10);
    // changedPrefs leaves this and logIndexCount alone. Changing either one there would break the
    // comparison of the whole struct below, because a load cannot bring it back.
    EXPECT_EQ(loaded.liveLogShown, "");
    EXPECT_EQ(loaded, saved);
}

TEST(Prefs, WritesEveryKeyInItsOrder) {
    rPrefs p = initialPrefs("/prog/");
    p.customFilters = {"F|0000000000000001|0000000000000000|"};
    p.chatBlacklist = {"spam"};
    p.defaultServer = "Hyjal";
    // The exact text pins the format: a true flag is -1 and a false one 0, lines end in CR LF, and
    // the filters and blacklist come last, one line per entry. An empty path still gets its line
    // (PAT2=), while an empty spell link gets no WEBL line at all.
    const char* expected = "NNPC=0\r\nNPET=-1\r\nNAFF=-1\r\nBOSS=-1\r\nIRAI=0\r\nNEXT=-1\r\n"
                           "OOLF=0\r\nGFXS=2\r\nSSAC=-1\r\nGFXW=-1\r\nUSEC=-1\r\nSIZE=-1\r\n"
                           "NHEA=-1\r\nNSEL=-1\r\nSABS=0\r\nSMEA=-1\r\nGAUG=50000\r\nMARG=20\r\n"
                           "MARR=40\r\nMARN=120\r\nCFTH=109\r\nHTMW=200\r\nPSUM=2\r\n"
                           "DEFS=Hyjal\r\nNSFA=-1\r\nCAPO=-1\r\nPAT1=/prog/\r\nPAT2=\r\n"
                           "PAT3=/prog/\r\nUFIA=0\r\nGFDO=0\r\nGFDI=0\r\nGFHO=0\r\nGFEH=0\r\n"
                           "GFDM=-1\r\nRATI=0\r\nBGLI=0\r\nPOLW=-1\r\nLIVT=2\r\nPOSW=800\r\n"
                           "POSH=600\r\nPOST=50\r\nPOSL=50\r\nSPL1=219\r\nSPL2=235\r\n"
                           "SPL3=184\r\nSNCL=140\r\n"
                           "FILT=F|0000000000000001|0000000000000000|\r\nBLCK=spam\r\n";
    EXPECT_EQ(prefsText(p), expected);
}

TEST(Prefs, ValuesThatDoNotParseTakeTheKeysFallback) {
    // A base away from both fallbacks and initial values, so that "took the
    // fallback", "kept the value" and "read the value" all differ.
    rPrefs base = initialPrefs("/prog/");
    // PSUM shows the idea: the setting starts at 1 here, its initial value is 2 and its fallback
    // is 3, so each result points to one cause.
    base.unitSortOrder = 1;
    base.Panel6Width = 500;
    base.Panel25Height = 500;
    base.liveIntervalIndex = 5;
    base.maxListEvents = 777;
    base.GfxNoPet = true;

    // One line of the file, the setting it should reach and the value expected there. The accessor
    // returns int so that flags and numbers share one table.
    struct Case {
        const char* line;
        std::function<int(const rPrefs&)> setting;
        int want;
    };
    const auto sort = [](const rPrefs& p) { return p.unitSortOrder; };
    const auto live = [](const rPrefs& p) { return p.liveIntervalIndex; };
    const auto events = [](const rPrefs& p) { return p.maxListEvents; };
    const auto absorb = [](const rPrefs& p) { return int(p.Stat_absorb); };
    // The fallback belongs to the key, not to the type: an unreadable flag becomes 1 for UFIA,
    // GFDO and BGLI but 0 for SMEA and GFDM. A flag accepts True and False, True in any case, or a
    // number, where everything tried other than 0 counts as true. A number must parse as a whole,
    // so 12x gives 50000 and not 12, though blanks around it are allowed. LIVT has two outcomes
    // for bad input: 9 parses but is out of range and keeps the 5, while abc does not parse and
    // gives 2.
    const Case cases[] = {
        {"PSUM=Name", sort, 3}, // the "Name" sort
        {"PSUM=", sort, 3},
        {"PSUM=2", sort, 2},
        {"SPL1=wide", [](const rPrefs& p) { return p.Panel6Width; }, 208},
        {"SPL3=?", [](const rPrefs& p) { return p.Panel25Height; }, 40},
        {"UFIA=maybe", [](const rPrefs& p) { return int(p.useFilterInArray); }, 1},
        {"GFDO=", [](const rPrefs& p) { return int(p.GfxRaidDpsOut); }, 1},
        {"BGLI=x", [](const rPrefs& p) { return int(p.LineOnBG); }, 1},
        {"SMEA=x", [](const rPrefs& p) { return int(p.Stat_MergeAbsorb); }, 0},
        {"GFDM=yes", [](const rPrefs& p) { return int(p.GfxDrawMarks); }, 0},
        {"SABS=True", absorb, 1},
        {"SABS=tRUE", absorb, 1},
        {"SABS=-1", absorb, 1},
        {"SABS=7", absorb, 1},
        {"NPET=False", [](const rPrefs& p) { return int(p.GfxNoPet); }, 0},
        {"NPET=0", [](const rPrefs& p) { return int(p.GfxNoPet); }, 0},
        {"GAUG=12x", events, 50000},
        {"GAUG=99999999999", events, 50000}, // overflow
        {"GAUG= 70000 ", events, 70000},
        {"GAUG=-5", events, -5},
        {"LIVT=0", live, 5}, // outside 1..8: ignored
        {"LIVT=9", live, 5},
        {"LIVT=abc", live, 2},
        {"LIVT=8", live, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Each row works on a fresh copy, so no row depends on the ones before it.
        rPrefs p = base;
        ApplyPrefLine(p, c.line, PrefSource::User, true);
        EXPECT_EQ(c.setting(p), c.want);
    }

    // The key is matched strictly, unlike the value: four letters in upper case at the very start
    // of the line, directly followed by an equals sign. A blank before GAUG is enough to have the
    // line ignored. Comparing the whole struct with base catches a change to any setting, not just
    // to maxListEvents.
    for (const char* ignored : {"", "GAU", "gaug=1", "GAUG:1", "XXXX=1", " GAUG=1"}) {
        SCOPED_TRACE(ignored);
        rPrefs p = base;
        ApplyPrefLine(p, ignored, PrefSource::User, true);
        EXPECT_EQ(p, base);
    }
}

TEST(Prefs, DefaultsFiltersCountOnlyWithoutAUserFile) {
    ScratchDir dir;
    writeFile(dir / "Default.ini", "FILT=A|0|0|3000001|\r\nFILT=B|0|0|3000002|\r\nGAUG=1234\r\n"
                                   "GFXS=4\r\nWEBL=https://default/%s\r\n");

    // Prefs.ini has not been written yet, so this is the first start of the program, where the
    // filters of the defaults file are taken in file order.
    const rPrefs without = loadFrom(dir / "Default.ini", dir / "Prefs.ini");
    EXPECT_EQ(without.customFilters,
              (std::vector<std::string>{"A|0|0|3000001|", "B|0|0|3000002|"}));
    EXPECT_EQ(without.maxListEvents, 1234);

    // One user filter is enough to show replacement: if the lists were merged, A and B would stand
    // beside C.
    writeFile(dir / "Prefs.ini", "FILT=C|0|0|3000003|\r\nGFXS=5\r\n");
    const rPrefs with = loadFrom(dir / "Default.ini", dir / "Prefs.ini");
    EXPECT_EQ(with.customFilters, std::vector<std::string>{"C|0|0|3000003|"});
    EXPECT_EQ(with.maxListEvents, 1234); // other defaults still apply
    EXPECT_EQ(with.gfxScale, 5);         // and the user file overrides them

    // An empty file is still a user file. What decides is that it exists, not that it holds
    // filters; otherwise a user who deleted every filter would get the default ones back at the
    // next start.
    writeFile(dir / "Prefs.ini", "");
    EXPECT_TRUE(loadFrom(dir / "Default.ini", dir / "Prefs.ini").customFilters.empty());
}

TEST(Prefs, TheShippedDefaultsGiveLinksAndFilters) {
    ScratchDir dir;
    // Reads the real defaults file from the build's program directory. The scratch Prefs.ini does
    // not exist, which is what lets the default filters count.
    const rPrefs p =
        loadFrom(std::string(OSK_BIN_DIR) + "/datas/PrefsDefault.ini", dir / "Prefs.ini");
    EXPECT_NE(p.spellWebLink.find("%s"), std::string::npos);
    EXPECT_NE(p.npcWebLink.find("%u"), std::string::npos);
    EXPECT_NE(p.playerWebLink.find("%n"), std::string::npos);
    // Tied to the contents of the shipped file: adding or removing a filter there means changing
    // this number too.
    EXPECT_EQ(p.customFilters.size(), 4u);
}

TEST(Prefs, BlacklistEntriesAreNotRepeatedAcrossRuns) {
    ScratchDir dir;
    writeFile(dir / "Default.ini", "BLCK=[Trade]\r\nBLCK=WTS\r\n");
    writeFile(dir / "Prefs.ini", "BLCK=[Trade]\r\nBLCK=\r\nBLCK=guild recruit\r\n");
    // The first run reads the handwritten file, the later ones read what the run before saved, and
    // that already contains the default entries. Each later load therefore meets 2 default and 3
    // user entries and must reduce them to 3. Without the check for duplicates the list would grow
    // at every start. Unlike filters, default blacklist entries apply even when there is a user
    // file.
    for (int run = 0; run < 3; ++run) {
        const rPrefs p = loadFrom(dir / "Default.ini", dir / "Prefs.ini");
        // An empty entry would match every chat line; it is dropped.
        EXPECT_EQ(p.chatBlacklist, (std::vector<std::string>{"[Trade]", "WTS", "guild recruit"}));
        ASSERT_TRUE(SavePrefs(p, dir / "Prefs.ini"));
    }
}

TEST(Prefs, AClearedLinkPatternFallsBackToTheDefaultsNextTime) {
    ScratchDir dir;
    writeFile(dir / "Default.ini", "WEBL=https://default/%s\r\nDEFS=Hyjal\r\n");
    rPrefs p = loadFrom(dir / "Default.ini", dir / "Prefs.ini");
    EXPECT_EQ(p.spellWebLink, "https://default/%s");
    // An empty pattern is left out of the saved file, so the next load finds nothing to override
    // the default with. Writing an empty WEBL= line instead could hide the default.
    p.spellWebLink.clear();
    // A changed value saved along with the cleared one shows that the user file is really read
    // next time and still wins over the defaults.
    p.defaultServer = "Ysondre";
    ASSERT_TRUE(SavePrefs(p, dir / "Prefs.ini"));
    EXPECT_EQ(readFile(dir / "Prefs.ini").find("WEBL="), std::string::npos);

    const rPrefs next = loadFrom(dir / "Default.ini", dir / "Prefs.ini");
    EXPECT_EQ(next.spellWebLink, "https://default/%s");
    EXPECT_EQ(next.defaultServer, "Ysondre");
}

TEST(Prefs, ReadsSingleByteOrUtf8TextAndAnyLineEnd) {
    ScratchDir dir;
    // The raw bytes of a file and what two of its keys should give. The server name tests the
    // decoding, the scale tests that the line after it is found.
    struct Case {
        const char* name;
        std::string bytes;
        const char* server; // as UTF-8
        int scale;
    };
    // In the first row E9 opens a three-byte UTF-8 sequence, but only one continuation byte
    // follows, so the text is not valid UTF-8 and is read byte by byte: E9 becomes C3 A9 and 80
    // becomes E2 82 AC. The BOM stands in a literal of its own because the D, E and F of DEFS are
    // hex digits and would be taken into the escape. That row also ends without a line break, and
    // its last line still counts. The last row has no GFXS line, so its scale is the initial 2.
    const Case cases[] = {
        {"Windows-1252", "DEFS=Kael\xE9\x80\r\nGFXS=4\r\n", "Kael\xC3\xA9\xE2\x82\xAC", 4},
        {"UTF-8", "DEFS=Kael\xC3\xA9\r\nGFXS=4\r\n", "Kael\xC3\xA9", 4},
        {"UTF-8 with BOM",
         "\xEF\xBB\xBF"
         "DEFS=Kael\xC3\xA9\r\nGFXS=4",
         "Kael\xC3\xA9", 4},
        {"LF only", "DEFS=a\nGFXS=3\n", "a", 3},
        {"CR only", "DEFS=a\rGFXS=3\r", "a", 3},
        {"value keeps its blanks", "DEFS= a b \r\n", " a b ", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(dir / "Prefs.ini", c.bytes);
        const rPrefs p = loadFrom(dir / "none.ini", dir / "Prefs.ini");
        EXPECT_EQ(p.defaultServer, c.server);
        EXPECT_EQ(p.gfxScale, c.scale);
    }
}

TEST(Prefs, WritesSingleByteTextUnlessACharacterNeedsMore) {
    ScratchDir dir;
    rPrefs p = initialPrefs("/prog/");
    p.defaultServer = "\xC3\x8B"
                      "lune"; // Ëlune
    ASSERT_TRUE(SavePrefs(p, dir / "Prefs.ini"));
    // The two UTF-8 bytes C3 8B must have become the single byte CB.
    EXPECT_NE(readFile(dir / "Prefs.ini").find("DEFS=\xCBlune\r\n"), std::string::npos);

    p.logDirectory = "/home/\xE6\x97\xA5\xE6\x9C\xAC/logs/"; // not in the single-byte page
    ASSERT_TRUE(SavePrefs(p, dir / "Prefs.ini"));
    const rPrefs back = loadFrom(dir / "none.ini", dir / "Prefs.ini");
    EXPECT_EQ(back.logDirectory, p.logDirectory);
    // The name fits in one byte per character but now shares a file with a path that does not.
    // Checking both shows that the whole file is written and read back in one encoding, rather
    // than only the value that needs it.
    EXPECT_EQ(back.defaultServer, p.defaultServer);
}

TEST(Prefs, ALineBreakInAValueCannotAddALine) {
    ScratchDir dir;
    rPrefs p = initialPrefs("/prog/");
    // Written as it stands, this entry would put GFXS=6 on a line of its own, and the next load
    // would take it for a setting. The scale must stay at its initial 2.
    p.chatBlacklist = {"a\r\nGFXS=6"};
    ASSERT_TRUE(SavePrefs(p, dir / "Prefs.ini"));
    EXPECT_EQ(loadFrom(dir / "none.ini", dir / "Prefs.ini").gfxScale, 2);
}

// A line longer than any the program writes (16 KiB) is malformed and
// ignored, and reading goes on after it; of a file only the first 4 MiB are
// read, the line that limit cuts dropped.
TEST(Prefs, OverlongLinesAndTheTailOfAHugeFileAreIgnored) {
    ScratchDir dir;
    constexpr size_t kFileLimit = size_t{4} << 20;
    // With the five characters of "PAT2=" the line is exactly 16384 long, the longest that is
    // still accepted.
    const std::string longestKept(16 * 1024 - 5, 'b');
    // The first line has 20005 characters and is dropped, so logDirectory keeps its initial value.
    // GFXS directly behind it shows that reading picks up again at the next line.
    std::string text =
        "PAT1=" + std::string(20000, 'a') + "\r\nGFXS=5\r\nPAT2=" + longestKept + "\r\n";
    // Pads with empty lines, which have no effect, up to four bytes before the limit. The limit
    // then falls between "GAUG" and "=77", and the MARG line lies wholly behind it. The size has
    // to be taken from the text built so far, so this must follow the line above.
    text += std::string(kFileLimit - text.size() - 4, '\n') + "GAUG=77\r\nMARG=33\r\n";
    writeFile(dir / "Prefs.ini", text);
    const rPrefs p = loadFrom(dir / "none.ini", dir / "Prefs.ini");
    EXPECT_EQ(p.logDirectory, "/prog/");
    EXPECT_EQ(p.gfxScale, 5);
    EXPECT_EQ(p.liveLogPath, longestKept);
    EXPECT_EQ(p.maxListEvents, 50000); // cut by the limit
    EXPECT_EQ(p.graphTopBand, 20);     // past it
}

TEST(Prefs, SavingReplacesTheFileWholeOrNotAtAll) {
    ScratchDir dir;
    // An older file with another value is in place, so the save has to replace it and not just
    // create one.
    writeFile(dir / "Prefs.ini", "GFXS=6\r\n");
    rPrefs p = initialPrefs("/prog/");
    p.gfxScale = 1;
    ASSERT_TRUE(SavePrefs(p, dir / "Prefs.ini"));
    EXPECT_EQ(loadFrom(dir / "none.ini", dir / "Prefs.ini").gfxScale, 1);
    size_t files = 0;
    // Only the number of entries matters, so the loop variable goes unused. Prefs.ini should be
    // the single one.
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++files;
    EXPECT_EQ(files, 1u); // no temporary file left behind

    // SavePrefs does not create a directory that is absent; it reports failure through its return
    // value.
    EXPECT_FALSE(SavePrefs(p, dir / "missing/Prefs.ini"));
}

TEST(Prefs, MissingDirectoriesBecomeTheProgramDirectory) {
    ScratchDir dir;
    rPrefs p = initialPrefs("/prog/");
    // One directory that exists and one that does not: the first must stay untouched, the second
    // must become the program directory. This is a step apart from LoadPrefs, which returns paths
    // as they were stored.
    p.logDirectory = dir.path();
    p.compareDirectory = dir / "gone/";
    fixPrefsDirectories(p, "/prog/");
    EXPECT_EQ(p.logDirectory, dir.path());
    EXPECT_EQ(p.compareDirectory, "/prog/");
}

TEST(AppPaths, SettingsBesideTheProgramOnlyWhenItIsWritable) {
    // The inputs of the choice, followed by the directories expected for the settings and for the
    // parameter files.
    struct Case {
        bool writable;
        const char* xdg;
        const char* home;
        const char* settings;
        const char* params;
    };
    // The rows go down the order of choice: the program directory if writable, then an absolute
    // XDG directory, then .config under the home directory, and the program directory again if
    // neither is given. A relative XDG path is passed over, as the XDG base directory
    // specification asks. Parameter files lie in datas/ beside the program, but directly next to
    // Prefs.ini in a user directory.
    const Case cases[] = {
        {true, "/x", "/home/u", "/opt/osk/", "/opt/osk/datas/"},
        {false, "/x", "/home/u", "/x/ostrakon/", "/x/ostrakon/"},
        {false, "", "/home/u", "/home/u/.config/ostrakon/", "/home/u/.config/ostrakon/"},
        {false, "relative", "/home/u", "/home/u/.config/ostrakon/", "/home/u/.config/ostrakon/"},
        {false, "", "", "/opt/osk/", "/opt/osk/datas/"}, // nowhere else to go
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.xdg) + " " + c.home);
        // The program directory is passed without a closing slash and must come back with one,
        // since file names are appended to it. The defaults file stays with the program wherever
        // the settings go.
        const AppPaths p = resolveAppPaths("/opt/osk", c.writable, c.xdg, c.home);
        EXPECT_EQ(p.programDir, "/opt/osk/");
        EXPECT_EQ(p.defaultPrefsFile(), "/opt/osk/datas/PrefsDefault.ini");
        EXPECT_EQ(p.prefsFile(), std::string(c.settings) + "Prefs.ini");
        EXPECT_EQ(p.paramFile("NPCParams.bin"), std::string(c.params) + "NPCParams.bin");
    }
}

TEST(AppPaths, UserConfigurationIsSeededFromTheShippedFiles) {
    ScratchDir prog, config;
    std::filesystem::create_directories(prog / "datas");
    writeFile(prog / "Prefs.ini", "GFXS=4\r\n");
    writeFile(prog / "datas/NPCParams.bin", "npc");
    writeFile(prog / "datas/SpellParams.bin", "spell");
    // Whether the program directory is writable is an argument, so the test needs no read-only
    // directory. The empty home leaves the XDG path as the only user directory.
    const AppPaths paths = resolveAppPaths(prog.path(), false, config.path(), "");

    // The test creates no ostrakon directory under config, so seedSettings has to make it before
    // copying. Prefs.ini is not in the list of names, yet it is copied as well.
    ASSERT_TRUE(seedSettings(paths, {"NPCParams.bin", "SpellParams.bin"}));
    EXPECT_EQ(readFile(config / "ostrakon/Prefs.ini"), "GFXS=4\r\n");
    EXPECT_EQ(readFile(config / "ostrakon/NPCParams.bin"), "npc");

    // What the user already has is never overwritten.
    writeFile(config / "ostrakon/SpellParams.bin", "edited");
    // A target that already exists counts as success, so seeding can run at each start.
    ASSERT_TRUE(seedSettings(paths, {"SpellParams.bin"}));
    EXPECT_EQ(readFile(config / "ostrakon/SpellParams.bin"), "edited");
}

} // namespace
