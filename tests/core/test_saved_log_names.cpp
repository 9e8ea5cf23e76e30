// The names a save proposes, the renaming of the live log, and the batch
// conversion's order and interruption.
#include "tests/support/SavedLogFixture.h"

#include "persist/LogCache.h"
#include "persist/savedlog/SavedLogConvert.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace osk;
using namespace osk::test;

// Checks the naming rules as plain input and output, and the rest on files in a scratch directory.
// Renaming is judged by what is on disk afterwards, by the live state left in the LoadedLog and by
// the messages the RecordingHost gathered. The conversion tests put lambdas in place of loading
// and saving, so they show which files ConvertOldLogs picks, in what order and where it stops,
// without converting anything.
TEST(SavedLogNames, ProposedNamesFollowTheFirstEventOrTheSelection) {
    // First event 30 July 21:04:35.
    const auto log = sampleLog();
    EXPECT_EQ(proposedLiveLogName(*log), "07_30__21_04_WoWCombatLog.txt");
    // The whole-log flag wins over the selection: neither its start, 40000 hundredths of a second
    // or 400 s, nor its name "x" reaches the file name.
    EXPECT_EQ(proposedSaveFileName(*log, true, selection(2, 40000, 50000, "x")),
              "07_30__21_04.osk");
    // A selection starts 90 s earlier: 21:04 + 400 s - 90 s = 21:09:10.
    EXPECT_EQ(proposedSaveFileName(*log, false, selection(2, 40000, 50000, "Ragnaros [25] ")),
              "07_30__21_09_Ragnaros_[25]_.osk");
    // Within the first 90 s it starts at the time base.
    EXPECT_EQ(proposedSaveFileName(*log, false, selection(1, 3000, 0, "Trash-mobs")),
              "07_30__21_04_Trash-mobs.osk");
    // No selection: the whole log.
    EXPECT_EQ(proposedSaveFileName(*log, false, selection(0, 40000, 0, "x")), "07_30__21_04.osk");
}

// The first flag says the log is the live log, the second that the game runs. The text has two
// uses: the reason while renaming is disabled, the proposed file name once it is enabled.
TEST(SavedLogNames, RenameProposalDependsOnTheLiveLogAndTheGame) {
    const auto log = sampleLog();
    EXPECT_EQ(renameProposal(*log, false, false).text, "the log is not the livelog");
    EXPECT_FALSE(renameProposal(*log, false, true).enabled);
    EXPECT_EQ(renameProposal(*log, true, true).text, "Wow.exe must be closed for this");
    EXPECT_FALSE(renameProposal(*log, true, true).enabled);
    const RenameProposal p = renameProposal(*log, true, false);
    EXPECT_TRUE(p.enabled);
    EXPECT_EQ(p.text, "07_30__21_04_WoWCombatLog.txt");
}

TEST(SavedLogNames, RenamedLiveLogStaysInItsDirectory) {
    // The space becomes an underscore, and the nine characters between b and c are dropped, not
    // replaced.
    EXPECT_EQ(cleanedLiveLogName("a b\"/\\*?<>|:c.txt"), "a_bc.txt");
    ScratchDir dir;
    const std::string live = dir / "WoWCombatLog.txt";
    writeFile(live, "lines");
    LoadedLog log;
    log.load.isLiveLog = true;
    log.load.liveLogPath = live;
    RecordingHost host;
    // Losing its slash turns "../07 30 raid.txt" into "..07_30_raid.txt", a plain name whose
    // leading dots can no longer lead out of the directory.
    ASSERT_TRUE(RenameLiveLog(log, live, "../07 30 raid.txt", host));
    EXPECT_TRUE(host.messages.empty());
    EXPECT_FALSE(std::filesystem::exists(live));
    EXPECT_EQ(readFile(dir / "..07_30_raid.txt"), "lines");
    EXPECT_FALSE(log.load.isLiveLog);
    EXPECT_TRUE(log.load.liveLogPath.empty());
}

TEST(SavedLogNames, RenameNeverReplacesAFileAndKeepsTheLiveState) {
    ScratchDir dir;
    const std::string live = dir / "WoWCombatLog.txt";
    writeFile(live, "new lines");
    writeFile(dir / "old.txt", "an older log");
    struct Case {
        const char* what;
        std::string from;
        std::string name;
    };
    // The last two inputs fail without a usable path: "/:*" consists of dropped characters only,
    // and the empty source names no file.
    const Case cases[] = {
        {"target exists", live, "old.txt"},
        {"no live log", dir / "missing.txt", "x.txt"},
        {"nothing left of the name", live, "/:*"},
        {"no live log path", "", "x.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new log and host for each case, so the single expected message and the untouched live
        // flag belong to this case alone.
        LoadedLog log;
        log.load.isLiveLog = true;
        RecordingHost host;
        EXPECT_FALSE(RenameLiveLog(log, c.from, c.name, host));
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0], kRenameFailedMessage);
        EXPECT_TRUE(log.load.isLiveLog);
    }
    // A plain POSIX rename silently replaces its target, so the contents of both files are
    // compared, not just their existence.
    EXPECT_EQ(readFile(live), "new lines");
    EXPECT_EQ(readFile(dir / "old.txt"), "an older log");
}

namespace {

// A directory with saved logs of every version, dated so that the list
// order (newest first, undated last) differs from the name order.
struct OldLogs {
    ScratchDir dir;
    OldLogs() {
        writeFile(dir / "a_v2_old.osk", savedLogBytes(2, datedHeader(734000, 0, "two")));
        writeFile(dir / "b_v3.osk", savedLogBytes(3, datedHeader(734002, 0, "three")));
        writeFile(dir / "c_v1.osk", savedLogBytes(1));
        // A comment outside ASCII, to show that its UTF-8 bytes reach saveFull unchanged.
        writeFile(dir / "d_v2_new.osk", savedLogBytes(2, datedHeader(734001, 0, "\xC3\xA9")));
        writeFile(dir / "not_a_log.osk", "hello");
    }
};

} // namespace

TEST(ConvertOldLogs, ConvertsVersionsOneAndTwoInListOrder) {
    OldLogs logs;
    std::vector<std::string> loaded, saved;
    ConversionSteps steps;
    steps.loadBatch = [&](const std::string& path) { loaded.push_back(path); };
    steps.saveFull = [&](const std::string& path, const std::string& comment) {
        saved.push_back(std::filesystem::path(path).filename().string() + " " + comment);
        return path.find("c_v1") == std::string::npos;
    };
    // Starts with three entries, so finding it empty later proves that the batch cleared it.
    tOskFileList index(3);
    RecordingHost host;
    host.interrupt = true; // an Esc from before the batch does not count
    const ConversionResult r = ConvertOldLogs(logs.dir.path(), index, host, steps);
    EXPECT_TRUE(index.empty());
    // The version 3 file has the highest date, yet is left out, as is the file that is no log. The
    // version 1 file was written without a header, so it comes last and with an empty comment.
    EXPECT_EQ(saved,
              (std::vector<std::string>{"d_v2_new.osk \xC3\xA9", "a_v2_old.osk two", "c_v1.osk "}));
    EXPECT_EQ(loaded.size(), 3u);
    // The refused save of c_v1 counts as failed, but the batch still ends as finished, not as
    // interrupted.
    EXPECT_EQ(r.converted, 2);
    EXPECT_EQ(r.failed, 1);
    EXPECT_FALSE(r.interrupted);
    EXPECT_EQ(host.messages, std::vector<std::string>{"Batch finished"});
}

TEST(ConvertOldLogs, EscStopsAfterTheFileBeingConverted) {
    OldLogs logs;
    int saves = 0;
    ConversionSteps steps;
    steps.loadBatch = [](const std::string&) {};
    steps.saveFull = [&](const std::string&, const std::string&) { return ++saves, true; };
    RecordingHost host;
    // Esc arrives while the first file loads: it is still saved.
    host.onPump = [](RecordingHost& h) { h.interrupt = true; };
    tOskFileList index;
    const ConversionResult r = ConvertOldLogs(logs.dir.path(), index, host, steps);
    // Three files qualify, so one save means that the other two were skipped. The interrupt takes
    // effect between files, not between the load and the save of one.
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(r.interrupted);
    EXPECT_EQ(host.messages, std::vector<std::string>{"Batch interrupted"});
}
