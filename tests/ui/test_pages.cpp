// The Home tab's log index, the save dialog, the options and parameter
// dialogs and the registered lists, driven offscreen through the window and
// on their own. Modal dialogs are answered from the event loop they run.
#include "UiTestSupport.h"
#include "tests/support/SavedLogFixture.h"

#include "analysis/NpcOptions.h"
#include "model/ClassTable.h"
#include "persist/LogCache.h"
#include "ui/TForm2.h"
#include "ui/TForm3.h"
#include "ui/TForm5.h"
#include "ui/TForm7.h"
#include "ui/TForm8.h"
#include "ui/TFormSpell.h"
#include "ui/TOptionsForm.h"
#include "ui/models/RegisteredListModel.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

using osk::test::WindowFixture;
using osk::test::writeFile;
namespace fs = std::filesystem;

// Runs `act` on the modal dialog of type D that the next call opens.
template <class D> void onNextDialog(std::function<void(D&)> act) {
    // The zero timer fires once an event loop runs, which is normally the loop the modal dialog
    // starts, so this must be called before the call that opens the dialog. `act` is captured by
    // value because the timer fires after this function has returned. If no dialog opens, the
    // timer stays pending and fires in a later event loop.
    QTimer::singleShot(0, [act] {
        auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
        if (!d) {
            ADD_FAILURE() << "no such dialog is shown";
            // The opening call blocks until its dialog closes. Closing the unexpected dialog turns
            // a wrong type into a test failure instead of a hang.
            if (QWidget* other = QApplication::activeModalWidget()) other->close();
            return;
        }
        act(*d);
    });
}

// The files of a directory of the build. Tests running beside this one
// save the parameter files there through temporary files: one that is gone
// by the time it would be copied is left out.
void copyFiles(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    for (const fs::directory_entry& e : fs::directory_iterator(from)) {
        // With an error code the calls report a vanished file instead of throwing, so one lost
        // file does not end the copy. Subdirectories fail the test for regular files and are
        // skipped, since the iteration is not recursive.
        std::error_code ec;
        if (e.is_regular_file(ec)) fs::copy_file(e.path(), to / e.path().filename(), ec);
    }
}

// A program directory of its own (the data and docs of the build), so that
// what the dialogs save never lands in the build's files.
struct ProgramCopy {
    // The directory is deleted with this object, so a ProgramCopy has to be declared before the
    // window that works in it.
    QTemporaryDir dir;
    ProgramCopy() {
        copyFiles(OSK_BIN_DIR "/datas", dir.filePath("datas").toStdString());
        copyFiles(OSK_BIN_DIR "/docs", dir.filePath("docs").toStdString());
        // The logs directory starts empty, so the log index has no entry until a test saves or
        // writes a log there.
        fs::create_directory(dir.filePath("logs").toStdString());
    }
    QString logs() const { return dir.filePath("logs"); }
    // Passes the preferences in directly, with the log directory moved into the copy.
    // `openOnIndex` decides whether the window starts on the log index or on the documentation.
    osk::ui::TForm1Options options(bool openOnIndex = false) const {
        osk::ui::TForm1Options o;
        o.programDir = dir.path();
        osk::rPrefs prefs = osk::initialPrefs(dir.path().toStdString() + "/");
        prefs.logDirectory = logs().toStdString();
        prefs.openOnLogIndex = openOnIndex;
        o.prefs = prefs;
        return o;
    }
};

// A window on a copy of the program with the log of a Ragnaros kill loaded.
struct RaidWindow {
    // The member order matters: `f` is built from program.options(), and `w` and `log` use what
    // stands above them. Destruction runs the other way, so the window is gone before its
    // directory is removed.
    ProgramCopy program;
    WindowFixture f{program.options()};
    osk::ui::TForm1& w = *f.window;
    QString log = program.dir.filePath("raid.txt");

    RaidWindow() {
        // The raid log lies beside logs(), not in it, so the index does not list it. The deletion
        // test relies on that.
        writeFile(log, QByteArray::fromStdString(osk::test::bossKillLog()));
        w.loadLog(log);
    }
    // Saves the log through the window: the save dialog answered by `answer`.
    void save(const QString& file, std::function<void(osk::ui::TForm5&)> answer) {
        // The file name and the dialog handler must both be in place before the click handler
        // runs, because that call returns only after the save dialog has closed. `answer` runs
        // first and OK is clicked for it, so callers only fill in fields.
        f.host->files = {file.toStdString()};
        onNextDialog<osk::ui::TForm5>([answer](osk::ui::TForm5& d) {
            answer(d);
            d.OkButton->click();
        });
        w.SaveOskFileButClick();
    }
};

// Follows one saved log through its life: saved with a comment, listed, reopened through its link,
// then deleted. Each step uses the file the step before left behind.
TEST(LogIndexPageInWindow, ASaveShowsTheIndexWhoseLinksOpenAndDeleteTheLog) {
    RaidWindow r;
    ASSERT_FALSE(r.w.loadedLog().events.empty());
    EXPECT_TRUE(r.w.SaveOskFileBut->isEnabled());
    const QString saved = r.program.logs() + "/kill.osk";
    r.save(saved, [](osk::ui::TForm5& d) {
        EXPECT_FALSE(d.CheckBox1->isEnabled());
        EXPECT_EQ(d.Edit1->text(), QString("the log is not the livelog"));
        EXPECT_TRUE(d.RadioGroup1->isEnabled()); // the first view selected a block
        d.Edit2->setText("Ragnaros down");
    });
    // Stops the test here if the save failed, since fs::canonical() below throws on a path that
    // does not exist.
    ASSERT_TRUE(QFileInfo::exists(saved));
    EXPECT_EQ(r.f.host->saveProposals.size(), 1u);
    EXPECT_EQ(r.w.currentDocPage(), QString("#GenerateLog"));
    ASSERT_TRUE(r.w.shownIndexPage());
    const QString text = r.w.ReadMeViewer->toPlainText();
    EXPECT_TRUE(text.contains("kill.osk")) << text.toStdString();
    EXPECT_TRUE(text.contains("Ragnaros down"));
    EXPECT_TRUE(text.contains("Ragnaros"));

    // "#OSK:" opens the saved log on the encounter, in the graph.
    const std::string path = fs::canonical(saved.toStdString()).string();
    // The link is the prefix, the seven characters of the encounter's code and then the file path.
    // The same code is compared with the selected block below.
    r.w.HomeHotSpotClick(
        QString::fromStdString("#OSK:00CCB90" + r.program.logs().toStdString() + "/kill.osk"));
    EXPECT_EQ(r.w.loadedLog().comment, "Ragnaros down");
    const auto& blocks = r.w.loadedLog().analysis.combatBlocks;
    const int32_t selected = r.w.loadedLog().analysis.selectedBlock;
    // A negative index means there is no selected block. The check has to stop the test, as the
    // cast to size_t would turn -1 into a huge index.
    ASSERT_GE(selected, 0);
    EXPECT_EQ(blocks[size_t(selected)].code, "00CCB90");
    EXPECT_EQ(r.w.PageControl1->currentWidget(), r.w.GraphicSheet);

    // ":del:" asks first; No keeps the file.
    r.w.RefreshLogIndex();
    const QString del = ":del:" + r.program.logs() + "/kill.osk";
    // No answer is queued in the host yet, and the question then counts as No. The second click
    // gets its Yes from `answers`.
    r.w.HomeHotSpotClick(del);
    EXPECT_EQ(r.f.host->questions, std::vector<std::string>{"Move kill.osk to the trash?"});
    EXPECT_TRUE(QFileInfo::exists(saved));
    r.f.host->answers = {true};
    r.w.HomeHotSpotClick(del);
    EXPECT_EQ(r.f.host->trashed, std::vector<std::string>{path});
    EXPECT_FALSE(QFileInfo::exists(saved));
    EXPECT_FALSE(r.w.ReadMeViewer->toPlainText().contains("kill.osk"));
    // A link the page did not write is refused without a question.
    r.w.HomeHotSpotClick(":del:" + r.log);
    // The two clicks on kill.osk asked one question each. A third entry would mean that the
    // foreign link had been asked about too.
    EXPECT_EQ(r.f.host->questions.size(), 2u);
    EXPECT_TRUE(QFileInfo::exists(r.log));
}

// A file cannot be created under /proc, even by root, so the save fails without any change of
// permissions. The log directory preference must also stay where it was and not follow the failed
// path.
TEST(LogIndexPageInWindow, AFailedSaveSaysSoAndLeavesThePageAlone) {
    RaidWindow r;
    r.save("/proc/ostrakon-ui-save.osk", [](osk::ui::TForm5&) {});
    EXPECT_EQ(r.f.host->messages,
              std::vector<std::string>{"Error while saving /proc/ostrakon-ui-save.osk"});
    EXPECT_EQ(r.w.currentDocPage(), QString("Home.htm"));
    EXPECT_EQ(r.w.prefs().logDirectory, r.program.logs().toStdString());
}

TEST(LogIndexPageInWindow, OpensAtStartUpWhenAskedAndFromTheMenu) {
    ProgramCopy program;
    WindowFixture f(program.options(/*openOnIndex=*/true));
    EXPECT_EQ(f.window->currentDocPage(), QString("#GenerateLog"));
    EXPECT_TRUE(f.host->folderCaptions.empty()); // an empty index asks nothing at start-up
    EXPECT_TRUE(f.window->LogIndex1->isEnabled());

    // The menu item with no saved log: the folder question, then the index.
    ProgramCopy other;
    osk::test::ScratchDir logs;
    // The explicit length also copies zero bytes, where a string built from the bare pointer would
    // end at the first one. The temporary bytes live until the whole writeFile call is done.
    writeFile(QString::fromStdString(logs / "a.osk"),
              QByteArray::fromStdString(std::string(
                  reinterpret_cast<const char*>(osk::test::savedLogBytes(3).data()), 908)));
    // Moves to a documentation page and to another tab first, so that the index item has to bring
    // back both the page and the Home tab.
    f.window->HomePage1->trigger();
    f.window->PageControl1->setCurrentIndex(2);
    // The folder answered here becomes the log directory preference, and its one saved log is the
    // single entry of the new index.
    f.host->files = {logs.path()};
    f.window->LogIndex1->trigger();
    EXPECT_EQ(f.host->folderCaptions, std::vector<std::string>{"Select the logs directory"});
    EXPECT_EQ(f.window->prefs().logDirectory, logs.path());
    EXPECT_EQ(f.window->PageControl1->currentWidget(), f.window->TabSheet4);
    EXPECT_TRUE(f.window->ReadMeViewer->toPlainText().contains("a.osk"));
    ASSERT_EQ(f.window->logIndexList().size(), 1u);

    // A file given on the command line shows the documentation instead.
    osk::ui::TForm1Options withFile = program.options(true);
    // No raid.txt is written in this test, so the choice of page depends on a file having been
    // named, not on its being there or loading.
    withFile.startFile = program.dir.filePath("raid.txt");
    WindowFixture g(std::move(withFile));
    EXPECT_EQ(g.window->currentDocPage(), QString("Home.htm"));
}

TEST(LogIndexPageInWindow, DocsPagesAndAddressesFromTheHomeTab) {
    ProgramCopy program;
    WindowFixture f(program.options());
    osk::ui::TForm1& w = *f.window;
    w.HomeHotSpotClick("SavedLogs.htm");
    EXPECT_EQ(w.currentDocPage(), QString("SavedLogs.htm"));
    EXPECT_TRUE(w.ReadMeViewer->toPlainText().contains("The log index"));
    // Both links go through the same handler, but the host may receive only the web address. The
    // one-element list below shows that the script link was dropped.
    w.HomeHotSpotClick("http://example.org/");
    w.HomeHotSpotClick("javascript:alert(1)");
    EXPECT_EQ(f.host->openedAddresses, std::vector<std::string>{"http://example.org/"});
    // The shipped pages link only to pages that exist.
    for (const char* page : {"Home.htm", "SavedLogs.htm", "Parameters.htm"})
        EXPECT_TRUE(QFileInfo::exists(program.dir.filePath(QString("docs/") + page))) << page;
}

TEST(SaveDialog, ShowsThePlaceholderUntilTheCommentBoxIsEntered) {
    // This setup offers a rename and carries no selected block. That is why the rename box is
    // enabled while the choice between whole log and selection is not, and the whole log is
    // preset.
    osk::SaveDialogSetup setup;
    setup.rename = {"06_01__21_02_WoWCombatLog.txt", true};
    setup.comment = osk::kCommentPlaceholder;
    osk::ui::TForm5 d(setup);
    EXPECT_EQ(d.windowTitle(), QString("Save Options"));
    EXPECT_EQ(d.font().family(), QString("Arial"));
    EXPECT_TRUE(d.OkButton->isDefault());
    EXPECT_TRUE(d.CheckBox1->isEnabled());
    EXPECT_FALSE(d.RadioGroup1->isEnabled());
    EXPECT_TRUE(d.FullLogRadio->isChecked());
    d.show();
    // The placeholder is real text in the box, not a Qt placeholder, so entering the box has to
    // clear it. The dialog is shown first because a hidden widget does not take the focus.
    EXPECT_EQ(d.Edit2->text(), QString(osk::kCommentPlaceholder));
    d.Edit2->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(d.Edit2->text().isEmpty());

    // At most 92 bytes of UTF-8: 46 two-byte characters, then nothing more;
    // at most 90 characters.
    for (int i = 0; i < 60; ++i) d.Edit2->insert(QString(QChar(0xE9)));
    EXPECT_EQ(d.Edit2->text().size(), 46);
    d.Edit2->clear();
    // These letters take one byte each, so 90 of them are 90 bytes and still under the byte limit.
    // Here the character limit stops the typing, while above it was the byte limit, at 46
    // characters.
    QTest::keyClicks(d.Edit2, QString(100, 'a'));
    EXPECT_EQ(d.Edit2->text().size(), 90);

    d.CheckBox1->setChecked(true);
    // choice() reads the controls as they stand, so it works without the dialog being run or OK
    // being clicked.
    const osk::SaveDialogChoice c = d.choice();
    EXPECT_TRUE(c.rename);
    EXPECT_EQ(c.newName, "06_01__21_02_WoWCombatLog.txt");
    EXPECT_FALSE(c.selectionOnly);
    EXPECT_EQ(c.comment, std::string(90, 'a'));
}

TEST(OptionsDialog, OkAppliesAtOnceAndCancelKeepsOnlyTheLivePath) {
    ProgramCopy program;
    WindowFixture f(program.options());
    osk::ui::TForm1& w = *f.window;
    EXPECT_TRUE(w.OptionsBut->isEnabled());
    EXPECT_TRUE(w.Options1->isEnabled());

    onNextDialog<osk::ui::TOptionsForm>([](osk::ui::TOptionsForm& d) {
        EXPECT_EQ(d.windowTitle(), QString("Options"));
        EXPECT_FALSE(d.testAttribute(Qt::WA_SetFont)); // not "Arial"
        // The bar holds a step, not minutes: 2 reads as 1 minute and 5 as 10 minutes. Step 5
        // therefore shows up below as a timer interval of 10 * 60 * 1000 = 600000 ms.
        EXPECT_EQ(d.GaugeBar4->value(), 2);
        EXPECT_EQ(d.Label3->text(), QString("1mn"));
        d.GaugeBar4->setValue(5);
        EXPECT_EQ(d.Label3->text(), QString("10mn"));
        EXPECT_EQ(d.GaugeBar1->singleStep(), 1000);
        EXPECT_EQ(d.GaugeBar1->pageStep(), 10000);
        d.GaugeBar1->setValue(20000);
        EXPECT_EQ(d.Label2->text(), QString("20000"));
        // The bar is moved to 5 first, so the 2 read after the click must have come from Button3.
        d.GaugeBar5->setValue(5);
        d.Button3->click();
        EXPECT_EQ(d.GaugeBar5->value(), 2);
        d.CheckBox2->setChecked(false);
        d.WebLinkEdit->setText("https://db.example/spell=%s");
        d.OkButton->click();
    });
    // click() returns only when the dialog has closed, so the new settings can be checked on the
    // next line without running the event loop.
    w.OptionsBut->click();
    EXPECT_EQ(w.LiveUpdateTimer->interval(), 600000);
    EXPECT_EQ(w.prefs().maxListEvents, 20000);
    EXPECT_FALSE(w.prefs().useCache);
    EXPECT_EQ(w.prefs().spellWebLink, "https://db.example/spell=%s");

    // The live log picked from Edit2 stays, the rest goes with Cancel.
    f.host->files = {program.logs().toStdString()};
    onNextDialog<osk::ui::TOptionsForm>([](osk::ui::TOptionsForm& d) {
        QTest::mouseClick(d.Edit2, Qt::LeftButton);
        EXPECT_TRUE(d.Edit2->text().endsWith("WoWCombatLog.txt"));
        d.GaugeBar4->setValue(1);
        d.CancelButton->click();
    });
    w.Options1->trigger();
    EXPECT_EQ(w.prefs().liveLogPath, program.logs().toStdString() + "/WoWCombatLog.txt");
    // Still the interval from the first dialog: the step 1 set before Cancel was dropped, although
    // the path picked in the same dialog was kept.
    EXPECT_EQ(w.LiveUpdateTimer->interval(), 600000);
}

TEST(SpellDialog, ShowsTheBlockAndOkWritesIt) {
    osk::SpellRegistry spells;
    osk::rSpellParams b;
    b.optionBits = osk::SpellOption::IsAbsorb | osk::SpellOption::IsAffiliation;
    b.classIndex = 9;
    b.absorbMaxAmount = 8000;
    b.absorbPriority = 3;
    osk::tSpellInfo& spell = *spells.put(17, "Power Word: Shield", 17, b, 1);
    // The dialog works on the registry's own entry, so the results are read back through `spell`
    // after OK.
    osk::ui::TForm2 d(spell);
    EXPECT_EQ(d.windowTitle(), QString("Power Word: Shield (17)"));
    EXPECT_EQ(d.font().family(), QString("Arial"));
    EXPECT_EQ(d.classButtons->buttons().size(), osk::kClassCount);
    EXPECT_EQ(d.classButtons->checkedId(), 9);
    EXPECT_EQ(d.findChild<QCheckBox*>("cb_Absorb")->isChecked(), true);
    EXPECT_EQ(d.EditMaxAmount->text(), QString("8000"));
    EXPECT_EQ(d.UpDownPriority->value(), 3);
    EXPECT_TRUE(d.findChild<QLineEdit*>("Edit3"));
    EXPECT_TRUE(d.Label1->text().startsWith("Spell Param are used"));

    // Unticking absorb does more than clear its bit: on OK the amount 8000 and the priority 3 both
    // become 0. The affiliation bit and the class have to survive, and CheckBox7 adds the hard
    // mode bit.
    d.findChild<QCheckBox*>("cb_Absorb")->setChecked(false);
    d.findChild<QCheckBox*>("CheckBox7")->setChecked(true);
    d.OkButton->click();
    EXPECT_EQ(spell.params.optionBits,
              osk::SpellOption::IsAffiliation | osk::SpellOption::UsedInHardMode);
    EXPECT_EQ(spell.params.absorbMaxAmount, 0);
    EXPECT_EQ(spell.params.absorbPriority, 0);
    EXPECT_EQ(spell.params.classIndex, 9);
}

TEST(UnitDialog, ReactsToTheBossBoxAndTheBossChoice) {
    osk::UnitRegistry npcs;
    for (const auto& [id, name] :
         std::vector<std::pair<int32_t, std::string>>{{53691, "Shannox"}, {52409, "Ragnaros"}}) {
        // The registry takes over the unit, so the options are set afterwards through npcEntry().
        // Both units are bosses, which is what puts them in the dialog's boss list.
        npcs.setNpcEntry(id, std::make_unique<osk::tUnitInfo>(name, osk::UnitKind::npc, id, 0,
                                                              osk::kEntryRegisteredNpc, 1));
        npcs.npcEntry(id)->params.options = osk::NpcOption::IsBoss;
    }
    osk::tUnitInfo& shannox = *npcs.npcEntry(53691);
    shannox.params.options |= osk::NpcOption::SecureUnit;
    const std::vector<osk::rdonjonitem> dungeons = {{"Other", "-", 0, 255},
                                                    {"Firelands", "FL", 1, 24}};
    osk::ui::TForm3 d(shannox, npcs, dungeons, osk::UnitDialogOrigin::MainWindow);
    EXPECT_EQ(d.windowTitle(), QString("Edit Unit"));
    EXPECT_TRUE(d.Edit1->isReadOnly());
    EXPECT_TRUE(d.Edit2->isReadOnly());
    EXPECT_TRUE(d.optionBoxes[8]->isHidden());   // "Secure Unit" from the main window
    EXPECT_FALSE(d.optionBoxes[1]->isEnabled()); // a secure boss stays what it is
    EXPECT_EQ(d.ComboBox1->count(), 2);
    // Ragnaros comes first although Shannox was registered first, and Firelands leads its list
    // although it is second in the table. A position in either box is therefore not an id, and the
    // indices used below follow the displayed order.
    EXPECT_EQ(d.ComboBox1->itemText(0), QString("Ragnaros"));
    EXPECT_EQ(d.ComboBox2->itemText(0), QString("Firelands"));

    osk::tUnitInfo& rag = *npcs.npcEntry(52409);
    osk::ui::TForm3 r(rag, npcs, dungeons, osk::UnitDialogOrigin::RegisteredList);
    r.show();
    QCheckBox* boss = r.optionBoxes[1];
    // The boss box drives two other controls: clearing it sets Edit3 to 0 and unticks box 6, and
    // ticking it again sets 1 and ticks box 6.
    boss->click(); // unchecks
    EXPECT_EQ(r.Edit3->text(), QString("0"));
    EXPECT_FALSE(r.optionBoxes[6]->isChecked());
    boss->click();
    EXPECT_EQ(r.Edit3->text(), QString("1"));
    EXPECT_TRUE(r.optionBoxes[6]->isChecked());
    // activated() is sent by hand because Qt emits it for a user's choice, not when the index is
    // set from code. Choosing the unit itself must leave the affiliation box off, since a unit
    // cannot belong to itself.
    emit r.ComboBox1->activated(0); // itself
    EXPECT_FALSE(r.optionBoxes[2]->isEnabled());
    EXPECT_FALSE(r.optionBoxes[2]->isChecked());
    // Choosing another boss ticks the affiliation and unticks the boss box, because a unit is
    // either a boss or affiliated to one.
    emit r.ComboBox1->activated(1); // Shannox
    EXPECT_TRUE(r.optionBoxes[2]->isEnabled());
    EXPECT_TRUE(r.optionBoxes[2]->isChecked());
    EXPECT_FALSE(boss->isChecked());
    r.ComboBox2->setCurrentIndex(0); // Firelands, dungeon 1
    r.OkButton->click();
    // The mask limits the check to the two bits that exclude each other, so the unit's other
    // options do not affect the result.
    EXPECT_EQ(rag.params.options & (osk::NpcOption::IsBoss | osk::NpcOption::AffiliateToBoss),
              osk::NpcOption::AffiliateToBoss);
    EXPECT_EQ(rag.params.affiliatedBoss, 53691);
}

TEST(RegisteredLists, ModelsPassTheTesterAndSortByHeader) {
    osk::UnitRegistry npcs;
    // The ids are entered out of order so that the first view shows the sorting: the rows come out
    // as 100, 200, 300. Only 200 is a boss, which makes it easy to follow through the sorts below.
    for (int32_t id : {300, 100, 200}) {
        npcs.setNpcEntry(id, std::make_unique<osk::tUnitInfo>("Unit" + std::to_string(id),
                                                              osk::UnitKind::npc, id, 0, 0, 0));
        npcs.npcEntry(id)->params.options =
            id == 200 ? osk::NpcOption::IsBoss : osk::NpcOption::NeverShow;
    }
    const std::vector<osk::rdonjonitem> dungeons;
    osk::ui::TForm7 units(npcs, dungeons);
    // The tester stays attached to the model, so the sorts and the added row below are checked as
    // well. In Fatal mode a broken model rule ends the program at once.
    QAbstractItemModelTester unitTester(units.model(),
                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(units.windowTitle(), QString("Registered Units"));
    EXPECT_EQ(units.listView()->objectName(), QString("unitlistTree"));
    EXPECT_TRUE(units.listView()->showGrid());
    EXPECT_TRUE(units.SaveButton->isDefault());
    EXPECT_EQ(units.model()->rowCount(), 3);
    EXPECT_EQ(units.model()->index(0, 1).data().toString(), QString("Unit100"));
    const QModelIndex bossName = units.model()->index(1, 1);
    EXPECT_TRUE(bossName.data(Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(bossName.data(Qt::ForegroundRole).value<QColor>(), QColor(170, 119, 68));
    EXPECT_EQ(units.model()->index(0, 1).data(Qt::ForegroundRole).value<QColor>(),
              QColor(119, 119, 119));
    emit units.listView()->horizontalHeader()->sectionClicked(3); // "Boss": set first
    EXPECT_EQ(units.model()->index(0, 0).data().toString(), QString("200"));
    // A second click on the same header reverses the order, so the only boss moves from row 0 to
    // row 2.
    emit units.listView()->horizontalHeader()->sectionClicked(3);
    EXPECT_EQ(units.model()->index(2, 0).data().toString(), QString("200"));

    // "Add Unit": the id dialog, then the unit dialog on the new entry.
    onNextDialog<osk::ui::TForm8>([](osk::ui::TForm8& ask) {
        EXPECT_EQ(ask.windowTitle(), QString("Add new Unit"));
        ask.Edit1->setText("400");
        ask.Edit2->setText(" Flamewaker ");
        onNextDialog<osk::ui::TForm3>([](osk::ui::TForm3& d) {
            EXPECT_FALSE(d.Edit1->isReadOnly());
            EXPECT_TRUE(d.CheckBox6->isChecked()); // all bosses
            d.optionBoxes[0]->setChecked(true);
            d.OkButton->click();
        });
        ask.OkButton->click();
    });
    units.addItem->trigger();
    ASSERT_EQ(units.model()->rowCount(), 4);
    EXPECT_EQ(units.model()->index(3, 1).data().toString(), QString("Flamewaker"));
    // Comparing the whole value shows that box 0 set its own bit and that the new unit got no
    // other option. The blanks typed around its name were trimmed as well.
    EXPECT_EQ(npcs.npcEntry(400)->params.options, osk::NpcOption::NeverShow);

    osk::SpellRegistry spells;
    spells.put(17, "Shield", 17, {}, 0);
    osk::ui::TFormSpell spellList(spells);
    QAbstractItemModelTester spellTester(spellList.model(),
                                         QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(spellList.windowTitle(), QString("Registered Spells"));
    EXPECT_EQ(spellList.listView()->objectName(), QString("SpelllistTree"));
    const QHeaderView* header = spellList.listView()->horizontalHeader();
    EXPECT_EQ(header->logicalIndex(6), 7); // Abs.noAff before Abs.Prio on screen
    EXPECT_EQ(header->logicalIndex(7), 6);
    EXPECT_EQ(spellList.model()->rowCount(), 2); // "!Melee" and Shield
    // The edit action works on the current row. Row 1 is Shield, as the registry brings an entry
    // of its own for row 0.
    spellList.listView()->setCurrentIndex(spellList.model()->index(1, 0));
    onNextDialog<osk::ui::TForm2>([](osk::ui::TForm2& d) {
        EXPECT_EQ(d.windowTitle(), QString("Shield (17)"));
        d.findChild<QCheckBox*>("CheckBox3")->setChecked(true);
        d.OkButton->click();
    });
    spellList.editItem->trigger();
    EXPECT_EQ(spellList.model()->index(1, 4).data().toString(), QString("x"));
}

TEST(RegisteredLists, OpenOnlyBetweenLogsAndEmptyTheRegistryAfterwards) {
    ProgramCopy program;
    WindowFixture f(program.options());
    osk::ui::TForm1& w = *f.window;
    EXPECT_TRUE(w.RegisteredUnits1->isVisible());
    EXPECT_TRUE(w.RegisteredSpells1->isVisible());
    int rows = 0;
    // `rows` can be captured by reference because ShowRegisteredUnits() returns only after the
    // dialog has closed. It starts at 0, so a handler that did not run fails the check below.
    onNextDialog<osk::ui::TForm7>([&rows](osk::ui::TForm7& d) {
        rows = d.model()->rowCount();
        d.CancelButton->click();
    });
    w.ShowRegisteredUnits();
    EXPECT_GT(rows, 10);
    // The units were read in for the dialog only: with no log loaded, the registry must be empty
    // again once it closes, whether by Cancel or, further down, by Save.
    EXPECT_EQ(w.loadedLog().units.npcEntry(52409), nullptr);
    EXPECT_TRUE(w.RegisteredUnits1->isVisible());

    // "Save" writes the file of the program's copy.
    const fs::path file = w.dataDir().toStdString() + "/NPCParams.bin";
    const auto before = fs::exists(file) ? fs::last_write_time(file) : fs::file_time_type{};
    onNextDialog<osk::ui::TForm7>([](osk::ui::TForm7& d) { d.SaveButton->click(); });
    w.ShowRegisteredUnits();
    ASSERT_TRUE(fs::exists(file));
    // Not strictly later: a file rewritten within one tick of the file system's clock keeps the
    // same time.
    EXPECT_GE(fs::last_write_time(file), before);
    EXPECT_GT(fs::file_size(file), 80u * 10);
    EXPECT_EQ(w.loadedLog().units.npcEntry(52409), nullptr);

    // With a log loaded the lists do not open.
    const QString log = program.dir.filePath("raid.txt");
    writeFile(log, QByteArray::fromStdString(osk::test::bossKillLog()));
    w.loadLog(log);
    EXPECT_FALSE(w.RegisteredUnits1->isVisible());
    // No handler is set for these two calls, since they must return without opening anything. The
    // loaded log's units must also survive them, unlike the registry filled just for the list.
    w.ShowRegisteredUnits();
    w.ShowRegisteredSpells();
    EXPECT_NE(w.loadedLog().units.npcEntry(52409), nullptr);
}

TEST(ParameterDialogsFromTheWindow, EditSpellAndUnitRunTheAnalysisAgain) {
    ProgramCopy program;
    WindowFixture f(program.options());
    osk::ui::TForm1& w = *f.window;
    // Before any log the spell parameters are not loaded: editing is refused.
    EXPECT_FALSE(w.EditSpellFromMain(133));
    EXPECT_EQ(f.host->messages,
              std::vector<std::string>{"old spellarray  used: modification forbidden"});

    const QString log = program.dir.filePath("raid.txt");
    writeFile(log, QByteArray::fromStdString(osk::test::bossKillLog()));
    w.loadLog(log);
    EXPECT_FALSE(w.EditSpellFromMain(6)); // "!Melee" is no game spell

    // OK is clicked without a change, and the analysis runs again all the same.
    onNextDialog<osk::ui::TForm2>([](osk::ui::TForm2& d) { d.OkButton->click(); });
    EXPECT_TRUE(w.EditSpellFromMain(133));
    std::vector<std::string> passes;
    // The timing names the passes of the latest run, which shows how much was redone. A spell edit
    // repeats the absorbs, while the unit edit below stops after the combat blocks.
    for (const auto& p : w.loadedLog().analysis.timing.passes) passes.emplace_back(p.name);
    EXPECT_EQ(passes, (std::vector<std::string>{"bosses", "combat blocks", "absorbs"}));

    osk::tUnitInfo* rag = w.loadedLog().units.npcEntry(52409);
    // The unit must exist and be a registered one before it is edited. The same pointer is read
    // again after the analysis has run, so the rerun has to keep the unit objects.
    ASSERT_TRUE(rag && (rag->registryFlags & osk::kEntryRegisteredNpc));
    onNextDialog<osk::ui::TForm3>([](osk::ui::TForm3& d) {
        EXPECT_TRUE(d.Edit1->isReadOnly());
        d.Edit4->setText("30");
        d.OkButton->click();
    });
    EXPECT_TRUE(w.EditUnitFromMain(rag));
    EXPECT_EQ(rag->params.timeout, 30);
    passes.clear();
    for (const auto& p : w.loadedLog().analysis.timing.passes) passes.emplace_back(p.name);
    EXPECT_EQ(passes, (std::vector<std::string>{"bosses", "combat blocks"}));
    EXPECT_TRUE(w.LogStatsMemo->toPlainText().startsWith("Events: "));

    // Cancel changes nothing and runs nothing.
    onNextDialog<osk::ui::TForm3>([](osk::ui::TForm3& d) {
        d.Edit4->setText("99");
        d.CancelButton->click();
    });
    EXPECT_FALSE(w.EditUnitFromMain(rag));
    EXPECT_EQ(rag->params.timeout, 30);
}

TEST(ParameterDialogsFromTheWindow, AnonymiserAndWebLinks) {
    RaidWindow r;
    r.w.Anon1->trigger();
    std::vector<std::string> names;
    for (const auto& e : r.w.loadedLog().units.unitInfoList())
        if (e->kind == osk::UnitKind::player) names.push_back(e->name);
    // Checking the count first keeps the loop below from passing on an empty list. Each new name
    // is compared with all three old ones, so merely swapping the names would fail too.
    ASSERT_EQ(names.size(), 3u);
    for (const std::string& n : names) EXPECT_TRUE(n != "Aria" && n != "Bren" && n != "Cael") << n;
    EXPECT_EQ(r.w.Anon1->shortcut(), QKeySequence("Ctrl+Alt+A"));

    // Removes the name list from the test's own copy of the data. The single message expected
    // below also shows that the first run reported nothing.
    fs::remove(r.program.dir.filePath("datas/NameAnonymiser.txt").toStdString());
    r.w.AnonymiseNames();
    EXPECT_EQ(r.f.host->messages, std::vector<std::string>{
                                      "NameAnonymiser.txt could not be read; no name was changed"});

    // No web link is set in these preferences, so the window asks for one. It stores the pattern
    // with its %s and opens it with the spell id put in.
    r.f.host->inputs = {std::string("https://db.example/spell=%s")};
    EXPECT_TRUE(r.w.openSpellLink(133));
    EXPECT_EQ(r.f.host->openedAddresses, std::vector<std::string>{"https://db.example/spell=133"});
    EXPECT_EQ(r.w.prefs().spellWebLink, "https://db.example/spell=%s");
    EXPECT_FALSE(r.w.openUnitLink(nullptr));
}

} // namespace

namespace {

// Dark pixels on a picture: text was drawn.
bool hasText(const QImage& image) {
    // Looks at every second pixel in both directions, about a quarter of the picture. A 200 by 100
    // dialog gives 100 * 50 = 5000 samples, of which 51 darker than grey level 80 are enough.
    int dark = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            if (qGray(image.pixel(x, y)) < 80) ++dark;
    return dark > 50;
}

// A picture of a dialog, kept in $OSK_SHOT_DIR when it is set.
void checkPicture(QWidget& dialog, const char* name) {
    // Fits the dialog to its contents before the picture is taken, because a handler may call this
    // before the layout has its final size.
    dialog.adjustSize();
    const QImage image = dialog.grab().toImage();
    EXPECT_TRUE(hasText(image)) << name;
    // An unset variable and an empty one both read as empty, and in either case the picture is
    // checked but not saved.
    const QByteArray dir = qgetenv("OSK_SHOT_DIR");
    if (!dir.isEmpty()) image.save(QString::fromUtf8(dir) + "/" + name + ".png");
}

// The dialogs on the bundled sample: the save options of its log, the
// options, and Shannox in the unit dialog.
TEST(DialogPictures, ShowTheirControlsOnTheSample) {
    const QString sample = OSK_BIN_DIR "/../samples/sample-raid.txt";
    if (!QFileInfo::exists(sample)) GTEST_SKIP() << "no sample log";
    ProgramCopy program;
    osk::ui::TForm1Options options;
    options.programDir = program.dir.path(); // the shipped defaults: the web links
    WindowFixture f(std::move(options), /*readPrefsFiles=*/true);
    osk::ui::TForm1& w = *f.window;
    w.loadLog(sample);
    ASSERT_FALSE(w.loadedLog().events.empty());

    // The save options are asked before the file, so TForm5 still opens for its picture. The
    // cancelled file question then ends the save without writing anything.
    f.host->files = {std::nullopt}; // the file dialog is cancelled
    onNextDialog<osk::ui::TForm5>([](osk::ui::TForm5& d) {
        d.Edit2->setText("Shannox down, second try");
        checkPicture(d, "TForm5");
        d.OkButton->click();
    });
    w.SaveOskFileButClick();

    onNextDialog<osk::ui::TOptionsForm>([](osk::ui::TOptionsForm& d) {
        checkPicture(d, "TOptionsForm");
        d.CancelButton->click();
    });
    w.showOptionsDialog();

    // Found by its npc id, so the sample has to contain this boss. The check stops the test before
    // a null unit reaches the dialog.
    osk::tUnitInfo* shannox = w.loadedLog().units.npcEntry(53691);
    ASSERT_TRUE(shannox);
    onNextDialog<osk::ui::TForm3>([](osk::ui::TForm3& d) {
        EXPECT_EQ(d.Edit1->text(), QString("Shannox"));
        EXPECT_TRUE(d.optionBoxes[1]->isChecked());
        checkPicture(d, "TForm3");
        d.CancelButton->click();
    });
    EXPECT_FALSE(w.EditUnitFromMain(shannox));
}

} // namespace
