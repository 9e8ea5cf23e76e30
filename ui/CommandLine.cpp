/*
 * Reads the arguments in one pass and then checks which options go together. Those checks wait
 * until the end so that the options may come in any order. The first problem stops the parsing and
 * sets `error`, while the other fields keep what was read up to then, so a caller has to look at
 * `error` before using them.
 */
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
        // Tells only that another argument follows, not what it looks like: in "--tab --help" the
        // tab becomes "--help".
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
            const QStringList parts = args[++i].split('/');
            cl.block = parts[0];
            // "1234567/3" gives the code 1234567 and block 3, and a code alone gives 0. toInt()
            // turns text that is no number into 0, so "1234567/x" fails the check below, as does a
            // second slash.
            cl.blockOccurrence = parts.size() == 2 ? parts[1].toInt() : 0;
            if (parts.size() > 2 || (parts.size() == 2 && cl.blockOccurrence < 1))
                return fail("--block takes a code, or a code, '/' and the block's number");
        } else if (arg == "--size") {
            const QStringList wh = hasValue ? args[++i].split('x') : QStringList();
            // A missing value, a missing "x" or a part that is no number leaves 0, which the range
            // check refuses. The limits themselves, 200x150 and 8192x8192, are accepted.
            const int w = wh.size() == 2 ? wh[0].toInt() : 0;
            const int h = wh.size() == 2 ? wh[1].toInt() : 0;
            if (w < 200 || h < 150 || w > 8192 || h > 8192)
                return fail("--size needs a width and a height such as 1280x800");
            cl.size = QSize(w, h);
        } else if (arg == "--unit") {
            if (!hasValue) return fail("--unit needs the name of a unit");
            cl.unit = args[++i];
        } else if (arg == "--input") {
            if (!hasValue) return fail("--input needs the path of a script of graph input");
            cl.inputScript = args[++i];
        } else if (arg == "--chat") {
            if (!hasValue) return fail("--chat needs the path of a chat log");
            cl.chatFile = args[++i];
        } else if (arg == "--compare") {
            if (!hasValue) return fail("--compare needs the path of a compare file");
            // Comes after all known options, so whatever still starts with a dash is an error. A
            // file with such a name has to be given with a path, as in "./-log.txt".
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
    // A default QSize is invalid, which is how a size that was never given is told apart.
    if ((cl.size.isValid() || !cl.unit.isEmpty() || !cl.inputScript.isEmpty()) &&
        cl.screenshotPath.isEmpty())
        return fail("--size, --unit and --input go with --screenshot");
    if (cl.dumpUi && !cl.screenshotPath.isEmpty())
        return fail("--dump-ui and --screenshot do not go together");
    if (!cl.chatFile.isEmpty() && cl.file.isEmpty())
        return fail("--chat needs a combat log to import the chat log onto");
    return cl;
}

} // namespace osk::ui
