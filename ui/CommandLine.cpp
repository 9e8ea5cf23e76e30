#include "ui/CommandLine.h"

namespace osk::ui {

CommandLine parseCommandLine(const QStringList& args) {
    CommandLine cl;
    QStringList rest = args;
    if (!rest.isEmpty() && rest.front() == "--screenshot") {
        rest.pop_front();
        if (rest.isEmpty()) {
            cl.error = "--screenshot needs the path of the PNG to write";
            return cl;
        }
        cl.screenshotPath = rest.takeFirst();
    }
    if (rest.size() > 1) {
        cl.error = "only one file can be opened";
        return cl;
    }
    if (!rest.isEmpty()) cl.file = rest.front();
    return cl;
}

} // namespace osk::ui
