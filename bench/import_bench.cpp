// The chat log and Transcriptor imports: MB/s of a chat import onto a
// loaded combat log, the blacklist applied to many lines, and MB/s of a
// Transcriptor import. Best of N runs, files already in the page cache.
//
//   build/bin/osk_bench_imports --log LOG --chat CHAT [--lua LUA] [--runs N]
//                               [--big-chat MB]
//
// With --big-chat a chat file of about that many megabytes is written
// beside CHAT (lines spread over the log's span, texts taken from CHAT),
// for a rate that a small chat file is too quick to show.
#include "app/LoadDispatcher.h"
#include "app/Startup.h"
#include "ingest/ChatLog.h"
#include "ingest/Transcriptor.h"
#include "model/TimeText.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace osk;
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double megabytes(const std::string& path) {
    return double(std::filesystem::file_size(path)) / 1e6;
}

// Loads the large logs the benchmark is made for (the 350 MiB question).
class YesHost : public SilentHost {
public:
    bool question(std::string_view) override { return true; }
};

struct Options {
    std::string log, chat, lua;
    int runs = 5;
    int bigChatMB = 0;
};

// The combat log read without the analysis: the chat import needs only its
// time base and last event.
std::unique_ptr<LoadedLog> loadCombatLog(AppContext& app, Host& host, ProgramSetup& setup,
                                         const std::string& path) {
    auto log = std::make_unique<LoadedLog>();
    LoadHooks hooks = standardLoadHooks(app, host, setup);
    hooks.runAnalysis = nullptr;
    hooks.saveParams = nullptr;
    LoadDispatcher(app, host, *log, setup.prefs.liveLogPath, hooks).loadFile(path);
    return log;
}

// Chat lines evenly over the log's span, the texts of `chat` in turn.
std::string writeBigChat(const LoadedLog& log, const std::string& chat, int megabytes) {
    std::vector<std::string> texts;
    std::ifstream in(chat, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
        const size_t at = line.find("  ");
        if (at != std::string::npos) texts.push_back(line.substr(at + 2));
    }
    if (texts.empty()) texts.push_back("[Raid] nothing to say");
    const std::string path = chat + ".big.txt";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const int64_t target = int64_t(megabytes) * 1000000;
    const int64_t lines = target / 70;
    const int32_t span = log.events.back().time;
    out << "first line\r\n";
    char stamp[48];
    for (int64_t i = 0; i < lines; ++i) {
        const ClockTime c = clockTime(int32_t(int64_t(span) * i / lines), log.timeBase);
        int month = 0, day = 0;
        monthAndDay(c.date, month, day);
        std::snprintf(stamp, sizeof stamp, "%d/%d %02d:%02d:%02d.%03d  ", month, day,
                      c.msOfDay / 3600000, c.msOfDay / 60000 % 60, c.msOfDay / 1000 % 60,
                      c.msOfDay % 1000);
        out << stamp << texts[size_t(i) % texts.size()] << "\r\n";
    }
    return path;
}

void benchChat(LoadedLog& log, AppContext& app, Host& host, const std::string& chat, int runs) {
    double best = 1e9;
    size_t lines = 0;
    for (int r = 0; r < runs; ++r) {
        const Clock::time_point start = Clock::now();
        const ChatImportResult result = importChatFile(chat, log, app, host, false, {});
        best = std::min(best, secondsSince(start));
        lines = log.chatLines.size();
        if (result.loadState != LoadState::normal)
            std::fprintf(stderr, "chat import ended in load state %d\n", int(result.loadState));
    }
    const double mb = megabytes(chat);
    std::printf("chat import    %-28s %8.2f MB %9zu lines %8.4f s %8.1f MB/s\n",
                std::filesystem::path(chat).filename().c_str(), mb, lines, best, mb / best);
}

// 1000 entries, none of which matches, against 100,000 lines: every line is
// searched to its end.
void benchBlacklist(int runs) {
    std::vector<std::string> blacklist;
    for (int i = 0; i < 1000; ++i) blacklist.push_back("[Spam channel " + std::to_string(i) + "]");
    std::vector<pChatEvent> base;
    for (int i = 0; i < 100000; ++i)
        base.push_back({i, "[Raid] Somebody" + std::to_string(i % 25) +
                               ": a chat line of ordinary length, nothing in it to match " +
                               std::to_string(i)});
    double best = 1e9;
    size_t removed = 0;
    for (int r = 0; r < runs; ++r) {
        std::vector<pChatEvent> lines = base;
        const Clock::time_point start = Clock::now();
        removed = applyBlacklist(lines, blacklist);
        best = std::min(best, secondsSince(start));
    }
    std::printf("blacklist      1000 entries on %zu lines: %zu removed, %.2f ms\n", base.size(),
                removed, best * 1000);
}

void benchLua(AppContext& app, Host& host, const ProgramSetup& setup, const std::string& lua,
              int runs) {
    double best = 1e9;
    size_t events = 0, chat = 0;
    for (int r = 0; r < runs; ++r) {
        auto log = std::make_unique<LoadedLog>();
        const Clock::time_point start = Clock::now();
        ImportTranscriptor(lua, *log, app, host, setup.paths.dataDir + kTranscriptorDataFile,
                           transcriptorTimeBase(std::chrono::system_clock::now()));
        best = std::min(best, secondsSince(start));
        events = log->events.size();
        chat = log->chatLines.size();
    }
    const double mb = megabytes(lua);
    std::printf("lua import     %-28s %8.2f MB %9zu events %zu chat lines %8.4f s %8.1f MB/s\n",
                std::filesystem::path(lua).filename().c_str(), mb, events, chat, best, mb / best);
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--log")
            o.log = argv[i + 1];
        else if (a == "--chat")
            o.chat = argv[i + 1];
        else if (a == "--lua")
            o.lua = argv[i + 1];
        else if (a == "--runs")
            o.runs = std::max(1, std::atoi(argv[i + 1]));
        else if (a == "--big-chat")
            o.bigChatMB = std::atoi(argv[i + 1]);
    }
    if (o.log.empty() || o.chat.empty()) {
        std::fprintf(stderr, "usage: osk_bench_imports --log LOG --chat CHAT [--lua LUA] "
                             "[--runs N] [--big-chat MB]\n");
        return 1;
    }
    AppContext app;
    YesHost host;
    ProgramSetup setup = startProgram(app, host, "");
    const auto log = loadCombatLog(app, host, setup, o.log);
    if (log->events.empty()) {
        std::fprintf(stderr, "%s: no events\n", o.log.c_str());
        return 2;
    }
    std::printf("combat log %s: %zu events\n", o.log.c_str(), log->events.size());
    benchChat(*log, app, host, o.chat, o.runs);
    if (o.bigChatMB > 0)
        benchChat(*log, app, host, writeBigChat(*log, o.chat, o.bigChatMB), o.runs);
    benchBlacklist(o.runs);
    if (!o.lua.empty()) benchLua(app, host, setup, o.lua, o.runs);
    return 0;
}
