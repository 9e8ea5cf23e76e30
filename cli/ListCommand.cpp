// osk list LOG [--block CODE] [one criterion] [--src-guid HEX] [--dst-guid HEX]
// [--around I] [--no-selection] [--no-full-filter] [--cap N | --no-cap]
// [--json] [--yes]: fills the event list as the window would, its tool bar
// buttons as a new window has them, each flag releasing a button or adding
// a criterion, and prints it.
#include "cli/CliLoad.h"
#include "cli/Commands.h"
#include "model/EventKinds.h"
#include "model/EventTags.h"
#include "model/UnitInfo.h"
#include "model/filter/FilterState.h"
#include "report/EventList.h"
#include "report/EventListReport.h"
#include "stats/Selection.h"

#include <charconv>
#include <cstdio>
#include <optional>

namespace osk::cli {
namespace {

namespace C = ListCriterion;

constexpr const char* kListUsage =
    "usage: osk list LOG [--block CODE] [--unit NAME | --guid HEX | --npc ID | --spell SLOT |\n"
    "                --kind K | --tag T | --name TEXT | --name-contains TEXT] [--src-guid HEX]\n"
    "                [--dst-guid HEX] [--around I] [--no-selection] [--no-full-filter]\n"
    "                [--cap N | --no-cap] [--json] [--yes]\n";

struct ListOptions {
    std::string path;
    std::optional<std::string> blockCode;
    std::optional<std::string> unitName; // resolved once the log is loaded
    ListRequest request;
    bool criterionGiven = false; // one of the exclusive group
    // --src-guid, --dst-guid: with the GUID of the criterion, one GUID low
    // word per request.
    std::optional<uint32_t> sourceGuid, destGuid;
    std::optional<int32_t> cap;
    ListToolbar toolbar;
    bool json = false;
    bool yes = false;
};

// A GUID in hexadecimal, with or without "0x": its low 32 bits.
std::optional<uint32_t> guidLow(std::string_view text) {
    if (text.starts_with("0x") || text.starts_with("0X")) text.remove_prefix(2);
    uint64_t v = 0;
    const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v, 16);
    if (text.empty() || ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
    return uint32_t(v);
}

// A kind by number (0..50) or keyword ("SPELL_DAMAGE").
std::optional<int32_t> kindOf(std::string_view text) {
    if (const auto n = numberOption<int32_t>(text)) {
        if (*n >= 0 && *n < kEventKindCount) return int32_t(*n);
        return std::nullopt;
    }
    for (int k = 0; k < kEventKindCount; ++k)
        if (kindName(k) == text) return k;
    return std::nullopt;
}

// A tag by number (any: above 63 it matches nothing) or name.
std::optional<uint32_t> tagOf(std::string_view text) {
    if (const auto n = numberOption<int32_t>(text)) {
        if (*n >= 0) return uint32_t(*n);
        return std::nullopt;
    }
    for (int t = 0; t < kEventTagCount; ++t)
        if (EventTags[t].name == text) return uint32_t(t);
    return std::nullopt;
}

// The switches: true when `a` is one.
bool parseSwitch(std::string_view a, ListOptions& o) {
    if (a == "--json") {
        o.json = true;
    } else if (a == "--yes") {
        o.yes = true;
    } else if (a == "--no-selection") {
        o.toolbar.useSelection = false;
    } else if (a == "--no-full-filter") {
        o.toolbar.applyFullFilter = false;
    } else if (a == "--no-cap") {
        o.toolbar.security = false;
    } else {
        return false;
    }
    return true;
}

template <class T> bool assign(std::optional<T> value, T& field) {
    if (!value) return false;
    field = *value;
    return true;
}

// The criteria of which a request takes one: --unit, --guid, --npc,
// --spell, --kind, --tag, --name, --name-contains.
bool parseCriterion(std::string_view a, std::string_view v, ListOptions& o) {
    if (o.criterionGiven) return false;
    o.criterionGiven = true;
    ListRequest& r = o.request;
    const auto with = [&r](uint16_t bit, bool ok) {
        r.criteria |= bit;
        return ok;
    };
    if (a == "--unit") {
        o.unitName = std::string(v); // its request once the log is loaded
        return true;
    }
    if (a == "--guid") return with(C::unitGuid, assign(guidLow(v), r.guidLow));
    if (a == "--npc") return with(C::unitNpc, assign(numberOption<int32_t>(v), r.npcId));
    if (a == "--spell") return with(C::spell, assign(numberOption<int32_t>(v), r.spell));
    if (a == "--kind") return with(C::kind, assign(kindOf(v), r.kind));
    if (a == "--tag") return with(C::tag, assign(tagOf(v), r.tag));
    r.text = std::string(v);
    if (a == "--name") return with(C::nameEquals, true);
    if (a == "--name-contains") return with(C::nameContains, true);
    return false;
}

// Reads the option at args[i] (and its value). False for a bad argument.
bool parseOption(CommandArgs args, size_t& i, ListOptions& o) {
    const std::string_view a = args[i];
    if (parseSwitch(a, o)) return true;
    if (i + 1 >= args.size()) return false;
    const std::string_view v = args[++i];
    ListRequest& r = o.request;
    if (a == "--block") {
        o.blockCode = std::string(v);
        return true;
    }
    if (a == "--cap") {
        const auto n = numberOption<int32_t>(v);
        if (!n || *n < 1) return false;
        o.cap = *n;
        return true;
    }
    if (a == "--around") {
        const auto n = numberOption<int32_t>(v);
        if (!n || *n < 0) return false;
        r.event = size_t(*n);
        r.criteria |= C::scrollToEvent;
        return true;
    }
    if (a == "--src-guid" || a == "--dst-guid")
        return assign(guidLow(v),
                      a == "--src-guid" ? o.sourceGuid.emplace() : o.destGuid.emplace());
    return parseCriterion(a, v, o);
}

int usage() {
    std::fputs(kListUsage, stderr);
    return kExitBadArguments;
}

// The request of a unit-tree entry named `name`; false when no entry has it.
bool addUnitRequest(const LoadedLog& log, const std::string& name, ListRequest& r) {
    for (const tUnitInfo* entry : log.analysis.allUnits)
        if (entry->name == name && !entry->instances.empty()) {
            const ListRequest unit = entryRequest(*entry);
            r.criteria |= unit.criteria;
            r.guidLow = unit.guidLow;
            r.npcId = unit.npcId;
            return true;
        }
    return false;
}

// --src-guid and --dst-guid into the request; false when they name another
// GUID low word than each other or the criterion.
bool addSideGuids(const ListOptions& o, ListRequest& r) {
    const bool guidGiven = r.criteria & C::unitGuid;
    for (const auto& [guid, bit] :
         {std::pair{o.sourceGuid, C::sourceGuid}, {o.destGuid, C::destGuid}}) {
        if (!guid) continue;
        if ((guidGiven || (r.criteria & (C::sourceGuid | C::destGuid))) && r.guidLow != *guid)
            return false;
        r.guidLow = *guid;
        r.criteria |= bit;
    }
    return true;
}

} // namespace

int runList(CommandArgs args) {
    ListOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        if (!args[i].starts_with("--")) {
            if (!o.path.empty()) return usage();
            o.path = std::string(args[i]);
        } else if (!parseOption(args, i, o)) {
            return usage();
        }
    }
    if (o.path.empty()) return usage();

    CliLoadOptions loadOptions;
    loadOptions.yes = o.yes;
    if (o.blockCode) loadOptions.blockCode = *o.blockCode;
    CliLoad load(loadOptions);
    const int status = load.load(o.path);
    if (status != kExitOk) return status;

    const std::optional<int32_t> block = blockOfOption(load.log, o.blockCode, "osk list");
    if (!block) return kExitBadArguments;
    if (o.unitName && !addUnitRequest(load.log, *o.unitName, o.request)) {
        std::fprintf(stderr, "osk list: no unit named '%s'\n", o.unitName->c_str());
        return kExitBadArguments;
    }
    if (!addSideGuids(o, o.request)) {
        std::fputs("osk list: one GUID low word per request\n", stderr);
        return kExitBadArguments;
    }
    if (o.request.criteria == 0) o.request.criteria = C::selection;
    o.toolbar.maxRows = o.cap.value_or(load.setup.prefs.maxListEvents);

    rSelection selection;
    selectCombatBlock(selection, load.log, *block);
    const FilterState filters; // a new window applies none
    EventListRows list;
    fillEventList(list, o.request, o.toolbar, load.log, filters, load.app, selection, load.host);
    const std::optional<int32_t> start =
        selection.state != SelectionState::none ? std::optional(selection.start) : std::nullopt;
    printEventList(stdout, load.log, list, start, o.json);
    return kExitOk;
}

} // namespace osk::cli
