// osk events LOG [--no-analysis] [--from I] [--count N] [--yes]: the event
// list as JSON Lines, one object per event in list order.
#include "cli/CliLoad.h"
#include "cli/Commands.h"
#include "report/Json.h"
#include "model/UnitData.h"
#include "model/UnitInfo.h"

#include <charconv>
#include <cstdio>
#include <optional>

namespace osk::cli {
namespace {

std::optional<int64_t> nonNegative(std::string_view text) {
    int64_t v = 0;
    const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || p != text.data() + text.size() || v < 0) return std::nullopt;
    return v;
}

void appendUnit(std::string& out, const tUnitData* u) {
    if (!u) {
        out += "null";
        return;
    }
    out += "{\"kind\":" + std::to_string(u->kind) + ",\"id\":" + std::to_string(u->id) +
           ",\"guidLow\":" + std::to_string(u->guidLow) + ",\"name\":";
    appendJsonString(out, u->entry ? std::string_view(u->entry->name) : std::string_view());
    out.push_back('}');
}

void appendEvent(std::string& out, const LoadedLog& log, size_t i) {
    const pEvent& e = log.events[i];
    out += "{\"i\":" + std::to_string(i) + ",\"time\":" + std::to_string(e.time) +
           ",\"kind\":" + std::to_string(e.kind) + ",\"src\":";
    appendUnit(out, e.source);
    out += ",\"dst\":";
    appendUnit(out, e.dest);
    const tSpellInfo* spell = log.spells.at(e.spell);
    out += ",\"spell\":" + std::to_string(e.spell) +
           ",\"spellId\":" + std::to_string(spell ? spell->spellId : 0) + ",\"spellName\":";
    appendJsonString(out, spell ? std::string_view(spell->name) : std::string_view());
    out += ",\"values\":[" + std::to_string(e.value1) + "," + std::to_string(e.value2) + "," +
           std::to_string(e.value3) + "," + std::to_string(e.value4) + "," +
           std::to_string(e.value5) + "],\"tags\":\"";
    appendHex(out, e.tags.bits, 16);
    out += "\",\"flags\":\"";
    appendHex(out, e.flags & ~uint16_t(EventFlag::filterPass), 4);
    out += "\"}\n";
}

// The usage: on standard output with exit status 0 when asked for with
// --help, else on standard error with status 1.
int usage(bool asked = false) {
    std::fprintf(asked ? stdout : stderr,
                 "usage: osk events LOG [--no-analysis] [--from I] [--count N] [--yes]\n");
    return asked ? kExitOk : kExitBadArguments;
}

} // namespace

int runEvents(CommandArgs args) {
    std::optional<std::string> path;
    CliLoadOptions options;
    int64_t from = 0;
    std::optional<int64_t> count;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view a = args[i];
        if (a == "--help" || a == "-h") return usage(true);
        if (a == "--no-analysis") {
            options.analysis = false;
        } else if (a == "--yes") {
            options.yes = true;
        } else if (a == "--from" || a == "--count") {
            const auto v = i + 1 < args.size() ? nonNegative(args[++i]) : std::nullopt;
            if (!v) return usage();
            (a == "--from" ? from : count.emplace()) = *v;
        } else if (!a.starts_with("--") && !path) {
            path = std::string(a);
        } else {
            return usage();
        }
    }
    if (!path) return usage();

    CliLoad load(options);
    const int status = load.load(*path);
    if (status == kExitInternal) return status;
    const size_t total = load.log.events.size();
    const size_t first = size_t(std::min<int64_t>(from, int64_t(total)));
    const size_t last =
        count ? std::min(total, first + size_t(std::min<int64_t>(*count, int64_t(total)))) : total;
    std::string out;
    out.reserve(1 << 20);
    for (size_t i = first; i < last; ++i) {
        appendEvent(out, load.log, i);
        if (out.size() > (1 << 20) - 4096) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return status;
}

} // namespace osk::cli
