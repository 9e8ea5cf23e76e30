// What `osk stats --template` prints: a template filled as the window fills
// it, as markup or HTML, or laid out on the character canvas.
#pragma once

#include "report/Templates.h"

#include <cstdint>
#include <string>

namespace osk {

class tRotationLine;
class tUnitData;
struct LoadedLog;
struct StatsRun;
struct pEvent;

// What the template is filled from; the caller has checked that what the
// file needs is there (an event for hint.tpl, a line and a column with
// content for the cell templates).
struct TemplateInputs {
    const Templates& templates;
    const LoadedLog& log;
    const StatsRun& run;        // the statistics and filters of the selection
    const tUnitData* unit;      // the statistics templates and the page
    int statsMode = 1;          // 1 the unit alone, 2 with its merged units
    int menuMode = 0;           // the page and menu: the current panel mode
    const pEvent* event = nullptr;        // hint.tpl
    const tRotationLine* line = nullptr;  // the cell templates: the spell line
    const tRotationLine* total = nullptr; // and the totals line of its list
    int column = 0;
};

// The filled template: the item lists expanded and joined, hint.tpl for the
// event with the selection's start as reference time, the statistics
// templates for the unit, hintchat.tpl for the chat lines of the selection,
// hintdetailledstats.tpl for the cell and hintDetailledStatsContent.tpl as
// the cell's content alone.
std::string filledTemplate(TemplateFile file, const TemplateInputs& in);

// The chat text of the chat lines from `from` to `to` (centiseconds,
// inclusive), for hintchat.tpl.
std::string chatHintText(const LoadedLog& log, int32_t from, int32_t to);

} // namespace osk
