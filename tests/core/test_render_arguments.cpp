// The arguments of `osk render`: what makes sense and what is refused
// before anything is loaded.
#include "cli/RenderCommand.h"
#include "tests/support/OskProcess.h"
#include "tests/support/SampleLog.h"
#include "tests/support/TempFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace osk::cli {
namespace {

std::optional<RenderOptions> parse(std::vector<std::string_view> args) {
    return parseRenderOptions(CommandArgs(args));
}

TEST(RenderArguments, RefuseWhatCannotBeDrawn) {
    const std::vector<std::vector<std::string_view>> bad = {
        {"log.txt", "-o", "a.png"},                           // no size
        {"log.txt", "--size", "800x300"},                     // no output
        {"--size", "800x300", "-o", "a.png"},                 // no log
        {"log.txt", "--size", "79x300", "-o", "a.png"},       // narrower than the least
        {"log.txt", "--size", "800x16385", "-o", "a.png"},    // too tall
        {"log.txt", "--size", "800*300", "-o", "a.png"},
        {"log.txt", "--size", "800x300", "-o", "a.png", "--zoom", "1.5"},
        {"log.txt", "--size", "800x300", "-o", "a.png", "--zoom", "fast"},
        {"log.txt", "--size", "800x300", "-o", "a.png", "--curve", "mana"},
        {"log.txt", "--size", "800x300", "-o", "a.png", "--detail", "5", "--unit", "Aria"},
        {"log.txt", "--size", "800x300", "-o", "a.png", "--detail", "2"}, // no unit
        {"log.txt", "--size", "800x300", "-o", "a.png", "--to", "500"},   // no start
        {"log.txt", "--size", "800x300", "-o", "a.png", "--from", "-5"},
        {"log.txt", "--size", "800x300", "-o", "a.png", "--block", "00B8100", "--from", "5"},
        {"log.txt", "--size", "800x300", "-o", "a.png", "--raid", "dpsout,mana"},
        {"log.txt", "--size", "800x300", "-o", "a.png", "--zoom"}, // a value missing
        {"log.txt", "other.txt", "--size", "800x300", "-o", "a.png"},
        {"log.txt", "--size", "800x300", "-o", "a.png", "--colour", "red"},
    };
    for (const auto& args : bad) {
        std::string line;
        for (std::string_view a : args) (line += a) += ' ';
        SCOPED_TRACE(line);
        EXPECT_FALSE(parse(args));
    }
}

TEST(RenderArguments, ReadEveryOption) {
    const auto o = parse({"log.txt", "--size", "1600x600", "-o", "out.png", "--from", "100",
                          "--to", "900", "--units", "Aria,Brom", "--curve", "hps", "--zoom", "25",
                          "--detail", "4", "--unit", "Aria", "--raid", "dpsin,ehpsout", "--timing",
                          "--yes"});
    ASSERT_TRUE(o);
    EXPECT_EQ(o->path, "log.txt");
    EXPECT_EQ(o->out, "out.png");
    EXPECT_EQ(o->width, 1600);
    EXPECT_EQ(o->height, 600);
    EXPECT_EQ(o->from, 100);
    EXPECT_EQ(o->to, 900);
    EXPECT_EQ(o->units, (std::vector<std::string>{"Aria", "Brom"}));
    EXPECT_EQ(o->curveKind, 2);
    EXPECT_EQ(o->zoom, 25.0);
    EXPECT_EQ(o->detailMode, 4);
    EXPECT_EQ(o->unitName, "Aria");
    EXPECT_EQ(o->raidCurves, (std::vector<int>{7, 8}));
    EXPECT_TRUE(o->timing);
    EXPECT_TRUE(o->yes);
    const auto plain = parse({"log.txt", "--size", "80x40", "-o", "out.png", "--block", "00B8100"});
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->blockCode, "00B8100");
    EXPECT_EQ(plain->curveKind, 0);
    EXPECT_FALSE(plain->zoom);
    EXPECT_FALSE(plain->input);
    // The state alone needs no picture.
    const auto state = parse({"log.txt", "--size", "800x300", "--input", "-", "--state-json"});
    ASSERT_TRUE(state);
    EXPECT_EQ(state->input, "-");
    EXPECT_TRUE(state->stateJson);
    EXPECT_TRUE(state->out.empty());
}

// The script is replayed on the window's state machine; a bad line stops
// the command before the log is read, naming its line.
TEST(RenderArguments, AnInputScriptIsReplayedAndABadLineNamed) {
    if (!std::filesystem::exists(test::sampleLogPath())) GTEST_SKIP() << "no sample log";
    test::TempDir dir;
    const std::string script = dir.file("input.txt");
    const std::string render =
        "render '" + test::sampleLogPath().string() + "' --size 900x400 --state-json --input '" +
        script + "'";
    test::writeFile(script, "move 400 100\nhover 10 20\n");
    test::CmdResult r = test::runOsk(render);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("line 2: unknown event 'hover'"), std::string::npos) << r.out;

    test::writeFile(script, "key c; key c\nkey b\npress shift 500 100; release 500 100\n"
                            "move 300 200\n");
    r = test::runOsk(render, 0, false);
    ASSERT_EQ(r.status, 0) << r.out;
    for (const char* field : {"\"curveKind\":2", "\"instaWindow\":24", "\"selection\":{\"state\":2",
                              "  Hps: ", "\"hoverUnit\":\""})
        EXPECT_NE(r.out.find(field), std::string::npos) << field << "\n" << r.out;
    EXPECT_EQ(r.out.find("\"markerTime\":0,"), std::string::npos); // the Shift click set it
}

} // namespace
} // namespace osk::cli
