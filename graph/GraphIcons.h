// The graph's eleven 16 x 16 icons, cut from "ico32.bmp" of the data
// directory: cells 0..7 the raid target marks 1..8, cells 8..10 the roles
// tank, healer and damage dealer. White (FFFFFFFF) is transparent.
#pragma once

#include <QImage>

#include <array>
#include <string>

namespace osk {

inline constexpr int kGraphIconCount = 11;
inline constexpr int kFirstRoleIcon = 8;

struct GraphIcons {
    std::array<QImage, kGraphIconCount> cells; // Format_ARGB32

    // Raid mark 1..8.
    const QImage& raidMark(int mark) const { return cells[size_t(mark - 1)]; }
    // Role 1..3.
    const QImage& role(int role) const { return cells[size_t(kFirstRoleIcon + role - 1)]; }

    // False when the strip cannot be read or is too short; the icons are
    // then empty and draw nothing.
    bool load(const std::string& dataDir);
};

} // namespace osk
