/*
 * Expands a list of page items into display lines, one line per item and in the same order.
 * ExpandPage sorts each item into one of four cases: the statistics block, the filter description,
 * text with numbered placeholders, or plain text to copy. The numbered case draws on the unit and
 * on menuLink, and joinPage then turns the lines into one string.
 */
#include "report/StatsPage.h"

#include "model/ClassTable.h"
#include "model/Text.h"
#include "model/UnitData.h"
#include "model/UnitOps.h"
#include "model/filter/FilterState.h"
#include "report/Placeholders.h"
#include "report/StatsTemplate.h"
#include "report/Templates.h"

namespace osk {
namespace {

constexpr int kUnitColour = 0;
constexpr int kUnitName = 1;
constexpr int kFirstMenu = 2;

std::string_view classColour(const tUnitData* unit) {
    // Without a unit the colour of class 0 is used.
    return classStat(unit ? unit->unitClass : 0).htmlColour;
}

std::string numberedItem(std::string_view item, const tUnitData* unit, int menuMode) {
    return replacePlaceholders(item, [&](std::string_view inner, std::string& out) {
        const int n = placeholderNumber(inner);
        if (n == kUnitColour)
            out += classColour(unit);
        else if (n == kUnitName)
            appendHtmlEscaped(out, displayName(unit, DisplayName::withOwner));
        else if (n >= kFirstMenu && n < kFirstMenu + int(kMenuCaptions.size()))
            out += menuLink(n - kFirstMenu, menuMode);
        else
            return false;
        return true;
    });
}

} // namespace

std::string menuLink(int entry, int menuMode) {
    std::string link = "<a href=\"#mode" + std::to_string(entry) + "\">";
    // The index is not checked here, so entry must be 0 to 9.
    const std::string_view caption = kMenuCaptions[size_t(entry)];
    if (entry == menuMode)
        link += "<b>" + std::string(caption) + "</b>";
    else
        link += caption;
    return link + "</a>";
}

std::vector<std::string> ExpandPage(const StatsPageContext& context,
                                    const std::vector<std::string>& items, const tUnitData* unit,
                                    int statsMode, int menuMode) {
    std::vector<std::string> lines;
    lines.reserve(items.size());
    for (const std::string& item : items) {
        // Both markers must be the whole item; inside a longer text they are not recognised.
        if (item == "{GLOBAL_STATS}")
            lines.push_back(
                FillStatsTemplate(context.templates.statsBlock, context.stats, unit, statsMode));
        else if (item == "{FILTER}")
            lines.push_back(context.filters.defaultFilterHtml(context.spells));
        else if (item.find('%') != std::string::npos)
            lines.push_back(numberedItem(item, unit, menuMode));
        else
            lines.push_back(item);
    }
    return lines;
}

std::string joinPage(const std::vector<std::string>& lines) {
    std::string page;
    for (size_t i = 0; i < lines.size(); ++i) {
        // Breaks go between lines only, so there is none at the end and an empty list gives an
        // empty string.
        if (i > 0) page += '\n';
        page += lines[i];
    }
    return page;
}

} // namespace osk
