// The templates: the placeholder scan, the three loading rules, the content
// line formatter, and each placeholder set filled on small fixtures (an
// event hint, the statistics of hand-set unit blocks, cell hints of a spell
// line, the statistics page).
#include "tests/support/AnalysisFixture.h"
#include "tests/support/TempFiles.h"

#include "model/filter/FilterState.h"
#include "report/CellHint.h"
#include "report/EventHint.h"
#include "report/Placeholders.h"
#include "report/StatsPage.h"
#include "report/StatsTemplate.h"
#include "report/Templates.h"
#include "report/TextFormat.h"
#include "stats/Statistics.h"
#include "stats/tRotationLine.h"

#include <gtest/gtest.h>

#include <array>

namespace osk {
namespace {

using K = EventKind;
using T = EventTag;
using test::LogBuilder;

// A and UNIT_NAME are known; A's value holds a placeholder of its own.
std::string scanned(std::string_view text) {
    // Static storage lets the lambda use the array without a capture. The position in the array is
    // the number that placeholderIndex returns, so the tests on n below depend on this order.
    static constexpr std::array<std::string_view, 2> kNames = {"A", "UNIT_NAME"};
    // The callback appends the replacement to value and returns true for a known name. Returning
    // false leaves the text between the signs as it stands, signs included.
    return replacePlaceholders(text, [](std::string_view inner, std::string& value) {
        const int n = placeholderIndex(inner, kNames);
        if (n == 0) value += "x%A%";
        if (n == 1) value += "Aria";
        return n >= 0;
    });
}

TEST(PlaceholderScan, RightToLeftWithoutRescan) {
    struct Case {
        std::string_view text, want;
    };
    // Pairs are formed from the end of the text. In "50% of %UNIT_NAME%" the last two signs pair
    // first, which leaves the one after 50 without a partner. In "%A%B%" the last pair holds the
    // unknown B, so the middle sign is free to close A: "%A%" becomes "x%A%" and "B%" stays behind
    // it.
    const Case cases[] = {
        {"%UNIT_NAME%", "Aria"},
        {"%unit_Name% hits", "Aria hits"},           // any letter case
        {"100%%UNIT_NAME%", "100%Aria"},             // "%" just before a placeholder stays
        {"50% of %UNIT_NAME%", "50% of Aria"},       // a lone "%" earlier stays
        {"%NOPE% and %A%", "%NOPE% and x%A%"},       // unknown kept; a value is not scanned
        {"%A%B%", "x%A%B%"},                         // unknown B: its opening sign closes A
        {"%UNIT_NAME%%UNIT_NAME%", "AriaAria"},
        {"a %% b %%", "a %% b %%"},                  // "%%" is passed over whole
        {"%%%", "%%%"},
        {"%UNIT_NAME", "%UNIT_NAME"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(scanned(c.text), c.want);
    }
}

TEST(PlaceholderScan, NumbersAreTheFirstTwoCharacters) {
    // Both of the first two characters must be digits and what follows them is ignored, so "123"
    // gives 12 and "00#abcd" gives 0. Shorter text or a letter among the two gives -1, which keeps
    // a failure apart from the valid number 0.
    const std::pair<std::string_view, int> cases[] = {
        {"00#abcd", 0}, {"11", 11}, {"123", 12}, {"1", -1}, {"1a", -1}, {"ab", -1}, {"", -1}};
    for (const auto& [inner, want] : cases) EXPECT_EQ(placeholderNumber(inner), want) << inner;
}

TEST(TemplateLoading, OneTextAndItemLists) {
    // The remaining lines are joined with nothing between them, so the empty line leaves no trace.
    // The last line stays because its "#" comes after a blank.
    EXPECT_EQ(templateOneText("# comment\r\n<b>%A%</b>\r\n\r\n<br>\n #kept\n"),
              "<b>%A%</b><br> #kept");

    const std::string_view items = "# the page\n"
                                   "<td bgcolor=%unit_color%>%UNIT_NAME%\n"
                                   "\n"
                                   "[[tablex\n"
                                   "<tr>%MENU0%\n"
                                   "# a comment inside a block\n"
                                   "%Menu9%</tr>\n"
                                   "]]\n"
                                   "]]\n"
                                   "{GLOBAL_STATS}\n"
                                   "%UNKNOWN%\n"
                                   "[[x\n"
                                   "never closed";
    // Known names become two-digit numbers: MENU0 is 02 and Menu9 is 2 + 9 = 11. A block from "[["
    // to "]]" becomes a single item that opens with %00# and its tag, cut to four characters
    // ("tablex" gives "tabl"), and its comment line is dropped. Outside a block an empty line is
    // an item of its own, a stray "]]" yields nothing, and a block still open at the end of the
    // text is kept.
    EXPECT_EQ(templateItemList(items), (std::vector<std::string>{
                                           "<td bgcolor=%00%>%01%",
                                           "",
                                           "%00#tabl%<tr>%02%%11%</tr>",
                                           "{GLOBAL_STATS}",
                                           "%UNKNOWN%",
                                           "%00#x%never closed",
                                       }));
    EXPECT_EQ(templateFileNamed("Html_Template_Index.tpl"), TemplateFile::PageItems);
    EXPECT_EQ(templateFileNamed("hint.TPL"), std::nullopt);
}

TEST(TemplateLoading, MissingFilesGiveEmptyTemplates) {
    test::TempDir dir;
    test::writeFile(dir.file("hint.tpl"), "# c\r\n<b>%EVENT_TYPE%</b>\r\n");
    test::writeFile(dir.file("hintDetailledStatsContent.tpl"), "#0\n%d\n\n%f\n");
    const Templates t = LoadTemplates(dir.file(""));
    EXPECT_EQ(t.hint, "<b>%EVENT_TYPE%</b>");
    // The comment line goes but the empty line holds its place. Cell hints pick their format by
    // line position, so dropping it would shift the formats after it.
    EXPECT_EQ(t.contentLines, (std::vector<std::string>{"%d", "", "%f"}));
    EXPECT_TRUE(t.hintStats.empty() && t.statsBlock.empty() && t.pageItems.empty() &&
                t.menuItems.empty());
}

TEST(TextFormat, SpecifiersMustMatchTheirArguments) {
    using A = FormatArg;
    struct Case {
        std::string_view format;
        std::vector<FormatArg> args;
        // nullopt means that the format does not fit the arguments, which is not the same as a
        // valid empty line.
        std::optional<std::string> want;
    };
    // Widths and precisions of text count characters, not bytes: "%.3s" keeps "Ysé" whole, and
    // "%-6s" adds five blanks to "é". Text arguments are escaped for HTML, as "a<b" shows. The
    // capped width of 64 gives 63 blanks and the digit.
    const Case cases[] = {
        {"%d hits", {A::integer(42)}, "42 hits"},
        {"[%5d|%-5d|%.3d]", {A::integer(-7), A::integer(7), A::integer(7)}, "[   -7|7    |007]"},
        {"%.1f%%", {A::real(12.345)}, "12.3%"},
        {"%f", {A::real(0.5)}, "0.500000"},
        {"%6.2f", {A::real(3.14159)}, "  3.14"},
        {"%s|%.3s|%-6s|", {A::text("a<b"), A::text("Yséra"), A::text("é")}, "a&lt;b|Ysé|é     |"},
        {"%d", {A::integer(1), A::integer(2)}, "1"}, // fewer specifiers than arguments
        {"no specifier", {}, "no specifier"},
        {"%d %d", {A::integer(1)}, std::nullopt},  // more specifiers than arguments
        {"%f", {A::integer(1)}, std::nullopt},     // an integer for a real
        {"%d", {A::real(1)}, std::nullopt},
        {"%s", {A::integer(1)}, std::nullopt},
        {"%x", {A::integer(1)}, std::nullopt},     // unknown conversion
        {"100%", {A::integer(1)}, std::nullopt},   // a lone sign at the end
        {"%999d|", {A::integer(1)}, std::string(63, ' ') + "1|"}, // widths stop at 64
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(formatLine(c.format, c.args), c.want);
    }
}

// --- the event hint

constexpr std::string_view kEveryEventPlaceholder =
    "%EVENT_SOURCENAME%|%EVENT_DESTNAME%|%EVENT_TYPE%|%SPELL_NAME%|%SPELL_AMOUNT%|%EVENT_TIME%|"
    "%EVENT_ID%|%EVENT_SOURCEGUID%|%EVENT_DESTGUID%|%EVENT_SOURCEMOBID%|%EVENT_DESTMOBID%|"
    "%EVENT_SPELLID%|%EVENT_SOURCETYPE%|%EVENT_DESTTYPE%|%event_special%";

// Holds a log with a player, a boss and the player's pet, and a template with a set of event
// placeholders, so a test needs only to add an event and compare the filled text. The spell and
// the pet have angle brackets in their names, which makes missing escaping show up in the results.
struct EventHintFixture : ::testing::Test {
    LogBuilder b;
    Templates templates;
    // Members are initialised in the order of their declaration, so b must come first. The
    // expected hints give aria, rag and wolf the GUIDs 1, 2 and 3, which is the order in which
    // they are created here.
    tUnitData* aria = b.player("Aria");
    tUnitData* rag = b.npc(52409, "Ragnaros");
    tUnitData* wolf = b.pet(17252, "Wolf<1>");

    EventHintFixture() {
        templates.hint = std::string(kEveryEventPlaceholder);
        b.spell(133, "Fire<ball>");
        b.spell(527, "Dispel Magic");
        // The owner is what adds "(Aria)" to the pet's name in the damage hint.
        wolf->owner = aria;
    }
    // With a reference of 0 the hint shows the event's own time; another value makes it show the
    // signed distance from that time.
    std::string hint(const pEvent& e, int32_t reference = 0) {
        return FillEventHint(templates, b.log, e, reference);
    }
};

TEST_F(EventHintFixture, FillsEveryPlaceholderOfADamageEvent) {
    const pEvent& e = b.add(123456, K::SPELL_DAMAGE, wolf, rag, 133,
                            {T::eventIsSchoolFire, T::eventIsSchoolFrost, T::eventIsSpecialCrit},
                            {1000, 0, 0, 50, 20});
    // 123456 centiseconds are 1234.56 seconds, shown as 00:20:34.56. Of the five values the first
    // appears as the amount, the fourth as ABSORB and the fifth as OD; zero values add no text.
    // EVENT_ID is empty here, hence the two bars after the time.
    EXPECT_EQ(hint(e), "Wolf&lt;1&gt; (Aria) |Ragnaros|SPELL_DAMAGE|Fire&lt;ball&gt; "
                       "[<font color=33023>Fire</font> <font color=16755801>Frost</font>]|1000|"
                       "00:20:34.56||00000003|00000002|17252|52409|133|Pet|Npc|"
                       "CRIT ABSORB: 50  (OD: 20) ");
    // With a selection start, the time since it.
    templates.hint = "%EVENT_TIME% %event_time%";
    // 123456 - 120000 = 3456 centiseconds, or 34.56 seconds after the reference. With 130000 the
    // event lies 6544 before it, which is 1 minute and 5.44 seconds with a minus sign.
    EXPECT_EQ(hint(e, 120000), "+00.34'56'' +00.34'56''");
    EXPECT_EQ(hint(e, 130000), "-01.05'44'' -01.05'44''");
}

TEST_F(EventHintFixture, NamesKindsAndSecondSpells) {
    templates.hint = "%EVENT_SOURCENAME%|%EVENT_SOURCETYPE%|%EVENT_SOURCEGUID%|%EVENT_TYPE%|"
                     "%SPELL_NAME%|%SPELL_AMOUNT%";
    pEvent& death = b.add(100, K::UNIT_DIED, nullptr, aria, 0, {T::eventIsFalseDeath});
    // A null source gives "Nil" for name and type and a GUID of zeros, and an event without a
    // spell gets "!NoSpellAction".
    EXPECT_EQ(hint(death), "Nil|Nil|00000000|UNIT_DIED (False Death)|!NoSpellAction|0");

    // For a dispel the first value is the id of the removed spell. It is shown as a second spell
    // name, and the amount therefore reads 0 and not 133.
    pEvent& dispel = b.add(200, K::SPELL_DISPEL, aria, rag, 527, {}, {133, 0, 0, 0, 0});
    EXPECT_EQ(hint(dispel), "Aria|Player|00000001|SPELL_DISPEL|Dispel Magic -> Fire&lt;ball&gt;|0");

    pEvent& drain = b.add(300, K::SPELL_DRAIN, rag, aria, 133, {}, {500, 2, 300, 0, 0});
    // The drain shows its first value as the amount and its third in brackets.
    EXPECT_EQ(hint(drain), "Ragnaros|Npc|00000002|SPELL_DRAIN|Fire&lt;ball&gt;|500 (300)");

    b.log.load.unknownEventNames = {"SPELL_<ABSORBED>"};
    pEvent& unknown = b.add(400, K::UNKNOWN, nullptr, nullptr);
    // For an unknown event the first value is the index into unknownEventNames. The name found
    // there comes from the log, so it is escaped too.
    unknown.value1 = 0;
    EXPECT_EQ(hint(unknown), "Nil|Nil|00000000|SPELL_&lt;ABSORBED&gt;|!NoSpellAction|0");
}

TEST_F(EventHintFixture, SpecialTextRunsItsPartsTogetherInOrder) {
    struct Case {
        const char* what;
        uint8_t kind;
        // The lists are written inside the initializer of the local array, so their elements live
        // as long as the array does.
        std::initializer_list<int> tags;
        std::array<int32_t, 5> values;
        std::string_view want;
    };
    // What a value means depends on the kind of event. The second value is RESIST for the swing
    // and the miss, OH for the heal, and the power's name for the energize. In the shield row the
    // first value, 100, is eABS, and the lost part is the fifth less the first: 150 - 100 = 50.
    // Each part brings its own blanks, which is why some of the wanted texts hold two in a row.
    const Case cases[] = {
        {"plain hit", K::SPELL_DAMAGE, {}, {1000, 0, 0, 0, 0}, ""},
        {"glancing, resisted, blocked", K::SWING_DAMAGE, {T::eventIsSpecialGlance},
         {900, 40, 30, 0, 0}, "GLANCE BLOCK: 30 RESIST: 40 "},
        {"critical block", K::SPELL_DAMAGE, {T::eventIsCriticalBlock}, {900, 0, 30, 0, 0},
         "BLOCK(crit): 30 "},
        {"a miss", K::SPELL_MISSED, {}, {7, 0, 0, 0, 0}, "MISS"},
        {"a resist with its amount hides the miss type", K::SPELL_MISSED, {}, {10, 40, 0, 0, 0},
         "RESIST: 40 "},
        {"overheal", K::SPELL_HEAL, {T::eventIsSpecialCrit}, {800, 300, 0, 0, 0},
         "CRIT  (OH: 300) "},
        {"energize", K::SPELL_ENERGIZE, {}, {25, 2, 0, 0, 0}, "mana"},
        {"estimated shield", K::SPELL_AURA_APPLIED, {T::eventIsBuff}, {100, 0, 0, 0, 150},
         "BUFF ABS(lost): 50  eABS: 100 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(eventSpecialText(b.add(0, c.kind, aria, rag, 133, c.tags, c.values)), c.want);
    }
}

TEST_F(EventHintFixture, ChatHintsEscapeTheLinesAndNeedSome) {
    templates.hintChat = "<b>Chat</b><br>%ChatLines%";
    std::string chat;
    appendChatHintLine(chat, "20:01:02", "Aria|Hc: pull <now> & go");
    appendChatHintLine(chat, "20:01:03", "ok");
    // Lines are escaped as they are appended, the "|" is dropped, and each line ends with a break.
    EXPECT_EQ(chat, "20:01:02: AriaHc: pull &lt;now&gt; &amp; go<br>20:01:03: ok<br>");
    // The collected text goes in unchanged; escaping it a second time would spoil its breaks and
    // entities. With no chat lines the result is empty, without the heading of the template.
    EXPECT_EQ(FillChatHint(templates, chat), "<b>Chat</b><br>" + chat);
    EXPECT_EQ(FillChatHint(templates, ""), "");
}

// --- the statistics placeholders

constexpr std::string_view kEveryStatsPlaceholder =
    "%STATS_UNITNAME%|%STATS_DPS_OUT%|%STATS_DPS_OUT_PERCENT%|%STATS_DPS_IN%|"
    "%STATS_DPS_IN_PERCENT%|%STATS_HPS_IN%|%STATS_HPS_IN_PERCENT%|%STATS_HPS_OUT%|"
    "%STATS_HPS_OUT_PERCENT%|%STATS_EFFHPS_OUT%|%STATS_EFFHPS_OUT_PERCENT%|%STATS_OH_PERCENT%|"
    "%STATS_ACTIVITY%|%STATS_ACTIVEDPS%|%STATS_TOTALDPS%|%STATS_ACTIVEHPS%|%STATS_TOTALHPS%|"
    "%STATS_ACTIVEEHPS%|%STATS_TOTALEHPS%";

// Unit blocks set by hand, as a build leaves them.
struct StatsFixture : ::testing::Test {
    LogBuilder b;
    tUnitData* aria = b.player("A<b>", 1);
    tUnitData* mob = b.npc(1, "Mob");
    Statistics stats;

    StatsFixture() {
        // Blocks are found by displayId, so three slots serve ids 1 and 2, with slot 0 left
        // unused. set must run before stats.of(aria), because it assigns the id.
        stats.units.resize(3);
        set(aria, 1, StatGroup::raid, {500, 200, 300, 400, 100}, 2000, 4000);
        set(mob, 2, StatGroup::opponents, {1000, 100, 0, 0, 0}, 1000, 4000);
        UnitStats& a = *stats.of(aria);
        // The merged figures start as a copy, so only damage and activity differ between the two
        // modes. A test that mixes up the modes then fails on those fields.
        a.merged = a.own;
        a.merged[Stat::damageDone].in = 700;
        a.merged[Stat::damageDone].out = 99; // never shown
        a.mergedActivity = 3500;
        a.flags |= StatFlag::affiliatesAssigned;
        // Totals for kinds 1 to 5, chosen to give round shares: 500 of 2000 is 25.0%, and 300 of
        // 600 is 50.0%.
        const std::array<int64_t, 5> raid = {2000, 800, 600, 1600, 400};
        for (int k = 1; k <= 5; ++k) stats.groups[StatGroup::raid].stats[size_t(k)].total = raid[size_t(k - 1)];
        // The opponents do have a total, so the empty share fields of the mob come from its group
        // and not from a missing divisor.
        stats.groups[StatGroup::opponents].stats[1].total = 4000;
    }
    // Fills one unit's block; in holds the amounts for kinds 1 to 5, shifted by one from the
    // array. Both times are in centiseconds, so 4000 means 40 seconds.
    void set(tUnitData* u, int32_t id, uint8_t group, std::array<int32_t, 5> in, int32_t activity,
             int32_t combatTime) {
        u->displayId = id;
        UnitStats& s = stats.units[size_t(id)];
        s.instance = u;
        s.group = group;
        for (int k = 1; k <= 5; ++k) s.own[size_t(k)].in = in[size_t(k - 1)];
        s.own[1].out = 12345; // filtered out: never shown
        s.activity = activity;
        s.combatTime = combatTime;
    }
    std::string fill(const tUnitData* u, int mode) {
        return FillStatsTemplate(kEveryStatsPlaceholder, stats, u, mode);
    }
};

TEST_F(StatsFixture, PlayersGetSharesAndRatesHalvesToEven) {
    // 500 over 40 s is 12.5 dps: 12; 300 over 40 s is 7.5: 8.
    EXPECT_EQ(fill(aria, StatsMode::unitAlone),
              "A&lt;b&gt;|500|25.0%|200|25.0%|100|25.0%|400|25.0%|300|50.0%|25.0%|50.0%|25|12|"
              "20|10|15|8");
    // The merged figures replace the unit's own: 700 of 2000 is 35.0%, and activity is 3500 of
    // 4000, or 87.5%. Active rates divide by 35 seconds and total rates by 40, so damage gives 20
    // and 17.5, which rounds to 18.
    EXPECT_EQ(fill(aria, StatsMode::withMerged),
              "A&lt;b&gt; (+pets)|700|35.0%|200|25.0%|100|25.0%|400|25.0%|300|50.0%|25.0%|87.5%|"
              "20|18|11|10|9|8");
}

TEST_F(StatsFixture, OtherUnitsHaveNoSharesAndZeroDivisorsGiveZero) {
    EXPECT_EQ(fill(mob, StatsMode::unitAlone), "Mob|1000||100||0||0||0|||25.0%|100|25|0|0|0|0");
    // Clearing both times removes the divisors of activity and of the rates, which then read 0.
    // The shares divide by the group totals and so stay as they were.
    UnitStats& s = *stats.of(aria);
    s.activity = 0;
    s.combatTime = 0;
    EXPECT_EQ(fill(aria, 1),
              "A&lt;b&gt;|500|25.0%|200|25.0%|100|25.0%|400|25.0%|300|50.0%|25.0%|0.0%|0|0|0|0|0|0");
    // A null unit is accepted: it is named "Nil", its amounts are 0 and its share fields are
    // empty.
    EXPECT_EQ(fill(nullptr, 1), "Nil|0||0||0||0||0|||0.0%|0|0|0|0|0|0");
}

// --- the statistics page

TEST_F(StatsFixture, PageItemsExpandForTheUnit) {
    Templates t;
    t.statsBlock = "DD=%STATS_DPS_OUT%";
    FilterState filters;
    const StatsPageContext context{t, stats, filters, b.log.spells};
    // "{GLOBAL_STATS}" counts only as a whole item, so the one with a leading blank stays as text.
    // Numbers 02 to 11 are the ten menu entries, which leaves 12 unknown, and "%1%" lacks the
    // second digit; both are kept. A tag after "#" chooses what 00 colours.
    const std::vector<std::string> items = {
        "{GLOBAL_STATS}", "{FILTER}", "%00#unit%>x",   "<a>%01%</a>", "%02%%03%",
        "%12% %1% 100%",  "plain",    " {GLOBAL_STATS}"};
    // The last argument is the current menu entry, here 1, and its link is the bold one. The
    // merged mode shows in the 700 of the statistics block, while 01 gives the plain name without
    // "(+pets)".
    EXPECT_EQ(ExpandPage(context, items, aria, StatsMode::withMerged, 1),
              (std::vector<std::string>{
                  "DD=700",
                  "<b>No Default Filter</b>",
                  "#2459FF>x",
                  "<a>A&lt;b&gt;</a>",
                  "<a href=\"#mode0\">Damage&nbsp;Done</a><a href=\"#mode1\"><b>Damage&nbsp;"
                  "taken</b></a>",
                  "%12% %1% 100%",
                  "plain",
                  " {GLOBAL_STATS}",
              }));
    EXPECT_EQ(joinPage({"a", "", "b"}), "a\n\nb");
    // Entry 8 is not the current entry 0, so its link has no bold.
    EXPECT_EQ(menuLink(8, 0), "<a href=\"#mode8\">PowerGains</a>");
}

// --- the cell hints of the unit panel

struct CellFixture : ::testing::Test {
    LogBuilder b;
    Templates t;
    tRotationLine line{133, 0, 1};
    // The last argument marks this as the total line: its hints are headed "Total" and not with a
    // spell's name. It also supplies the divisor for the shares.
    tRotationLine total{0, 0, 1, true};

    CellFixture() {
        b.spell(133, "Fire<ball>");
        t.hintDetailledStats = "%name%: %CONTENT%";
        // The position decides which column uses a line: columns 19, 20 and 22 read entries 0, 1
        // and 3. Keep the third entry, or the format for column 22 moves out of place.
        t.contentLines = {"D=%d %.1f%% S=%d", "%f", "%d %d", "%d/%d %.1f%% [%d-%d]"};
        line.c[C::dmg] = 4000;
        line.c[C::hit] = 3;
        line.c[C::crit] = 1;
        line.c[C::miss] = 1;
        line.c[C::minHit] = 900;
        line.c[C::maxHit] = 1100;
        total.c[C::dmg] = 8000;
    }
    std::string hint(const tRotationLine& l, int column) {
        return FillCellHint(t, l, total, column, b.log.spells, b.log.units);
    }
};

TEST_F(CellFixture, ColumnsPickTheirLineAndArguments) {
    // 4000 of the total's 8000 is 50.0%, and S adds hits, crits and misses: 3 + 1 + 1 = 5. Column
    // 22 uses the same sum for its 3 of 5.
    EXPECT_EQ(hint(line, 19), "Fire&lt;ball&gt;: D=4000 50.0% S=5");
    EXPECT_EQ(hint(line, 22), "Fire&lt;ball&gt;: 3/5 60.0% [900-1100]");
    // The total measured against itself is 100.0%; S is 0 because the fixture sets only its
    // damage.
    EXPECT_EQ(hint(total, 19), "Total: D=8000 100.0% S=0");
    EXPECT_EQ(hint(line, 20), "Fire&lt;ball&gt;: [Error]");  // "%f" for an integer
    EXPECT_EQ(hint(line, 23), "Fire&lt;ball&gt;: [Error]");  // the file is too short
    EXPECT_EQ(hint(line, 14), "Fire&lt;ball&gt;: [Error]");  // the name column always has one
    EXPECT_EQ(hint(line, 24), "");                           // no glancing blow: no hint
    EXPECT_EQ(hint(line, 30), "");
    EXPECT_EQ(hint(line, 15), "");                           // a column without content
    EXPECT_EQ(hint(line, 200), "");
}

TEST_F(CellFixture, AveragesPerTickAreRoundedForTheCount) {
    line.c[C::hotTick] = 2;
    line.c[C::effHot] = 1; // 0.5 per tick rounds to 0: no hint
    EXPECT_FALSE(cellArguments(line, total, 51, "x").hasHint());
    line.c[C::effHot] = 3; // 1.5 rounds to 2
    EXPECT_TRUE(cellArguments(line, total, 51, "x").hasHint());
    const CellArguments energy = cellArguments(line, total, 62, "x");
    EXPECT_EQ(energy.line, 38);
    EXPECT_EQ(energy.args[1].s, "mana");
}

} // namespace
} // namespace osk
