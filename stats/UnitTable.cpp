/*
 * Turns a unit's spell lines into a sortable table for one panel mode. fillUnitTable picks the
 * mode's list and column table, measures the totals line and the kept rows through unitTagCell to
 * decide which columns show and how wide they are, then hands over to sortUnitTable; a header
 * click later sorts the same fill again. Tags tie the constant column tables to the cell
 * functions: a column shows whatever text and number its tag gives. A fill points into the
 * UnitLines it was built from, so those lines must outlive it and stay unchanged.
 */
#include "stats/UnitTable.h"

#include "model/SpellRegistry.h"
#include "model/Text.h"
#include "model/filter/FilterState.h"

#include <algorithm>
#include <numeric>

namespace osk {
namespace {

// --- the column tables

constexpr rstatcolumn marker() {
    // Tag 15 gives the number 0, so this column would never show by value and has to be always
    // visible.
    return {"", 15, 15, 1, 1, 0, 1};
}
constexpr rstatcolumn lineName(std::string_view caption) {
    return {caption, 50, 14, 1, 1, 0, 1};
}
// Tag 0 keeps separators out of measuring, so they start visible at their fixed width; only the
// pass over repeated separators in fillUnitTable hides them.
constexpr rstatcolumn separator(bool first = false) {
    return {"", 3, 0, uint8_t(first ? 1 : 0), 0, 0, 1};
}
constexpr rstatcolumn value(std::string_view caption, int32_t width, int32_t tag) {
    return {caption, width, tag, 0, 0, 0, 0};
}
// Each table has one such column, and it is where the default sort lands: index 3 in all six,
// after marker, name and separator.
constexpr rstatcolumn sortedValue(std::string_view caption, int32_t tag) {
    return {caption, 55, tag, 0, 0, 1, 0};
}

constexpr rstatcolumn kDamage[] = {
    marker(), lineName("spell"), separator(true), sortedValue("total", 19),
    value("f.fire", 55, 57), separator(), value("#normal", 55, 22), value("#crit", 55, 23),
    value("#glan", 55, 24), value("avg", 30, 21), separator(), value("#miss", 55, 26),
    value("#parry", 55, 28), value("#dodge", 55, 29), value("#other", 55, 27), separator(),
    value("#dot", 55, 34), value("#d.crit", 55, 35), value("d.avg", 55, 36),
    value("#d.miss", 55, 37), separator(), value("absorb", 55, 30), value("resist", 55, 33),
    value("#bloc", 55, 32), value("bloc", 55, 31)};
// OH is written as a plain record since value() cannot set alwaysVisible: the column shows even
// when no line has overhealed.
constexpr rstatcolumn kHeal[] = {
    marker(), lineName("Spell"), separator(true), sortedValue("Total", 45),
    value("Total(e)", 55, 44), value("vsNPC", 55, 58), value("Est.Abs", 55, 56),
    {"OH", 55, 55, 0, 0, 0, 1}, value("#normal", 20, 46), value("#crit", 55, 49),
    value("Avg", 35, 48), value("Avg(e)", 55, 47), separator(), value("#hot", 55, 50),
    value("#hcrit", 55, 53), value("H.Avg", 55, 52), value("H.Avg(e)", 60, 51), separator(),
    value("Absorb", 55, 54)};
constexpr rstatcolumn kBuff[] = {marker(), lineName("Spell"), separator(true),
                                 sortedValue("#", 41)};
constexpr rstatcolumn kDebuff[] = {marker(), lineName("Spell"), separator(true),
                                   sortedValue("#", 42)};
constexpr rstatcolumn kEnergize[] = {
    marker(), lineName("Spell"), separator(true), sortedValue("#", 59),
    value("None", 55, 60), value("Health", 55, 61), value("mana", 55, 62), value("rage", 55, 63),
    value("focus", 55, 64), value("energy", 55, 65), value("pet", 55, 66), value("runes", 55, 67),
    value("runic ", 55, 68), value("soulshard", 55, 69), value("eclipse", 55, 70),
    value("holy", 55, 71), value("sound", 55, 72)};
constexpr rstatcolumn kOthers[] = {marker(), lineName("Spell"), separator(true),
                                   sortedValue("#", 90), value("Cast", 55, 91),
                                   value("Miss", 55, 92), value("Interrupt", 55, 93),
                                   value("Dispel", 55, 94), value("invoc", 55, 95)};
static_assert(std::size(kDamage) == 25 && std::size(kHeal) == 19 && std::size(kBuff) == 4 &&
              std::size(kEnergize) == 17 && std::size(kOthers) == 9);

// The position is the mode number, so the order must match the digit of a "#mode" link. Up to mode
// 7, even modes are outgoing and odd ones incoming; energize exists only as incoming and the last
// mode only as outgoing.
constexpr PanelMode kModes[kPanelModes] = {
    {false, LineKind::damage, UnitTableKind::damage},
    {true, LineKind::damage, UnitTableKind::damage},
    {false, LineKind::heal, UnitTableKind::heal},
    {true, LineKind::heal, UnitTableKind::heal},
    {false, LineKind::buff, UnitTableKind::buff},
    {true, LineKind::buff, UnitTableKind::buff},
    {false, LineKind::debuff, UnitTableKind::debuff},
    {true, LineKind::debuff, UnitTableKind::debuff},
    {true, LineKind::energize, UnitTableKind::energize},
    {false, LineKind::otherUse, UnitTableKind::others},
};

// --- cell texts

TagCell count(int64_t v) {
    return {countText(v), v};
}

TagCell share(int64_t x, int64_t n) {
    // The number is the count and not the percentage: a line with 42 of 336 swings sorts as 42,
    // below one with 50 of 1000.
    return {shareText(x, n), x};
}

int64_t sum(const tRotationLine& l, int a, int b) {
    return int64_t(l[a]) + l[b];
}

TagCell damageCell(const tRotationLine& l, int tag) {
    const int64_t S = l.swings(), T = l.periodicTicks();
    switch (tag) {
    case 19: return count(sum(l, C::dmg, C::dotDmg));
    case 21: return count(l.averageHit());
    case 22: return share(l[C::hit], S);
    case 23: return share(l[C::crit], S);
    case 24: return share(l[C::glance], S);
    case 26: return share(l[C::miss], S);
    case 27: return share(l[C::otherMiss], S);
    case 28: return share(l[C::parry], S);
    case 29: return share(l[C::dodge], S);
    case 30: return count(l[C::absorbed]);
    case 31: return count(l[C::blockedAmt]);
    case 32: return share(l[C::blocks], S);
    case 33: return count(l[C::resisted]);
    case 34: return share(l[C::tick], T);
    case 35: return share(l[C::tickCrit], T);
    case 36: return count(l.averageTick());
    case 37: return share(l[C::tickMiss], T);
    case 57: return count(l[C::friendlyDmg]);
    // The empty text is how unitTagCell learns that the tag belongs to another group; a handled
    // tag gives at least "-".
    default: return {};
    }
}

TagCell healCell(const tRotationLine& l, int tag) {
    const int64_t H = l.healHits(), P = l.periodicHealTicks();
    switch (tag) {
    case 44: return count(sum(l, C::effHeal, C::effHot));
    case 45: return count(sum(l, C::rawHeal, C::rawHot));
    case 46: return share(l[C::healHit], H);
    case 47: return count(l.averageEffectiveHeal());
    case 48: return count(l.averageRawHeal());
    case 49: return share(l[C::healCrit], H);
    case 50: return share(l[C::hotTick], P);
    case 51: return count(roundedRatio(l[C::effHot], double(P)));
    case 52: return count(roundedRatio(l[C::rawHot], double(P)));
    case 53: return share(l[C::hotCrit], P);
    case 54: return count(l[C::healAbsorbed]);
    case 55: {
        const int64_t oh = l.overhealPercent();
        // A zero reads "0%" here, not the dash of the other cells. The number is the percentage
        // itself, so this column sorts by percent.
        return {std::to_string(oh) + "%", oh};
    }
    case 56: return count(l[C::absorbOnly]);
    case 58: return count(l[C::enemyHeal]);
    default: return {};
    }
}

TagCell otherCell(const tRotationLine& l, int tag) {
    switch (tag) {
    case 41: return count(sum(l, C::buffApply, C::buffRefresh));
    case 42: return count(sum(l, C::debuffApply, C::debuffRefresh));
    case 59: return count(l[C::energizes]);
    case 90: return count(l[C::casts]);
    case 91: return count(l[C::castSuccess]);
    case 92: return count(l[C::useMiss]);
    case 93: return count(l[C::interrupts]);
    case 94: return count(l[C::dispels]);
    case 95: return count(l[C::summons]);
    default: break;
    }
    // Power tags map straight onto consecutive counters: tag 64 reads power0 + 4. The bound keeps
    // larger tags from indexing past the power counters.
    if (tag >= 60 && tag < 60 + C::powerCount) return count(l[C::power0 + tag - 60]);
    return {};
}

std::string lineNameOf(const tRotationLine& l, const UnitCellContext& c) {
    return l.totalLine ? std::string("Total") : l.name(c.spells, c.units);
}

// --- sorting

struct SortKey {
    int64_t number = 0;
    std::string name;
};

} // namespace

// The spans view constant arrays that live for the whole run, which is why a fill can keep plain
// pointers to the records.
std::span<const rstatcolumn> unitTableColumns(UnitTableKind table) {
    switch (table) {
    case UnitTableKind::damage: return kDamage;
    case UnitTableKind::heal: return kHeal;
    case UnitTableKind::buff: return kBuff;
    case UnitTableKind::debuff: return kDebuff;
    case UnitTableKind::energize: return kEnergize;
    case UnitTableKind::others: return kOthers;
    }
    return kDamage;
}

const PanelMode& panelMode(int mode) {
    return kModes[mode >= 0 && mode < kPanelModes ? mode : 0];
}

std::string_view filterMarker(const tRotationLine& line, const UnitCellContext& c) {
    if (line.totalLine) return "";
    const std::vector<const tfilterdata*>& active = c.filters.active();
    const bool defaultFirst = !active.empty() && active.front()->isDefault == 1;
    const bool namesSpells =
        defaultFirst && (!active.front()->includeSpells.empty() ||
                         !active.front()->excludeSpells.empty());
    const tSpellInfo* spell = c.spells.at(line.spell);
    // passes[0] goes with the first active filter. A spell the registry does not return counts as
    // not admitted and gives "+".
    const bool admitted = spell && spell->passes[0] == 1;
    return namesSpells && admitted ? "-" : "+";
}

TagCell unitTagCell(const tRotationLine& line, int tag, const UnitCellContext& c) {
    if (tag == 0) return {};
    if (tag == 14) return {lineNameOf(line, c), 1};
    if (tag == 15) return {std::string(filterMarker(line, c)), 0};
    // The groups are tried in turn and the first non-empty text wins, which works because no tag
    // is handled by two of them. Tag 57, for example, is a damage tag though its neighbours 56 and
    // 58 are healing ones.
    if (TagCell d = damageCell(line, tag); !d.text.empty()) return d;
    if (TagCell h = healCell(line, tag); !h.text.empty()) return h;
    return otherCell(line, tag);
}

UnitTableFill fillUnitTable(const UnitLines& lines, int mode, int rememberedSort,
                            const UnitCellContext& c, const MeasureText& measure, int32_t margin) {
    UnitTableFill fill;
    fill.mode = mode >= 0 && mode < kPanelModes ? mode : 0;
    const PanelMode& m = panelMode(fill.mode);
    fill.lines = m.incoming ? &lines.incoming : &lines.outgoing;
    fill.total = m.incoming ? &lines.incomingTotal : &lines.outgoingTotal;
    // Rows hold indexes into the full list, not copies; a line whose kinds carry several bits
    // turns up in several modes.
    for (uint32_t i = 0; i < fill.lines->size(); ++i)
        if ((*fill.lines)[i].kinds & m.kind) fill.rows.push_back(i);

    int defaultSort = 0;
    for (const rstatcolumn& spec : unitTableColumns(m.table)) {
        if (spec.defaultSort) defaultSort = int(fill.columns.size());
        fill.columns.push_back({&spec, spec.width, spec.alwaysVisible != 0});
    }
    // Measuring: a row with a value shows its column; texts widen it.
    const auto measureRow = [&](const tRotationLine& l, bool bold) {
        for (UnitTableColumn& col : fill.columns) {
            if (col.spec->tag <= 0) continue;
            const TagCell cell = unitTagCell(l, col.spec->tag, c);
            if (cell.number > 0) col.visible = true;
            // The record's width is a minimum. With a margin of 4, a text of 70 pixels widens a
            // 55-pixel column to 84, while one of 30 needs only 44 and leaves it at 55.
            col.width = std::max(col.width, measure(cell.text, bold) + margin + 10);
        }
    };
    measureRow(*fill.total, true);
    for (const uint32_t i : fill.rows) measureRow((*fill.lines)[i], false);
    // A separator right after a shown separator is hidden.
    int previous = -1;
    // This has to follow measuring, when visibility is settled. In the damage table with only
    // periodic hits, columns 6 to 9 and 11 to 14 stay hidden, so the separators at 10 and 15 come
    // straight after the one at 5 and are hidden too. The last column is left out of the loop; in
    // these tables it is a value column.
    for (size_t i = 0; i + 1 < fill.columns.size(); ++i) {
        UnitTableColumn& col = fill.columns[i];
        if (!col.visible) continue;
        if (col.spec->tag == 0 && previous >= 0 && fill.columns[size_t(previous)].spec->tag == 0)
            col.visible = false;
        else
            previous = int(i);
    }
    // 0 means nothing is remembered, so column 0 cannot be restored this way and the default takes
    // its place.
    const int sortColumn =
        rememberedSort > 0 && size_t(rememberedSort) < fill.columns.size() ? rememberedSort
                                                                           : defaultSort;
    sortUnitTable(fill, sortColumn, true, c);
    return fill;
}

void sortUnitTable(UnitTableFill& fill, int column, bool ascending, const UnitCellContext& c) {
    // A column outside the table leaves the row order, sortColumn and ascending as they were.
    if (column < 0 || size_t(column) >= fill.columns.size()) return;
    fill.sortColumn = column;
    fill.ascending = ascending;
    const rstatcolumn& spec = *fill.columns[size_t(column)].spec;
    // Alignment picks the comparison, so the left-aligned marker column sorts by line name too. A
    // separator gives 0 for every row, and the stable sort then leaves the order as it is.
    const bool byName = spec.leftAligned != 0;
    // Keys are built once, not per comparison, and are indexed like fill.lines, so the slots of
    // lines outside fill.rows stay unused.
    std::vector<SortKey> keys(fill.lines->size());
    for (const uint32_t i : fill.rows) {
        const tRotationLine& l = (*fill.lines)[i];
        if (byName)
            keys[i].name = lineNameOf(l, c);
        else
            keys[i].number = unitTagCell(l, spec.tag, c).number;
    }
    // Whether a comes before b ascending; numbers compared, never subtracted.
    const auto before = [&](uint32_t a, uint32_t b) {
        if (byName) return compareNoCase(keys[a].name, keys[b].name) < 0;
        return keys[a].number > keys[b].number;
    };
    // Descending swaps the arguments instead of reversing the result, so rows with equal keys keep
    // their current order in both directions.
    if (ascending)
        std::stable_sort(fill.rows.begin(), fill.rows.end(), before);
    else
        std::stable_sort(fill.rows.begin(), fill.rows.end(),
                         [&](uint32_t a, uint32_t b) { return before(b, a); });
}

int clickUnitTableHeader(UnitTableFill& fill, int column, const UnitCellContext& c) {
    const bool ascending = column == fill.sortColumn ? !fill.ascending : true;
    sortUnitTable(fill, column, ascending, c);
    // After a column that sortUnitTable rejects, this is still the previous sort column.
    return fill.sortColumn;
}

UnitPanelLink parseUnitPanelLink(std::string_view href) {
    if (href.starts_with("#mode")) {
        // One character is read, enough for the ten modes, so "#mode12" gives mode 1. The size
        // test keeps a bare "#mode" from reading past the end.
        const char d = href.size() > 5 ? href[5] : '\0';
        return {UnitPanelLink::Kind::mode, d >= '0' && d <= '9' ? d - '0' : 0};
    }
    if (href.starts_with("#+ft:") || href.starts_with("#-ft:") || href == "#rfi")
        return {UnitPanelLink::Kind::filter, 0};
    if (href == "#rfo") return {UnitPanelLink::Kind::resetFocus, 0};
    if (href == "#rau") return {UnitPanelLink::Kind::removeWatch, 0};
    return {};
}

} // namespace osk
