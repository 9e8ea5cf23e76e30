// The sizes of the timeline graph: those that follow from the graph scale
// setting ("Gfx Scale"), and the band and column sizes the user drags. All
// in pixels. Each graph (the window's, `osk render`'s) keeps its own.
#pragma once

namespace osk {

inline constexpr int kGraphScaleMax = 6;
inline constexpr int kDefaultGraphScale = 2;
// The role and raid-mark icons are 16 x 16.
inline constexpr int kGraphIconSize = 16;

struct GraphMetrics {
    int scale = kDefaultGraphScale; // 0..6
    // From the scale's row of the table.
    int markBefore = 0; // a mark reaches this far left of and above its point
    int markAfter = 0;  // and this far right and below
    int fontSize = 0;   // points
    int smallFontSize = 0;
    int nameTop = 0; // a unit name sits this far below its row's top
    // Derived.
    int laneStep = 0; // markBefore + markAfter: a mark's size, a lane, a row separator
    int unitRowHeight = 0;
    int unitCurveHeight = 0;
    int nameOffset = 0; // a name is written at rowBottom - nameOffset
    int markerIconTop = 0;
    int detailRowHeight = 0;
    int detailCurveHeight = 0;
    int detailTitleTop = 0;
    int detailHeaderHeight = 0; // the unit row and five curve rows, plus 20
    int spellLineHeight = 0;
    int chatBandUnit = 0; // height of the chat band when there are chat lines
};

// The metrics of a scale; scales outside 0..6 are clamped.
GraphMetrics applyGraphScale(int scale);

struct GraphLayout {
    int topBandHeight = 20;    // the combat-block band; 20 or 35 (a second text line)
    int chatBandHeight = 0;    // 0, or chatBandUnit while the log has chat lines
    int raidBandHeight = 0;    // 0 while no raid curve is visible
    int raidBandSaved = 40;    // the raid band's height when it is shown again
    int nameColumnWidth = 120; // the column of unit names
    int imageWidth = 0;
    int imageHeight = 0;

    // Top of the first unit row.
    int rowsTop() const { return topBandHeight + chatBandHeight + raidBandHeight; }
};

// The sizes kept in the preferences, clamped: the top band to 20..35, the
// remembered raid band to at least 40, the name column to at least 0.
GraphLayout graphLayout(int topBand, int raidBandSaved, int nameColumn);

// The chat band follows the log's chat lines.
void setChatBand(GraphLayout& layout, const GraphMetrics& m, bool hasChatLines);

// A new graph scale: new metrics, and a chat band that was shown takes the
// new height.
void changeGraphScale(GraphMetrics& m, GraphLayout& layout, int scale);

// Before every paint: the name column is at least the role icon's width +
// 42 and at most the image width - 22.
void fitNameColumn(GraphLayout& layout);

// The raid band of a paint: 0 when no curve is shown; otherwise the
// remembered height when it was hidden, within 40 .. image height - (top
// band + chat band + 20). A positive live height is remembered.
void fitRaidBand(GraphLayout& layout, bool shown);

} // namespace osk
