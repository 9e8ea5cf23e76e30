#include "ui/CommandLine.h"

namespace osk::ui {
namespace {

// When rest starts with option, takes it and its value into value. False
// (with error set) when the value is missing.
bool takeOption(QStringList& rest, const char* option, const char* missing, QString& value,
                QString& error) {
    if (rest.isEmpty() || rest.front() != QLatin1String(option)) return true;
    rest.pop_front();
    if (rest.isEmpty()) {
        error = missing;
        return false;
    }
    value = rest.takeFirst();
    return true;
}

} // namespace

CommandLine parseCommandLine(const QStringList& args) {
    CommandLine cl;
    QStringList rest = args;
    if (!takeOption(rest, "--screenshot", "--screenshot needs the path of the PNG to write",
                    cl.screenshotPath, cl.error))
        return cl;
    if (!cl.screenshotPath.isEmpty() &&
        !takeOption(rest, "--tab", "--tab needs the caption of a tab", cl.tab, cl.error))
        return cl;
    if (!takeOption(rest, "--chat", "--chat needs the path of a chat log", cl.chatFile, cl.error))
        return cl;
    if (rest.size() > 1) {
        cl.error = "only one file can be opened";
        return cl;
    }
    if (!rest.isEmpty()) cl.file = rest.front();
    if (!cl.chatFile.isEmpty() && cl.file.isEmpty())
        cl.error = "--chat needs a combat log to import the chat log onto";
    return cl;
}

} // namespace osk::ui
