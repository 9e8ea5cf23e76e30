/*
 * Turns the calls a load makes on its host into text on standard error. The progress bar is
 * redrawn in place, and shownPercent_ holds the percentage on screen, or -1 when there is no bar.
 * Messages and questions wipe the bar before they print.
 */
#include "cli/CliHost.h"

#include "app/Platform.h"

#include <string>

namespace osk::cli {
namespace {

// Messages of core may hold line breaks: every line gets the prefix.
void printLines(std::string_view text) {
    size_t start = 0;
    // With <=, empty text still prints one bare prefix, and a final line break adds an empty
    // prefixed line.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        std::fprintf(stderr, "osk: %.*s\n", int(line.size()), line.data());
        start = end + 1;
    }
}

} // namespace

void CliHost::setProgress(int64_t min, int64_t max, int64_t position) {
    // An empty range would divide by zero below.
    if (!progressBar_ || max <= min) return;
    const int percent = int((position - min) * 100 / (max - min));
    if (percent == shownPercent_) return;
    shownPercent_ = percent;
    constexpr int kWidth = 40;
    const int filled = percent * kWidth / 100;
    std::fprintf(stderr, "\r[%s%s] %3d%%", std::string(size_t(filled), '#').c_str(),
                 std::string(size_t(kWidth - filled), ' ').c_str(), percent);
    std::fflush(stderr);
}

void CliHost::endProgress() {
    if (shownPercent_ < 0) return;
    // A full bar takes 47 columns (40 cells, two brackets, a space, four for the percentage), so
    // 48 blanks cover it.
    std::fprintf(stderr, "\r%*s\r", 48, "");
    std::fflush(stderr);
    shownPercent_ = -1;
}

void CliHost::message(std::string_view text) {
    endProgress();
    printLines(text);
    explained_ = true;
}

bool CliHost::question(std::string_view text) {
    endProgress();
    printLines(text);
    if (answerYes_) {
        std::fprintf(stderr, "osk: yes (--yes)\n");
        return true;
    }
    std::fprintf(stderr, "osk: no: not loaded; run again with --yes to load it\n");
    explained_ = true;
    return false;
}

bool CliHost::isProcessRunning(std::string_view exeName) {
    return processRunning(exeName);
}

} // namespace osk::cli
