// Compare lines: raid rate curves copied from one fight to be laid over
// another, and the compare file (.okc) that keeps them.
//
// A compare file has no header and no end mark: one record per line, back
// to back, in list order, integers little-endian:
//   0       4   i32 n, the number of values
//   4       4n  the values, bucket 0 first
//   4+4n    4   i32 max
//   8+4n    4   u32 colour, ARGB 0xAARRGGBB
//   12+4n   256 name: a length byte L, then L bytes of UTF-8; the rest of the
//               field is zero on writing and not read
// so a record takes 268 + 4n bytes. A record with n <= 0 is its count alone.
#pragma once

#include "model/linearray.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace osk {

struct tCompareLineArray {
    // The copied curve. Value 0 belongs to the first bucket (curveBase) of
    // the fight it was taken from; it is drawn at the current curveBase.
    // scale is 1 for a captured line and 0 for a loaded one (neither is
    // used when drawing); visible and aux stay 0.
    linearray curve;
    uint32_t colour = 0xFF000000; // ARGB, alpha always 0xFF
    std::string name;             // UTF-8
    // Its box in the compare list: checked lines are drawn in the raid band
    // (and count for its height) while a range is selected.
    bool checked = false;
};

// The compare list: kept by the window for the whole run, whatever log is
// loaded, in list order.
using CompareLines = std::vector<tCompareLineArray>;

inline constexpr size_t kCompareNameCapacity = 255; // bytes of UTF-8
inline constexpr size_t kCompareRecordFixedBytes = 268;
// A loaded line keeps at most this many values (a computed curve's length).
inline constexpr size_t kMaxCompareValues = size_t(kCurveBuckets);
// A compare file is read up to this size; 100 full lines take 2.9 MB.
inline constexpr size_t kMaxCompareFileBytes = 256u << 20;

inline constexpr uint32_t opaque(uint32_t rgb) {
    return 0xFF000000u | (rgb & 0x00FFFFFFu);
}

// A name as the file keeps it: at most 255 bytes, never cut inside a
// character.
std::string_view compareFileName(std::string_view name);

// The file of these lines: one record per line, the names cut as
// compareFileName does.
std::vector<uint8_t> SaveCompareFile(std::span<const tCompareLineArray> lines);

// Appends the lines of a compare file's bytes, unchecked, and returns how
// many. Records are read while at least two bytes are left. n is trusted
// beyond being positive: bytes missing at the end read as 0, so a record
// cut short still becomes a line (its name empty when the name field is
// missing), and the next record is looked for 4n + 264 bytes after its
// count whatever was there. A line holds at most the values its bytes
// carry and at most 7201. A name ends at its first NUL; bytes that are not
// UTF-8 read as U+FFFD. The colour is made opaque.
size_t LoadCompareFile(std::span<const uint8_t> bytes, CompareLines& lines);

// SaveCompareFile written over `path` as a whole (through a temporary
// file); false when that failed.
bool writeCompareFile(const std::string& path, std::span<const tCompareLineArray> lines);
// LoadCompareFile of a regular file's first kMaxCompareFileBytes; nullopt,
// with nothing appended, when it cannot be read.
std::optional<size_t> readCompareFile(const std::string& path, CompareLines& lines);

} // namespace osk
