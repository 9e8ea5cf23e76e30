// Readers of outside bytes hold memory in proportion to what a genuine file
// of the same content needs, whatever the file claims or repeats: measured
// with the allocation counter of this program, each under a ceiling that
// makes a reader running away fail at once.
#include "AllocationCounter.h"

#include "tests/support/PersistFixtures.h"

#include "model/AppContext.h"
#include "persist/Prefs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace osk::test {
namespace {

constexpr size_t kMiB = size_t{1} << 20;

// A preferences file of one line of 100 MB (NUL bytes, which end no line,
// in a file that takes no disk), or of 5 MB of bare CRs, took hundreds of
// MB to read.
TEST(MemoryBounds, PreferencesOfHugeLinesOrManyEmptyLines) {
    ScratchDir dir;
    const std::string longLine = dir / "long.ini", manyLines = dir / "many.ini";
    writeFile(longLine, "GFXS=5\r\nPAT1=");
    std::filesystem::resize_file(longLine, 100 * kMiB);
    writeFile(manyLines, "GFXS=5\r\n" + std::string(5 * kMiB, '\r'));
    for (const std::string& file : {longLine, manyLines}) {
        SCOPED_TRACE(file);
        AppContext app;
        rPrefs prefs = initialPrefs("/prog/");
        size_t peak = 0;
        {
            MemoryWatch watch(256 * kMiB);
            EXPECT_NO_THROW(LoadPrefs(prefs, dir / "none.ini", file, app));
            peak = watch.peakBytes();
        }
        EXPECT_EQ(prefs.gfxScale, 5);
        EXPECT_EQ(prefs.logDirectory, "/prog/"); // the long line is ignored
        EXPECT_LE(peak, 16 * kMiB);
    }
}

} // namespace
} // namespace osk::test
