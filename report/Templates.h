// The templates of the hints and of the statistics page: user-editable
// fragments in the data directory, read once at start-up and filled on
// demand (report/EventHint.h, StatsTemplate.h, CellHint.h, StatsPage.h).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace osk {

struct Templates {
    std::string hint;               // hint.tpl: an event (graph, event list)
    std::string hintStats;          // hintstats.tpl: a row of the statistics tree
    std::string hintChat;           // hintchat.tpl: chat lines on the graph
    std::string hintDetailledStats; // hintdetailledstats.tpl: a cell of the unit panel
    std::string statsBlock;         // Html_Stats_Template.tpl: the "{GLOBAL_STATS}" item
    std::vector<std::string> pageItems;    // Html_Template_Index.tpl: the statistics page
    std::vector<std::string> menuItems;    // Html_Template_Menu.tpl: the menu above it
    std::vector<std::string> contentLines; // hintDetailledStatsContent.tpl: cell contents
};

// The eight files, in the order of the members above.
enum class TemplateFile : uint8_t {
    Hint,
    HintStats,
    HintChat,
    HintDetailledStats,
    StatsBlock,
    PageItems,
    MenuItems,
    ContentLines,
};
inline constexpr std::array<std::string_view, 8> kTemplateFileNames = {
    "hint.tpl",
    "hintstats.tpl",
    "hintchat.tpl",
    "hintdetailledstats.tpl",
    "Html_Stats_Template.tpl",
    "Html_Template_Index.tpl",
    "Html_Template_Menu.tpl",
    "hintDetailledStatsContent.tpl",
};
// The file of that name (exact, as the data directory spells it).
std::optional<TemplateFile> templateFileNamed(std::string_view name);

// Reads the eight files of dataDir (ending in "/"); a missing file gives an
// empty template. The only file access of the templates.
Templates LoadTemplates(const std::string& dataDir);

// --- the three loading rules, over the text of a file

// One text: the lines that do not start with "#", run together without
// separator.
std::string templateOneText(std::string_view fileText);
// (A line list is ingest's filteredLines: the lines that do not start with
// "#", each as it is.)
// Item list: the lines that do not start with "#", with the named menu
// placeholders made numbered ("%UNIT_COLOR%" "%00%", "%UNIT_NAME%" "%01%",
// "%MENU0%" .. "%MENU9%" "%02%" .. "%11%"). A line starting with "[[" opens
// a block whose text starts as "%00#" + the line's third to sixth
// characters + "%"; the lines up to a line "]]" are appended to it without
// separator, and the block, when not empty, is one item (also when the file
// ends first). Every other line is an item.
std::vector<std::string> templateItemList(std::string_view fileText);

} // namespace osk
