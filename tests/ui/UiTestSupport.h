// Helpers for the window tests: a host that records instead of showing
// dialogs and lets a test act between the chunks of a load, a window on the
// shipped data with core's loader, and small combat logs.
#pragma once

#include "ui/LogLoader.h"
#include "ui/QtHost.h"
#include "ui/TForm1.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace osk::test {

class TestQtHost : public ui::QtHost {
public:
    using ui::QtHost::QtHost;

    std::vector<std::string> messages;
    std::deque<std::optional<std::string>> files; // answers of the file and folder dialogs
    std::deque<std::optional<std::string>> inputs; // answers of the input boxes
    std::vector<std::string> folderCaptions;
    std::vector<std::string> questions;
    std::deque<bool> answers; // of the yes/no questions; empty: No
    std::vector<std::string> saveProposals;
    std::vector<std::string> openedAddresses;
    std::vector<std::string> trashed;
    std::vector<std::string> openDirectories; // where chooseOpenFileIn started
    std::vector<std::string> inputCaptions;   // the captions of the input boxes
    std::vector<std::string> inputDefaults;   // what the input boxes were filled with
    // Called at every turn the reader gives the message queue, with the
    // number of the turn (1 before the first chunk).
    std::function<void(int turn)> onPump;
    int pumps = 0;
    int beepCount = 0;

    void showMessage(std::string_view text) override { messages.emplace_back(text); }
    bool askQuestion(std::string_view text) override {
        questions.emplace_back(text);
        if (answers.empty()) return false;
        const bool yes = answers.front();
        answers.pop_front();
        return yes;
    }
    std::optional<std::string> chooseSaveFile(std::string_view, std::string_view proposed,
                                              std::string_view) override {
        saveProposals.emplace_back(proposed);
        return next();
    }
    void openAddress(std::string_view url) override { openedAddresses.emplace_back(url); }
    bool moveToTrash(const std::string& path) override {
        trashed.push_back(path);
        return std::filesystem::remove(path);
    }
    std::optional<std::string> chooseOpenFile(std::string_view, std::string_view) override {
        return next();
    }
    std::optional<std::string> chooseOpenFileIn(std::string_view, std::string_view,
                                                std::string_view directory) override {
        openDirectories.emplace_back(directory);
        return next();
    }
    std::optional<std::string> inputBox(std::string_view caption, std::string_view,
                                        std::string_view defaultText) override {
        inputCaptions.emplace_back(caption);
        inputDefaults.emplace_back(defaultText);
        if (inputs.empty()) return std::nullopt;
        auto v = inputs.front();
        inputs.pop_front();
        return v;
    }
    std::optional<std::string> chooseFolder(std::string_view caption, std::string_view) override {
        folderCaptions.emplace_back(caption);
        return next();
    }
    void pump() override {
        ++pumps;
        if (onPump) onPump(pumps);
        ui::QtHost::pump();
    }
    void beep() override { ++beepCount; }

private:
    std::optional<std::string> next() {
        if (files.empty()) return std::nullopt;
        auto v = files.front();
        files.pop_front();
        return v;
    }
};

// A window on the shipped data directory of the build with core's loader.
struct WindowFixture {
    AppContext ctx;
    TestQtHost* host = nullptr;
    std::unique_ptr<ui::TForm1> window;

    // chunkSize: bytes the reader takes at once (small ones give a load of
    // several chunks from a small file).
    explicit WindowFixture(ui::TForm1Options options = {}, bool readPrefsFiles = false,
                           int64_t chunkSize = 10 * kMiB) {
        auto h = std::make_unique<TestQtHost>(ctx);
        host = h.get();
        options.host = std::move(h);
        ReaderSettings reader;
        reader.chunkSize = chunkSize;
        options.loader = ui::makeCoreLogLoader(reader);
        if (options.programDir.isEmpty()) options.programDir = OSK_BIN_DIR;
        // Settings of their own: the tests never write the build's Prefs.ini.
        if (!options.prefs && !readPrefsFiles)
            options.prefs = initialPrefs(options.programDir.toStdString());
        window = std::make_unique<ui::TForm1>(ctx, std::move(options));
    }
};

// After QCoreApplication::exit() outside a running loop (the fatal-error
// handler calls it) every later event loop, a modal dialog's among them,
// returns at once; running the application's loop once starts afresh.
inline void clearApplicationQuit() {
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

inline void writeFile(const QString& path, const QByteArray& bytes,
                      QIODevice::OpenMode mode = QIODevice::Truncate) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    f.open(QIODevice::WriteOnly | mode);
    f.write(bytes);
}

struct ProgramRun {
    int exitCode = -1;
    QString stderrText;
    QString stdoutText;
    QByteArray stdoutBytes; // for a JSON document
};

// The named items of an `ostrakon --dump-ui` document, by objectName.
inline QMap<QString, QJsonObject> dumpedItemsByName(const QByteArray& json) {
    QMap<QString, QJsonObject> byName;
    for (const QJsonValue v : QJsonDocument::fromJson(json)["items"].toArray())
        if (const QString name = v.toObject()["objectName"].toString(); !name.isEmpty())
            byName[name] = v.toObject();
    return byName;
}

enum class Screen { offscreen, none };

// Runs a build of the window program. none: as on a machine without a
// display, where nothing chose a platform.
inline ProgramRun runOstrakon(const QString& program, const QStringList& args,
                              Screen screen = Screen::offscreen) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (screen == Screen::offscreen) {
        env.insert("QT_QPA_PLATFORM", "offscreen");
    } else {
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) env.remove(name);
    }
    p.setProcessEnvironment(env);
    p.start(program, args);
    ProgramRun r;
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.stderrText = QString::fromLocal8Bit(p.readAllStandardError());
    r.stdoutBytes = p.readAllStandardOutput();
    r.stdoutText = QString::fromLocal8Bit(r.stdoutBytes);
    return r;
}

// n SPELL_DAMAGE lines of the 4.2 format, one a second from 21:04:00 of
// 14 May on, starting at second `first`.
inline QByteArray damageLines(int n, int first = 0) {
    QByteArray out;
    for (int i = first; i < first + n; ++i)
        out += QString("5/14 21:%1:%2.123  SPELL_DAMAGE,0x0100000000000003,\"Aria\",0x514,0x0,"
                       "0xF130CCB900000123,\"Ragnaros\",0xa48,0x0,133,\"Fireball\",0x4,1000,0,4,"
                       "0,0,0,nil,nil,nil\r\n")
                   .arg(4 + i / 60, 2, 10, QChar('0'))
                   .arg(i % 60, 2, 10, QChar('0'))
                   .toLatin1();
    return out;
}

// A combat log of n events: a first line (never read) and n damage lines.
inline QByteArray combatLog(int n) {
    return "5/14 21:03:59.000  header line\r\n" + damageLines(n);
}

// Whether the widget's picture holds a pixel of that colour.
inline bool showsColour(QWidget* widget, QRgb rgb) {
    const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0xFFFFFF) == (rgb & 0xFFFFFF)) return true;
    }
    return false;
}

} // namespace osk::test
