// The item roles the tree models give beyond Qt's own, for their delegates
// and tests, and the values the models give for some of Qt's own roles.
#pragma once

#include "model/Text.h"

#include <QFont>
#include <QString>
#include <QVariant>
#include <Qt>
#include <algorithm>
#include <string>
#include <string_view>

namespace osk::ui {

enum TreeRole : int {
    // bool: the box's state was set by the program, not by the user (check
    // states 1 and 3); drawn dimmed with a dot.
    AutoCheckRole = Qt::UserRole + 1,
    // int 0xRRGGBB or -1: filled behind the text.
    FillRole,
    // int 0xRRGGBB or -1: the bar at the left edge of a player entry (its
    // class) or of a compare line (its colour).
    ClassBarRole,
    // QList<int> of four 0xRRGGBB colours, 0 for an empty place: the usage
    // bars of the spell tree's second column.
    UsageBarsRole,
    // bool: the row is the selected one (the time tree's timeNode).
    SelectedRowRole,
    // int: the check state 0..3 as core keeps it.
    CoreStateRole,
};

// The value of Qt::FontRole: none for the view's own font, else the default
// font bold, italic or both.
inline QVariant styledFont(bool bold, bool italic) {
    if (!bold && !italic) return {};
    QFont font;
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// A plain-text hint of core as a hover hint: escaped, its line breaks as
// <br> (the hint markup of the hint window, and rich text to Qt).
inline QString hintOfPlainText(std::string_view plain) {
    std::string markup;
    for (size_t start = 0; start <= plain.size();) {
        const size_t end = std::min(plain.find('\n', start), plain.size());
        if (start > 0) markup += "<br>";
        appendHtmlEscaped(markup, plain.substr(start, end - start));
        start = end + 1;
    }
    return QString::fromStdString(markup);
}

} // namespace osk::ui
