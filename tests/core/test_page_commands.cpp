// osk index --html, osk link, osk params and osk weblink, run as the built
// program over saved logs of a scratch directory and the shipped parameter
// files.
#include "tests/support/OskProcess.h"
#include "tests/support/SavedLogFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace osk;
using namespace osk::test;

namespace {

// Runs the built program through a shell and judges each command by its exit status and its
// printed text. SavedDir prepares the common input: it writes a combat log, has "save" turn it
// into logs/kill.osk, and the index and link tests then work on that directory, while the weblink
// tests read the text log itself. The status separates the failures: 1 for arguments that don't
// fit or a name not found, 2 for a save that wrote nothing. A refused or ignored link is an answer
// and still gives 0.
std::string shellQuoted(const std::string& text) {
    // Single quotes keep the shell from expanding "$00CCB9" or taking "#" as a comment. The text
    // itself must hold no single quote, which would end the quoting.
    return "'" + text + "'";
}

// A directory with one saved log of a Ragnaros kill (0x00CCB9).
struct SavedDir {
    // Declared before log, whose initialiser uses it: members are initialised in the order of
    // their declaration.
    ScratchDir dir;
    std::string log = dir / "raid.txt";
    std::string saved;
    SavedDir() {
        writeFile(log, bossKillLog());
        std::filesystem::create_directory(dir / "logs");
        saved = dir / "logs/kill.osk";
        const CmdResult r =
            runOsk("save " + shellQuoted(log) + " " + shellQuoted(saved) + " --comment 'a <b>'");
        // EXPECT rather than ASSERT, since a fatal assertion returns from the function and cannot
        // be used in a constructor. A failed save is recorded and the test goes on.
        EXPECT_EQ(r.status, 0) << r.out;
    }
    std::string logs() const { return dir / "logs"; }
};

TEST(IndexPageCommand, PrintsTheLogIndexPage) {
    SavedDir d;
    const CmdResult page = runOsk("index " + shellQuoted(d.logs()) + " --html --no-cache");
    ASSERT_EQ(page.status, 0) << page.out;
    EXPECT_NE(page.out.find("<div id=\"MENU\">"), std::string::npos);
    EXPECT_EQ(page.out.find("Reset IndexCache"), std::string::npos);
    EXPECT_NE(page.out.find("<a href=\"#BOSS:$00CCB9\">Ragnaros</a>"), std::string::npos)
        << page.out;
    EXPECT_NE(page.out.find("href=\"#OSK:00CCB90" + d.saved + "\""), std::string::npos);
    EXPECT_NE(page.out.find("<div id=\"comment\">a &lt;b&gt;</div>"), std::string::npos);
    // Has to be checked before the runs below, which don't pass --no-cache.
    EXPECT_FALSE(std::filesystem::exists(d.logs() + "/logCache.ini"));

    EXPECT_NE(
        runOsk("index " + shellQuoted(d.logs()) + " --html --boss 0xCCB9").out.find("kill.osk"),
        std::string::npos);
    // The saved kill is not in hard mode, so --hm leaves its log out although the boss matches.
    EXPECT_EQ(runOsk("index " + shellQuoted(d.logs()) + " --html --boss '$00CCB9' --hm")
                  .out.find("kill.osk"),
              std::string::npos);
    // --boss only goes with the page, and --html and --json exclude each other.
    EXPECT_EQ(runOsk("index " + shellQuoted(d.logs()) + " --boss 52409").status, 1);
    EXPECT_EQ(runOsk("index " + shellQuoted(d.logs()) + " --html --json").status, 1);
}

// A save that writes nothing says so by its status: the window's save
// dialog and scripts rely on it.
TEST(SaveCommandStatus, IsNotZeroWhenNothingWasWritten) {
    SavedDir d;
    // No file can be created under /proc, not even by root, so this write fails for any user.
    const CmdResult unwritable =
        runOsk("save " + shellQuoted(d.log) + " /proc/ostrakon-cli-save.osk");
    EXPECT_EQ(unwritable.status, 2) << unwritable.out;
    EXPECT_NE(unwritable.out.find("could not be written"), std::string::npos) << unwritable.out;
    writeFile(d.dir / "empty.txt", "5/14 21:03:59.000  header line\r\n");
    EXPECT_EQ(
        runOsk("save " + shellQuoted(d.dir / "empty.txt") + " " + shellQuoted(d.dir / "e.osk"))
            .status,
        2);
    // A log without events to save must not leave an empty file behind.
    EXPECT_FALSE(std::filesystem::exists(d.dir / "e.osk"));
}

TEST(LinkCommand, PrintsWhatALinkOfTheIndexPageDoes) {
    SavedDir d;
    // The command prints resolved paths, which differ from d.saved when the scratch directory is
    // reached through a symbolic link. canonical() throws if the file does not exist.
    const std::string real = std::filesystem::canonical(d.saved).string();
    // The delete link for /etc/passwd has the right form but is not one the page wrote for this
    // directory, so it is refused. In the last case "http:" stands inside the text, not at its
    // start, and does not make it an address.
    const struct {
        std::string link;
        std::string want;
    } cases[] = {
        {"#OSK:00CCB90" + d.saved, "open-log-at 00CCB90 " + real},
        {":del:" + d.saved, "delete " + real},
        {":del:/etc/passwd", "refused: not a link of the index page"},
        {"#BOSH:$00CCB9", "filter-by-boss 52409 hm"},
        {"https://example.org/", "open-address https://example.org/"},
        {"foo:bar#http:", "ignored"},
    };
    for (const auto& c : cases) {
        const CmdResult r = runOsk("link " + shellQuoted(c.link) + " " + shellQuoted(d.logs()));
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, c.want + "\n") << c.link;
    }
    EXPECT_EQ(runOsk("link").status, 1);
}

TEST(ParamsCommand, PrintsTheRegisteredLists) {
    const CmdResult units = runOsk("params units --json");
    ASSERT_EQ(units.status, 0) << units.out;
    EXPECT_EQ(units.out.front(), '[');
    EXPECT_NE(units.out.find("\"id\":52409,\"name\":\"Ragnaros\",\"ban\":false,\"boss\":true"),
              std::string::npos);
    const CmdResult spells = runOsk("params spells");
    ASSERT_EQ(spells.status, 0) << spells.out;
    // Compares only the first line, the column titles, so the test does not depend on the spells
    // in the shipped file.
    EXPECT_EQ(spells.out.substr(0, spells.out.find('\n')),
              "Id\tName\tClass\tAff.\tAura\tAbsb\tAbs.noAff\tAbs.Prio\tAff.Dur.");
    EXPECT_EQ(runOsk("params").status, 1);
    EXPECT_EQ(runOsk("params npcs").status, 1);
}

TEST(WebLinkCommand, PrintsTheAddressALookupWouldOpen) {
    SavedDir d;
    const CmdResult npc = runOsk("weblink " + shellQuoted(d.log) + " --unit Ragnaros");
    ASSERT_EQ(npc.status, 0) << npc.out;
    EXPECT_NE(npc.out.find("52409"), std::string::npos);
    // rfind with position 0 can match only at the start, so this tests that the output begins with
    // "http".
    EXPECT_EQ(npc.out.rfind("http", 0), 0u) << npc.out;

    // A player without server: the default server, which --server gives.
    EXPECT_EQ(runOsk("weblink " + shellQuoted(d.log) + " --unit Aria").out, "refused: cancelled\n");
    const CmdResult player =
        runOsk("weblink " + shellQuoted(d.log) + " --unit Aria --server 'Les Sentinelles'");
    // The blank in the server name must be percent-encoded to be part of an address.
    EXPECT_NE(player.out.find("Les%20Sentinelles"), std::string::npos) << player.out;
    EXPECT_NE(player.out.find("Aria"), std::string::npos);

    EXPECT_NE(runOsk("weblink " + shellQuoted(d.log) + " --spell 133").out.find("133"),
              std::string::npos);
    EXPECT_EQ(runOsk("weblink " + shellQuoted(d.log) + " --spell 6").out,
              "refused: not a game spell\n");
    EXPECT_EQ(runOsk("weblink " + shellQuoted(d.log) + " --unit Nobody").status, 1);
    EXPECT_EQ(runOsk("weblink " + shellQuoted(d.log)).status, 1);
}

} // namespace
