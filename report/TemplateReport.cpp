/*
 * Produces the text of one chosen template from a set of inputs, by passing them to the matching
 * fill function. Each case needs only some of the inputs, and those that depend on an event or a
 * spell line give an empty string when it is absent. The selection of the run sets the reference
 * time of the event hint and the time span of the chat hint.
 */
#include "report/TemplateReport.h"

#include "model/LoadedLog.h"
#include "model/TimeText.h"
#include "report/CellHint.h"
#include "report/EventHint.h"
#include "report/StatsPage.h"
#include "report/StatsTemplate.h"
#include "stats/StatsRun.h"

namespace osk {

std::string chatHintText(const LoadedLog& log, int32_t from, int32_t to) {
    std::string text;
    for (const pChatEvent& line : log.chatLines)
        if (line.time >= from && line.time <= to)
            appendChatHintLine(text, timeText(line.time, 0, TimeStyle::clock, log.timeBase),
                               line.text);
    return text;
}

std::string filledTemplate(TemplateFile file, const TemplateInputs& in) {
    const Templates& t = in.templates;
    const rSelection& selection = in.run.selection;
    // Holds references into the inputs, so it must not outlive them; it is used only within this
    // call.
    const StatsPageContext page{t, in.run.stats, in.run.filters, in.log.spells};
    switch (file) {
    case TemplateFile::Hint: {
        // Without a selection the reference is time 0, otherwise the start of the selection.
        const int32_t reference = selection.state == SelectionState::none ? 0 : selection.start;
        return in.event ? FillEventHint(t, in.log, *in.event, reference) : std::string();
    }
    case TemplateFile::HintStats:
        return FillStatsTemplate(t.hintStats, in.run.stats, in.unit, in.statsMode);
    case TemplateFile::StatsBlock:
        return FillStatsTemplate(t.statsBlock, in.run.stats, in.unit, in.statsMode);
    case TemplateFile::HintChat: {
        const int32_t from = selection.state == SelectionState::none ? 0 : selection.start;
        // Only a range has an end. In any other state the span runs to INT32_MAX, so a selection
        // that is not a range takes every chat line from its start on, and no selection takes
        // those from time 0.
        const int32_t to = selection.state == SelectionState::range ? selection.end : INT32_MAX;
        return FillChatHint(t, chatHintText(in.log, from, to));
    }
    case TemplateFile::PageItems:
        return joinPage(ExpandPage(page, t.pageItems, in.unit, in.statsMode, in.menuMode));
    case TemplateFile::MenuItems:
        return joinPage(ExpandPage(page, t.menuItems, in.unit, in.statsMode, in.menuMode));
    case TemplateFile::HintDetailledStats:
        // Both pointers are dereferenced below, so either one missing gives an empty result.
        if (!in.line || !in.total) return {};
        return FillCellHint(t, *in.line, *in.total, in.column, in.log.spells, in.log.units);
    case TemplateFile::ContentLines: {
        if (!in.line || !in.total) return {};
        const std::string name = cellLineName(*in.line, in.log.spells, in.log.units);
        return cellContent(t, cellArguments(*in.line, *in.total, in.column, name));
    }
    }
    // Reached when the value of file matches none of the cases above.
    return {};
}

} // namespace osk
