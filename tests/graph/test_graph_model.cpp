// The graph's model: metrics, the mapping of time to pixels, the rate
// kernel, health curves, the raid curves, rows, the raid band, aura lines
// and the aura watch, and the hit-test registration.
#include "GraphFixture.h"

#include "stats/AuraWatch.h"
#include "graph/GraphCurves.h"
#include "graph/GraphRows.h"
#include "graph/GraphTime.h"
#include "graph/MouseDetect.h"
#include "model/EventKinds.h"
#include "stats/Statistics.h"

#include <gtest/gtest.h>

#include <numeric>

namespace osk {
namespace {

using test::GraphFixture;
using K = EventKind;
using T = EventTag;

// In each row of the table the lane step is the held scale plus 2 and a unit row is seven lanes
// high: scale 2 gives 4 and 28, scale 6 gives 8 and 56.
TEST(GraphMetrics, FollowTheScaleTableAndClampIt) {
    struct Case {
        int scale, laneStep, rowHeight, nameOffset, markerIconTop, detailRow, titleTop, header;
    };
    const Case cases[] = {
        {-3, 2, 14, 15, -1, 20, 2, 140},  // below 0: scale 0
        {2, 4, 28, 24, 6, 40, 12, 260},   // the default
        {6, 8, 56, 39, 20, 80, 31, 500},  // the largest
        {9, 8, 56, 39, 20, 80, 31, 500},  // above 6: scale 6
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        const GraphMetrics m = applyGraphScale(c.scale);
        EXPECT_EQ(m.laneStep, c.laneStep);
        EXPECT_EQ(m.unitRowHeight, c.rowHeight);
        // At the default scale this is 28 - 3 = 25, the number by which the curve tests below
        // divide their largest values.
        EXPECT_EQ(m.unitCurveHeight, c.rowHeight - 3);
        EXPECT_EQ(m.nameOffset, c.nameOffset);
        EXPECT_EQ(m.markerIconTop, c.markerIconTop);
        EXPECT_EQ(m.detailRowHeight, c.detailRow);
        EXPECT_EQ(m.detailTitleTop, c.titleTop);
        EXPECT_EQ(m.detailHeaderHeight, c.header);
        EXPECT_EQ(m.spellLineHeight, c.laneStep + 8);
        EXPECT_EQ(m.chatBandUnit, c.laneStep + 4);
    }
    GraphMetrics m = applyGraphScale(2);
    GraphLayout layout;
    // A shown chat band is one unit high: 4 + 4 = 8 at scale 2, and 8 + 4 = 12 at scale 6.
    setChatBand(layout, m, true);
    EXPECT_EQ(layout.chatBandHeight, 8);
    changeGraphScale(m, layout, 6); // a shown chat band follows the scale
    EXPECT_EQ(layout.chatBandHeight, 12);
    // A hidden band has the height 0, and a change of scale must not bring it back.
    setChatBand(layout, m, false);
    changeGraphScale(m, layout, 2);
    EXPECT_EQ(layout.chatBandHeight, 0);
}

TEST(GraphMetrics, TheNameColumnAndTheRaidBandKeepWithinTheImage) {
    GraphLayout l;
    l.imageWidth = 210;
    l.nameColumnWidth = 200;
    fitNameColumn(l);
    // The column leaves at least 22 pixels of the image to the right of it: 210 - 22 = 188.
    EXPECT_EQ(l.nameColumnWidth, 188);
    l.nameColumnWidth = 10;
    fitNameColumn(l);
    EXPECT_EQ(l.nameColumnWidth, 58); // the role icon + 42

    l.imageHeight = 300;
    l.topBandHeight = 20;
    l.raidBandSaved = 500;
    fitRaidBand(l, true); // the remembered height, clamped to 300 - (20 + 0 + 20)
    EXPECT_EQ(l.raidBandHeight, 260);
    EXPECT_EQ(l.raidBandSaved, 260);
    // A band that already has a height goes by that height and not by the remembered 260, so 12 is
    // raised to the least height of 40.
    l.raidBandHeight = 12;
    fitRaidBand(l, true);
    EXPECT_EQ(l.raidBandHeight, 40);
    // Hiding stores the height before setting it to 0. In the other order the 40 would be lost and
    // the band could not come back at its old size.
    fitRaidBand(l, false); // hidden: remembered first
    EXPECT_EQ(l.raidBandHeight, 0);
    EXPECT_EQ(l.raidBandSaved, 40);
    // Arguments that are too small are raised: the top band comes out at 35 and the remembered
    // raid band at 40.
    EXPECT_EQ(graphLayout(100, 3, -5).topBandHeight, 35);
    EXPECT_EQ(graphLayout(100, 3, -5).raidBandSaved, 40);
}

TEST(GraphTime, PixelsAndTimesMapBothWays) {
    Graph graph;
    graph.g.viewStart = 6000;
    graph.g.zoom = 50;
    graph.layout.nameColumnWidth = 120;
    graph.layout.imageWidth = 800;
    struct Case {
        int64_t t;
        int32_t x;
    };
    // The pixel is 120 + (t - 6000) / 50. A time of 6075 is 1.5 pixels on and rounds to 2, while
    // 5950 lands at 119, left of the plot, and is not held at its edge. For far times the offset
    // is held at 2^30 before the column's 120 is added, so the sum still fits in 32 bits.
    const Case pixels[] = {
        {6000, 120},
        {6025, 120}, // half a pixel: to even
        {6075, 122},
        {5950, 119},
        {int64_t(1) << 40, (1 << 30) + 120}, // clamped, never overflowing
        {-(int64_t(1) << 40), -(1 << 30) + 120},
    };
    for (const Case& c : pixels) {
        SCOPED_TRACE(c.t);
        EXPECT_EQ(pixelOfTime(graph, c.t), c.x);
    }
    EXPECT_EQ(secondAtPixel(graph, 120), 6000);
    EXPECT_EQ(secondAtPixel(graph, 131), 6500); // 11 px = 550 cs, down to the second
    // Unlike secondAtPixel(), this first moves the pixel into the plot and then keeps the
    // centiseconds: 50 becomes 121, one pixel and so 50 centiseconds after the view start.
    EXPECT_EQ(timeAtPixel(graph, 50), 6050);    // inside the plot: N + 1
    // 900 becomes 798, which is 678 pixels to the right of the name column.
    EXPECT_EQ(timeAtPixel(graph, 900), 6000 + 678 * 50); // inside: width - 2
    EXPECT_EQ(clampZoom(1.0), 2.0);
    EXPECT_EQ(clampZoom(150.0), 100.0);
    EXPECT_EQ(clampZoom(33.0), 33.0);
}

TEST(GraphTime, SettingTheViewStartFindsTheFirstEventMarkAndChatLine) {
    GraphFixture f;
    // Two events share the time 250, so the search has to find the first of them and not just one
    // of the two.
    for (int32_t t : {100, 250, 250, 900}) f.hit(t, f.healer, f.boss, 10);
    f.b.analyse();
    f.b.log.units.raidMarks[2].push_back({f.boss, 200, 300});
    f.b.log.units.raidMarks[2].push_back({f.boss, 800, 900});
    f.b.log.chatLines = {{150, "a"}, {700, "b"}};
    Graph& graph = *f.graph;
    setViewStart(graph, f.b.log, 299); // a whole second
    EXPECT_EQ(graph.g.viewStart, 200);
    // Counted from the rounded start of 200: the event at 100 is before it, and index 1 is the
    // first at 250.
    EXPECT_EQ(graph.g.firstEventIndex, 1);
    // The marks of list 2 are answered at index 3, one further on. The first of them runs from 200
    // to 300 and so is still to be seen. A list without marks gives -1.
    EXPECT_EQ(graph.g.firstMarkIndex[3], 0);
    EXPECT_EQ(graph.g.firstMarkIndex[1], -1);
    // The line at 150 is before the view start, so the one at 700 is the first.
    EXPECT_EQ(graph.g.firstChatNode, 1);
    setViewStart(graph, f.b.log, -5);
    EXPECT_EQ(graph.g.viewStart, 0);
    EXPECT_EQ(graph.g.firstEventIndex, 0);
    setViewStart(graph, f.b.log, 1000); // past the last event: none left
    // 4 is the number of events, one past the last index, so a walk from here ends at once.
    EXPECT_EQ(graph.g.firstEventIndex, 4);
}

// Both ends are included, so slice(c, 0, 7) has eight values.
std::vector<int32_t> slice(const linearray& c, int32_t from, int32_t to) {
    return {c.values.begin() + from, c.values.begin() + to + 1};
}

TEST(RateKernel, SpreadsAnEventAsATriangleWithinTheCurve) {
    linearray c;
    c.clear();
    // The arguments after the curve are the centre bucket, the last bucket allowed, the reach to
    // each side, the amount at the peak and an optional largest value. At distance d a bucket gets
    // amount * (reach - d) / reach, here 1000, 750, 500, 250 and 0.
    addToCurve(c, 100, kUnboundedBucket, 4, 1000, nullptr);
    EXPECT_EQ(slice(c, 96, 104), (std::vector<int32_t>{0, 250, 500, 750, 1000, 750, 500, 250, 0}));
    EXPECT_EQ(c.max, 1000);

    // Near bucket 0 the buckets before it are skipped, not wrapped.
    c.clear();
    int32_t shared = 0;
    // Each step away from the centre takes off 2000 / 20 = 100, so bucket 0 at distance 2 gets
    // 1800 and bucket 22 at distance 20 gets nothing.
    addToCurve(c, 2, kUnboundedBucket, 20, 2000, &shared);
    EXPECT_EQ(slice(c, 0, 2), (std::vector<int32_t>{1800, 1900, 2000}));
    EXPECT_EQ(c.values[22], 0);
    EXPECT_EQ(c.values[7200], 0);
    // The pointer passed in collects the largest value next to the curve's own, so that several
    // curves can share one.
    EXPECT_EQ(shared, 2000);
    // 1800 + 1900 + 2000 and the right half: 1900 down to 100.
    EXPECT_EQ(std::accumulate(c.values.begin(), c.values.end(), int64_t(0)), 5700 + 100 * 190);

    // A limit stops it; halves round to even.
    c.clear();
    // The limit itself is still filled. Distance 3 gives 0.5, which becomes 0, and distance 1
    // gives 1.5, which becomes 2. Bucket 12 would get 1 but lies beyond the limit of 11.
    addToCurve(c, 10, 11, 4, 2, nullptr);
    EXPECT_EQ(slice(c, 6, 14), (std::vector<int32_t>{0, 0, 1, 2, 2, 2, 0, 0, 0}));

    // Sums saturate at the 32-bit limits.
    c.clear();
    // The amount is wider than 32 bits, and the cast comes before the multiplication so that the
    // product is formed in 64 bits. The second call adds to a value already at the bound and must
    // not wrap round.
    addToCurve(c, 50, kUnboundedBucket, 4, int64_t(2'000'000'000) * 2, nullptr);
    addToCurve(c, 50, kUnboundedBucket, 4, int64_t(2'000'000'000) * 2, nullptr);
    EXPECT_EQ(c.values[50], INT32_MAX);
    addToCurve(c, 60, kUnboundedBucket, 4, -int64_t(4'000'000'000), nullptr);
    addToCurve(c, 60, kUnboundedBucket, 4, -int64_t(4'000'000'000), nullptr);
    EXPECT_EQ(c.values[60], INT32_MIN);
}

// Builds an event without a log, with the tags and flags that the kind has in EventKinds. Of the
// five values the first, second and fifth are passed on; the others are ignored.
pEvent eventOf(uint8_t kind, int32_t time, std::array<int32_t, 5> values = {}) {
    pEvent e;
    e.kind = kind;
    e.time = time;
    e.tags = EventKinds[kind].tags;
    e.flags = EventKinds[kind].initialFlags;
    e.value1 = values[0];
    e.value2 = values[1];
    e.value5 = values[4];
    return e;
}

TEST(HealthCurve, DeathHoldsUntilASignOfLifeMoreThanASecondAndAHalfLater) {
    linearray c;
    c.clear();
    struct Step {
        pEvent e;
        int32_t want;
        const char* what;
    };
    // The steps build on each other in one bucket, so their order is part of the test. The second
    // adds 3000 - 1200 = 1800 to the 1000. Death is at 100: the heal at 250 comes exactly 150
    // later and is not enough, the one at 251 is.
    const Step steps[] = {
        {eventOf(K::SPELL_DAMAGE, 0, {1000, 0, 0, 0, 0}), 1000, "damage adds"},
        {eventOf(K::SPELL_DAMAGE, 10, {3000, 0, 0, 0, 1200}), 2800, "overkill does not"},
        {eventOf(K::SPELL_HEAL, 20, {300, 0}), 2500, "a heal takes away"},
        {eventOf(K::SPELL_HEAL, 30, {200, 50}), 0, "an overheal: whole again"},
        {eventOf(K::SPELL_HEAL, 40, {500, 0}), 0, "never below 0"},
        {eventOf(K::UNIT_DIED, 100), kDeadValue, "death"},
        {eventOf(K::SPELL_DAMAGE, 120, {700, 0, 0, 0, 0}), kDeadValue, "the dead take no damage"},
        {eventOf(K::SPELL_HEAL, 250, {400, 0}), kDeadValue, "1.5 s: still dead"},
        {eventOf(K::SPELL_HEAL, 251, {400, 0}), 0, "after 1.5 s: alive"},
        {eventOf(K::SPELL_DAMAGE, 260, {2'000'000'000, 0, 0, 0, 0}), 2'000'000'000, ""},
        {eventOf(K::SPELL_DAMAGE, 270, {2'000'000'000, 0, 0, 0, 0}), INT32_MAX, "saturates"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // The value is what the unit lacks from whole health, so damage raises it and a heal
        // lowers it.
        applyHealth(c, s.e, 0);
        EXPECT_EQ(c.values[0], s.want);
    }
    // The curve remembers the time of the death here, and the span of a second and a half is
    // measured from it.
    EXPECT_EQ(c.aux, 100);
}

TEST(HealthCurve, IsCarriedForwardAndStartsAtTheStartingDeficit) {
    GraphFixture f;
    f.hit(0, f.boss, f.tank, 300);   // bucket 0
    f.b.died(200, f.tank);           // bucket 8
    f.heal(300, f.healer, f.tank, 100); // 1 s after: still dead
    f.heal(400, f.healer, f.tank, 100); // 2 s after: alive
    f.hit(500, f.boss, f.healer, 50);
    f.build();
    // A bucket is 25 centiseconds, a quarter of a second: the death at 200 falls in bucket 8, the
    // heal at 400 in 16 and the last event at 500 in 20.
    const linearray& c = f.curveOf(f.tank);
    EXPECT_EQ(slice(c, 0, 7), std::vector<int32_t>(8, 300));
    // The heal at 300 falls within these buckets but is just one second after the death, so it
    // changes nothing.
    EXPECT_EQ(slice(c, 8, 15), std::vector<int32_t>(8, kDeadValue));
    EXPECT_EQ(c.values[16], 0);
    EXPECT_EQ(c.values[20], 0);
    // Scales come from the health estimates: players start at 140000, other
    // units at 28, which still gives 1.
    EXPECT_EQ(c.scale, kPlayerStartHealth / f.graph->metrics.unitCurveHeight);
    EXPECT_EQ(f.curveOf(f.boss).scale, 1);

    Statistics stats;
    // The units are indexed by display id, so one more than the counter is needed for the highest
    // id to fit.
    stats.units.resize(size_t(f.b.log.units.displayIdCounter) + 1);
    UnitStats& s = stats.units[size_t(f.tank->displayId)];
    s.instance = f.tank;
    s.startDeficit = 4000;
    s.healthEstimate = 250000;
    f.scene.stats = &stats;
    f.rebuild();
    // The starting deficit lies under the whole curve: 4000 + 300 = 4300 in bucket 0.
    EXPECT_EQ(f.curveOf(f.tank).values[0], 4300);
    // The estimate from the statistics takes the place of the starting value: 250000 / 25 = 10000.
    EXPECT_EQ(f.curveOf(f.tank).scale, 250000 / 25);
}

TEST(RaidCurves, CapTheOverkillOfDamageTakenAndShowWithTheirButtons) {
    struct Case {
        bool capOverkill;
        int32_t want;
    };
    // The hit of 120000 has 100000 of overkill, so 20000 did real damage. With the cap at most
    // 5000 of the overkill is added to it, which makes 25000.
    for (const Case c : {Case{true, 120000 - 100000 + 5000}, Case{false, 120000}}) {
        SCOPED_TRACE(c.capOverkill);
        GraphFixture f;
        f.hit(1000, f.boss, f.tank, 120000, 100000);
        f.scene.options.raidDpsIn = true;
        f.scene.options.capOverkill = c.capOverkill;
        f.build();
        const CurveSlots& slots = f.graph->g.curves;
        EXPECT_TRUE(slots[7].visible);
        EXPECT_FALSE(slots[3].visible); // no focus, no filter: only the passing slot
        EXPECT_FALSE(slots[5].visible);
        // A single hit peaks at its full amount, so the largest value of the curve is the amount
        // counted.
        EXPECT_EQ(slots[7].max, c.want);
    }
}

TEST(RaidCurves, OutgoingCurvesFollowTheFriendDamageAndEnemyHealOptions) {
    GraphFixture f;
    f.hit(1000, f.healer, f.boss, 800);
    // All four events share the time 1000, so their peaks fall in one bucket and simply add up.
    f.hit(1000, f.healer, f.tank, 500); // friendly fire
    f.heal(1000, f.healer, f.tank, 700, 200);
    f.heal(1000, f.healer, f.boss, 900); // healing an enemy
    f.scene.options.raidDpsOut = f.scene.options.raidHpsOut = f.scene.options.raidEffHpsOut = true;
    f.build();
    const CurveSlots& slots = f.graph->g.curves;
    // By default the blow against a friend and the heal of an enemy are left out. Slot 6 counts
    // the full heal of 700, slot 8 takes off the overheal of 200.
    EXPECT_EQ(slots[5].max, 800);
    EXPECT_EQ(slots[6].max, 700);
    EXPECT_EQ(slots[8].max, 500);
    // With both options off the other two events count as well: 800 + 500 = 1300 and 700 + 900 =
    // 1600. The reference taken above sees the new values, as the rebuild fills the same slots.
    f.scene.options.noFriendDamage = f.scene.options.noEnemyHeal = false;
    f.rebuild();
    EXPECT_EQ(slots[5].max, 1300);
    EXPECT_EQ(slots[6].max, 1600);
}

TEST(RateCurves, ARangeSelectionBoundsTheCurves) {
    GraphFixture f;
    f.hit(0, f.healer, f.boss, 100);
    f.hit(995, f.healer, f.boss, 4000); // bucket 39 of a selection from 0
    f.hit(1500, f.healer, f.boss, 4000); // after the selection
    f.b.analyse();
    startGraph(*f.graph, f.b.log);
    Graph& graph = *f.graph;
    // The range ends on the second that starts at 900, and that second is included, so the curves
    // end at 1000, which is 1000 / 25 = 40 buckets.
    selectBlock(graph.g.selection, "pull", 0, 900, 0); // 10 s: 40 buckets
    graph.g.curveKind = CurveKind::damage;
    f.rebuild();
    const linearray& c = f.curveOf(f.healer);
    EXPECT_EQ(graph.g.curveEnd, 1000);
    // The triangle around bucket 39 would reach on to 58. Bucket 40 still gets its share, 4000 *
    // 19 / 20 = 3800, and bucket 41 is cut off.
    EXPECT_GT(c.values[40], 0); // the limit is the 40th bucket after the base
    EXPECT_EQ(c.values[41], 0);
    EXPECT_EQ(graph.g.curveLastBucket, 60);
    // The peak is that of the second hit alone, since the triangle of the first, around bucket 0,
    // has run out by bucket 20.
    EXPECT_EQ(c.max, 4000);
    // The two events' triangles meet: 1/20 of the first, none of the second.
    EXPECT_EQ(c.values[19], 5);
    EXPECT_EQ(f.curveOf(f.boss).max, 0); // the boss did no damage
}

TEST(RateCurves, NpcRowsOfOneEntryShareTheirScaleWithRelativeRatio) {
    GraphFixture f;
    // A second unit with the boss's entry and name but with a curve of its own.
    tUnitData* second = f.b.npc(GraphFixture::kBossId, "Ragnaros");
    f.hit(100, f.boss, f.tank, 25000);
    f.hit(100, second, f.tank, 2500);
    f.hit(100, f.healer, f.boss, 250000);
    f.build({f.tank, f.healer, f.boss, second});
    f.graph->g.curveKind = CurveKind::damage;
    // The kind is changed after the first build, so the curves have to be built again before their
    // scales are read.
    f.rebuild({f.tank, f.healer, f.boss, second});
    const int h = f.graph->metrics.unitCurveHeight;
    // By itself the second boss is drawn to its own peak: 2500 / 25 = 100. With the shared scale
    // it gets 25000 / 25 = 1000, so equal heights mean equal damage.
    EXPECT_EQ(f.curveOf(second).scale, 2500 / h);
    f.scene.options.relativeRatio = true;
    f.rebuild({f.tank, f.healer, f.boss, second});
    EXPECT_EQ(f.curveOf(second).scale, 25000 / h); // its entry's largest
    // The tank did no damage, yet takes the scale of the healer's 250000, since units that are not
    // NPCs form one group.
    EXPECT_EQ(f.curveOf(f.tank).scale, 250000 / h); // the largest of the others
}

TEST(GraphRows, TakeTheShownUnitsFromTheRowScrollOn) {
    GraphFixture f;
    tUnitData* third = f.b.player("Cael");
    f.hit(100, f.healer, f.boss, 10);
    f.b.analyse();
    Graph& graph = *f.graph;
    const std::vector<tUnitData*> shown = {f.tank, f.healer, third, f.boss};
    struct Case {
        double rowScroll;
        int maxRows;
        std::vector<tUnitData*> rows;
    };
    // The first row is the negated scroll, rounded: -1.4 starts at index 1 and -2.6 at index 3. A
    // scroll past the end gives no rows and no failure.
    const Case cases[] = {
        {0, 10, shown},
        {0, 2, {f.tank, f.healer}},
        {-1, 2, {f.healer, third}},
        {-1.4, 10, {f.healer, third, f.boss}}, // rounded
        {-2.6, 10, {f.boss}},
        {-9, 10, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rowScroll);
        graph.g.rowScroll = c.rowScroll;
        buildRows(graph, shown, c.maxRows, f.b.log.units.displayIdCounter);
        EXPECT_EQ(graph.rows.units, c.rows);
        // rowIndex() is the way back from a unit to its place and must agree with the list after
        // each build. Each row has a curve of its own as well.
        for (size_t k = 0; k < c.rows.size(); ++k)
            EXPECT_EQ(graph.rows.rowIndex(c.rows[k]), int32_t(k));
        EXPECT_EQ(graph.rows.curves.size(), c.rows.size());
    }
    // The last case left no rows, so an index kept from an earlier build would show here.
    EXPECT_EQ(graph.rows.rowIndex(f.tank), -1);
}

TEST(RaidBand, CountsTheVisibleCurvesAndTheCheckedCompareLinesOfARange) {
    Graph graph;
    graph.layout.imageHeight = 400;
    graph.layout.raidBandSaved = 60;
    // The least answer is 1 and not 0. The call also sets the height of the band: 0 with nothing
    // to show, otherwise the remembered 60.
    EXPECT_EQ(raidBandMax(graph), 1);
    EXPECT_EQ(graph.layout.raidBandHeight, 0);
    graph.g.curves[6].visible = 1;
    graph.g.curves[6].max = 900;
    graph.g.curves[2].max = 5000; // not visible
    EXPECT_EQ(raidBandMax(graph), 900);
    EXPECT_EQ(graph.layout.raidBandHeight, 60);

    graph.g.curves[6].visible = 0;
    // Two lines with large values, of which one is checked, tell apart the two conditions: a line
    // counts when it is checked and a range is selected.
    CompareLines compare(2);
    compare[0].curve.max = 9000; // not checked
    compare[1].curve.max = 7000;
    compare[1].checked = true;
    graph.compareLines = &compare;
    EXPECT_EQ(raidBandMax(graph), 1); // no range selected: compare lines do not count
    EXPECT_EQ(graph.layout.raidBandHeight, 0);
    graph.g.selection.state = SelectionState::range;
    EXPECT_EQ(raidBandMax(graph), 7000);
    EXPECT_EQ(graph.layout.raidBandHeight, 60);
}

TEST(AuraLines, TheDetailModesCollectThemSortedAndClosedWhereTheWalkStopped) {
    GraphFixture f;
    const int32_t shield = 17, blessing = 20217;
    // Each aura event lands on the tank. The caster varies, because lines are kept apart by caster
    // as well as by spell.
    auto aura = [&](int32_t t, uint8_t kind, int32_t spell, tUnitData* src, bool debuff = false,
                    int32_t amount = 0) {
        return f.b.add(t, kind, src, f.tank, spell, {debuff ? T::eventIsDebuff : T::eventIsBuff},
                       {0, amount, 0, 0, 0});
    };
    f.b.spell(shield, "Power Word: Shield");
    f.b.spell(blessing, "blessing of Kings");
    aura(100, K::SPELL_AURA_APPLIED, shield, f.healer);
    aura(150, K::SPELL_AURA_APPLIED, blessing, f.boss, true);
    aura(300, K::SPELL_AURA_REMOVED, shield, f.healer);
    // The boss's shield has no application in the log. A refresh still proves that it was there,
    // so its line is opened backwards from the start of the curves.
    aura(400, K::SPELL_AURA_REFRESH, shield, f.boss);
    f.hit(900, f.boss, f.tank, 10);
    // The mode and the unit are set after startGraph() and before the rebuild, because the rebuild
    // collects the lines for whatever mode it finds.
    f.b.analyse();
    startGraph(*f.graph, f.b.log);
    Graph& graph = *f.graph;
    graph.g.selection.end = 900; // as a cleared selection leaves it: up to the last event
    graph.g.detailUnit = f.tank;
    graph.g.detailMode = DetailMode::auraGained;
    f.rebuild();
    const auto& lines = graph.g.auraLines;
    // Three pairs of spell and caster make three lines: the blessing of the boss, and the shield
    // once from the healer and once from the boss.
    ASSERT_EQ(lines.size(), 3u);
    // By name without regard to case; one line per caster.
    EXPECT_EQ(lines[0].spell, blessing);
    EXPECT_TRUE(lines[0].isDebuff);
    EXPECT_EQ(lines[0].otherUnit, f.boss);
    EXPECT_EQ(lines[0].segments.at(0).end, 900); // closed at the walk's end
    EXPECT_EQ(lines[1].otherUnit, f.healer);
    EXPECT_EQ(lines[1].segments.at(0).end, 300);
    EXPECT_EQ(lines[2].otherUnit, f.boss);
    EXPECT_EQ(lines[2].segments.at(0).start, 100); // refreshed unseen: from the curve start
    // The walk runs from 100 to 900, and the healer's shield was up from 100 to 300.
    EXPECT_EQ(lines[1].uptimeText, " (25.0%)");   // 200 of 800
    // The curves start at 100, so the hit at 900 falls in bucket 800 / 25 = 32.
    EXPECT_EQ(graph.g.curves[DetailCurve::deficit].values[32], 10);
}

TEST(AuraWatch, ColoursCastersInTurnAndNeedsARange) {
    GraphFixture f;
    const int32_t renew = 139;
    std::vector<tUnitData*> casters;
    // Eight casters are two more than the six whose colours are checked against the palette, so
    // the seventh and eighth need colours made for them.
    for (int i = 0; i < 8; ++i) casters.push_back(f.b.player(test::numbered("P", i)));
    for (int i = 0; i < 8; ++i)
        f.b.add(100 + i, K::SPELL_AURA_APPLIED, casters[size_t(i)], f.tank, renew, {T::eventIsBuff});
    f.b.add(200, K::SPELL_AURA_REMOVED, casters[0], f.healer, renew, {T::eventIsBuff});
    // This removal names another caster than the segment then open, which belongs to the last one,
    // and closes it all the same.
    f.b.add(300, K::SPELL_AURA_REMOVED, casters[1], f.tank, renew, {T::eventIsBuff});
    f.b.add(400, K::SPELL_AURA_APPLIED_DOSE, casters[1], f.tank, renew, {}, {3, 0, 0, 0, 0});
    f.hit(900, f.boss, f.tank, 10);
    f.build();
    Graph& graph = *f.graph;
    // The spell has to be known to the log, and the assert below stops the test if the events did
    // not register it.
    graph.g.auraWatch.spell = f.b.log.spells.at(renew) ? renew : 0;
    ASSERT_NE(graph.g.auraWatch.spell, 0);
    buildWatchLines(graph, f.b.log);
    // Without a range the call leaves the list empty and does not fall back to the whole log.
    EXPECT_TRUE(graph.watch.lines.empty()); // no range selected
    selectBlock(graph.g.selection, "pull", 0, 800, 0);
    buildWatchLines(graph, f.b.log);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(graph.watch.colourOfUnit(casters[size_t(i)]), kWatchPalette[size_t(i)]);
    const uint32_t seventh = graph.watch.colourOfUnit(casters[6]);
    // The top byte is fixed at 0x77, and each of the three lower bytes is kept within 50 to 249.
    EXPECT_EQ(seventh >> 24, 0x77u);
    for (int shift : {0, 8, 16}) {
        EXPECT_GE(seventh >> shift & 0xFF, 50u);
        EXPECT_LE(seventh >> shift & 0xFF, 249u);
    }
    const tauraLine* tank = graph.watch.lineOfUnit(f.tank);
    ASSERT_NE(tank, nullptr);
    // Each application closed the one before; the removal closed the last;
    // the dose event is no application.
    ASSERT_EQ(tank->segments.size(), 8u);
    // The seventh application came at 106 and was closed by the eighth at 107, which in turn ran
    // until the removal at 300.
    EXPECT_EQ(tank->segments[6].end, 107);
    EXPECT_EQ(tank->segments[7].colour, graph.watch.colourOfUnit(casters[7]));
    EXPECT_EQ(tank->segments[7].end, 300);
    const tauraLine* healer = graph.watch.lineOfUnit(f.healer); // removed, never applied
    ASSERT_NE(healer, nullptr);
    // A removal without an application means that the aura was there from before, so the segment
    // begins where the curves begin.
    EXPECT_EQ(healer->segments.at(0).start, graph.g.curveStart);
    // One state, one picture: the random colours come again.
    buildWatchLines(graph, f.b.log);
    EXPECT_EQ(graph.watch.colourOfUnit(casters[6]), seventh);
}

TEST(HitTest, MarksGiveWayInTheirLaneUnlessDrawingAll) {
    rMouseDetect d;
    const int lane = 4;
    d.reset(800, 400, lane, 50, false);
    // The gap depends on the zoom: 2 pixels at 50, 1 at 30 and none at 20.
    EXPECT_EQ(d.minGap, 2);
    // The result says whether the mark is to be drawn. Whether it is kept for the hit search is a
    // separate matter, seen in the store.
    EXPECT_TRUE(d.registerMark(300, 40, 1, true, false));
    EXPECT_FALSE(d.registerMark(301, 40, 2, true, false)); // 1 px on: neither drawn nor kept
    EXPECT_TRUE(d.registerMark(301, 44, 3, true, false));  // the next lane
    EXPECT_FALSE(d.registerMark(300, 40, 4, false, false)); // not thin: kept, same x not drawn
    EXPECT_TRUE(d.registerMark(300, 40, 5, true, true));    // a death is always drawn
    // Events 1, 3, 4 and 5 are kept. Event 2, thin and too close to its neighbour, is the one left
    // out.
    EXPECT_EQ(d.store.size(), 4u);
    EXPECT_FALSE(d.registerMark(300, -8, 6, false, false)); // no lane: kept, not drawn

    d.reset(800, 400, lane, 50, true); // a filter or focus: every mark
    EXPECT_TRUE(d.registerMark(300, 40, 1, true, false));
    EXPECT_TRUE(d.registerMark(301, 40, 2, true, false));
    EXPECT_EQ(d.store.size(), 2u);
    // The marks pile up on one pixel until the store passes its limit. Drawing every mark is then
    // switched off while registering goes on, without waiting for the next reset.
    for (int i = 0; i < 30000; ++i) d.registerMark(400, 80, uint32_t(i), false, false);
    EXPECT_FALSE(d.drawAll); // beyond 240000 bytes at coarse zoom

    d.reset(800, 400, lane, 20, false);
    EXPECT_EQ(d.minGap, 0);
    d.reset(800, 400, lane, 30, false);
    EXPECT_EQ(d.minGap, 1);
}

TEST(HitTest, TheColumnIndexGivesWhereEachColumnsMarksBegin) {
    rMouseDetect d;
    d.reset(400, 100, 4, 10, false); // 400 / 50 + 2 columns
    // Columns are 50 pixels wide, so 10 and 20 fall in column 0, 160 in column 3 and 399 in column
    // 7. The marks are registered from left to right.
    d.registerMark(10, 8, 0, false, false);
    d.registerMark(20, 12, 1, false, false);
    d.registerMark(160, 8, 2, false, false);
    d.registerMark(399, 8, 3, false, false);
    d.finish();
    // The marks of column k run from entry k up to entry k + 1, and equal entries mean an empty
    // column: column 3 has 2 to 3, so just mark 2. The entries past the last column hold the total
    // of 4, so column 7 has an end as well.
    EXPECT_EQ(d.columnIndex, (std::vector<int32_t>{0, 2, 2, 2, 3, 3, 3, 3, 4, 4}));
    const auto capacity = d.store.capacity();
    d.reset(400, 100, 4, 10, false);
    EXPECT_TRUE(d.store.empty());
    EXPECT_EQ(d.store.capacity(), capacity); // kept for the next paint
}

TEST(DeficitText, NamesDeathAndWholeHealth) {
    // The value for death is a marker and not an amount, so it has to be told apart before a
    // number is written. A deficit is shown with a minus sign, as health that is lacking.
    EXPECT_EQ(deficitText(kDeadValue), "dead");
    EXPECT_EQ(deficitText(0), "0");
    EXPECT_EQ(deficitText(1234), "-1234");
}

} // namespace
} // namespace osk
