// The arguments of `osk render`: what makes sense and what is refused
// before anything is loaded.
#include "cli/RenderCommand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace osk::cli {
namespace {

// Turns a list of command-line words into render options through parseRenderOptions, so both tests
// below run the real parser with no log file present. An empty result means the arguments were
// refused. One test feeds it lists that must be refused, the other reads back the fields of two
// accepted ones.
std::optional<RenderOptions> parse(std::vector<std::string_view> args) {
    return parseRenderOptions(CommandArgs(args));
}

TEST(RenderArguments, RefuseWhatCannotBeDrawn) {
    // Each row is meant to fail for one reason, with the rest of the line kept valid. For example,
    // --detail 5 comes with a --unit, so the missing unit cannot be what refuses it.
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
        // The words are joined with spaces so that a failure shows which row was wrongly accepted;
        // the loop then goes on to the remaining rows.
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
    // Stops here on a refusal, since the checks below dereference the result.
    ASSERT_TRUE(o);
    EXPECT_EQ(o->path, "log.txt");
    EXPECT_EQ(o->out, "out.png");
    EXPECT_EQ(o->width, 1600);
    EXPECT_EQ(o->height, 600);
    EXPECT_EQ(o->from, 100);
    EXPECT_EQ(o->to, 900);
    EXPECT_EQ(o->units, (std::vector<std::string>{"Aria", "Brom"}));
    // Curve names become numbers: hps is 2, and 0 is what remains without --curve.
    EXPECT_EQ(o->curveKind, 2);
    EXPECT_EQ(o->zoom, 25.0);
    EXPECT_EQ(o->detailMode, 4);
    EXPECT_EQ(o->unitName, "Aria");
    EXPECT_EQ(o->raidCurves, (std::vector<int>{7, 8}));
    EXPECT_TRUE(o->timing);
    EXPECT_TRUE(o->yes);
    // Width 80 is accepted where 79 is refused above. --block needs its own command line because
    // it is refused together with --from.
    const auto plain = parse({"log.txt", "--size", "80x40", "-o", "out.png", "--block", "00B8100"});
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->blockCode, "00B8100");
    EXPECT_EQ(plain->curveKind, 0);
    EXPECT_FALSE(plain->zoom);
}

} // namespace
} // namespace osk::cli
