/*
 * Writes the unit tree and the encounters of a loaded log, once as JSON members and once as
 * indented text. Both outputs walk the groups in order, take each group's entries through its list
 * of indices and each entry's instances as one contiguous range, then list the encounters. Node
 * texts, boxes and roles come from the same unitNodeText and unitNodeCell calls, so a change to
 * one output usually belongs in the other as well. Hidden nodes are not skipped but marked.
 */
#include "report/TreesReport.h"

#include "model/ClassTable.h"
#include "model/EventKinds.h"
#include "model/LoadedLog.h"
#include "model/UnitInfo.h"
#include "report/Appendf.h"
#include "report/JsonWriter.h"
#include "report/StatsReport.h"
#include "stats/Selection.h"
#include "stats/Statistics.h"
#include "stats/TimeTreeRows.h"
#include "stats/UnitTreeCells.h"

namespace osk {
namespace {

using L = UnitTreeNode::Level;

// Compares with exactly 1, so another non-zero value of anyFocused does not count as focused.
bool entryFocused(const UnitTreeEntry& e) {
    return e.entry->anyFocused == 1;
}

bool instanceFocused(const UnitTreeInstance& i) {
    return (i.instance->instanceFlags & kInstFocus) != 0;
}

// --- JSON

void writeInstance(JsonWriter& w, const TreesReport& r, const UnitTree& tree, uint32_t k) {
    // k indexes tree.instances as a whole and is not the position within the entry; the level and
    // k together name the node for unitNodeText.
    const UnitTreeInstance& i = tree.instances[k];
    w.beginObject();
    w.key("text").string(unitNodeText(tree, {L::instance, k}));
    w.key("displayId").integer(i.instance->displayId);
    w.key("guidLow").integer(i.instance->guidLow);
    w.key("checkState").integer(i.checkState);
    w.key("visible").boolean(i.visible);
    w.key("focus").boolean(instanceFocused(i));
    w.key("role").integer(roleOf(r.stats, i.instance));
    w.endObject();
}

void writeEntry(JsonWriter& w, const TreesReport& r, const UnitTree& tree, uint32_t e) {
    const UnitTreeEntry& entry = tree.entries[e];
    // One cell supplies the text, the box and the role, so the three agree for an entry.
    const UnitNodeCell cell = unitNodeCell(tree, {L::entry, e}, false, &r.stats);
    w.beginObject();
    w.key("text").string(cell.text);
    w.key("npcId").integer(entry.entry->npcId);
    // Without a box the key stays and its value is null, so a reader can tell "no box" from a
    // check state of 0.
    if (cell.hasBox)
        w.key("checkState").integer(entry.checkState);
    else
        w.key("checkState").null();
    w.key("visible").boolean(entry.visible);
    w.key("focus").boolean(entryFocused(entry));
    w.key("role").integer(cell.role);
    w.key("instances").beginArray();
    // The instances of an entry lie next to each other in tree.instances: first 5 and count 3
    // means 5, 6 and 7. A count of 0 writes an empty array.
    for (uint32_t k = entry.firstInstance; k < entry.firstInstance + entry.instanceCount; ++k)
        writeInstance(w, r, tree, k);
    w.endArray();
    w.endObject();
}

void writeUnitTree(JsonWriter& w, const TreesReport& r) {
    const UnitTree& tree = r.log.analysis.unitTree;
    w.beginArray();
    for (uint32_t g = 0; g < tree.groups.size(); ++g) {
        w.beginObject();
        w.key("group").string(unitNodeText(tree, {L::group, g}));
        w.key("expanded").boolean(tree.groups[g].expanded);
        w.key("entries").beginArray();
        // The group stores indices into tree.entries, and their order in that list is the order
        // written.
        for (const uint32_t e : tree.groups[g].entries) writeEntry(w, r, tree, e);
        w.endArray();
        w.endObject();
    }
    w.endArray();
}

void writeTimeTree(JsonWriter& w, const TreesReport& r) {
    w.beginArray();
    const auto& encounters = r.log.analysis.encounters;
    for (size_t i = 0; i < encounters.size(); ++i) {
        const BossEncounter& e = encounters[i];
        w.beginObject();
        w.key("text").string(encounterText(r.log, e));
        w.key("bossId").integer(e.bossId);
        w.key("start").integer(e.startTime);
        w.key("last").integer(e.lastTime);
        // kill is written even when the outcome is not known, so a reader has to look at
        // outcomeKnown first; the text output does the same by testing it first.
        w.key("outcomeKnown").boolean(e.outcomeKnown);
        w.key("kill").boolean(e.kill());
        w.key("hardMode").boolean((e.flags & EncounterFlag::hardMode) != 0);
        w.key("activePlayers").integer(e.activePlayers);
        // The selection names an encounter by its index in this list; a timeNode outside the list,
        // such as a negative one, leaves every row unselected.
        w.key("selected").boolean(r.selection.timeNode == int32_t(i));
        w.endObject();
    }
    w.endArray();
}

// --- text

// "[3]" for a box, "   " without one; then hidden and focus marks.
void appendNodeLine(std::string& out, int depth, const std::string& text, int state, bool visible,
                    bool focus, uint8_t role) {
    // A negative state means no box. Four blanks then stand in for "[3] ", so the texts of a level
    // line up as long as the state has one digit.
    out.append(size_t(depth) * 2, ' ');
    if (state >= 0)
        appendf(out, "[%d] ", state);
    else
        out += "    ";
    out += text;
    if (role != 0) appendf(out, " <%s>", roleText(role));
    if (focus) out += " (focus)";
    if (!visible) out += " (hidden)";
    out += '\n';
}

} // namespace

void writeTreesMembers(JsonWriter& w, const TreesReport& r) {
    // Each key must be followed at once by its value, which the helper on the next line writes;
    // keep the pairs together.
    w.key("selection");
    writeSelection(w, r.selection);
    w.key("extraRows").integer(r.extraRows);
    w.key("unitTree");
    writeUnitTree(w, r);
    w.key("timeTree");
    writeTimeTree(w, r);
}

void appendTreesText(std::string& out, const TreesReport& r) {
    appendSelectionText(out, r.log, r.selection);
    const UnitTree& tree = r.log.analysis.unitTree;
    for (uint32_t g = 0; g < tree.groups.size(); ++g) {
        out += unitNodeText(tree, {L::group, g});
        out += '\n';
        for (const uint32_t e : tree.groups[g].entries) {
            const UnitTreeEntry& entry = tree.entries[e];
            const UnitNodeCell cell = unitNodeCell(tree, {L::entry, e}, false, &r.stats);
            // The missing box is passed on as -1, the value for which appendNodeLine prints
            // blanks.
            appendNodeLine(out, 1, cell.text, cell.hasBox ? entry.checkState : -1, entry.visible,
                           entryFocused(entry), cell.role);
            for (uint32_t k = entry.firstInstance; k < entry.firstInstance + entry.instanceCount;
                 ++k) {
                const UnitTreeInstance& i = tree.instances[k];
                // The role is passed as 0 and therefore not printed for instances; the JSON output
                // does write it.
                appendNodeLine(out, 2, unitNodeText(tree, {L::instance, k}), i.checkState,
                               i.visible, instanceFocused(i), 0);
            }
        }
    }
    out += "time tree:\n";
    const auto& encounters = r.log.analysis.encounters;
    for (size_t i = 0; i < encounters.size(); ++i) {
        const BossEncounter& e = encounters[i];
        // An unknown outcome takes precedence over whatever kill() says.
        const char* outcome = !e.outcomeKnown ? "unknown" : e.kill() ? "kill" : "wipe";
        // "*" marks the selected encounter, and a blank takes its place on the others to keep the
        // texts aligned.
        appendf(out, "%s %s%s, %d players%s\n", r.selection.timeNode == int32_t(i) ? "*" : " ",
                encounterText(r.log, e).c_str(), outcome, e.activePlayers,
                (e.flags & EncounterFlag::hardMode) ? ", HM" : "");
    }
}

} // namespace osk
