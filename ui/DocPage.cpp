#include "ui/DocPage.h"

#include "model/Version.h"
#include "ui/ResourceLines.h"

namespace osk::ui {

QString aboutLine() {
    return QStringLiteral(
               "<hr><p align=\"center\"><small>%1 &mdash; combat log analyser</small></p>")
        .arg(QString::fromUtf8(kVersionText).toHtmlEscaped());
}

QString composeDocPage(const QStringList& headerLines, const QString& pagePath) {
    QStringList lines = headerLines;
    lines += textFileLines(pagePath);
    lines += aboutLine();
    return lines.join('\n');
}

} // namespace osk::ui
