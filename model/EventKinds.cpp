/*
 * Checks the constant event-kind table at compile time and turns kind, hit-type and miss-type
 * numbers into display text, with bad numbers giving a fallback text instead of a read outside a
 * table.
 */
#include "model/EventKinds.h"

#include "model/EventTags.h"

namespace osk {

namespace {

// An event stores its row's id, which later indexes EventKinds again, so a row moved without its
// id must stop the build.
constexpr bool rowIdsMatchIndexes() {
    for (int k = 0; k < kEventKindCount; ++k)
        if (EventKinds[k].id != k) return false;
    return true;
}
static_assert(rowIdsMatchIndexes());
static_assert(EventKinds[EventKind::UNKNOWN].handler == FieldFamily::None);

// Kinds start with no flag but activity (0x04) and alive-sign (0x10).
constexpr bool initialFlagsAreActivityOrAliveSign() {
    for (const rEventValue& row : EventKinds)
        if ((row.initialFlags & ~0x14u) != 0) return false;
    return true;
}
static_assert(initialFlagsAreActivityOrAliveSign());

std::string_view trimmedBlanks(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

template <size_t N>
std::string nameWithSuffix(const std::array<std::string_view, N>& names, bool condition, int index,
                           std::string_view suffix) {
    // The range tests must come before names[index]. Index 0 holds an empty name, so the result is
    // empty too, not a lone suffix.
    if (!condition || index < 0 || index >= static_cast<int>(N) || names[index].empty()) return {};
    std::string out(names[index]);
    out += suffix;
    return out;
}

} // namespace

std::string kindName(int kind) {
    // Kind 50 gives "UNKNOWN", 51 gives "event:51".
    if (kind >= 0 && kind < kEventKindCount)
        return std::string(trimmedBlanks(EventKinds[kind].name));
    return "event:" + std::to_string(kind);
}

std::string hitText(bool condition, int index, std::string_view suffix) {
    return nameWithSuffix(HitTypeNames, condition, index, suffix);
}

std::string missText(bool condition, int index, std::string_view suffix) {
    return nameWithSuffix(MissTypeNames, condition, index, suffix);
}

} // namespace osk
