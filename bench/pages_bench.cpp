// The log index page, the registered-spells list and the spell dialog's Ok,
// timed as a user meets them:
//  - 1000 saved logs in a scratch directory: the refresh with the index
//    list kept from the last one (unchanged files cost a comparison), from
//    logCache.ini, and without the cache (every header read), each followed
//    by the page build with the bosses named from NPCParams.bin;
//  - a SpellParams.bin with every game slot used: its reading and the rows
//    of the list sorted by name, as the list opens;
//  - with a combat log given (the 420 MB generated one): bosses, combat
//    blocks and absorbs again, then the statistics over the whole log.
// Prints the best of N runs in milliseconds.
//
//   build/bin/osk_bench_pages [--log LOG] [--runs N]
#include "analysis/Absorbs.h"
#include "analysis/AnalysisDriver.h"
#include "app/LoadDispatcher.h"
#include "app/LogIndex.h"
#include "app/Startup.h"
#include "model/SpellRegistry.h"
#include "persist/LogCache.h"
#include "persist/ParamFiles.h"
#include "report/RegisteredLists.h"
#include "stats/StatsRun.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

double bestMs(int runs, const std::function<void()>& setup, const std::function<void()>& timed) {
    double best = 1e30;
    for (int i = 0; i < runs; ++i) {
        setup();
        const auto start = Clock::now();
        timed();
        best =
            std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return best;
}

// 1000 saved-log fronts of raid nights: bosses of the shipped parameters,
// ten players, a comment. The index reads nothing past the header.
void writeSavedLogs(const fs::path& dir, int count) {
    const int32_t bosses[] = {47120, 53691, 52498, 52558, 52530, 53494, 52571, 52409};
    std::mt19937 random(7);
    for (int i = 0; i < count; ++i) {
        osk::rlogHeader h;
        h.dayNumber = 735000 + i / 3;
        h.timeOfDayMs = (19 * 60 + i % 180) * 60000;
        h.utf8 = 1;
        h.spellNumbering = 1;
        h.comment = "raid night " + std::to_string(i);
        for (size_t b = 0; b < 6; ++b)
            h.bosses[b] = {bosses[(size_t(i) + b) % 8], uint16_t(1 + random() % 4),
                           uint8_t(random() % 4), uint8_t(random() % 2)};
        for (size_t p = 0; p < 10; ++p) h.players[p] = "Player" + std::to_string(p);
        const auto bytes = osk::encodeLogHeader(h);
        const uint32_t magic = osk::oskMagic(3);
        std::ofstream out(dir / ("log" + std::to_string(i) + ".osk"), std::ios::binary);
        out.write(reinterpret_cast<const char*>(&magic), 4);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        out.write("\x78\x9C\x03\x00", 4);
    }
}

void benchIndex(const osk::ProgramSetup& setup, int runs) {
    const fs::path dir =
        fs::temp_directory_path() / ("osk-bench-index-" + std::to_string(getpid()));
    fs::create_directories(dir);
    writeSavedLogs(dir, 1000);
    osk::AppContext app;
    osk::SilentHost host;
    osk::LogIndexSources sources = osk::logIndexSources(setup, nullptr);
    sources.logDirectory = dir.string();
    osk::tOskFileList list;
    size_t pageBytes = 0;
    const auto refresh = [&] {
        pageBytes = osk::RefreshLogIndex(list, sources, {}, app, host).html.size();
    };
    sources.useCache = true;
    refresh(); // writes logCache.ini
    const double kept = bestMs(
        runs, [] {}, refresh);
    const double fromCache = bestMs(
        runs, [&] { list.clear(); }, refresh);
    sources.useCache = false;
    const double uncached = bestMs(
        runs, [&] { list.clear(); }, refresh);
    osk::LogIndexPageOptions filter;
    filter.bossFilter = 53691;
    const osk::UnitRegistry npcs;
    const double filtered = bestMs(
        runs, [] {},
        [&] {
            pageBytes = osk::BuildLogIndexPage(list, npcs, setup.dungeons, filter, {}).html.size();
        });
    std::printf("log index, 1000 saved logs (page %zu bytes):\n", pageBytes);
    std::printf("  refresh with the list kept + page      %8.2f ms\n", kept);
    std::printf("  refresh from logCache.ini + page       %8.2f ms\n", fromCache);
    std::printf("  refresh without the cache + page       %8.2f ms\n", uncached);
    std::printf("  page of one boss (every log examined)  %8.2f ms\n", filtered);
    fs::remove_all(dir);
}

void benchSpellList(int runs) {
    const fs::path file =
        fs::temp_directory_path() / ("osk-bench-spells-" + std::to_string(getpid()) + ".bin");
    std::vector<osk::ParamRecordBytes> records;
    std::mt19937 random(3);
    for (int32_t slot = 7; slot <= osk::SpellRegistry::kLastGameSlot; ++slot) {
        osk::SpellParamRecord r;
        r.slot = slot;
        r.name = "Spell " + std::to_string(random() % 100000);
        r.params.classIndex = uint8_t(1 + slot % 10);
        records.push_back(osk::encodeSpellRecord(r));
    }
    if (!osk::writeParamRecords(file, records)) return;
    osk::AppContext app;
    osk::ParamFileState state;
    osk::SpellRegistry spells;
    size_t rows = 0;
    const double open = bestMs(
        runs, [] {},
        [&] {
            osk::LoadSpellParams(spells, file, state, app);
            rows = osk::RegisteredSpellList(spells).rowCount();
        });
    const double read = bestMs(
        runs, [] {}, [&] { osk::LoadSpellParams(spells, file, state, app); });
    std::printf("registered spells, a full SpellParams.bin (%zu rows, %.1f MB):\n", rows,
                double(fs::file_size(file)) / 1e6);
    std::printf("  read                                   %8.2f ms\n", read);
    std::printf("  read and sorted by name                %8.2f ms\n", open);
    fs::remove(file);
}

// Logs above 350 MiB are loaded after a question: yes.
struct YesHost final : osk::SilentHost {
    bool question(std::string_view) override { return true; }
};

void benchSpellOk(osk::ProgramSetup& setup, const std::string& logFile, int runs) {
    osk::AppContext app;
    YesHost host;
    auto log = std::make_unique<osk::LoadedLog>();
    osk::LoadDispatcher dispatcher(app, host, *log, setup.prefs.liveLogPath,
                                   osk::standardLoadHooks(app, host, setup));
    dispatcher.loadFile(logFile);
    if (log->events.empty()) {
        std::printf("%s: no events\n", logFile.c_str());
        return;
    }
    osk::AnalysisInputs in;
    in.estimateAbsorbs = osk::estimateAbsorbs;
    osk::StatsRun run;
    const double reanalyse = bestMs(
        runs, [] {}, [&] { osk::reanalyseAfterSpellEdit(*log, app, host, in); });
    const double refresh = bestMs(
        runs, [] {}, [&] { osk::runStats(*log, app, host, osk::StatOptions{}, -1, nullptr, run); });
    std::printf("spell dialog Ok on %s (%zu events):\n", logFile.c_str(), log->events.size());
    std::printf("  bosses, combat blocks, absorbs         %8.2f ms\n", reanalyse);
    std::printf("  statistics over the whole log          %8.2f ms\n", refresh);
    std::printf("  together                               %8.2f ms\n", reanalyse + refresh);
}

} // namespace

int main(int argc, char** argv) {
    std::string logFile;
    int runs = 5;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--log") && i + 1 < argc)
            logFile = argv[++i];
        else if (!std::strcmp(argv[i], "--runs") && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else {
            std::fprintf(stderr, "usage: osk_bench_pages [--log LOG] [--runs N]\n");
            return 1;
        }
    }
    osk::AppContext app;
    osk::SilentHost host;
    osk::ProgramSetup setup;
    try {
        setup = osk::startProgram(app, host, "");
    } catch (const osk::StartupError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 3;
    }
    benchIndex(setup, runs);
    benchSpellList(runs);
    if (!logFile.empty()) benchSpellOk(setup, logFile, runs);
    return 0;
}
