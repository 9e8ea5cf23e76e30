// Small text resources of the data directory.
#pragma once

#include <QString>
#include <QStringList>

namespace osk::ui {

// All lines of a UTF-8 text file without the empty ones and those that
// begin with "#"; an absent or unreadable file gives an empty list.
QStringList commentFilteredLines(const QString& path);

// All lines of a text file, or an empty list when it cannot be read.
QStringList textFileLines(const QString& path);

} // namespace osk::ui
