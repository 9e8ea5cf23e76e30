// The statistics page of the unit panel and the menu above it, expanded
// from the item lists of Html_Template_Index.tpl and Html_Template_Menu.tpl
// for the selected unit. The unit panel calls ExpandPage once for each and
// shows the joined lines in htmlstats ("#Stats") and htmlstatsMenu
// ("#Menu").
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace osk {

class FilterState;
class SpellRegistry;
class Statistics;
class tUnitData;
struct Templates;

// The captions of the ten menu entries, N = 0 .. 9; entry N links to
// "#modeN", which the panel follows.
inline constexpr std::array<std::string_view, 10> kMenuCaptions = {
    "Damage&nbsp;Done",   "Damage&nbsp;taken",    "Healing&nbsp;Done",  "Healing&nbsp;Taken",
    "Buff&nbsp;Casted",   "Buff&nbsp;Received",   "DeBuff&nbsp;Casted", "DeBuff&nbsp;Received",
    "PowerGains",         "Others"};

// What a page is expanded from besides its items: the templates, the last
// statistics build and the filters (for "{FILTER}").
struct StatsPageContext {
    const Templates& templates;
    const Statistics& stats;
    const FilterState& filters;
    const SpellRegistry& spells;
};

// The page lines of `items` for `unit` in statistics mode `statsMode` (1
// alone, 2 with its merged units) and menu mode `menuMode` (0 .. 9): the item
// "{GLOBAL_STATS}" becomes Html_Stats_Template.tpl filled for the unit,
// "{FILTER}" the description of the active default filter ("<b>No Default
// Filter</b>" without one), an item with a "%" has its numbered
// placeholders replaced (00 the unit's class colour "#RRGGBB", 01 its name
// with owner, escaped, 02 .. 11 the links of menu entries 0 .. 9, the
// current one in bold), and any other item stays as it is.
std::vector<std::string> ExpandPage(const StatsPageContext& context,
                                    const std::vector<std::string>& items, const tUnitData* unit,
                                    int statsMode, int menuMode);

// The lines of a page joined with line breaks, as the viewers show them.
std::string joinPage(const std::vector<std::string>& lines);

// "<a href=\"#modeN\">caption</a>", the caption in "<b>" when N is the
// current menu mode.
std::string menuLink(int entry, int menuMode);

} // namespace osk
