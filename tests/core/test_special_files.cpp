// Every reader of a file the user or another program names, given something
// that is no regular file under the name it reads: a named pipe (whose open
// waits for a writer for ever), a directory, /dev/zero (which never ends) and
// a socket. Each must refuse it at once, as it refuses a missing file. The
// readers run in a child process, so one that blocks or runs away fails its
// case instead of hanging the suite.
#include "tests/support/ChildProcess.h"
#include "tests/support/OskProcess.h"
#include "tests/support/PersistFixtures.h"
#include "tests/support/RecordingHost.h"

#include "app/LoadDispatcher.h"
#include "ingest/TableReaders.h"
#include "model/RegularFile.h"
#include "persist/LogCache.h"
#include "persist/ParamFiles.h"
#include "persist/Prefs.h"
#include "persist/savedlog/SavedLog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace osk::test {
namespace {

struct SpecialKind {
    const char* what;
    std::function<bool(const std::string& path)> make;
};

bool makeSocket(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return false;
    path.copy(address.sun_path, path.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return false;
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd); // the socket file stays
    return bound;
}

const SpecialKind kSpecialKinds[] = {
    {"named pipe", [](const std::string& p) { return ::mkfifo(p.c_str(), 0600) == 0; }},
    {"directory", [](const std::string& p) { return ::mkdir(p.c_str(), 0700) == 0; }},
    {"/dev/zero", [](const std::string& p) { return ::symlink("/dev/zero", p.c_str()) == 0; }},
    {"socket", makeSocket},
};

// A reader, the names it reads in a directory, and whether it behaved as for
// a missing file.
struct ReaderCase {
    const char* what;
    std::vector<const char*> names;
    std::function<bool(const ScratchDir& dir)> refuses;
};

bool textLogRefused(const ScratchDir& dir) {
    AppContext app;
    RecordingHost host;
    LoadedLog log;
    const std::string noLiveLog;
    LoadDispatcher dispatcher(app, host, log, noLiveLog);
    dispatcher.loadFile(dir / "log.txt");
    return log.events.empty() && dispatcher.lastSummary().loadState == LoadState::notAccessible &&
           dispatcher.lastSummary().messages ==
               std::vector<std::string>{"Fatal Error: Log file can't be accessed"};
}

bool savedLogRefused(const ScratchDir& dir) {
    AppContext app;
    RecordingHost host;
    LoadedLog log;
    return !LoadSavedLog(dir / "log.osk", log, app, host) &&
           host.messages ==
               std::vector<std::string>{"This saved log cannot be read: it is not a regular file"};
}

bool paramFilesRefused(const ScratchDir& dir) {
    AppContext app;
    LoadedLog log;
    ParamFileState state;
    loadParameterFiles(log, dir.path(), state, app);
    int npcs = 0, spells = 0;
    for (const auto& e : log.units.npcRegistry()) npcs += e != nullptr;
    log.spells.forEachEntry([&spells](const tSpellInfo&) { ++spells; });
    // The built-in "Nil" NPC and the two built-in spells only.
    return state.npcParamsLoaded && state.spellParamsLoaded && npcs == 1 && spells == 2;
}

bool prefsRefused(const ScratchDir& dir) {
    AppContext app;
    rPrefs prefs = initialPrefs("/prog/");
    LoadPrefs(prefs, dir / "PrefsDefault.ini", dir / "Prefs.ini", app);
    return prefs == initialPrefs("/prog/");
}

bool logCacheRefused(const ScratchDir& dir) {
    tOskFileList list;
    return !ReadLogCache(dir.path(), list) && list.empty();
}

bool savedLogHeaderRefused(const ScratchDir& dir) {
    tOskFileList list;
    return ReadLogHeader(dir / "log.osk").magic == 0 &&
           ScanLogDirectory(list, dir.path(), false) == 0 && list.empty();
}

bool tableRefused(const ScratchDir& dir) {
    int rows = 0;
    readDelimitedTable(dir / "Dungeondatas.txt", '|', 3, [&rows](auto) { ++rows; });
    return readFilteredLines(dir / "res.txt").empty() && rows == 0;
}

const ReaderCase kReaders[] = {
    {"text log", {"log.txt"}, textLogRefused},
    {"saved log", {"log.osk"}, savedLogRefused},
    {"parameter files", {"NPCParams.bin", "SpellParams.bin"}, paramFilesRefused},
    {"preferences", {"PrefsDefault.ini", "Prefs.ini"}, prefsRefused},
    {"log cache", {"logCache.ini"}, logCacheRefused},
    {"saved log header for the index", {"log.osk"}, savedLogHeaderRefused},
    {"tables", {"res.txt", "Dungeondatas.txt"}, tableRefused},
};

TEST(SpecialFiles, EveryReaderRefusesWhatIsNoRegularFile) {
    for (const SpecialKind& kind : kSpecialKinds) {
        for (const ReaderCase& reader : kReaders) {
            SCOPED_TRACE(std::string(reader.what) + " given a " + kind.what);
            ScratchDir dir;
            bool made = true;
            for (const char* name : reader.names) made = made && kind.make(dir / name);
            ASSERT_TRUE(made);
            EXPECT_EQ(runInChild([&] { return reader.refuses(dir) ? 0 : 1; }), 0);
        }
    }
}

// osk on a named pipe: refused at once with exit status 2 and why (a
// watchdog ends it should it block).
TEST(SpecialFiles, OskRefusesANamedPipe) {
    ScratchDir dir;
    for (const char* name : {"log.txt", "log.osk"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(::mkfifo((dir / name).c_str(), 0600), 0);
        const CmdResult r = runOsk("analyze '" + dir / name + "'", 20);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.out.find("not a regular file"), std::string::npos) << r.out;
    }
}

TEST(SpecialFiles, RegularFilesOpenAndTheRestSayWhy) {
    ScratchDir dir;
    writeFile(dir / "plain.txt", "abc");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    struct Case {
        std::string path;
        FileOpenError error;
    };
    const Case cases[] = {
        {dir / "plain.txt", FileOpenError::none},  {dir / "absent.txt", FileOpenError::missing},
        {dir / "pipe", FileOpenError::notRegular}, {dir.path(), FileOpenError::notRegular},
        {"/dev/zero", FileOpenError::notRegular},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        RegularFile file;
        EXPECT_EQ(file.open(c.path), c.error == FileOpenError::none);
        EXPECT_EQ(file.error(), c.error);
        EXPECT_EQ(regularFileError(c.path), c.error);
    }
    EXPECT_EQ(readRegularFile(dir / "plain.txt"), "abc");
    EXPECT_EQ(readRegularFile(dir / "plain.txt", 2), "ab");
    EXPECT_EQ(readRegularFile(dir / "pipe"), std::nullopt);
}

} // namespace
} // namespace osk::test
