// The window program's command line: ostrakon [--chat CHAT] [FILE] or
// ostrakon --screenshot OUT.png [--tab NAME] [--chat CHAT] [FILE].
#pragma once

#include <QString>
#include <QStringList>

namespace osk::ui {

struct CommandLine {
    QString file;           // the log to load when the window is first shown
    QString screenshotPath; // set: load, save a PNG of the window and exit
    QString tab;            // the tab shown in the screenshot; empty: as the load left it
    QString chatFile;       // a chat log imported onto the file once it is loaded
    QString error;          // set when the arguments make no sense
};

// args without the program name.
CommandLine parseCommandLine(const QStringList& args);

inline constexpr const char* kUsage =
    "Usage: ostrakon [--chat CHAT] [FILE]\n"
    "       ostrakon --screenshot OUT.png [--tab NAME] [--chat CHAT] [FILE]\n";

} // namespace osk::ui
