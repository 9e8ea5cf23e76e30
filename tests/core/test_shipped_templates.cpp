// The templates shipped in datas/, filled on the bundled sample raid log
// for the unit the views start with: no known placeholder is left, every
// content line matches its arguments, and `osk stats --template` prints
// them and refuses what does not exist.
#include "app/LoadDispatcher.h"
#include "app/Startup.h"
#include "report/CellHint.h"
#include "report/EventHint.h"
#include "report/StatsPage.h"
#include "report/StatsTemplate.h"
#include "report/Templates.h"
#include "stats/StatsRun.h"
#include "tests/support/OskProcess.h"
#include "tests/support/RecordingHost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

namespace osk {
namespace {

// Takes the shipped templates from a loaded log to finished text. The fixture starts the program,
// loads the sample, runs the statistics and builds the spell lines of one player, each step using
// the results of those before it. Two tests fill templates from that state in process and search
// the text for leftover placeholders. The last runs osk as a command and compares exit status and
// output. Without the sample log the tests are skipped.
std::filesystem::path samplePath() {
    return std::filesystem::path(OSK_BIN_DIR).parent_path() / "samples/sample-raid.txt";
}

// Every placeholder some template set knows, named or numbered, and the two
// page items.
const std::regex kKnownPlaceholder(
    "%(EVENT_[A-Z]+|SPELL_(NAME|AMOUNT)|STATS_[A-Z_]+|CHATLINES|NAME|CONTENT|UNIT_(COLOR|NAME)|"
    "MENU[0-9]|0[0-9]|1[01])[^%]*%|\\{GLOBAL_STATS\\}|\\{FILTER\\}",
    std::regex::icase);

// A known name must follow the percent sign and a second sign must close it, so "40% of the total"
// passes, while "%07%" or "%name%" is caught, as case is ignored. The match goes into the failure
// message to show which placeholder was left.
void expectNoPlaceholder(const std::string& filled, const std::string& what) {
    std::smatch m;
    EXPECT_FALSE(std::regex_search(filled, m, kKnownPlaceholder)) << what << ": " << m.str();
}

// The log, the statistics and the chosen unit stay here for the test bodies. The dispatcher is
// needed only for loading and ends with SetUp.
struct SampleFixture : ::testing::Test {
    AppContext app;
    test::RecordingHost host;
    ProgramSetup setup;
    std::unique_ptr<LoadedLog> log = std::make_unique<LoadedLog>();
    std::unique_ptr<StatsRun> run = std::make_unique<StatsRun>();
    tUnitData* unit = nullptr;

    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so no test meets the null unit.
        if (!std::filesystem::exists(samplePath())) GTEST_SKIP() << "no sample log";
        setup = startProgram(app, host, std::string(OSK_BIN_DIR) + "/osk");
        LoadDispatcher dispatcher(app, host, *log, setup.prefs.liveLogPath,
                                  standardLoadHooks(app, host, setup));
        dispatcher.loadFile(samplePath().string());
        // runStats returns its error as text, and an empty string means success. It has to run
        // before the lines are built below, which read its filters and stats.
        ASSERT_EQ(runStats(*log, app, host, StatOptions{}, log->analysis.selectedBlock, nullptr,
                           *run),
                  "");
        unit = log->analysis.unitTree.firstCheckedInstance(UnitKind::player);
        // A fatal failure here stops the test before its body, which lets the code after it
        // dereference the unit.
        ASSERT_NE(unit, nullptr);
        run->lines = buildUnitLines(*log, run->filters, app, run->stats, *unit,
                                    unitRowHasChildren(run->stats, *unit));
    }
};

TEST_F(SampleFixture, EveryTemplateFillsWithoutAKnownPlaceholderLeft) {
    const Templates& t = setup.templates;
    // An empty template would pass every placeholder search below, so emptiness is ruled out
    // first.
    for (const std::string* text : {&t.hint, &t.hintStats, &t.hintChat, &t.hintDetailledStats,
                                    &t.statsBlock})
        EXPECT_FALSE(text->empty());
    EXPECT_EQ(t.contentLines.size(), 45u);

    // One event of every kind the sample has.
    std::set<uint8_t> kinds;
    // insert reports true only when a kind is new, so the first event of each kind is filled and
    // later ones are passed over.
    for (const pEvent& e : log->events)
        if (kinds.insert(e.kind).second)
            expectNoPlaceholder(FillEventHint(t, *log, e, run->selection.start),
                                "event kind " + std::to_string(e.kind));
    // Keeps the loop above meaningful: a sample with few kinds of events would test little and
    // still pass.
    EXPECT_GT(kinds.size(), 30u);

    for (int mode : {StatsMode::unitAlone, StatsMode::withMerged}) {
        expectNoPlaceholder(FillStatsTemplate(t.hintStats, run->stats, unit, mode), "hintstats");
        const StatsPageContext context{t, run->stats, run->filters, log->spells};
        // Ten menus with two item lists make 20 pages for each mode, 40 in all.
        for (int menu = 0; menu < 10; ++menu)
            for (const std::vector<std::string>* items : {&t.pageItems, &t.menuItems})
                expectNoPlaceholder(joinPage(ExpandPage(context, *items, unit, mode, menu)),
                                    "page, menu " + std::to_string(menu));
    }
    // The hint takes finished chat text, so one line made by hand is enough and no chat file is
    // loaded.
    std::string chat;
    appendChatHintLine(chat, "20:00:00", "pull");
    expectNoPlaceholder(FillChatHint(t, chat), "hintchat");
}

// Every column of every line, incoming and outgoing: the shipped content
// lines take exactly the arguments of their columns.
TEST_F(SampleFixture, EveryCellHintMatchesItsContentLine) {
    const Templates& t = setup.templates;
    int hints = 0;
    // Each direction is paired with its own total, because FillCellHint needs the total line
    // beside the line it describes.
    for (const auto& [lines, total] : {std::pair{&run->lines.outgoing, &run->lines.outgoingTotal},
                                       std::pair{&run->lines.incoming, &run->lines.incomingTotal}}) {
        // The total is a row with hints of its own, so it is checked like the spell lines and is
        // then passed as both line and total.
        std::vector<const tRotationLine*> all = {total};
        for (const tRotationLine& l : *lines) all.push_back(&l);
        for (const tRotationLine* l : all)
            for (int column = 0; column < 100; ++column) {
                const std::string hint =
                    FillCellHint(t, *l, *total, column, log->spells, log->units);
                // An empty hint means that there is nothing to show for this column, which is no
                // failure. The range up to 99 can therefore be wider than the columns in use.
                if (hint.empty()) continue;
                ++hints;
                EXPECT_EQ(hint.find("[Error]"), std::string::npos) << "column " << column;
                expectNoPlaceholder(hint, "column " + std::to_string(column));
            }
    }
    // Since empty hints are skipped, the test would pass without checking anything if all of them
    // were empty. This minimum prevents that.
    EXPECT_GT(hints, 100);
}

TEST(OskStatsCommand, PrintsTemplatesAndRefusesWhatDoesNotExist) {
    if (!std::filesystem::exists(samplePath())) GTEST_SKIP() << "no sample log";
    // The quotes keep a path with spaces together as one argument.
    const std::string log = "'" + samplePath().string() + "' ";
    const std::string chat =
        "--chat '" + (samplePath().parent_path() / "sample-raid-chat.txt").string() + "' ";
    struct Case {
        std::string args;
        int status;
        std::string contains;
    };
    // Some rows work as pairs. The index page is asked for as HTML and as text, and only the first
    // may show the bold tags. Column 19 works for Total but fails for an unknown spell, while
    // column 15 fails for Total itself, so a missing line and a column without content are told
    // apart by their messages.
    const Case cases[] = {
        {"--template Html_Template_Index.tpl", 0, "<b>Damage done</b>"},
        {"--template Html_Template_Index.tpl --text --width 40", 0, " Damage done "},
        {"--template Html_Template_Menu.tpl --menu 3", 0, "<b>Healing&nbsp;Taken</b>"},
        {"--template hint.tpl --event 5", 0, "<b>SPELL_"},
        {"--template hintdetailledstats.tpl --column 19 --spell Total", 0, "<b>Total</b>"},
        {chat + "--template hintchat.tpl --block 00B8100", 0, "<b>Chat</b><br>"},
        {chat + "--template hintchat.tpl --block 00B8100 --text", 0, "\n Chat\n---"},
        {"--template hintDetailledStatsContent.tpl --column 19 --spell Total", 0, "of the total"},
        {"--template nothing.tpl", 1, "unknown template 'nothing.tpl'"},
        {"--template hint.tpl", 1, "needs --event"},
        {"--template hint.tpl --event 99999999", 1, "no event 99999999"},
        {"--template hintstats.tpl --unit Nobody", 1, "no unit named 'Nobody'"},
        {"--template hintdetailledstats.tpl --column 19 --spell Nothing", 1, "no spell line"},
        {"--template hintdetailledstats.tpl --column 15 --spell Total", 1, "has no content"},
        {"--template hintstats.tpl --mode 3", 1, "usage: osk stats"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const test::CmdResult r = test::runOsk("stats " + log + c.args);
        EXPECT_EQ(r.status, c.status) << r.out;
        // Only a fragment is looked for, so the rest of a page may change freely. Refusals are
        // searched in the same output, so their messages must arrive there too.
        EXPECT_NE(r.out.find(c.contains), std::string::npos) << r.out;
    }
}

} // namespace
} // namespace osk
