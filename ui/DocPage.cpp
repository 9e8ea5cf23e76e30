/*
 * Appends to a copy of the header lines, then joins with single line breaks, none after the last
 * line.
 */
#include "ui/DocPage.h"

#include "report/HtmlText.h"
#include "ui/ResourceLines.h"

namespace osk::ui {

QString composeDocPage(const QStringList& headerLines, const QString& pagePath) {
    QStringList lines = headerLines;
    lines += textFileLines(pagePath);
    lines += QString::fromStdString(aboutLine());
    return lines.join('\n');
}

} // namespace osk::ui
