// osk weblink LOG (--spell SLOT | --unit NAME) [--server NAME]: the address
// the window's "check on web" would open for a spell slot or a unit of the
// loaded log, with the link patterns of the preferences (--server gives the
// default server when none is set); "refused: " and the reason when it
// would open none.
#include "cli/PageCommands.h"

#include "app/WebLinks.h"
#include "cli/CliLoad.h"
#include "model/UnitRegistry.h"

#include <cstdio>
#include <optional>
#include <string>

namespace osk::cli {
namespace {

struct WebLinkOptions {
    std::string log;
    std::optional<int32_t> spell;
    std::optional<std::string> unit;
    std::optional<std::string> server;
};

std::optional<WebLinkOptions> parseOptions(CommandArgs args, bool& yes) {
    WebLinkOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--spell" && hasValue) {
            o.spell = numberOption<int32_t>(args[++i]);
            if (!o.spell) return std::nullopt;
        } else if (a == "--unit" && hasValue) {
            o.unit = std::string(args[++i]);
        } else if (a == "--server" && hasValue) {
            o.server = std::string(args[++i]);
        } else if (a == "--yes") {
            yes = true;
        } else if (a.starts_with("--") || !o.log.empty()) {
            return std::nullopt;
        } else {
            o.log = std::string(a);
        }
    }
    if (o.log.empty() || o.spell.has_value() == o.unit.has_value()) return std::nullopt;
    return o;
}

} // namespace

int runWebLinkCommand(CommandArgs args) {
    bool yes = false;
    const auto options = parseOptions(args, yes);
    if (!options) return usageError("weblink");
    CliLoadOptions loadOptions;
    loadOptions.yes = yes;
    CliLoad load(loadOptions);
    if (const int status = load.load(options->log); status != kExitOk) return status;
    load.host.endProgress();

    rPrefs& prefs = load.setup.prefs;
    if (options->server && prefs.defaultServer.empty()) prefs.defaultServer = *options->server;
    WebLink link;
    if (options->spell) {
        link = spellWebLink(load.log.spells, *options->spell, prefs, load.host);
    } else {
        const tUnitInfo* entry = entryNamed(load.log.units, *options->unit);
        if (!entry) {
            std::fprintf(stderr, "osk weblink: no unit named '%s'\n", options->unit->c_str());
            return kExitBadArguments;
        }
        link = unitWebLink(*entry, prefs, load.host);
    }
    if (link.address.empty())
        std::printf("refused: %s\n", link.refusal.c_str());
    else
        std::printf("%s\n", link.address.c_str());
    return kExitOk;
}

} // namespace osk::cli
