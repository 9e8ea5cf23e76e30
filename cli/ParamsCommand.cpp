// osk params units|spells [--json]: the rows of the registered-units or
// registered-spells list, read from the parameter files as the window's
// list reads them, sorted by name as it opens.
#include "cli/PageCommands.h"

#include "cli/CliLoad.h"

#include "app/Startup.h"
#include "model/SpellRegistry.h"
#include "model/UnitRegistry.h"
#include "persist/ParamFiles.h"
#include "report/RegisteredListReport.h"

#include <cstdio>
#include <memory>
#include <string>

namespace osk::cli {

// Loads one of the two parameter files into its registry and prints it through the common
// RegisteredList interface, as text or JSON. The arguments are settled before the program setup
// starts, and the setup supplies the path and the parameter files for loading.
int runParamsCommand(CommandArgs args) {
    bool json = false;
    std::string_view which;
    for (const std::string_view a : args) {
        if (a == "--json")
            json = true;
        else if (which.empty() && (a == "units" || a == "spells"))
            which = a;
        else
            which = "?";
    }
    // A second list name or an unknown argument has turned the choice into "?", which no later
    // argument can undo: "units spells" ends here, as does a missing name.
    if (which != "units" && which != "spells") {
        return usageError("params");
    }
    AppContext app;
    SilentHost host;
    ProgramSetup setup;
    if (!startCommand(app, host, setup)) return kExitInternal;

    // Declared before the list, which is built over one of them, so that they are destroyed after
    // it.
    auto npcs = std::make_unique<UnitRegistry>();
    auto spells = std::make_unique<SpellRegistry>();
    std::unique_ptr<RegisteredList> list;
    // Stays empty for units; only the spell list has a column table to pass.
    std::span<const int> onScreen;
    if (which == "units") {
        LoadNPCParams(*npcs, setup.paths.paramFile(kNpcParamsFileName), setup.paramFiles, app);
        list = std::make_unique<RegisteredUnitList>(*npcs);
    } else {
        LoadSpellParams(*spells, setup.paths.paramFile(kSpellParamsFileName), setup.paramFiles,
                        app);
        list = std::make_unique<RegisteredSpellList>(*spells);
        onScreen = kSpellColumnOnScreen;
    }
    if (json) {
        std::string out;
        appendRegisteredListJson(out, *list);
        out += '\n';
        std::fwrite(out.data(), 1, out.size(), stdout);
    } else {
        printRegisteredList(stdout, *list, onScreen);
    }
    return kExitOk;
}

} // namespace osk::cli
