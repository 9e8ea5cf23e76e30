#include "ui/CommandLine.h"

namespace osk::ui {

CommandLine parseCommandLine(const QStringList& args) {
    CommandLine cl;
    auto fail = [&cl](const QString& error) {
        cl.error = error;
        return cl;
    };
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--help" || arg == "-h") {
            cl.help = true;
        } else if (arg == "--dump-ui") {
            cl.dumpUi = true;
        } else if (arg == "--screenshot") {
            if (!hasValue) return fail("--screenshot needs the path of the PNG to write");
            cl.screenshotPath = args[++i];
        } else if (arg == "--tab") {
            if (!hasValue) return fail("--tab needs the caption of a tab");
            cl.tab = args[++i];
        } else if (arg == "--block") {
            if (!hasValue) return fail("--block needs the code of a combat block");
            cl.block = args[++i];
        } else if (arg == "--chat") {
            if (!hasValue) return fail("--chat needs the path of a chat log");
            cl.chatFile = args[++i];
        } else if (arg == "--compare") {
            if (!hasValue) return fail("--compare needs the path of a compare file");
            cl.compareFile = args[++i];
        } else if (arg.startsWith(QLatin1Char('-'))) {
            return fail("unknown option " + arg);
        } else if (!cl.file.isEmpty()) {
            return fail("only one file can be opened");
        } else {
            cl.file = arg;
        }
    }
    if (!cl.tab.isEmpty() && cl.screenshotPath.isEmpty())
        return fail("--tab goes with --screenshot");
    if (cl.dumpUi && !cl.screenshotPath.isEmpty())
        return fail("--dump-ui and --screenshot do not go together");
    if (!cl.chatFile.isEmpty() && cl.file.isEmpty())
        return fail("--chat needs a combat log to import the chat log onto");
    return cl;
}

} // namespace osk::ui
