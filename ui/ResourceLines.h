// Small text resources of the data directory.
#pragma once

#include <QString>
#include <QStringList>

namespace osk::ui {

// All lines of a text file, or an empty list when it cannot be read.
QStringList textFileLines(const QString& path);

} // namespace osk::ui
