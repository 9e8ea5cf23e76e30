// Tokenizer throughput: parses a representative mix of combat-log lines (or
// the lines of a file given as argument) and prints lines/s and MB/s.
// --baseline cuts lines without the AVX2 path even where the processor has
// it.
//
//   build/bin/osk_bench_tokenizer [LOG] [--repeat N] [--baseline]
#include "model/AppContext.h"
#include "model/Kernels.h"
#include "model/LoadedLog.h"
#include "model/Tokenizer.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One raid second's worth of typical lines, in 4.2 layout. The mix follows a
// real raid night: damage and periodic damage dominate, then heals, auras,
// swings, energizes and casts.
const char* const kMix[] = {
    " SPELL_DAMAGE,0x0380000003A1B2C3,\"Aria\",0x514,0x0,0xF130CCB900001234,\"Ragnaros\",0x10a48,"
    "0x80,133,\"Fireball\",0x4,41234,0,4,0,0,0,1,nil,nil",
    " SPELL_PERIODIC_DAMAGE,0x0380000003A1B2C4,\"Morgrim\",0x514,0x0,0xF130CCB900001234,"
    "\"Ragnaros\",0x10a48,0x80,172,\"Corruption\",0x20,8123,0,32,0,0,0,nil,nil,nil",
    " SWING_DAMAGE,0x0380000003A1B2C5,\"Thrak\",0x514,0x0,0xF130CCB900001234,\"Ragnaros\",0x10a48,"
    "0x80,12034,0,1,0,0,0,nil,nil,nil",
    " SPELL_HEAL,0x0380000003A1B2C6,\"Élune\",0x514,0x0,0x0380000003A1B2C5,\"Thrak\",0x514,0x0,"
    "2061,\"Flash Heal\",0x2,18000,4200,0,nil",
    " SPELL_AURA_APPLIED,0x0380000003A1B2C6,\"Élune\",0x514,0x0,0x0380000003A1B2C5,\"Thrak\",0x514,"
    "0x0,17,\"Power Word: Shield\",0x2,BUFF,21000",
    " SPELL_ENERGIZE,0x0380000003A1B2C7,\"Kalt\",0x514,0x0,0x0380000003A1B2C7,\"Kalt\",0x514,0x0,"
    "29166,\"Innervate\",0x8,6000,0",
    " SPELL_CAST_SUCCESS,0x0380000003A1B2C3,\"Aria\",0x514,0x0,0x0000000000000000,nil,0x80000000,"
    "0x80000000,133,\"Fireball\",0x4",
    " SWING_MISSED,0xF130CCB900001234,\"Ragnaros\",0x10a48,0x80,0x0380000003A1B2C5,\"Thrak\",0x514,"
    "0x0,PARRY",
    " SPELL_AURA_REMOVED,0x0380000003A1B2C4,\"Morgrim\",0x514,0x0,0xF130CCB900001234,\"Ragnaros\","
    "0x10a48,0x80,172,\"Corruption\",0x20,DEBUFF",
    " SPELL_PERIODIC_HEAL,0x0380000003A1B2C6,\"Élune\",0x514,0x0,0x0380000003A1B2C3,\"Aria\",0x514,"
    "0x0,139,\"Renew\",0x2,3200,1200,0,nil",
};

// Writes 40 lines per second of log, 25 ms apart, from .000 to .975. The start in kMix moves on by
// one each second, so with its ten entries each appears four times a second in a shifting order.
// Nothing is random: the same number of seconds gives the same text.
std::string makeMixedLog(int seconds) {
    std::string text;
    char stamp[32];
    for (int s = 0; s < seconds; ++s) {
        for (int i = 0; i < 40; ++i) {
            const int ms = (i * 25) % 1000;
            // The clock starts at 20:00:00; s = 3661 gives 21:01:01. The date is fixed, so beyond
            // four hours the time would wrap to 00:00:00 on the same day; the three hours asked
            // for in main end at 22:59:59.
            const int t = 20 * 3600 + s;
            std::snprintf(stamp, sizeof stamp, "7/14 %02d:%02d:%02d.%03d ", (t / 3600) % 24,
                          (t / 60) % 60, t % 60, ms);
            text += stamp;
            // The stamp ends in a space and each kMix entry begins with one, which makes two
            // spaces between the time and the event name.
            text += kMix[(s + i) % (sizeof kMix / sizeof *kMix)];
            text += "\r\n";
        }
    }
    return text;
}

// Returns views into text, not copies, so text must outlive them and stay unchanged. Either
// line-end character closes a line and empty lines are dropped: in "ab\r\ncd" the \r yields "ab",
// the \n finds nothing between start and itself, and the tail after the loop yields "cd".
std::vector<std::string_view> splitLines(const std::string& text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        if (i > start) lines.emplace_back(text.data() + start, i - start);
        start = i + 1;
    }
    if (start < text.size()) lines.emplace_back(text.data() + start, text.size() - start);
    return lines;
}

} // namespace

int main(int argc, char** argv) {
    std::string text;
    int repeat = 5;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--repeat") == 0 && i + 1 < argc) {
            repeat = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--baseline") == 0) {
            osk::chooseCutPath(osk::CutPath::Baseline);
        } else {
            // Any other argument is a log to read; with several, the last one read replaces the
            // text before it. Binary mode keeps the line ends, so they count in the bytes.
            std::ifstream in(argv[i], std::ios::binary);
            if (!in) {
                std::fprintf(stderr, "cannot read %s\n", argv[i]);
                return 2;
            }
            std::ostringstream ss;
            ss << in.rdbuf();
            text = ss.str();
        }
    }
    // Also reached when the given file is empty.
    if (text.empty()) text = makeMixedLog(3 * 3600); // ~430k lines, ~80 MB
    const std::vector<std::string_view> lines = splitLines(text);

    osk::AppContext app;
    // The generated stamps carry a month and a day but no year, so it is set here, before any line
    // is parsed.
    app.year = 2011;
    double best = 1e30;
    size_t events = 0;
    for (int r = 0; r < repeat; ++r) {
        // A new log and a new parser for each run, so no run starts with what an earlier one left
        // behind. Room for one event per line is reserved before the clock starts, which keeps the
        // vector's growth up to that size out of the time.
        auto log = std::make_unique<osk::LoadedLog>();
        log->events.reserve(lines.size());
        osk::LineParser parser;
        const auto t0 = std::chrono::steady_clock::now();
        for (std::string_view line : lines) (void)parser.parseLine(line, *log, app);
        // Taken before the log goes out of scope, so freeing it isn't timed.
        const double s =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        best = std::min(best, s);
        events = log->events.size();
    }
    const bool fast =
        osk::hasFasterCutPath() && osk::chooseCutPath(osk::CutPath::Best) == osk::CutPath::Best;
    std::printf("lines %zu  events %zu  bytes %zu  cut %s\n", lines.size(), events, text.size(),
                fast ? "AVX2" : "baseline");
    // MB are millions of bytes: 80,000,000 bytes in 0.2 s print as 400 MB/s, and 432,000 lines in
    // that time as 2.16 M lines/s.
    std::printf("best of %d: %.3f s  %.2f M lines/s  %.0f MB/s\n", repeat, best,
                lines.size() / best / 1e6, text.size() / best / 1e6);
    return 0;
}
