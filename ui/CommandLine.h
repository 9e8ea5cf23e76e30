// The window program's command line: ostrakon [FILE], ostrakon --chat CHAT
// FILE, ostrakon --compare OKC [FILE], ostrakon --screenshot OUT.png [--tab
// NAME] [--block CODE] [--size WxH] [--unit NAME] [--input SCRIPT] [--chat
// CHAT] [--compare OKC] [FILE],
// ostrakon --dump-ui [FILE], or ostrakon --help.
#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

namespace osk::ui {

struct CommandLine {
    QString file;           // the log to load when the window is first shown
    QString screenshotPath; // set: load, save a PNG of the window and exit
    QString tab;            // the tab shown in the screenshot; empty: as the load left it
    QString block;          // the combat block the first view selects; empty: the first
    int blockOccurrence = 0; // with "/N": the N-th block of that code (a boss's pulls); 0 none
    QSize size;             // the window's size in the screenshot; invalid: as the preferences say
    QString unit;           // the unit whose row of the statistics tree is chosen; empty: none
    QString inputScript;    // graph input played on the window before the screenshot
    QString chatFile;       // a chat log imported onto the file once it is loaded
    QString compareFile;    // compare lines listed (and checked) from the start
    bool help = false;      // print the usage and exit
    bool dumpUi = false;    // print the controls as JSON (after FILE's load) and exit
    QString error;          // set when the arguments make no sense

    // The window is never shown to anybody: no screen is needed.
    bool headless() const { return !screenshotPath.isEmpty() || dumpUi; }
};

// args without the program name.
CommandLine parseCommandLine(const QStringList& args);

inline constexpr const char* kUsage =
    "Usage: ostrakon [FILE]\n"
    "       ostrakon --chat CHAT FILE\n"
    "       ostrakon --compare OKC [FILE]\n"
    "       ostrakon --screenshot OUT.png [--tab NAME] [--block CODE[/N]] [--size WxH]\n"
    "                [--unit NAME] [--input SCRIPT] [--chat CHAT] [--compare OKC]\n"
    "                [FILE]\n"
    "       ostrakon --dump-ui [FILE]\n"
    "       ostrakon --help\n"
    "\n"
    "  FILE                  a combat log (.txt), saved log (.osk) or Transcriptor\n"
    "                        file (.lua), opened once the window shows\n"
    "  --screenshot OUT.png  load FILE without showing the window, save a PNG of\n"
    "                        it and exit; needs no screen\n"
    "  --tab NAME            the tab the screenshot shows (its caption, any case,\n"
    "                        spaces optional)\n"
    "  --block CODE[/N]      the combat block (its seven-digit code) that the first\n"
    "                        view after the load selects; /N the N-th block of\n"
    "                        that code (the pulls of one boss share it)\n"
    "  --size WxH            the window's size in the screenshot, in pixels\n"
    "  --unit NAME           choose the unit's row in the statistics tree (its\n"
    "                        numbers in the unit panel)\n"
    "  --input SCRIPT        play the graph input of SCRIPT on the window before\n"
    "                        the screenshot (the syntax of osk render --input;\n"
    "                        a hint it leaves shows)\n"
    "  --chat CHAT           import the chat log CHAT onto FILE once it is loaded\n"
    "  --compare OKC         list the lines of the compare file OKC in the tab\n"
    "                        \"Compare dps tool\", checked: the graph draws them\n"
    "                        over every selected range\n"
    "  --dump-ui             load FILE without showing the window, print its\n"
    "                        controls as one JSON document and exit; always\n"
    "                        offscreen unless QT_QPA_PLATFORM says otherwise\n"
    "  --help                print this help and exit\n";

} // namespace osk::ui
