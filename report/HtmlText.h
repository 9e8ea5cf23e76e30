// Pieces of the HTML pages the "Home" tab shows: the header read from
// htmlheader.tpl and the about line after each page. Outside text is
// escaped with htmlEscaped (model/Text.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace osk {

// The lines of a text file without their line ends (CR LF, LF or CR); none
// when it cannot be read. Used for the trusted templates, whose lines are
// put in pages as they are.
std::vector<std::string> fileLines(const std::string& path);

// The one-line about text put after every page.
std::string aboutLine();

} // namespace osk
