/*
 * Fills a dialog of scroll bars, check boxes and line edits from a preferences record and writes
 * their values back into one on request. The constructor only reads its record and storeInto is
 * the writer, so a caller that skips storeInto after a cancel leaves the settings as they were.
 * The live log path takes its own route: a click on its field runs the callback given to the
 * constructor, and the returned text is shown.
 */
#include "ui/TOptionsForm.h"

#include "ui/CoreText.h"
#include "ui/DialogParts.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace osk::ui {
namespace {

constexpr int kDefaultGfxScale = 2;

// The range has to be set before the value, because setValue cuts a value to the current range: a
// new bar ends at 99 and would turn 50000 into 99. A stored value outside the limits is cut too,
// so a graph scale of 9 shows, and is later stored, as 6.
QScrollBar* gauge(QWidget* parent, const char* name, int min, int max, int value) {
    auto* bar = new QScrollBar(Qt::Horizontal, parent);
    bar->setObjectName(name);
    bar->setRange(min, max);
    bar->setValue(value);
    bar->setMinimumWidth(160);
    return bar;
}

// A group box with its caption around one row of controls.
QGroupBox* group(QWidget* parent, const QString& caption, std::initializer_list<QWidget*> row) {
    auto* box = new QGroupBox(caption, parent);
    auto* layout = new QHBoxLayout(box);
    for (QWidget* w : row) {
        w->setParent(box);
        // A label keeps its own width with stretch 0; the other controls share the rest of the
        // row.
        layout->addWidget(w, qobject_cast<QLabel*>(w) ? 0 : 1);
    }
    return box;
}

QLineEdit* lineEdit(QWidget* parent, const char* name, const std::string& text) {
    auto* edit = new QLineEdit(QString::fromStdString(text), parent);
    edit->setObjectName(name);
    return edit;
}

QCheckBox* checkBox(QWidget* parent, const char* name, const QString& caption, bool on) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setChecked(on);
    return box;
}

} // namespace

TOptionsForm::TOptionsForm(const rPrefs& prefs, std::function<QString()> pickLiveLog,
                           QWidget* parent)
    : CentredDialog(parent, Font::Default), pickLiveLog_(std::move(pickLiveLog)) {
    setObjectName("OptionsForm");
    setWindowTitle("Options");

    // The index counts from 1, so the upper limit is size() itself and not size() - 1.
    GaugeBar4 = gauge(this, "GaugeBar4", 1, int(kLiveTimings.size()), prefs.liveIntervalIndex);
    Label3 = new QLabel(this);
    Label3->setObjectName("Label3");
    Label3->setMinimumWidth(40);
    auto showInterval = [this](int row) { Label3->setText(qs(liveTiming(row).label)); };
    connect(GaugeBar4, &QScrollBar::valueChanged, this, showInterval);
    // gauge() set the value before the connection existed, so no signal has filled the label yet.
    showInterval(GaugeBar4->value());

    GaugeBar1 = gauge(this, "GaugeBar1", 1000, 1000000, prefs.maxListEvents);
    // The steps hold for arrow and page clicks only; dragging can leave a count that is no round
    // thousand.
    GaugeBar1->setSingleStep(1000);
    GaugeBar1->setPageStep(10000);
    Label2 = new QLabel(this);
    Label2->setObjectName("Label2");
    Label2->setMinimumWidth(60);
    auto showCount = [this](int n) { Label2->setText(QString::number(n)); };
    connect(GaugeBar1, &QScrollBar::valueChanged, this, showCount);
    showCount(GaugeBar1->value());

    GaugeBar5 = gauge(this, "GaugeBar5", 0, 6, prefs.gfxScale);
    Button3 = new QPushButton("&Default", this);
    Button3->setObjectName("Button3");
    // Moves the bar and nothing else; the preference follows in storeInto.
    connect(Button3, &QPushButton::clicked, this,
            [this] { GaugeBar5->setValue(kDefaultGfxScale); });

    ResizeStats =
        checkBox(this, "ResizeStats", "Automatically resize stats columns", prefs.autoResizeStats);
    NoSpellFailed =
        checkBox(this, "NoSpellFailed", "Don't log SPELL_CAST_FAILED events", prefs.noSpellFailed);
    CapOverkill = checkBox(this, "CapOverkill", "Cap Overkill value (to prevent huge spikes)",
                           prefs.capOverkill);
    CheckBox1 = checkBox(this, "CheckBox1", "Open OSK on LogIndex Page", prefs.openOnLogIndex);
    CheckBox2 = checkBox(this, "CheckBox2", "Use Cache", prefs.useCache);

    Edit2 = lineEdit(this, "Edit2", prefs.liveLogPath);
    Edit2->setReadOnly(true);
    Edit2->setCursor(Qt::PointingHandCursor);
    // QLineEdit has no signal for a click, so eventFilter watches the field's mouse events
    // instead.
    Edit2->installEventFilter(this);
    WebLinkEdit = lineEdit(this, "WebLinkEdit", prefs.spellWebLink);
    ArmoryLinkEdit = lineEdit(this, "ArmoryLinkEdit", prefs.playerWebLink);
    DefaultServerNameEdit = lineEdit(this, "DefaultServerNameEdit", prefs.defaultServer);
    UnitWebLinkEdit = lineEdit(this, "UnitWebLinkEdit", prefs.npcWebLink);
    auto* serverLabel = new QLabel("Default server:", this);
    serverLabel->setObjectName("Label4");

    const DialogButtons buttons = dialogButtons(this, "&Ok", "OkButton", "&Cancel");
    OkButton = buttons.accept;
    CancelButton = buttons.cancel;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group(this, "LiveUpdate Timer", {GaugeBar4, Label3}));
    layout->addWidget(
        group(this, "Max number of events in list (when secure) ", {GaugeBar1, Label2}));
    layout->addWidget(group(this, "Gfx Scale", {GaugeBar5, Button3}));
    for (QWidget* box : {ResizeStats, NoSpellFailed, CapOverkill, CheckBox1, CheckBox2})
        layout->addWidget(box);
    layout->addWidget(group(this, "Direct path to live wowcombatlog.txt", {Edit2}));
    layout->addWidget(group(this, "Spell base Web Link (use %s for spellID)", {WebLinkEdit}));
    layout->addWidget(
        group(this, "Armory Link (use %s for server and %n for playerName)", {ArmoryLinkEdit}));
    auto* server = new QHBoxLayout;
    server->addWidget(serverLabel);
    server->addWidget(DefaultServerNameEdit, 1);
    layout->addLayout(server);
    layout->addWidget(group(this, "NPC Base Web link (use%u as UnitID)", {UnitWebLinkEdit}));
    layout->addLayout(buttons.row);
    setMinimumWidth(440);
}

// Updates the record in place, so settings that have no control here keep their values.
void TOptionsForm::storeInto(rPrefs& prefs) const {
    prefs.liveIntervalIndex = GaugeBar4->value();
    prefs.maxListEvents = GaugeBar1->value();
    prefs.gfxScale = GaugeBar5->value();
    prefs.autoResizeStats = ResizeStats->isChecked();
    prefs.noSpellFailed = NoSpellFailed->isChecked();
    prefs.capOverkill = CapOverkill->isChecked();
    prefs.openOnLogIndex = CheckBox1->isChecked();
    prefs.useCache = CheckBox2->isChecked();
    prefs.spellWebLink = WebLinkEdit->text().toStdString();
    prefs.playerWebLink = ArmoryLinkEdit->text().toStdString();
    prefs.defaultServer = DefaultServerNameEdit->text().toStdString();
    prefs.npcWebLink = UnitWebLinkEdit->text().toStdString();
    // The path goes into liveLogShown, although the field was filled from liveLogPath; liveLogPath
    // itself is not written here.
    prefs.liveLogShown = Edit2->text().toStdString();
}

// A click on the live log path opens the picker.
bool TOptionsForm::eventFilter(QObject* watched, QEvent* event) {
    // The release of any mouse button counts. Without a callback the event takes its normal way;
    // otherwise the picker runs inside this call, and returning true keeps the release from the
    // line edit.
    if (watched == Edit2 && event->type() == QEvent::MouseButtonRelease && pickLiveLog_) {
        Edit2->setText(pickLiveLog_());
        return true;
    }
    return CentredDialog::eventFilter(watched, event);
}

} // namespace osk::ui
