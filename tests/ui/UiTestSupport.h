// Doubles for the window tests: a host that records instead of showing
// dialogs, and a loader that runs a scripted load instead of core's.
#pragma once

#include "ui/LogLoader.h"
#include "ui/QtHost.h"
#include "ui/TForm1.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <deque>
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
    std::vector<std::string> folderCaptions;

    void message(std::string_view text) override { messages.emplace_back(text); }
    bool question(std::string_view) override { return false; }
    std::optional<std::string> chooseOpenFile(std::string_view, std::string_view) override {
        return next();
    }
    std::optional<std::string> chooseFolder(std::string_view caption, std::string_view) override {
        folderCaptions.emplace_back(caption);
        return next();
    }
    void beep() override { ++beepCount; }
    int beepCount = 0;

private:
    std::optional<std::string> next() {
        if (files.empty()) return std::nullopt;
        auto v = files.front();
        files.pop_front();
        return v;
    }
};

class FakeLoader : public ui::LogLoader {
public:
    using Script = std::function<ui::LoadOutcome(Host&, AppContext&, const ui::LoadRequest&)>;

    std::vector<ui::LoadRequest> loads;
    std::vector<ui::LoadRequest> liveUpdates;
    Script onLoad;
    Script onLiveUpdate;

    ui::LoadOutcome loadFile(Host& host, AppContext& ctx, const ui::LoadRequest& r) override {
        loads.push_back(r);
        return onLoad ? onLoad(host, ctx, r) : ui::LoadOutcome{};
    }
    ui::LoadOutcome liveUpdate(Host& host, AppContext& ctx, const ui::LoadRequest& r) override {
        liveUpdates.push_back(r);
        return onLiveUpdate ? onLiveUpdate(host, ctx, r) : ui::LoadOutcome{};
    }
};

// A window on the shipped data directory of the build, with both doubles.
struct WindowFixture {
    AppContext ctx;
    TestQtHost* host = nullptr;
    FakeLoader* loader = nullptr;
    std::unique_ptr<ui::TForm1> window;

    explicit WindowFixture(ui::TForm1Options options = {}, bool readPrefsFiles = false) {
        auto h = std::make_unique<TestQtHost>(ctx);
        auto l = std::make_unique<FakeLoader>();
        host = h.get();
        loader = l.get();
        options.host = std::move(h);
        options.loader = std::move(l);
        if (options.programDir.isEmpty()) options.programDir = OSK_BIN_DIR;
        // Settings of their own: the tests never write the build's Prefs.ini.
        if (!options.prefs && !readPrefsFiles)
            options.prefs = initialPrefs(options.programDir.toStdString());
        window = std::make_unique<ui::TForm1>(ctx, std::move(options));
    }
};

inline void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
}

} // namespace osk::test
