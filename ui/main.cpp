// ostrakon: the desktop window.
//
//   ostrakon [--chat CHAT] [FILE]        opens the window, then FILE, and
//                                        imports the chat log CHAT onto it
//   ostrakon --screenshot OUT.png [--tab NAME] [--chat CHAT] [--block CODE[/N]]
//            [--size WxH] [--unit NAME] [--input SCRIPT] [FILE]
//                                        the same without waiting for the
//                                        user: loads FILE (its first view
//                                        on combat block CODE, or the N-th
//                                        block of that code), chooses the
//                                        unit's statistics row, plays the
//                                        graph input of SCRIPT, shows the
//                                        tab NAME, saves a PNG of the
//                                        window (WxH pixels) and exits
//   ostrakon --dump-ui [FILE]            builds the window offscreen, loads
//                                        FILE, prints its controls as JSON
//                                        and exits
//   ostrakon --help                      prints the usage
#include "app/ViewState.h"
#include "model/AppContext.h"
#include "ui/CommandLine.h"
#include "ui/FatalErrorHandler.h"
#include "ui/InputReplay.h"
#include "ui/OskApplication.h"
#include "ui/StatTreePanel.h"
#include "ui/StatsViews.h"
#include "ui/TForm1.h"
#include "ui/UiDump.h"

#include <QFile>
#include <QGuiApplication>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kExitBadArguments = 1;
constexpr int kExitScreenshotFailed = 2;
constexpr int kExitUnreadable = 2;
constexpr int kExitNoScreen = 3;

QStringList argumentsOf(int argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    return args;
}

bool hasScreen() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// Qt aborts when its platform finds no screen. The headless options draw
// offscreen then; the window says that it needs a screen. A platform the
// user chose is left alone.
bool choosePlatform(const osk::ui::CommandLine& cl) {
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) return true;
    // The dump lists the same controls on every machine.
    if (cl.dumpUi || (!hasScreen() && cl.headless())) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return true;
    }
    if (hasScreen()) return true;
    std::fprintf(stderr, "ostrakon: no screen to show the window on (neither DISPLAY nor "
                         "WAYLAND_DISPLAY is set); --screenshot works without one\n");
    return false;
}

// Without a real screen nobody can close the error window.
bool nobodyWatches(const osk::ui::CommandLine& cl) {
    const QString platform = QGuiApplication::platformName();
    return cl.headless() || platform == "offscreen" || platform == "minimal";
}

// The n-th combat block of the code of --block, as its time-tree row would
// select it.
bool selectNthBlock(osk::ui::TForm1& window, const osk::ui::CommandLine& cl) {
    const auto& blocks = window.loadedLog().analysis.combatBlocks;
    int seen = 0;
    for (size_t i = 0; i < blocks.size(); ++i)
        if (QString::fromStdString(blocks[i].code) == cl.block && ++seen == cl.blockOccurrence)
            return window.view().selectBlock(int32_t(i));
    return false;
}

int takeScreenshot(osk::ui::TForm1& window, const osk::ui::CommandLine& cl) {
    std::optional<std::vector<osk::ScriptEvent>> script;
    if (!cl.inputScript.isEmpty()) {
        std::string error;
        script = osk::readInputScript(cl.inputScript.toLocal8Bit().toStdString(), error);
        if (!script) {
            std::fprintf(stderr, "ostrakon: %s\n", error.c_str());
            return kExitBadArguments;
        }
    }
    if (cl.size.isValid()) window.resize(cl.size);
    window.show();
    QCoreApplication::processEvents();
    window.openStartFile(); // runs the load to its end, analysis included
    QCoreApplication::processEvents();
    if (osk::ui::FatalErrorHandler::raised()) return osk::ui::FatalErrorHandler::kExitCode;
    if (cl.blockOccurrence > 0 && !selectNthBlock(window, cl)) {
        std::fprintf(stderr, "ostrakon: no block %d of code %s\n", cl.blockOccurrence,
                     cl.block.toLocal8Bit().constData());
        return kExitBadArguments;
    }
    if (!cl.unit.isEmpty() && !window.statsViews().statTree().selectUnitRow(cl.unit.toStdString())) {
        std::fprintf(stderr, "ostrakon: no row of unit %s\n", cl.unit.toLocal8Bit().constData());
        return kExitBadArguments;
    }
    if (script) {
        osk::ui::replayInput(window, *script);
        osk::ui::waitForHint(window);
    }
    if (!cl.tab.isEmpty() && !window.showPage(cl.tab)) {
        std::fprintf(stderr, "ostrakon: no tab named %s\n", cl.tab.toLocal8Bit().constData());
        return kExitBadArguments;
    }
    QCoreApplication::processEvents();
    if (!window.saveScreenshot(cl.screenshotPath)) {
        std::fprintf(stderr, "ostrakon: cannot write %s\n",
                     cl.screenshotPath.toLocal8Bit().constData());
        return kExitScreenshotFailed;
    }
    return 0;
}

// The controls after FILE's load and first view, on standard output.
int dumpUi(osk::ui::TForm1& window, const osk::ui::CommandLine& cl) {
    if (!cl.file.isEmpty() && !QFile(cl.file).open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "ostrakon: cannot read %s\n", cl.file.toLocal8Bit().constData());
        return kExitUnreadable;
    }
    window.show();
    QCoreApplication::processEvents();
    window.openStartFile();
    QCoreApplication::processEvents();
    if (osk::ui::FatalErrorHandler::raised()) return osk::ui::FatalErrorHandler::kExitCode;
    const std::string json = osk::ui::dumpUi(window);
    std::fwrite(json.data(), 1, json.size(), stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const osk::ui::CommandLine cl = osk::ui::parseCommandLine(argumentsOf(argc, argv));
    if (!cl.error.isEmpty()) {
        std::fprintf(stderr, "ostrakon: %s\n%s", cl.error.toLocal8Bit().constData(),
                     osk::ui::kUsage);
        return kExitBadArguments;
    }
    if (cl.help) {
        std::fputs(osk::ui::kUsage, stdout);
        return 0;
    }
    if (!choosePlatform(cl)) return kExitNoScreen;

    osk::ui::OskApplication app(argc, argv);

    osk::AppContext ctx;
    osk::ui::FatalErrorHandler::setContext(&ctx);
    if (nobodyWatches(cl))
        osk::ui::FatalErrorHandler::setPresenter(osk::ui::FatalErrorHandler::stderrPresenter());

    std::unique_ptr<osk::ui::TForm1> window;
    try {
        osk::ui::TForm1Options options;
        options.startFile = cl.file;
        options.startBlock = cl.block;
        options.startChatFile = cl.chatFile;
        options.startCompareFile = cl.compareFile;
        window = std::make_unique<osk::ui::TForm1>(ctx, std::move(options));
    } catch (const std::exception& e) {
        return osk::ui::FatalErrorHandler::report(QString::fromUtf8(e.what()));
    }
    if (!cl.screenshotPath.isEmpty()) return takeScreenshot(*window, cl);
    if (cl.dumpUi) return dumpUi(*window, cl);
    window->show();
    if (osk::ui::FatalErrorHandler::raised()) return osk::ui::FatalErrorHandler::kExitCode;
    return app.exec();
}
