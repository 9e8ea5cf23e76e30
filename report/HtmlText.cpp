/*
 * Splits a text file into a vector of lines and builds the small HTML footer with the escaped
 * version text.
 */
#include "report/HtmlText.h"

#include "ingest/TableReaders.h"
#include "model/Text.h"
#include "model/Version.h"

namespace osk {

// Each view is copied into a string of its own, because the file text is a temporary that ends
// with the call.
std::vector<std::string> fileLines(const std::string& path) {
    std::vector<std::string> lines;
    forEachTextLine(readTextFile(path),
                    [&lines](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

std::string aboutLine() {
    return "<hr><p align=\"center\"><small>" + htmlEscaped(kVersionText) +
           " &mdash; combat log analyser</small></p>";
}

} // namespace osk
