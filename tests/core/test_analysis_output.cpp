// The fights as `osk analyze` prints them.
#include "tests/support/AnalysisFixture.h"

#include "report/FightsOutput.h"

#include <gtest/gtest.h>

namespace osk::test {
namespace {

// Analyses one small boss kill and compares the printed JSON of its encounter and block character
// for character, so key order and spacing are fixed too. The quotes in the boss name force
// escaping in every field that carries it. The same log then serves to look up blocks by code.
TEST(AnalysisOutput, JsonOfEncountersAndBlocksAndTheBlockOption) {
    LogBuilder b;
    b.boss(1000, "Lord \"Big\"");
    tUnitData* boss = b.npc(1000);
    tUnitData* p = b.player("P");
    for (int32_t t = 100; t <= 1000; t += 100) b.hit(t, p, boss);
    b.died(1100, boss);
    b.analyse();
    EXPECT_EQ(encountersJson(b.log),
              "[{\"bossId\":1000,\"name\":\"Lord \\\"Big\\\"\",\"start\":100,\"last\":1100,"
              "\"firstIndex\":0,\"lastIndex\":10,\"count\":11,\"outcomeKnown\":true,"
              "\"remainingDeaths\":0,\"activePlayers\":1,\"netDeaths\":0,\"flags\":0}]");
    EXPECT_EQ(blocksJson(b.log),
              "[{\"code\":\"0003E80\",\"name\":\"Lord \\\"Big\\\"\",\"bossId\":1000,\"start\":100,"
              "\"end\":1100,\"firstIndex\":0,\"lastIndex\":10,\"kill\":true,\"flags\":0,"
              "\"units\":\"Lord \\\"Big\\\"\"}]");
    std::string error;
    EXPECT_EQ(blockForOption(b.log, "0003E80", error), 0);
    EXPECT_EQ(blockForOption(b.log, "0000000", error), 0);
    // A code has to match exactly: another last digit, a lower-case e, missing leading zeros and
    // an empty text are all refused with a message.
    for (std::string_view bad : {"0003E81", "0003e80", "3E80", ""}) {
        SCOPED_TRACE(bad);
        error.clear();
        EXPECT_EQ(blockForOption(b.log, bad, error), std::nullopt);
        EXPECT_FALSE(error.empty());
    }
}

} // namespace
} // namespace osk::test
