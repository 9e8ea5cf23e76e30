// The curves of the graph, computed from the events of the curve window
// (the selection, or half an hour from the view's first event): the unit
// curves of the displayed rows (health deficit, damage or healing), the
// raid curves, and in the detail modes the detail unit's curves and aura
// lines. Run once per rebuild, never per paint: panning and zooming only
// repaint.
#pragma once

#include <cstdint>

namespace osk {

struct Graph;
struct GraphScene;
struct linearray;
struct pEvent;

// Whatever is beyond the selection, or no bound.
inline constexpr int32_t kUnboundedBucket = INT32_MAX;

// Recomputes the curves for the rows of graph.rows (see buildRows) and the
// window of graph.g; fills the filter verdicts of the window first. Nothing
// without a first event.
void recomputeCurves(Graph& graph, const GraphScene& scene);

// The rate kernel: adds `amount` spread as a triangle of half-width
// `halfWidth` buckets around `bucket` (skipping buckets before 0, stopping
// beyond 7199 or `limit`); sums saturate at the 32-bit limits. The curve's
// max follows, and so does *sharedMax when given.
void addToCurve(linearray& curve, int32_t bucket, int32_t limit, int32_t halfWidth, int64_t amount,
                int32_t* sharedMax);

// One event on a health-deficit curve at `bucket`: a death writes the dead
// value, a sign of life more than 1.5 s after it makes the unit whole, damage
// adds, healing takes away (an overheal or a negative result gives 0).
void applyHealth(linearray& curve, const pEvent& e, int32_t bucket);

// The value of a curve at the cursor's bucket divided by `divisor`
// (rounded; 0 outside the curve): rates take instaWindow / 4, health 1.
int32_t curveValueAt(const Graph& graph, const linearray& curve, double divisor);

} // namespace osk
