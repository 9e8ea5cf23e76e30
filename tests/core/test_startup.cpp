// The start-up sequence without a window: program and data directories, the
// tables it reads, the paths from the preferences; and the platform helpers.
#include "tests/support/TempFiles.h"
#include "app/Platform.h"
#include "app/Startup.h"
#include "tests/support/RecordingHost.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>

namespace osk {
namespace {

namespace fs = std::filesystem;
using test::RecordingHost;
using test::TempDir;

// A program directory with an executable name and a data directory.
struct Install {
    // Declared first because the two paths below are built from it, and members are initialised in
    // order of declaration.
    TempDir dir;
    std::string exe = dir.file("ostrakon");
    // Ends in a slash, since file names are appended directly and the settled directories are
    // compared in this form.
    std::string programDir = dir.path().string() + "/";
    // Without this directory startProgram throws StartupError, so it is created even for tests
    // that put no tables in it.
    Install() { fs::create_directory(dir.path() / "datas"); }
    void data(std::string_view name, std::string_view text) const {
        test::writeFile(programDir + "datas/" + std::string(name), text);
    }
};

TEST(Startup, MissingDataDirectoryStopsWithTheReinstallMessage) {
    // A bare temporary directory instead of an Install, so there is no "datas" in it.
    TempDir dir;
    AppContext app;
    RecordingHost host;
    try {
        startProgram(app, host, dir.file("ostrakon"));
        // Reached only if nothing was thrown. An exception of another type is not caught here and
        // fails the test as well.
        FAIL() << "start-up went on without a data directory";
    } catch (const StartupError& e) {
        EXPECT_STREQ(e.what(), "Data directory not found, please reinstall Ostrakon");
    }
}

TEST(Startup, ReadsTablesPreferencesAndSettlesDirectories) {
    Install install;
    // The tables mix line endings, CRLF here and LF in the next two. The names compared below must
    // come out without a trailing carriage return.
    install.data("Dungeondatas.txt", "1|Firelands|FL\r\n2|Bastion of Twilight|BoT\r\n");
    install.data("SummonTracking.cfg", "# a comment\n1122,15438,1,0,200,3,eol\n");
    install.data("res.txt", "# hints\nLoad a log\nSave\n");
    // Has to exist before start-up runs, or PAT1 would fall back to the program directory just as
    // PAT3 does.
    fs::create_directory(install.dir.path() / "logs");
    // An existing log directory is kept; a missing compare directory falls
    // back to the program directory; the live log path stays as chosen.
    test::writeFile(install.programDir + "Prefs.ini",
                    "PAT1=" + install.programDir +
                        "logs/\r\nPAT2=/games/wow/Logs/WoWCombatLog.txt\r\n"
                        "PAT3=" +
                        install.programDir + "nowhere/\r\n");

    AppContext app;
    // Set beforehand so that finding it false afterwards proves start-up cleared it.
    app.busy = true;
    RecordingHost host;
    const ProgramSetup setup = startProgram(app, host, install.exe);

    EXPECT_EQ(setup.paths.programDir, install.programDir);
    EXPECT_EQ(setup.paths.dataDir, install.programDir + "datas/");
    EXPECT_EQ(setup.docsDir, install.programDir + "docs/");
    EXPECT_EQ(setup.prefs.logDirectory, install.programDir + "logs/");
    EXPECT_EQ(setup.prefs.compareDirectory, install.programDir);
    EXPECT_EQ(setup.prefs.liveLogPath, "/games/wow/Logs/WoWCombatLog.txt");
    ASSERT_EQ(setup.dungeons.size(), 2u);
    EXPECT_EQ(setup.dungeons[1].name, "Bastion of Twilight");
    ASSERT_EQ(setup.summonRules.size(), 1u);
    EXPECT_EQ(setup.summonRules[0].npcId, 15438);
    EXPECT_EQ(setup.controlHints, (std::vector<std::string>{"Load a log", "Save"}));

    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900, and the year is expected in local time.
    EXPECT_EQ(app.year, local.tm_year + 1900);
    EXPECT_FALSE(app.busy);
    EXPECT_TRUE(app.notReady);
    EXPECT_TRUE(host.messages.empty()); // the 51 keywords hash without duplicates
}

TEST(Startup, MissingTablesAndPreferencesGiveEmptyListsAndDefaults) {
    Install install;
    AppContext app;
    RecordingHost host;
    // Missing table files are no error, unlike a missing data directory: each leaves its list
    // empty. The two directories default to the program directory, while the live log path has no
    // fallback and stays empty.
    const ProgramSetup setup = startProgram(app, host, install.exe);
    EXPECT_TRUE(setup.dungeons.empty());
    EXPECT_TRUE(setup.summonRules.empty());
    EXPECT_TRUE(setup.controlHints.empty());
    EXPECT_EQ(setup.prefs.logDirectory, install.programDir);
    EXPECT_EQ(setup.prefs.compareDirectory, install.programDir);
    EXPECT_EQ(setup.prefs.liveLogPath, "");
}

TEST(Platform, ProcessRunningComparesNamesInLowerCase) {
    // Finds the test program itself, so it depends on the test executable being called osk_tests.
    EXPECT_TRUE(processRunning("osk_tests"));
    EXPECT_TRUE(processRunning("OSK_TESTS"));
    EXPECT_FALSE(processRunning(""));
    EXPECT_FALSE(processRunning("no-such-program.exe"));
}

TEST(Platform, GameInstallPathFromPreferenceOrWinePrefix) {
    // A path from the preference is returned with a slash added, and the Wine prefix is not needed
    // for it.
    EXPECT_EQ(gameInstallPath("/opt/wow"), "/opt/wow/");
    TempDir dir;
    const fs::path game = dir.path() / "drive_c" / "Program Files (x86)" / "World of Warcraft";
    ::setenv("WINEPREFIX", dir.path().c_str(), 1);
    // The prefix is set but the game directory is not there yet, so nothing is found. EXPECT
    // rather than ASSERT matters here: the test goes on to the unsetenv at its end, and later
    // tests in this process do not inherit the variable.
    EXPECT_EQ(gameInstallPath(), "");
    fs::create_directories(game);
    EXPECT_EQ(gameInstallPath(), game.string() + "/");
    ::unsetenv("WINEPREFIX");
}

} // namespace
} // namespace osk
