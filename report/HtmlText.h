// Pieces of the HTML pages the "Home" tab shows: escaping of outside text,
// the header read from htmlheader.tpl and the about line after each page.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace osk {

// Appends text with & < > " and ' written as entities, so that a name, a
// comment or a path can never open a tag or leave an attribute value.
void appendHtmlEscaped(std::string& out, std::string_view text);
std::string htmlEscaped(std::string_view text);

// The lines of a text file without their line ends (CR LF, LF or CR); none
// when it cannot be read. Used for the trusted templates, whose lines are
// put in pages as they are.
std::vector<std::string> fileLines(const std::string& path);

// The one-line about text put after every page.
std::string aboutLine();

} // namespace osk
