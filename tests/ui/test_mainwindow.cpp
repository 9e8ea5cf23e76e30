// The main window on Qt's offscreen platform with core's loader: start-up,
// the load entry points, the refusals while a reader runs, Esc, the live log
// and the Log Stats tab.
#include "UiTestSupport.h"
#include "ui/IconIndex.h"
#include "ui/OskApplication.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

using osk::test::combatLog;
using osk::test::damageLines;
using osk::test::WindowFixture;
using osk::test::writeFile;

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
    // Comments do not count, an empty line does: tags 1 and 3 get hints, 2
    // and 4 none.
    writeFile(dir.filePath("datas/res.txt"), "# comment\nzero\nload hint\n#x\n\nlive hint\n");
    osk::ui::TForm1Options options;
    options.programDir = dir.path();
    WindowFixture f(std::move(options));
    EXPECT_EQ(f.host->messages, std::vector<std::string>{"error, can'load icons"});
    EXPECT_EQ(f.window->LoadLogBut->toolTip(), QString("load hint"));
    // Tag 2 has an empty line: no hint.
    EXPECT_TRUE(f.window->SaveOskFileBut->toolTip().isEmpty());
    EXPECT_EQ(f.window->LiveUpdateCheck->toolTip(), QString("live hint"));
    EXPECT_TRUE(f.window->LiveUpdateUpdate->toolTip().isEmpty());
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
    } catch (const osk::StartupError& e) {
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

// The first line of the Log Stats text.
QString eventsLine(const osk::ui::TForm1& w) {
    return w.LogStatsMemo->toPlainText().section('\n', 0, 0);
}

TEST(MainWindowLoad, CommandLineFileLoadsWhenTheWindowIsFirstShown) {
    QTemporaryDir dir;
    const QString log = dir.filePath("raid.txt");
    writeFile(log, combatLog(5));
    for (const QString& start : {log, dir.filePath("missing.txt")}) {
        SCOPED_TRACE(start.toStdString());
        osk::ui::TForm1Options options;
        options.startFile = start;
        WindowFixture f(std::move(options));
        osk::ui::TForm1& w = *f.window;
        QCoreApplication::processEvents();
        EXPECT_TRUE(w.loadedLog().events.empty()); // not during creation
        w.show();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        if (start != log) {
            EXPECT_TRUE(w.loadedLog().events.empty());
            EXPECT_EQ(w.PageControl1->currentWidget(), w.TabSheet4);
            continue;
        }
        EXPECT_EQ(w.loadedLog().events.size(), 5u);
        EXPECT_EQ(eventsLine(w), QString("Events: 5"));
        EXPECT_TRUE(w.LogStatsMemo->toPlainText().contains("\ntime Max: 412\n")); // 21:04:04.123
        EXPECT_EQ(w.PageControl1->currentWidget(), w.GraphicSheet);
        // The graph's scrolling comes later (MainWindowControls); saving is on.
        EXPECT_TRUE(w.SaveOskFileBut->isEnabled());
        EXPECT_FALSE(w.GaugeBar3->isEnabled());
        EXPECT_TRUE(w.ErrorLogMemo->toPlainText().isEmpty());
        EXPECT_FALSE(w.errorMark());
        EXPECT_TRUE(w.StatusPanels[1]->text().startsWith("Total: "));
        EXPECT_TRUE(w.StatusPanels[2]->text().isEmpty());
        EXPECT_FALSE(f.ctx.notReady);
    }
}

TEST(MainWindowLoad, DroppedFileLoadsAndReplacesTheLog) {
    QTemporaryDir dir;
    writeFile(dir.filePath("first.txt"), combatLog(3));
    writeFile(dir.filePath("second.txt"), combatLog(7));
    WindowFixture f;
    osk::ui::TForm1& w = *f.window;
    w.show();
    dropFile(w, dir.filePath("first.txt"));
    EXPECT_TRUE(w.loadedLog().events.empty()); // the drop returns before the load
    QCoreApplication::processEvents();
    EXPECT_EQ(eventsLine(w), QString("Events: 3"));
    dropFile(w, dir.filePath("second.txt"));
    QCoreApplication::processEvents();
    EXPECT_EQ(eventsLine(w), QString("Events: 7"));
    EXPECT_EQ(w.loadedLog().events.size(), 7u);
}

// A log of several chunks: while it is read the window is disabled, refuses
// to close and refuses dropped files; Esc stops it after the chunk being read.
TEST(MainWindowLoad, WhileReadingTheWindowRefusesCloseAndDropsAndEscInterrupts) {
    QTemporaryDir dir;
    const QString big = dir.filePath("big.txt");
    writeFile(big, combatLog(100));
    writeFile(dir.filePath("other.txt"), combatLog(2));
    WindowFixture f({}, false, /*chunkSize=*/4096);
    osk::ui::TForm1& w = *f.window;
    w.show();
    bool uiDisabled = false, closed = true, parsingShown = false;
    f.host->onPump = [&](int turn) {
        if (turn == 1) {
            uiDisabled = !w.PageControl1->isEnabled() && !w.LoadLogBut->isEnabled() &&
                         !w.PageControl2->isEnabled() && !w.Panel7->isEnabled() &&
                         !w.LoadLog1->isEnabled() && QApplication::overrideCursor();
            closed = w.close();
            dropFile(w, dir.filePath("other.txt"));
        }
        if (turn == 2) {
            parsingShown = w.StatusPanels[2]->text() == "Parsing events... Press esc to stop" &&
                           w.ProgressBar->isVisible() && w.ProgressBar->maximum() > 0;
            QTest::keyClick(&w, Qt::Key_Escape);
        }
    };
    w.loadLog(big);
    f.host->onPump = nullptr;
    QCoreApplication::processEvents();
    EXPECT_TRUE(uiDisabled);
    EXPECT_TRUE(parsingShown);
    EXPECT_FALSE(closed);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(f.host->beepCount, 2); // the close and the drop
    EXPECT_FALSE(f.ctx.busy);

    // The first chunk was read to its end, nothing after it.
    const size_t read = w.loadedLog().events.size();
    EXPECT_GT(read, 10u);
    EXPECT_LT(read, 40u);
    EXPECT_EQ(eventsLine(w), QString("Events: %1").arg(read));
    EXPECT_TRUE(w.ErrorLogMemo->toPlainText().endsWith(":   Parsing interrupted"));
    EXPECT_TRUE(w.errorMark());
    EXPECT_TRUE(w.PageControl1->isEnabled());
    EXPECT_TRUE(w.LoadLogBut->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(w.close());
}

TEST(MainWindowLoad, AFailingLoadReEnablesTheWindowBeforeTheErrorGoesOn) {
    QTemporaryDir dir;
    writeFile(dir.filePath("bad.txt"), combatLog(3));
    WindowFixture f;
    f.host->onPump = [](int) { throw std::runtime_error("read failed"); };
    EXPECT_THROW(f.window->loadLog(dir.filePath("bad.txt")), std::runtime_error);
    EXPECT_TRUE(f.window->PageControl1->isEnabled());
    EXPECT_TRUE(f.window->LoadLogBut->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(f.ctx.busy);
}

TEST(MainWindowLoad, ErrorLogAndLogStatsShowTheSummary) {
    QTemporaryDir dir;
    const QString bad = dir.filePath("bad.txt");
    writeFile(bad, combatLog(4) + "\r\n\r\n\r\n" + damageLines(2, 10));
    const QString lfOnly = dir.filePath("lf.txt");
    writeFile(lfOnly, combatLog(4).replace("\r\n", "\n"));
    WindowFixture f;
    osk::ui::TForm1& w = *f.window;
    w.loadLog(bad);
    EXPECT_EQ(eventsLine(w), QString("Events: 6"));
    const QStringList errors = w.ErrorLogMemo->toPlainText().split('\n');
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].endsWith(":   3 read error(s) have been found"))
        << errors[0].toStdString();
    EXPECT_FALSE(errors[0].startsWith(":")); // the time of day comes first
    EXPECT_TRUE(w.errorMark());

    // The next load empties the error log; without events the text says why.
    w.loadLog(lfOnly);
    EXPECT_TRUE(w.loadedLog().events.empty());
    EXPECT_TRUE(w.ErrorLogMemo->toPlainText().isEmpty());
    EXPECT_FALSE(w.errorMark());
    EXPECT_FALSE(w.SaveOskFileBut->isEnabled());
    EXPECT_EQ(eventsLine(w), "No event could be read from " + lfOnly + ":");

    w.loadLog(dir.filePath("missing.txt"));
    EXPECT_TRUE(
        w.ErrorLogMemo->toPlainText().endsWith(":   Fatal Error: Log file can't be accessed"));
    EXPECT_TRUE(w.errorMark());
}

// The bundled sample raid, as ./run.sh opens it.
TEST(MainWindowLoad, TheBundledSampleLoadsWithItsFights) {
    const QString sample = OSK_BIN_DIR "/../samples/sample-raid.txt";
    if (!QFileInfo::exists(sample)) GTEST_SKIP() << "no sample at " << sample.toStdString();
    WindowFixture f;
    f.window->loadLog(sample);
    const osk::LoadedLog& log = f.window->loadedLog();
    EXPECT_GT(log.events.size(), 1000u);
    EXPECT_FALSE(log.analysis.combatBlocks.empty());
    EXPECT_EQ(eventsLine(*f.window), QString("Events: %1").arg(log.events.size()));
    EXPECT_TRUE(f.window->LogStatsMemo->toPlainText().contains(
        QString("\nCombatBlock: %1\n").arg(log.analysis.combatBlocks.size())));
}

struct LiveLogFixture : WindowFixture {
    QTemporaryDir dir;
    QString live = dir.filePath("Logs/WoWCombatLog.txt");

    LiveLogFixture() {
        writeFile(live, combatLog(3));
        window->setConfiguredLiveLogPath(live);
    }
};

// The live log followed on a file that grows: the timer re-reads what was
// appended and the Log Stats tab counts the new events.
TEST(MainWindowLiveLog, TimerReadsWhatTheGameAppended) {
    LiveLogFixture f;
    osk::ui::TForm1& w = *f.window;
    // A relative path names the live log too: the window makes it absolute.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(f.dir.path());
    w.loadLog("Logs/WoWCombatLog.txt");
    QDir::setCurrent(previous);
    EXPECT_EQ(w.loadedLiveLogPath(), f.live);
    EXPECT_EQ(eventsLine(w), QString("Events: 3"));
    EXPECT_TRUE(w.LiveUpdateCheck->isEnabled());
    EXPECT_TRUE(w.LiveUpdateUpdate->isEnabled());
    EXPECT_FALSE(w.LiveUpdateTimer->isActive());

    w.LiveUpdateCheck->click();
    EXPECT_TRUE(w.LiveUpdateTimer->isActive());
    EXPECT_EQ(w.LiveUpdateTimer->interval(), 60000);

    // The game writes two more lines and half of a third.
    writeFile(f.live, damageLines(2, 3) + "5/14 21:04:05.000  SPELL_DA", QIODevice::Append);
    w.LiveUpdateTimer->setInterval(10);
    EXPECT_TRUE(QTest::qWaitFor([&] { return eventsLine(w) == "Events: 5"; }, 5000));
    EXPECT_TRUE(w.LiveUpdateTimer->isActive()); // runs again after the tick

    // The rest of the line, and one more: the update starts at the cut line.
    writeFile(f.live, damageLines(2, 5).mid(QByteArray("5/14 21:04:05.000  SPELL_DA").size()),
              QIODevice::Append);
    w.LiveUpdateUpdate->click();
    EXPECT_EQ(eventsLine(w), QString("Events: 7"));
    EXPECT_TRUE(w.ErrorLogMemo->toPlainText().isEmpty());

    // Releasing the check stops the timer; another file turns the buttons off.
    w.LiveUpdateCheck->click();
    EXPECT_FALSE(w.LiveUpdateTimer->isActive());
    w.LiveUpdateCheck->click();
    writeFile(f.dir.filePath("other.txt"), combatLog(2));
    w.loadLog(f.dir.filePath("other.txt"));
    EXPECT_TRUE(w.loadedLiveLogPath().isEmpty());
    EXPECT_FALSE(w.LiveUpdateCheck->isEnabled());
    EXPECT_FALSE(w.LiveUpdateCheck->isChecked());
    EXPECT_FALSE(w.LiveUpdateTimer->isActive());
    w.liveUpdateTick();
    EXPECT_EQ(w.loadedLog().events.size(), 2u);
}

TEST(MainWindowLiveLog, LiveLogMenuAsksForTheFolderWhenNoneIsSet) {
    LiveLogFixture f;
    osk::ui::TForm1& w = *f.window;
    w.setConfiguredLiveLogPath("");
    f.host->files = {std::nullopt}; // cancelled
    w.LoadLiveLog1->trigger();
    EXPECT_TRUE(w.loadedLog().events.empty());
    EXPECT_EQ(f.host->folderCaptions,
              std::vector<std::string>{"Select the live wowcombatlog.txt folder"});

    f.host->files = {f.dir.filePath("Logs").toStdString()};
    w.LoadLiveLog1->trigger();
    EXPECT_EQ(w.loadedLog().events.size(), 3u);
    EXPECT_EQ(QString::fromStdString(w.prefs().liveLogPath), f.live);
    EXPECT_EQ(w.loadedLiveLogPath(), f.live);
    EXPECT_TRUE(w.LiveUpdateCheck->isEnabled());

    // Once set, the entry loads it without asking.
    writeFile(f.live, combatLog(4));
    w.LoadLiveLog1->trigger();
    EXPECT_EQ(w.loadedLog().events.size(), 4u);
    EXPECT_EQ(f.host->folderCaptions.size(), 2u);
}

// Closing the window writes the parameter files from the registries of the
// loaded log, and says so when they cannot be written.
TEST(MainWindowClose, WritesTheParameterFilesOfTheLoadedLog) {
    QTemporaryDir dir;
    writeFile(dir.filePath("datas/res.txt"), "zero\n");
    writeFile(dir.filePath("raid.txt"), combatLog(3));
    const QString npcFile = dir.filePath("datas/NPCParams.bin");
    for (bool blocked : {false, true}) {
        SCOPED_TRACE(blocked);
        osk::ui::TForm1Options options;
        options.programDir = dir.path();
        WindowFixture f(std::move(options));
        f.window->loadLog(dir.filePath("raid.txt"));
        if (blocked) {
            ASSERT_TRUE(QFile::remove(npcFile));
            ASSERT_TRUE(QDir().mkpath(npcFile)); // a directory where the file goes
        }
        ASSERT_TRUE(f.window->close());
        EXPECT_TRUE(QFileInfo(dir.filePath("datas/SpellParams.bin")).isFile());
        EXPECT_EQ(QFileInfo(npcFile).isFile(), !blocked);
        const bool told = f.host->messages.back().starts_with(
            "The spell and NPC parameter files could not be written");
        EXPECT_EQ(told, blocked);
    }
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    osk::ui::OskApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
