// The compare file: 100 lines of 7200 values (the longest a captured line
// has), saved to a file and loaded back. Best and median of N runs; the
// file is checked against the lines before anything is timed.
//
//   build/bin/osk_bench_compare [--lines N] [--runs N] [--dir DIR]
#include "persist/CompareFile.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace osk;
using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

CompareLines makeLines(int count) {
    CompareLines lines(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        tCompareLineArray& l = lines[size_t(i)];
        l.curve.values.resize(7200);
        for (size_t b = 0; b < l.curve.values.size(); ++b)
            l.curve.values[b] = int32_t((b * 7919 + size_t(i) * 104729) % 250000);
        l.curve.max = 249999;
        // The product wraps at 32 bits and is then shifted, since * binds before >>. The 24 bits
        // left cannot touch the top byte: i = 1 gives 0xFF9E3779.
        l.colour = 0xFF000000u | uint32_t(i * 2654435761u >> 8);
        l.name = "RaidDpsOut: Shannox (06/01  20:00) (02.41'97'') #" + std::to_string(i);
    }
    return lines;
}

bool same(const CompareLines& a, const CompareLines& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].curve.values != b[i].curve.values || a[i].curve.max != b[i].curve.max ||
            a[i].colour != b[i].colour || a[i].name != b[i].name)
            return false;
    return true;
}

// Samples in milliseconds. Both figures need at least one sample, which main ensures by keeping
// runs at 1 or more. The median sorts a copy, so ms keeps the order of the runs; of an even number
// it takes the upper middle one, s[2] of four.
struct Times {
    std::vector<double> ms;
    double best() const { return *std::min_element(ms.begin(), ms.end()); }
    double median() const {
        std::vector<double> s = ms;
        std::sort(s.begin(), s.end());
        return s[s.size() / 2];
    }
};

} // namespace

int main(int argc, char** argv) {
    int count = 100, runs = 21;
    std::filesystem::path dir = std::filesystem::temp_directory_path();
    // Arguments are read in pairs, so a last option without a value is ignored. A count that atoi
    // reads as 0 becomes 1.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view a = argv[i];
        if (a == "--lines")
            count = std::max(1, std::atoi(argv[i + 1]));
        else if (a == "--runs")
            runs = std::max(1, std::atoi(argv[i + 1]));
        else if (a == "--dir")
            dir = argv[i + 1];
    }
    const std::string path = (dir / "osk_bench_compare.okc").string();
    const CompareLines lines = makeLines(count);

    // The check, which is also the warm-up.
    CompareLines back;
    if (!writeCompareFile(path, lines) || !readCompareFile(path, back) || !same(lines, back)) {
        std::fprintf(stderr, "osk_bench_compare: the file does not give the lines back\n");
        return 1;
    }
    Times build, save, load;
    for (int r = 0; r < runs; ++r) {
        Clock::time_point start = Clock::now();
        // Timed apart from the save below, whose figure includes building the bytes, so that the
        // report can show that share. These bytes are not what gets written.
        const std::vector<uint8_t> bytes = SaveCompareFile(lines);
        build.ms.push_back(millisecondsSince(start));
        start = Clock::now();
        writeCompareFile(path, lines);
        save.ms.push_back(millisecondsSince(start));
        // Emptied before the clock starts, so that dropping the previous run's lines does not
        // count as loading.
        back.clear();
        start = Clock::now();
        readCompareFile(path, back);
        load.ms.push_back(millisecondsSince(start));
    }
    std::filesystem::remove(path);
    // The size comes from a fresh build, as the file is already gone; a MB here is 1,000,000
    // bytes.
    const double mb = double(SaveCompareFile(lines).size()) / 1e6;
    std::printf("compare file: %d lines of 7200 values, %.2f MB\n", count, mb);
    std::printf("  save (build, write, flush, rename): best %.2f ms, median %.2f ms\n", save.best(),
                save.median());
    std::printf("    of which the bytes built:          best %.2f ms, median %.2f ms\n",
                build.best(), build.median());
    std::printf("  load (read, parse):                 best %.2f ms, median %.2f ms\n", load.best(),
                load.median());
    return 0;
}
