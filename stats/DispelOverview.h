// The dispel overview over the watched events of a statistics build: the
// side bar's texts with the group counters, and one category shown as a
// tree of groups, credited units and their (spell, target, pet) lines,
// largest counts first. The rows point into the build; nothing is copied.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace osk {

class SpellRegistry;
class Statistics;
struct twatchedEvent;
struct twatchedSpell;

// The side bar: "Overview" and, per category, its caption with the raid,
// opponents and friendly counts: "Interrupts (3 | 1 | 0) ".
inline constexpr const char* kOverviewCaption = "Overview";
std::string overviewItemText(const Statistics& stats, int column);

// The columns of DispelTree.
namespace OverviewColumn {
inline constexpr int unit = 0;    // "Unit"
inline constexpr int count = 1;   // "##"
inline constexpr int details = 2; // "Details"
inline constexpr int columns = 3;
} // namespace OverviewColumn
const char* overviewColumnCaption(int column);

struct OverviewRow {
    enum class Kind : uint8_t { Group, Unit, Spell };
    Kind kind = Kind::Group;
    uint8_t group = 0;
    int32_t parent = -1;
    uint32_t rowInParent = 0;
    uint32_t firstChild = 0; // children: OverviewCategory::childRows[firstChild, + childCount)
    uint32_t childCount = 0;
    const twatchedEvent* event = nullptr; // unit and spell rows
    const twatchedSpell* spell = nullptr; // spell rows
};

// One category of the overview, shown. Rows 0..2 are the groups ("Raid",
// "Npc/Opponents", "Npc/Friendly"); siblings below them are sorted by count,
// largest first, ties in the order of first use.
struct OverviewCategory {
    int column = 0; // 1..5; 0 nothing shown
    std::vector<OverviewRow> rows;
    std::vector<uint32_t> childRows;

    // The tree, O(1): `row` -1 is the root, whose children are the groups.
    uint32_t childCount(int32_t row) const {
        if (row >= 0) return rows[size_t(row)].childCount;
        return uint32_t(rows.empty() ? 0 : 3);
    }
    int32_t child(int32_t row, uint32_t n) const {
        return row < 0 ? int32_t(n) : int32_t(childRows[rows[size_t(row)].firstChild + n]);
    }
};

// "show category": the rows of category `column` (1..5) of the build.
OverviewCategory showCategory(const Statistics& stats, int column);

// The text of a cell: groups show their name and their counter of the
// category; units their name without owner ("Nil" for none) and count;
// spell lines " (" the acting pet ") " when a pet acted, their count, and
// the spell's name followed by " (" its target ") " when it had one.
std::string overviewCellText(const OverviewCategory& category, const Statistics& stats,
                             const SpellRegistry& spells, int32_t row, int column);

// How a cell is painted: groups bold on their colour, the count of a unit
// bold, spell lines italic; a unit's name cell starts with a 5-pixel strip
// in its class colour on #FAFAFA.
struct OverviewCellStyle {
    bool bold = false;
    bool italic = false;
    int32_t background = -1; // 0xRRGGBB, -1 none
    int32_t strip = -1;      // the class strip's colour, -1 none
};
inline constexpr int kOverviewStripWidth = 5;
inline constexpr uint32_t kOverviewUnitBackground = 0xFAFAFA;
OverviewCellStyle overviewCellStyle(const OverviewCategory& category, const Statistics& stats,
                                    int32_t row, int column);

// Whether a row is expanded: groups by their overview flag (all start
// expanded), units by their instance's kInstWatchedExpanded, which follows
// the user's expanding.
bool overviewRowExpanded(const OverviewCategory& category, const Statistics& stats, int32_t row);
void setOverviewRowExpanded(const OverviewCategory& category, Statistics& stats, int32_t row,
                            bool expanded);

} // namespace osk
