// The writer that replaces a file whole (saved logs, preferences, parameter
// files, the log cache): what a write killed midway leaves is removed by the
// next write of the same target, never the file of a write still running.
#include "tests/support/PersistFixtures.h"

#include "persist/AtomicFileWriter.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <string>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace osk::test {
namespace {

std::set<std::string> filesOf(const ScratchDir& dir) {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        names.insert(e.path().filename().string());
    return names;
}

TEST(AtomicFileWriter, StaleTemporaryFilesOfTheTargetGoAtTheNextWrite) {
    ScratchDir dir;
    const std::string stale = "Prefs.ini.ostrakon-tmp.Ab3dE9";
    const std::string live = "Prefs.ini.ostrakon-tmp.LIVE01";
    const std::set<std::string> others = {
        "logCache.ini.ostrakon-tmp.Xy12Zw", // another target's
        "Prefs.ini.ostrakon-tmp.long-name", // not a name the writer makes
        "Prefs.ini.tmp.Ab3dE9",             // another program's
        "Prefs.ini.bak",
    };
    for (const std::string& name : others) writeFile(dir / name, "keep");
    writeFile(dir / stale, "half a save");
    writeFile(dir / live, "a save going on");
    // A writer holds a lock on its temporary file while it writes.
    const int liveFd = ::open((dir / live).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(liveFd, LOCK_EX | LOCK_NB), 0);

    ASSERT_TRUE(writeFileAtomically(dir / "Prefs.ini", "GFXS=3\r\n"));
    std::set<std::string> expected = others;
    expected.insert({"Prefs.ini", live});
    EXPECT_EQ(filesOf(dir), expected);
    EXPECT_EQ(readFile(dir / "Prefs.ini"), "GFXS=3\r\n");
    ::close(liveFd);
}

// A write killed after it began writing: its file stays while the writer
// lives and goes with the next write after its death.
TEST(AtomicFileWriter, AWriteKilledMidwayLeavesNothingAfterTheNextWrite) {
    ScratchDir dir;
    const std::string target = dir / "raid.osk";
    writeFile(target, "old");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    std::fflush(nullptr);
    const pid_t writer = ::fork();
    if (writer == 0) {
        AtomicFileWriter out(target);
        out.write(std::string_view("the first part of a save"));
        (void)!::write(ready[1], "w", 1);
        for (;;) ::pause(); // killed here, mid-write
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    EXPECT_EQ(filesOf(dir).size(), 2u);

    // The other writer is alive: its file stays.
    ASSERT_TRUE(writeFileAtomically(target, "second"));
    EXPECT_EQ(filesOf(dir).size(), 2u);

    ::kill(writer, SIGKILL);
    ::waitpid(writer, nullptr, 0);
    ASSERT_TRUE(writeFileAtomically(target, "third"));
    EXPECT_EQ(filesOf(dir), std::set<std::string>{"raid.osk"});
    EXPECT_EQ(readFile(target), "third");
    ::close(ready[0]);
    ::close(ready[1]);
}

// The temporary file lies beside the target and is named after it; a
// writer that never commits removes it.
TEST(AtomicFileWriter, AnAbandonedWriteRemovesItsFile) {
    ScratchDir dir;
    {
        AtomicFileWriter out(dir / "NPCParams.bin");
        ASSERT_TRUE(out.isOpen());
        out.write(std::string_view("abc"));
        const std::set<std::string> during = filesOf(dir);
        ASSERT_EQ(during.size(), 1u);
        EXPECT_TRUE(during.begin()->starts_with("NPCParams.bin.ostrakon-tmp.")) << *during.begin();
    }
    EXPECT_TRUE(filesOf(dir).empty());
}

} // namespace
} // namespace osk::test
