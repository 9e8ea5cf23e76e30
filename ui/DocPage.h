// Pages of the docs directory as the "Home" tab shows them.
#pragma once

#include <QString>
#include <QStringList>

namespace osk::ui {

// The header lines, the page's lines (none when the file is missing) and
// the about line (report/HtmlText.h), as one HTML text.
QString composeDocPage(const QStringList& headerLines, const QString& pagePath);

} // namespace osk::ui
