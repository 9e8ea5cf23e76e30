// The main window on Qt's offscreen platform: start-up, the load entry
// points, the refusals while a reader runs, the live log and the Log Stats
// tab. The loader is a double; core's reader has its own tests.
#include "UiTestSupport.h"
#include "ui/IconIndex.h"
#include "ui/OskApplication.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

using osk::test::WindowFixture;
using osk::test::writeFile;
using osk::ui::LoadOutcome;

QStringList tabCaptions(const QTabWidget* pages) {
    QStringList captions;
    for (int i = 0; i < pages->count(); ++i) captions << pages->tabText(i);
    return captions;
}

void dropFile(QWidget& target, const QString& path) {
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(path)});
    // Qt delivers a drop only to a widget that accepted the drag entering it.
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &enter);
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &drop);
}

TEST(MainWindowStartup, BuildsTheWindowFromTheShippedData) {
    WindowFixture f;
    osk::ui::TForm1& w = *f.window;
    EXPECT_EQ(w.windowTitle(), QString("Ostrakon for Wow 4.2+ | v1.07a"));
    EXPECT_EQ(w.font().family(), QString("Arial"));
    EXPECT_TRUE(f.host->messages.empty()) << f.host->messages.front();
    EXPECT_EQ(tabCaptions(w.PageControl1),
              QStringList({"Home", "Graphic", "EventsList", "Stats", "Dispel Overview", "Log Stats",
                           "ChatLog", "Chat BlackList"}));
    EXPECT_EQ(tabCaptions(w.PageControl2),
              QStringList({"Units", "Tags", "Spells", "Events", "Compare dps tool"}));
    EXPECT_EQ(w.PageControl1->currentWidget(), w.TabSheet4);
    EXPECT_EQ(w.currentDocPage(), QString("Home.htm"));
    EXPECT_TRUE(w.ReadMeViewer->toPlainText().contains("Open a log"));
    EXPECT_TRUE(w.ReadMeViewer->toPlainText().contains("v1.07a")); // the about line

    // Nothing is loaded: the buttons that need a log are off.
    for (QWidget* c :
         std::initializer_list<QWidget*>{w.SaveOskFileBut, w.LiveUpdateCheck, w.LiveUpdateUpdate,
                                         w.gfx_ResetFilter, w.gfx_ResetFocus, w.ToolButton17})
        EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
    EXPECT_TRUE(w.LoadLogBut->isEnabled());
    EXPECT_FALSE(w.LiveUpdateTimer->isActive());
    EXPECT_EQ(w.LiveUpdateTimer->interval(), 60000);
    EXPECT_EQ(w.StatusPanels.size(), 3u);
    EXPECT_EQ(f.ctx.checkpoint, 0);
    EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 500);
    EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_FallAsleepDelay), 30000);
    EXPECT_TRUE(f.ctx.notReady);
    EXPECT_FALSE(f.ctx.busy);
}

TEST(MainWindowStartup, CutsTheIconStripsIntoTheImageLists) {
    WindowFixture f;
    const osk::ui::IconStrips& icons = f.window->icons();
    EXPECT_EQ(icons.toolIcons.size(), osk::ui::kIconACount);
    EXPECT_EQ(icons.treeIcons.size(), osk::ui::kIconBCount);
    EXPECT_EQ(icons.unitIcons.size(), osk::ui::kIco32Count);
    ASSERT_EQ(icons.graphMarks.size(), osk::ui::IconStrips::kGraphMarkCount);
    // White is the transparent colour: the corners of a round mark are clear.
    EXPECT_EQ(qAlpha(icons.graphMarks[osk::ui::kIconRaidMark1 + 1].pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(icons.graphMarks[osk::ui::kIconRaidMark1 + 1].pixel(8, 8)), 255);
}

TEST(MainWindowStartup, EveryTaggedControlGetsItsHintFromResTxt) {
    WindowFixture f;
    osk::ui::TForm1& w = *f.window;
    int tagged = 0;
    for (QToolButton* b : w.findChildren<QToolButton*>()) {
        if (b->property("tag").toInt() <= 0) continue;
        ++tagged;
        EXPECT_FALSE(b->toolTip().isEmpty()) << b->objectName().toStdString();
    }
    for (QTabWidget* pages : {w.PageControl1, w.PageControl2})
        for (int i = 0; i < pages->count(); ++i, ++tagged)
            EXPECT_FALSE(pages->tabToolTip(i).isEmpty()) << pages->tabText(i).toStdString();
    EXPECT_GT(tagged, 50);
    EXPECT_TRUE(w.LoadLogBut->toolTip().startsWith("Open a combat log"));
    EXPECT_TRUE(w.PageControl1->tabToolTip(5).startsWith("Counts of the loaded log"));
}

TEST(MainWindowStartup, ShortResTxtAndMissingIconsAreNotFatal) {
    QTemporaryDir dir;
    // Comments and empty lines do not count: tags 1 and 2 get hints, 3 none.
    writeFile(dir.filePath("datas/res.txt"), "# comment\nzero\n\nload hint\n#x\nsave hint\n");
    osk::ui::TForm1Options options;
    options.programDir = dir.path();
    WindowFixture f(std::move(options));
    EXPECT_EQ(f.host->messages, std::vector<std::string>{"error, can'load icons"});
    EXPECT_EQ(f.window->LoadLogBut->toolTip(), QString("load hint"));
    EXPECT_EQ(f.window->SaveOskFileBut->toolTip(), QString("save hint"));
    EXPECT_TRUE(f.window->LiveUpdateCheck->toolTip().isEmpty());
    // No docs directory: the page is only the about line.
    EXPECT_TRUE(f.window->ReadMeViewer->toPlainText().contains("v1.07a"));
}

TEST(MainWindowStartup, WithoutDataDirectoryStartUpStops) {
    QTemporaryDir dir;
    osk::ui::TForm1Options options;
    options.programDir = dir.path();
    try {
        WindowFixture f(std::move(options));
        FAIL() << "start-up went on without datas/";
    } catch (const osk::ui::StartupError& e) {
        EXPECT_STREQ(e.what(), "Data directory not found, please reinstall Ostrakon");
    }
}

TEST(MainWindowStartup, WindowSizeIsLimitedToTheScreen) {
    osk::rPrefs big = osk::initialPrefs(OSK_BIN_DIR);
    big.windowWidth = 20000;
    big.windowHeight = 15000;
    osk::ui::TForm1Options options;
    options.prefs = big;
    WindowFixture f(std::move(options));
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    EXPECT_LE(f.window->width(), screen.width());
    EXPECT_LE(f.window->height(), screen.height());
}

// The preferences files set the timer and the tool buttons at start-up and
// get the buttons' states back when the window closes.
TEST(MainWindowStartup, PreferencesAreReadAtStartAndWrittenAtClose) {
    QTemporaryDir dir;
    writeFile(dir.filePath("datas/PrefsDefault.ini"), "LIVT=5\r\nGFDO=-1\r\nPOSW=700\r\n");
    writeFile(dir.filePath("Prefs.ini"), "GFDM=0\r\nLIVT=9\r\n");
    osk::ui::TForm1Options options;
    options.programDir = dir.path();
    WindowFixture f(std::move(options), /*readPrefsFiles=*/true);
    osk::ui::TForm1& w = *f.window;
    EXPECT_EQ(w.LiveUpdateTimer->interval(), 600000); // 9 is out of range: 5 stays
    auto* marks = w.findChild<QToolButton*>("GfxDrawMarks");
    auto* dpsOut = w.findChild<QToolButton*>("GfxRaidDpsOut");
    ASSERT_TRUE(marks && dpsOut);
    EXPECT_FALSE(marks->isChecked());
    EXPECT_TRUE(dpsOut->isChecked());

    marks->setChecked(true);
    w.findChild<QToolButton*>("Stat_absorb")->setChecked(true);
    ASSERT_TRUE(w.close());
    QFile saved(dir.filePath("Prefs.ini"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(saved.readAll());
    EXPECT_TRUE(text.contains("GFDM=-1\r\n"));
    EXPECT_TRUE(text.contains("GFDO=-1\r\n"));
    EXPECT_TRUE(text.contains("SABS=-1\r\n"));
    EXPECT_TRUE(text.contains("LIVT=5\r\n"));
}

TEST(MainWindowLoad, CommandLineFileLoadsWhenTheWindowIsFirstShown) {
    QTemporaryDir dir;
    const QString log = dir.filePath("raid.txt");
    writeFile(log, "x\r\n");
    for (const QString& start : {log, dir.filePath("missing.txt")}) {
        osk::ui::TForm1Options options;
        options.startFile = start;
        WindowFixture f(std::move(options));
        EXPECT_TRUE(f.loader->loads.empty()); // not during creation
        f.window->show();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        const size_t expected = start == log ? 1 : 0;
        ASSERT_EQ(f.loader->loads.size(), expected) << start.toStdString();
        if (expected) {
            EXPECT_EQ(f.loader->loads[0].path, log.toStdString());
            EXPECT_EQ(f.loader->loads[0].selectionCode, "0000000");
            EXPECT_FALSE(f.loader->loads[0].batch);
            EXPECT_EQ(f.window->PageControl1->currentWidget(), f.window->GraphicSheet);
        }
    }
}

TEST(MainWindowLoad, DroppedFileLoadsAndIsRefusedWhileBusy) {
    WindowFixture f;
    f.window->show();
    dropFile(*f.window, "/tmp/first.txt");
    QCoreApplication::processEvents();
    ASSERT_EQ(f.loader->loads.size(), 1u);
    EXPECT_EQ(f.loader->loads[0].path, "/tmp/first.txt");

    f.ctx.busy = true;
    dropFile(*f.window, "/tmp/second.txt");
    QCoreApplication::processEvents();
    EXPECT_EQ(f.loader->loads.size(), 1u);
    EXPECT_EQ(f.host->beepCount, 1);
    f.ctx.busy = false;
}

TEST(MainWindowLoad, WhileReadingTheWindowRefusesToCloseAndEscInterrupts) {
    WindowFixture f;
    osk::ui::TForm1& w = *f.window;
    w.show();
    int chunks = 0;
    bool uiDisabled = false, closed = true;
    f.loader->onLoad = [&](osk::Host& host, osk::AppContext& ctx, const osk::ui::LoadRequest&) {
        ctx.busy = true;
        uiDisabled = !w.PageControl1->isEnabled() && !w.LoadLogBut->isEnabled() &&
                     !w.PageControl2->isEnabled() && !w.Panel7->isEnabled();
        closed = w.close();
        dropFile(w, "/tmp/other.txt");
        while (chunks < 100 && !host.interruptRequested()) {
            if (++chunks == 3) QTest::keyClick(&w, Qt::Key_Escape);
            host.pump();
        }
        ctx.busy = false;
        LoadOutcome out;
        out.errorMessages = {"Parsing interrupted"};
        return out;
    };
    w.loadLog("/tmp/big.txt");
    QCoreApplication::processEvents();
    EXPECT_TRUE(uiDisabled);
    EXPECT_FALSE(closed);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(f.host->beepCount, 2); // the close and the drop
    EXPECT_EQ(chunks, 3);
    EXPECT_EQ(f.loader->loads.size(), 1u);
    EXPECT_TRUE(w.ErrorLogMemo->toPlainText().endsWith(":   Parsing interrupted"));
    EXPECT_TRUE(w.errorMark());
    EXPECT_TRUE(w.PageControl1->isEnabled());
    EXPECT_TRUE(w.LoadLogBut->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(w.close());
}

TEST(MainWindowLoad, AFailingLoadReEnablesTheWindowBeforeTheErrorGoesOn) {
    WindowFixture f;
    f.loader->onLoad = [](osk::Host&, osk::AppContext&,
                          const osk::ui::LoadRequest&) -> LoadOutcome {
        throw std::runtime_error("analysis failed");
    };
    EXPECT_THROW(f.window->loadLog("/tmp/bad.txt"), std::runtime_error);
    EXPECT_TRUE(f.window->PageControl1->isEnabled());
    EXPECT_TRUE(f.window->LoadLogBut->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(MainWindowLoad, ErrorLogAndLogStatsShowTheOutcome) {
    WindowFixture f;
    osk::ui::TForm1& w = *f.window;
    f.loader->onLoad = [](osk::Host&, osk::AppContext&, const osk::ui::LoadRequest&) {
        LoadOutcome out;
        osk::ui::LogStatsNumbers n;
        n.events = 1234;
        out.logStats = n;
        out.analysed = true;
        out.errorMessages = {"3 read error(s) have been found"};
        return out;
    };
    w.loadLog("/tmp/a.txt");
    EXPECT_TRUE(w.LogStatsMemo->toPlainText().startsWith("Events: 1234\nSpellIdMax: 0"));
    EXPECT_TRUE(w.errorMark());
    EXPECT_TRUE(w.SaveOskFileBut->isEnabled());

    // The next load empties the error log; without events the text stays.
    f.loader->onLoad = nullptr;
    w.loadLog("/tmp/b.txt");
    EXPECT_TRUE(w.ErrorLogMemo->toPlainText().isEmpty());
    EXPECT_FALSE(w.errorMark());
    EXPECT_FALSE(w.SaveOskFileBut->isEnabled());
    EXPECT_TRUE(w.LogStatsMemo->toPlainText().startsWith("Events: 1234"));
}

TEST(MainWindowLoad, TheCoreLoaderSaysItIsNotAvailableYet) {
    osk::AppContext ctx;
    osk::ui::TForm1Options options;
    options.programDir = OSK_BIN_DIR;
    options.host = std::make_unique<osk::test::TestQtHost>(ctx);
    osk::ui::TForm1 w(ctx, std::move(options));
    w.loadLog("/tmp/a.txt");
    EXPECT_TRUE(w.StatusPanels[1]->text().contains("not available"));
    EXPECT_TRUE(w.LoadLogBut->isEnabled());
}

struct LiveLogFixture : WindowFixture {
    QTemporaryDir dir;
    QString live = dir.filePath("Logs/WoWCombatLog.txt");

    LiveLogFixture() {
        writeFile(live, "x\r\n");
        window->setConfiguredLiveLogPath(live);
        loader->onLoad = [](osk::Host&, osk::AppContext&, const osk::ui::LoadRequest& r) {
            LoadOutcome out;
            out.fromLiveLog = r.path == r.liveLogPath;
            return out;
        };
    }
};

TEST(MainWindowLiveLog, TimerAndButtonsFollowTheLiveLog) {
    LiveLogFixture f;
    osk::ui::TForm1& w = *f.window;
    w.loadLog(f.live);
    EXPECT_EQ(w.loadedLiveLogPath(), f.live);
    EXPECT_TRUE(w.LiveUpdateCheck->isEnabled());
    EXPECT_TRUE(w.LiveUpdateUpdate->isEnabled());
    EXPECT_FALSE(w.LiveUpdateTimer->isActive());

    w.LiveUpdateCheck->click();
    EXPECT_TRUE(w.LiveUpdateTimer->isActive());

    // A tick reads the appended lines and runs the timer again.
    f.loader->onLiveUpdate = [&](osk::Host&, osk::AppContext&, const osk::ui::LoadRequest&) {
        EXPECT_FALSE(w.LiveUpdateTimer->isActive());
        LoadOutcome out;
        out.errorMessages = {"Timestamp Error at: 01/02  20:00:00.00 (1 event(s) skipped.)"};
        return out;
    };
    w.liveUpdateTick();
    ASSERT_EQ(f.loader->liveUpdates.size(), 1u);
    EXPECT_EQ(f.loader->liveUpdates[0].path, f.live.toStdString());
    EXPECT_TRUE(w.LiveUpdateTimer->isActive());
    w.LiveUpdateUpdate->click();
    EXPECT_EQ(f.loader->liveUpdates.size(), 2u);
    EXPECT_EQ(w.ErrorLogMemo->toPlainText().count("Timestamp Error at: "), 2); // appended

    // Releasing the check stops the timer; another file turns the buttons off.
    w.LiveUpdateCheck->click();
    EXPECT_FALSE(w.LiveUpdateTimer->isActive());
    w.LiveUpdateCheck->click();
    w.loadLog(f.dir.filePath("other.txt"));
    EXPECT_TRUE(w.loadedLiveLogPath().isEmpty());
    EXPECT_FALSE(w.LiveUpdateCheck->isEnabled());
    EXPECT_FALSE(w.LiveUpdateCheck->isChecked());
    EXPECT_FALSE(w.LiveUpdateTimer->isActive());
    w.liveUpdateTick();
    EXPECT_EQ(f.loader->liveUpdates.size(), 2u);
}

TEST(MainWindowLiveLog, LiveLogMenuAsksForTheFolderWhenNoneIsSet) {
    LiveLogFixture f;
    f.window->setConfiguredLiveLogPath("");
    f.host->files = {std::nullopt}; // cancelled
    f.window->LoadLiveLog1->trigger();
    EXPECT_TRUE(f.loader->loads.empty());
    EXPECT_EQ(f.host->folderCaptions,
              std::vector<std::string>{"Select the live wowcombatlog.txt folder"});

    f.host->files = {f.dir.filePath("Logs").toStdString()};
    f.window->LoadLiveLog1->trigger();
    ASSERT_EQ(f.loader->loads.size(), 1u);
    EXPECT_EQ(QString::fromStdString(f.loader->loads[0].path), f.live);
    EXPECT_EQ(QString::fromStdString(f.window->prefs().liveLogPath), f.live);
    EXPECT_TRUE(f.window->LiveUpdateCheck->isEnabled());

    // Once set, the entry loads it without asking.
    f.window->LoadLiveLog1->trigger();
    EXPECT_EQ(f.loader->loads.size(), 2u);
    EXPECT_EQ(f.host->folderCaptions.size(), 2u);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    osk::ui::OskApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
