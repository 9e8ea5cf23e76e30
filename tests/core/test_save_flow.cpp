// The save command without a window: the save-options dialog's proposal,
// Ok and Cancel, the file dialog's proposed name, a failed write, and the
// renaming of the game's live log.
#include "app/SaveFlow.h"
#include "persist/LogCache.h"
#include "tests/support/AnalysisFixture.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/TempFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace osk {
namespace {

namespace fs = std::filesystem;
using test::RecordingHost;
using test::TempDir;

constexpr int32_t kShannox = 53691;

struct SaveFixture {
    test::LogBuilder b;
    RecordingHost host;
    TempDir dir;
    rPrefs prefs = initialPrefs("/");
    rSelection selection;
    std::optional<SaveDialogChoice> answer = SaveDialogChoice{};
    std::vector<SaveDialogSetup> shown;

    SaveFixture() {
        // 1 June 2014, 21:02: the names below start "06_01__21_02".
        b.log.timeBase = {735385, (21 * 60 + 2) * 60000};
        tUnitData* aria = b.player("Aria");
        b.boss(kShannox, "Shannox");
        tUnitData* boss = b.npc(kShannox, "Shannox");
        for (int t = 0; t < 20; ++t) b.hit(100 + t * 100, aria, boss);
        b.died(2100, boss);
        b.analyse();
        prefs.logDirectory = dir.path().string();
    }
    SaveResult save() {
        return SaveOskFileButClick(b.log, selection, prefs, b.app, host,
                                   [this](const SaveDialogSetup& s) {
                                       shown.push_back(s);
                                       return answer;
                                   });
    }
    std::string file(std::string_view name) const { return dir.file(name); }
    // The log came from the game's live log, which exists: its path.
    std::string loadedFromLiveLog() {
        const std::string live = file("WoWCombatLog.txt");
        test::writeFile(live, "lines");
        prefs.liveLogPath = live;
        b.log.load.isLiveLog = true;
        b.log.load.liveLogPath = live;
        return live;
    }
};

rlogHeader headerOf(const std::string& path) {
    return ReadLogHeader(path).header;
}

TEST(SaveFlow, CancelInTheDialogSavesNothingAndAsksForNoFile) {
    SaveFixture f;
    f.b.log.comment = "kept";
    f.answer.reset();
    EXPECT_EQ(f.save().outcome, SaveOutcome::Cancelled);
    EXPECT_EQ(f.b.app.checkpoint, kCheckpointSaveCommand);
    EXPECT_TRUE(f.host.saveProposals.empty());
    EXPECT_EQ(f.b.log.comment, "kept");
    ASSERT_EQ(f.shown.size(), 1u);
    EXPECT_EQ(f.shown[0].comment, "kept");
    EXPECT_EQ(f.shown[0].rename.text, "the log is not the livelog");
    EXPECT_FALSE(f.shown[0].rename.enabled);
    EXPECT_FALSE(f.shown[0].selectionChoice);
}

TEST(SaveFlow, OkSavesInTheLogDirectoryWithTheComment) {
    SaveFixture f;
    f.answer->comment = kCommentPlaceholder; // never entered: no comment
    f.host.files = {f.file("saved.osk")};
    const SaveResult r = f.save();
    EXPECT_EQ(r.outcome, SaveOutcome::Saved);
    EXPECT_EQ(f.shown[0].comment, kCommentPlaceholder);
    ASSERT_EQ(f.host.saveProposals.size(), 1u);
    EXPECT_EQ(f.host.saveProposals[0], f.file("06_01__21_02.osk"));
    EXPECT_EQ(headerOf(f.file("saved.osk")).comment, "");
    EXPECT_EQ(f.b.log.comment, "");

    // A comment typed in the box; the file chosen in another directory
    // becomes the log directory.
    TempDir other;
    f.answer->comment = "Shannox down";
    f.host.files = {other.file("second.osk")};
    EXPECT_EQ(f.save().outcome, SaveOutcome::Saved);
    EXPECT_EQ(headerOf(other.file("second.osk")).comment, "Shannox down");
    EXPECT_EQ(fs::path(f.prefs.logDirectory), other.path());

    // The dialog opens on the log's comment. Cancelling the file dialog
    // saves nothing; the comment was taken.
    f.answer->comment = "changed";
    EXPECT_EQ(f.save().outcome, SaveOutcome::Cancelled);
    EXPECT_EQ(f.shown.back().comment, "Shannox down");
    EXPECT_EQ(f.b.log.comment, "changed");
}

TEST(SaveFlow, AFailedWriteSaysSoAndNeitherRenamesNorMovesTheDirectory) {
    SaveFixture f;
    const std::string live = f.loadedFromLiveLog();
    f.answer->rename = true;
    f.answer->newName = "06_01__21_02_WoWCombatLog.txt";
    // A directory nobody may write to, also as root.
    const std::string target = "/proc/ostrakon-save-test.osk";
    f.host.files = {target};
    const std::string before = f.prefs.logDirectory;

    const SaveResult r = f.save();
    EXPECT_EQ(r.outcome, SaveOutcome::Failed);
    EXPECT_FALSE(r.renamed);
    ASSERT_EQ(f.host.messages.size(), 1u);
    EXPECT_EQ(f.host.messages[0], "Error while saving " + target);
    EXPECT_TRUE(fs::exists(live));
    EXPECT_TRUE(f.b.log.load.isLiveLog);
    EXPECT_EQ(f.prefs.logDirectory, before);
}

TEST(SaveFlow, TheLiveLogIsRenamedAfterTheSaveWhenTheGameIsClosed) {
    SaveFixture f;
    const std::string live = f.loadedFromLiveLog();

    // While the game runs the rename cannot be chosen, whatever is asked.
    f.host.runningProcesses = {"wow.exe"};
    f.answer->rename = true;
    f.answer->newName = "renamed.txt";
    f.host.files = {f.file("a.osk")};
    EXPECT_FALSE(f.save().renamed);
    EXPECT_EQ(f.shown.back().rename.text, "Wow.exe must be closed for this");
    EXPECT_FALSE(f.shown.back().rename.enabled);
    EXPECT_TRUE(fs::exists(live));

    f.host.runningProcesses.clear();
    f.answer->newName = "06_01__21_02_WoWCombatLog.txt";
    f.host.files = {f.file("b.osk")};
    const SaveResult r = f.save();
    EXPECT_EQ(f.shown.back().rename.text, "06_01__21_02_WoWCombatLog.txt");
    EXPECT_TRUE(f.shown.back().rename.enabled);
    EXPECT_TRUE(r.renamed);
    EXPECT_FALSE(fs::exists(live));
    EXPECT_TRUE(fs::exists(f.file("06_01__21_02_WoWCombatLog.txt")));
    EXPECT_FALSE(f.b.log.load.isLiveLog);
}

TEST(SaveFlow, ASelectionSaveProposesItsStartAndAName) {
    SaveFixture f;
    f.selection.state = SelectionState::range;
    f.selection.start = 12000; // 2 minutes in: the name starts 90 s earlier
    f.selection.end = 15000;
    f.selection.name = "../../etc/Shannox kill";
    f.answer->selectionOnly = true;
    f.save();
    ASSERT_TRUE(f.shown.back().selectionChoice);
    ASSERT_EQ(f.host.saveProposals.size(), 1u);
    EXPECT_EQ(f.host.saveProposals[0], f.file("06_01__21_02_....etcShannox_kill.osk"));

    // Without a selection "Save Selection only" cannot be chosen.
    EXPECT_EQ(proposedSaveName(f.b.log, true, f.selection), "06_01__21_02.osk");
}

TEST(SaveFlow, TheCommentFitsTheHeaderWithoutSplittingACharacter) {
    const std::string e = "\xC3\xA9"; // é, two bytes
    const struct {
        std::string text;
        size_t bytes;
    } cases[] = {
        {std::string(92, 'a'), 92},
        {std::string(93, 'a'), 92},
        {std::string(90, 'a') + e, 92},
        {std::string(91, 'a') + e, 91}, // é would end at byte 93
        {"", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(fitComment(c.text).size(), c.bytes) << c.text.size();
    EXPECT_EQ(commentOfBox(kCommentPlaceholder), "");
    EXPECT_EQ(commentOfBox("raid night"), "raid night");
}

} // namespace
} // namespace osk
