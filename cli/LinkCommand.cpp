// osk link LINK [DIR]: the verdict of the log index page on a clicked link,
// the page being that of DIR (by default the log directory of the
// preferences): the action and its target, "ignored", or "refused: " and
// the reason.
#include "cli/PageCommands.h"

#include "cli/CliLoad.h"

#include "app/HomeLinks.h"
#include "app/LogIndex.h"
#include "app/Startup.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace osk::cli {

int runLinkCommand(CommandArgs args) {
    if (args.empty() || args.size() > 2 || args[0].starts_with("--")) {
        return usageError("link");
    }
    AppContext app;
    SilentHost host;
    ProgramSetup setup;
    if (!startCommand(app, host, setup)) return kExitInternal;
    LogIndexSources sources = logIndexSources(setup, nullptr);
    if (args.size() == 2) sources.logDirectory = std::string(args[1]);
    std::error_code ec;
    sources.logDirectory = std::filesystem::absolute(sources.logDirectory, ec).string();
    tOskFileList list;
    const LogIndexPage page = RefreshLogIndex(list, sources, {}, app, host);
    const HomeLinkContext context{&page, sources.logDirectory, setup.docsDir};
    std::printf("%s\n", describeHomeLink(HomeHotSpotClick(args[0], context)).c_str());
    return kExitOk;
}

} // namespace osk::cli
