// osk events LOG [--no-analysis] [--from I] [--count N] [--yes]: the event
// list as JSON Lines, one object per event in list order.
#include "cli/CliLoad.h"
#include "cli/Commands.h"
#include "report/EventsJson.h"

#include <cstdio>
#include <optional>

namespace osk::cli {

// Prints a slice of the loaded events through one reused buffer. Arguments are checked first, the
// log is then loaded, and the range is cut to the list before a line is written. Only
// kExitInternal stops before printing; any other load status is returned after the lines.
int runEvents(CommandArgs args) {
    std::optional<std::string> path;
    CliLoadOptions options;
    int64_t from = 0;
    std::optional<int64_t> count;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view a = args[i];
        if (a == "--no-analysis") {
            options.analysis = false;
        } else if (a == "--yes") {
            options.yes = true;
        } else if (a == "--from" || a == "--count") {
            const auto v = i + 1 < args.size() ? numberOption<int64_t>(args[++i]) : std::nullopt;
            if (!v || *v < 0) return usageError("events");
            (a == "--from" ? from : count.emplace()) = *v;
        } else if (!a.starts_with("--") && !path) {
            path = std::string(a);
        } else {
            return usageError("events");
        }
    }
    if (!path) return usageError("events");

    CliLoad load(options);
    const int status = load.load(*path);
    if (status == kExitInternal) return status;
    const size_t total = load.log.events.size();
    const size_t first = size_t(std::min<int64_t>(from, int64_t(total)));
    // Both numbers are cut to the total before the sum, so a huge --count cannot overflow it: of
    // 10 events, --from 8 --count 5 gives 8 to 10.
    const size_t last =
        count ? std::min(total, first + size_t(std::min<int64_t>(*count, int64_t(total)))) : total;
    std::string out;
    out.reserve(1 << 20);
    for (size_t i = first; i < last; ++i) {
        appendEventLine(out, load.log, i);
        // Flushing 4096 bytes short of the reserved size lets a line of up to that length fit
        // without reallocating.
        if (out.size() > (1 << 20) - 4096) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return status;
}

} // namespace osk::cli
