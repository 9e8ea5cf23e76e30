#include "ui/CommandLine.h"

#include <string_view>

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

bool runsWithoutScreen(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "--dump-ui") return true;
    return false;
}

CommandLine parseCommandLine(const QStringList& args) {
    CommandLine cl;
    QStringList rest = args;
    if (!rest.isEmpty() && rest.front() == QLatin1String("--dump-ui")) {
        rest.pop_front();
        cl.dumpUi = true;
    }
    if (cl.dumpUi && !rest.isEmpty() && rest.front().startsWith("--")) {
        cl.error = "--dump-ui takes no option but a file: " + rest.front();
        return cl;
    }
    if (!takeOption(rest, "--screenshot", "--screenshot needs the path of the PNG to write",
                    cl.screenshotPath, cl.error))
        return cl;
    if (!cl.screenshotPath.isEmpty() &&
        !takeOption(rest, "--tab", "--tab needs the caption of a tab", cl.tab, cl.error))
        return cl;
    if (rest.size() > 1) {
        cl.error = "only one file can be opened";
        return cl;
    }
    if (!rest.isEmpty()) cl.file = rest.front();
    return cl;
}

} // namespace osk::ui
