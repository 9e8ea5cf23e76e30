// The window program's command line: ostrakon [FILE],
// ostrakon --screenshot OUT.png [--tab NAME] [FILE] or
// ostrakon --dump-ui [FILE].
#pragma once

#include <QString>
#include <QStringList>

namespace osk::ui {

struct CommandLine {
    QString file;           // the log to load when the window is first shown
    QString screenshotPath; // set: load, save a PNG of the window and exit
    QString tab;            // the tab shown in the screenshot; empty: as the load left it
    bool dumpUi = false;    // print the controls as JSON (after FILE's load) and exit
    QString error;          // set when the arguments make no sense
};

// args without the program name.
CommandLine parseCommandLine(const QStringList& args);

inline constexpr const char* kUsage = "Usage: ostrakon [FILE]\n"
                                      "       ostrakon --screenshot OUT.png [--tab NAME] [FILE]\n"
                                      "       ostrakon --dump-ui [FILE]\n";

// The window is built without a screen (on Qt's offscreen platform) for
// these arguments, unless the environment chooses a platform.
bool runsWithoutScreen(int argc, char** argv);

} // namespace osk::ui
