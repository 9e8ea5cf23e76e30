/*
 * Walks the QObject tree below a window depth first and appends one JSON object for each object
 * that `listed` accepts. Objects that are not listed are still walked through, so a named button
 * inside an anonymous frame is found. `orderedChildren` decides the order and `captionOf` supplies
 * the text, which also helps `listed` decide about objects without a name. The name of the nearest
 * listed, named ancestor travels down the recursion as an argument, so `Dumper` keeps no stack.
 */
#include "ui/UiDump.h"

#include "report/JsonWriter.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QWidget>

namespace osk::ui {
namespace {

bool qtOwn(const QObject* o) {
    return o->objectName().startsWith("qt_");
}

// The caption of a page is its tab's text.
QString tabCaption(const QWidget* page) {
    // QTabWidget keeps its pages in an inner QStackedWidget, so the tab widget is the page's
    // grandparent. Any other parentage leaves a null pointer, index -1 and an empty caption.
    const auto* stack = qobject_cast<const QStackedWidget*>(page->parentWidget());
    const auto* tabs = stack ? qobject_cast<const QTabWidget*>(stack->parentWidget()) : nullptr;
    const int i = tabs ? tabs->indexOf(const_cast<QWidget*>(page)) : -1;
    return i >= 0 ? tabs->tabText(i) : QString();
}

// The specific widget classes must be tested before QWidget: menus, buttons, labels, line edits
// and group boxes are widgets too and would otherwise end in the window or tab branch. For a line
// edit the caption is its current content.
QString captionOf(const QObject* o) {
    if (const auto* a = qobject_cast<const QAction*>(o)) return a->text();
    if (const auto* m = qobject_cast<const QMenu*>(o)) return m->title();
    if (const auto* b = qobject_cast<const QAbstractButton*>(o)) return b->text();
    if (const auto* l = qobject_cast<const QLabel*>(o)) return l->text();
    if (const auto* e = qobject_cast<const QLineEdit*>(o)) return e->text();
    if (const auto* g = qobject_cast<const QGroupBox*>(o)) return g->title();
    if (const auto* w = qobject_cast<const QWidget*>(o)) {
        if (w->isWindow()) return w->windowTitle();
        return tabCaption(w);
    }
    return {};
}

bool listed(const QObject* o) {
    if (qtOwn(o)) return false;
    if (const auto* a = qobject_cast<const QAction*>(o)) {
        // A submenu's own action repeats the menu, a tool bar's its bar.
        if (a->menu() || a->isSeparator()) return false;
        // The action that shows or hides a tool bar is a child of that bar, which is how it is
        // recognised here.
        const auto* bar = qobject_cast<const QToolBar*>(a->parent());
        if (bar && bar->toggleViewAction() == a) return false;
    } else if (qobject_cast<const QTimer*>(o)) {
        // A timer has no caption, so only a name can list it.
        return !o->objectName().isEmpty();
    } else if (!o->isWidgetType()) {
        // Layouts, models, delegates and other plain objects stop here; `walk` still visits their
        // children.
        return false;
    }
    return !o->objectName().isEmpty() || !captionOf(o).isEmpty();
}

// Nested layouts are flattened in place, because their widgets are children of the widget that
// owns the outermost layout. Spacers are neither widget nor layout and drop out.
void addLayoutWidgets(QLayout* layout, QList<const QObject*>& out) {
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget())
            out << item->widget();
        else if (item->layout())
            addLayoutWidgets(item->layout(), out);
    }
}

// Children in the order they are seen: a splitter's and a page stack's
// widgets by index (tab order), a widget's laid-out children by their place
// in its layout, then the others as Qt keeps them.
QList<const QObject*> orderedChildren(const QObject* o) {
    QList<const QObject*> out;
    if (const auto* split = qobject_cast<const QSplitter*>(o)) {
        for (int i = 0; i < split->count(); ++i) out << split->widget(i);
    } else if (const auto* stack = qobject_cast<const QStackedWidget*>(o)) {
        for (int i = 0; i < stack->count(); ++i) out << stack->widget(i);
    } else if (const auto* w = qobject_cast<const QWidget*>(o); w && w->layout()) {
        addLayoutWidgets(w->layout(), out);
    }
    // Adds what the branches above did not place, such as actions, timers and splitter handles.
    // The `contains` test keeps a placed widget from being walked and written twice.
    for (const QObject* child : o->children())
        if (!out.contains(child)) out << child;
    return out;
}

class Dumper {
public:
    Dumper(JsonWriter& w, const QWidget& window) : w_(w), window_(window) {}

    void walk(const QObject* o, const QString& parentName) {
        // Stays the inherited name unless this object is both listed and named. A page in a tab
        // widget "Pages" therefore gets the parent "Pages", not the "qt_..." stack between them.
        QString nameForChildren = parentName;
        if (listed(o)) {
            write(o, parentName);
            if (!o->objectName().isEmpty()) nameForChildren = o->objectName();
        }
        // A tab bar's scroll buttons are Qt's own.
        if (qobject_cast<const QTabBar*>(o)) return;
        for (const QObject* child : orderedChildren(o)) walk(child, nameForChildren);
    }

private:
    void write(const QObject* o, const QString& parentName) {
        const auto str = [](const QString& s) { return s.toStdString(); };
        w_.beginObject();
        w_.key("objectName").string(str(o->objectName()));
        w_.key("class").string(o->metaObject()->className());
        w_.key("text").string(str(captionOf(o)));
        QString tooltip, shortcut;
        // These defaults stand for whatever a type lacks, so each item has the same keys; a timer,
        // for example, is written as visible and not checkable.
        bool checkable = false, checked = false, enabled = true, visible = true;
        if (const auto* a = qobject_cast<const QAction*>(o)) {
            // Without a tooltip of its own an action returns one derived from its text: "&Edit"
            // gives "Edit". That is written as empty, so only a differing tooltip shows up.
            tooltip = a->toolTip() == QString(a->text()).remove('&') ? QString() : a->toolTip();
            shortcut = a->shortcut().toString();
            checkable = a->isCheckable();
            checked = a->isChecked();
            enabled = a->isEnabled();
            visible = a->isVisible();
        } else if (const auto* wdg = qobject_cast<const QWidget*>(o)) {
            tooltip = wdg->toolTip();
            if (const auto* b = qobject_cast<const QAbstractButton*>(o)) {
                shortcut = b->shortcut().toString();
                checkable = b->isCheckable();
                checked = b->isChecked();
            }
            enabled = wdg->isEnabled();
            // `isVisibleTo` tells whether the widget would show if the window did, so dumping a
            // window that is not on screen does not turn every control invisible.
            visible = wdg == &window_ ? wdg->isVisible() : wdg->isVisibleTo(&window_);
        } else if (const auto* t = qobject_cast<const QTimer*>(o)) {
            // For a timer, "enabled" means that it is running.
            enabled = t->isActive();
        }
        w_.key("tooltip").string(str(tooltip));
        w_.key("shortcut").string(str(shortcut));
        w_.key("checkable").boolean(checkable);
        w_.key("checked").boolean(checked);
        w_.key("enabled").boolean(enabled);
        w_.key("visible").boolean(visible);
        w_.key("parent").string(str(parentName));
        w_.endObject();
    }

    // Both references are borrowed and must outlive the walk.
    JsonWriter& w_;
    const QWidget& window_;
};

} // namespace

std::string dumpUi(const QWidget& window) {
    std::string out;
    JsonWriter w(out);
    w.beginObject();
    w.key("window").string(window.objectName().toStdString());
    w.key("items").beginArray(JsonWriter::Layout::linePerItem);
    // The walk starts at the window itself, which becomes the first item, with an empty parent, if
    // it has a name or a title.
    Dumper(w, window).walk(&window, QString());
    w.endArray();
    w.endObject();
    out += '\n';
    return out;
}

} // namespace osk::ui
