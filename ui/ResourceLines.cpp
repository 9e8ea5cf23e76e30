/*
 * Reads a small text file whole as UTF-8 and splits it into lines that end in LF or CRLF.
 */
#include "ui/ResourceLines.h"

#include <QFile>

namespace osk::ui {

QStringList textFileLines(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
    for (QString& l : lines)
        if (l.endsWith('\r')) l.chop(1);
    // The empty piece after a final line break is dropped.
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.pop_back();
    return lines;
}

} // namespace osk::ui
