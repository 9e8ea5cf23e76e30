// The curves of the graph (model/linearray.h): the eight curve slots of the
// graph and the pens they are drawn with.
#pragma once

#include "model/Units.h"
#include "model/linearray.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace osk {

inline constexpr int32_t kLastWalkBucket = 7199; // events beyond it end a curve's walk
// A health-deficit value meaning "dead" (the statistics' dead marker).
inline constexpr int32_t kDeadValue = kDeadMarker;
static_assert(kDeadValue == 986754232);

// The eight slots, numbered 1..8 (index 0 unused). In the overview 1..4 are
// raid curves of every event and 5..8 the same of the events that pass
// focus and filter; in the detail modes 1..6 are the detail unit's curves.
using CurveSlots = std::array<linearray, 9>;

namespace RaidCurve {
inline constexpr int dpsOut = 1;
inline constexpr int hpsOut = 2; // raw healing out
inline constexpr int dpsIn = 3;
inline constexpr int effHpsOut = 4;
inline constexpr int filtered = 4; // slots 5..8 are slots 1..4 + 4
} // namespace RaidCurve

namespace DetailCurve {
inline constexpr int dpsOut = 1;
inline constexpr int hpsOut = 2;
inline constexpr int dpsIn = 3;
inline constexpr int hpsIn = 4;
inline constexpr int deficit = 5;
inline constexpr int effHpsOut = 6;
inline constexpr int count = 6;
} // namespace DetailCurve

// Pens (ARGB) of the raid curves by slot; 1..4 the hues of 5..8 at alpha 40.
inline constexpr std::array<uint32_t, 9> kRaidCurvePens = {
    0,          0x40884422, 0x40225522, 0x40AA44AA, 0x4022AA22,
    0xFF884422, 0xFF225522, 0xFFAA44AA, 0xFF22AA22};
// Status texts of the slots 5..8.
inline constexpr std::array<std::string_view, 9> kRaidCurveLabels = {
    "", "", "", "", "", " RaidDpsOut: ", " RaidHpsOut: ", " RaidDpsIn: ", " RaidEHpsOut: "};
// Detail curves 1..6: their pen and the detail row they are drawn in.
inline constexpr std::array<uint32_t, 7> kDetailCurvePens = {
    0, 0xFF884422, 0xFF225522, 0xFF884422, 0xFF229922, 0xFF224455, 0xFF22AA22};
inline constexpr std::array<int, 7> kDetailCurveRows = {0, 3, 4, 2, 2, 1, 4};
// Unit curve pens by curve kind: health, damage, healing.
inline constexpr std::array<uint32_t, 3> kUnitCurvePens = {0xFF224455, 0xFF884422, 0xFF225522};

namespace CurveKind {
inline constexpr uint8_t health = 0;
inline constexpr uint8_t damage = 1;
inline constexpr uint8_t healing = 2;
} // namespace CurveKind

// "dead" for the dead value, "0" for 0, else "-" and the value.
std::string deficitText(int32_t v);

} // namespace osk
