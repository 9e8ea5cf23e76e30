// The 51 event kinds: one constant row per combat-log keyword, telling how
// the rest of the line is read, which tags and flags its events start with,
// its colour and where its mark sits on the graph.
#pragma once

#include "model/EventTagSet.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace osk {

// The reader of the kind-specific fields of a line; the tokenizer switches
// on it. None only for UNKNOWN, whose events cannot be built from a line.
enum class FieldFamily : uint8_t {
    None,
    Damage,          // 0, 10, 11, 30, 42, 46
    SwingDamage,     // 1
    SwingMissed,     // 2
    Missed,          // 5, 14, 15, 31
    Heal,            // 4, 6
    Aura,            // 7, 8, 9
    AuraDose,        // 17, 18
    Energize,        // 12, 13
    Drain,           // 25, 26, 27, 28
    Dispel,          // 16, 24, 41, 43
    Interrupt,       // 29, 32
    AuraBroken,      // 19
    AuraBrokenSpell, // 20
    ExtraAttacks,    // 23
    SpellOnly,       // 3, 33, 34, 35, 36, 38, 45, 47, 48
    Environmental,   // 21
    Enchant,         // 39, 40
    UnitOnly,        // 22, 37, 44, 49
};

// One row of the event-kind table.
struct rEventValue {
    // The keyword as it stands in the cut line, with its leading blank; the
    // blank is part of the hashed text.
    std::string_view name;
    FieldFamily handler;
    // The row's own index; what an event stores as its kind.
    uint8_t id;
    // Copied into every event of this kind before its fields are read.
    EventTagSet tags;
    // 0xRRGGBB, used by the event list and (made opaque) by the graph.
    uint32_t colour;
    // 0: never drawn as a mark on the single-unit graph; 1..3: drawn.
    uint8_t detailShow;
    // Lane on the all-units graph; 0 not drawn; negative: drawn on lane
    // -value only when the source is not friendly.
    int16_t overviewLane;
    // Mark placement on the single-unit graph when that unit is the source
    // (out) or the destination (in) of the event.
    uint8_t outRow, outLane, inRow, inLane;
    // Initial flag word of the event; only 0x04 (activity) and 0x10
    // (alive-sign) occur.
    uint16_t initialFlags;
};

// Kind numbers, named after their keywords.
struct EventKind {
    static constexpr uint8_t SPELL_DAMAGE = 0;
    static constexpr uint8_t SWING_DAMAGE = 1;
    static constexpr uint8_t SWING_MISSED = 2;
    static constexpr uint8_t SPELL_CAST_SUCCESS = 3;
    static constexpr uint8_t SPELL_HEAL = 4;
    static constexpr uint8_t SPELL_MISSED = 5;
    static constexpr uint8_t SPELL_PERIODIC_HEAL = 6;
    static constexpr uint8_t SPELL_AURA_APPLIED = 7;
    static constexpr uint8_t SPELL_AURA_REFRESH = 8;
    static constexpr uint8_t SPELL_AURA_REMOVED = 9;
    static constexpr uint8_t RANGE_DAMAGE = 10;
    static constexpr uint8_t SPELL_PERIODIC_DAMAGE = 11;
    static constexpr uint8_t SPELL_PERIODIC_ENERGIZE = 12;
    static constexpr uint8_t SPELL_ENERGIZE = 13;
    static constexpr uint8_t RANGE_MISSED = 14;
    static constexpr uint8_t SPELL_PERIODIC_MISSED = 15;
    static constexpr uint8_t SPELL_DISPEL = 16;
    static constexpr uint8_t SPELL_AURA_REMOVED_DOSE = 17;
    static constexpr uint8_t SPELL_AURA_APPLIED_DOSE = 18;
    static constexpr uint8_t SPELL_AURA_BROKEN = 19;
    static constexpr uint8_t SPELL_AURA_BROKEN_SPELL = 20;
    static constexpr uint8_t ENVIRONMENTAL_DAMAGE = 21;
    static constexpr uint8_t UNIT_DIED = 22;
    static constexpr uint8_t SPELL_EXTRA_ATTACKS = 23;
    static constexpr uint8_t SPELL_AURA_DISPELLED = 24;
    static constexpr uint8_t SPELL_DRAIN = 25;
    static constexpr uint8_t SPELL_PERIODIC_DRAIN = 26;
    static constexpr uint8_t SPELL_LEECH = 27;
    static constexpr uint8_t SPELL_PERIODIC_LEECH = 28;
    static constexpr uint8_t SPELL_INTERRUPT = 29;
    static constexpr uint8_t DAMAGE_SHIELD = 30;
    static constexpr uint8_t DAMAGE_SHIELD_MISSED = 31;
    static constexpr uint8_t SPELL_DISPEL_FAILED = 32;
    static constexpr uint8_t SPELL_DURABILITY_DAMAGE = 33;
    static constexpr uint8_t SPELL_DURABILITY_DAMAGE_ALL = 34;
    static constexpr uint8_t SPELL_CREATE = 35;
    static constexpr uint8_t SPELL_SUMMON = 36;
    static constexpr uint8_t UNIT_DESTROYED = 37;
    static constexpr uint8_t SPELL_INSTAKILL = 38;
    static constexpr uint8_t ENCHANT_APPLIED = 39;
    static constexpr uint8_t ENCHANT_REMOVED = 40;
    static constexpr uint8_t SPELL_AURA_STOLEN = 41;
    static constexpr uint8_t DAMAGE_SPLIT = 42;
    static constexpr uint8_t SPELL_STOLEN = 43;
    static constexpr uint8_t PARTY_KILL = 44;
    static constexpr uint8_t SPELL_RESURRECT = 45;
    static constexpr uint8_t SPELL_BUILDING_DAMAGE = 46;
    static constexpr uint8_t SPELL_CAST_START = 47;
    static constexpr uint8_t SPELL_CAST_FAILED = 48;
    static constexpr uint8_t UNIT_DISSIPATES = 49;
    static constexpr uint8_t UNKNOWN = 50;
};

inline constexpr int kEventKindCount = 51;
// KindByHash entry of a hash that no kind has.
inline constexpr uint8_t kNoKind = 255;

inline constexpr std::array<rEventValue, kEventKindCount> EventKinds = {{
    {" SPELL_DAMAGE", FieldFamily::Damage, 0, {10, 11}, 0xFFFF00, 1, 2, 3, 2, 1, 1, 0x14},
    {" SWING_DAMAGE", FieldFamily::SwingDamage, 1, {10, 11, 31}, 0xFFFBF0, 1, 3, 3, 4, 1, 1, 0x14},
    {" SWING_MISSED", FieldFamily::SwingMissed, 2, {10, 20, 31}, 0x888888, 1, 3, 3, 4, 1, 1, 0x04},
    {" SPELL_CAST_SUCCESS", FieldFamily::SpellOnly, 3, {}, 0xFFFFFF, 3, -2, 5, 2, 1, 4, 0x04},
    {" SPELL_HEAL", FieldFamily::Heal, 4, {35}, 0x87EF29, 1, 1, 4, 2, 1, 2, 0x14},
    {" SPELL_MISSED", FieldFamily::Missed, 5, {10, 20}, 0x888888, 1, 2, 3, 2, 1, 1, 0x04},
    {" SPELL_PERIODIC_HEAL", FieldFamily::Heal, 6, {35, 38}, 0x5CB40E, 1, 1, 4, 3, 1, 2, 0x04},
    {" SPELL_AURA_APPLIED", FieldFamily::Aura, 7, {39, 40}, 0xA346FF, 1, 2, 0, 0, 0, 0, 0},
    {" SPELL_AURA_REFRESH", FieldFamily::Aura, 8, {39, 41}, 0xA346FF, 2, 2, 0, 0, 0, 0, 0},
    {" SPELL_AURA_REMOVED", FieldFamily::Aura, 9, {39, 42}, 0xDDDDFF, 2, 2, 0, 0, 0, 0, 0},
    {" RANGE_DAMAGE", FieldFamily::Damage, 10, {10, 11, 31}, 0xFFFBF0, 1, 3, 3, 4, 1, 1, 0x14},
    {" SPELL_PERIODIC_DAMAGE",
     FieldFamily::Damage,
     11,
     {10, 11, 38},
     0xFFFFC1,
     1,
     2,
     3,
     3,
     1,
     1,
     0x04},
    {" SPELL_PERIODIC_ENERGIZE",
     FieldFamily::Energize,
     12,
     {37, 38},
     0xBAE4FC,
     3,
     0,
     5,
     6,
     5,
     2,
     0},
    {" SPELL_ENERGIZE", FieldFamily::Energize, 13, {37}, 0x85D1FA, 3, 1, 5, 5, 5, 2, 0x10},
    {" RANGE_MISSED", FieldFamily::Missed, 14, {10, 20, 31}, 0x888888, 1, 3, 3, 4, 1, 1, 0x04},
    {" SPELL_PERIODIC_MISSED",
     FieldFamily::Missed,
     15,
     {10, 20, 38},
     0x888888,
     1,
     2,
     3,
     3,
     1,
     1,
     0x04},
    {" SPELL_DISPEL", FieldFamily::Dispel, 16, {}, 0xFF8E0B, 1, 1, 4, 1, 1, 5, 0x04},
    {" SPELL_AURA_REMOVED_DOSE",
     FieldFamily::AuraDose,
     17,
     {39, 41},
     0xDDDDFF,
     2,
     2,
     0,
     0,
     0,
     0,
     0},
    {" SPELL_AURA_APPLIED_DOSE",
     FieldFamily::AuraDose,
     18,
     {39, 41},
     0xA346FF,
     1,
     2,
     0,
     0,
     0,
     0,
     0},
    {" SPELL_AURA_BROKEN", FieldFamily::AuraBroken, 19, {43}, 0xCC66BB, 1, 1, 3, 1, 1, 5, 0},
    {" SPELL_AURA_BROKEN_SPELL",
     FieldFamily::AuraBrokenSpell,
     20,
     {43},
     0xCC66BB,
     1,
     1,
     3,
     1,
     1,
     5,
     0},
    {" ENVIRONMENTAL_DAMAGE",
     FieldFamily::Environmental,
     21,
     {11},
     0xC0DCC0,
     1,
     2,
     3,
     5,
     1,
     1,
     0x14},
    {" UNIT_DIED", FieldFamily::UnitOnly, 22, {50}, 0xFF5555, 1, 2, 1, 0, 1, 1, 0},
    {" SPELL_EXTRA_ATTACKS", FieldFamily::ExtraAttacks, 23, {}, 0xAADCC0, 2, 3, 5, 1, 5, 4, 0},
    {" SPELL_AURA_DISPELLED", FieldFamily::Dispel, 24, {}, 0xFFACAC, 1, 1, 4, 1, 1, 5, 0},
    {" SPELL_DRAIN", FieldFamily::Drain, 25, {}, 0x99AABB, 1, 2, 3, 1, 1, 3, 0x04},
    {" SPELL_PERIODIC_DRAIN", FieldFamily::Drain, 26, {38}, 0x99AABB, 1, 2, 3, 1, 1, 3, 0},
    {" SPELL_LEECH", FieldFamily::Drain, 27, {}, 0x99AABB, 1, 2, 3, 1, 1, 3, 0x04},
    {" SPELL_PERIODIC_LEECH", FieldFamily::Drain, 28, {38}, 0x99AABB, 1, 2, 3, 1, 1, 3, 0},
    {" SPELL_INTERRUPT", FieldFamily::Interrupt, 29, {47}, 0x7788FF, 1, 2, 3, 1, 1, 5, 0},
    {" DAMAGE_SHIELD", FieldFamily::Damage, 30, {10, 11}, 0xCCCCA1, 2, 2, 3, 5, 1, 1, 0},
    {" DAMAGE_SHIELD_MISSED", FieldFamily::Missed, 31, {10, 20}, 0xCCCCA1, 2, 2, 3, 5, 1, 1, 0},
    {" SPELL_DISPEL_FAILED", FieldFamily::Interrupt, 32, {}, 0xAA88FF, 1, 2, 4, 1, 5, 1, 0},
    {" SPELL_DURABILITY_DAMAGE", FieldFamily::SpellOnly, 33, {}, 0xFFFFFF, 0, 2, 5, 1, 1, 5, 0},
    {" SPELL_DURABILITY_DAMAGE_ALL", FieldFamily::SpellOnly, 34, {}, 0xFFFFFF, 0, 2, 5, 1, 1, 5, 0},
    {" SPELL_CREATE", FieldFamily::SpellOnly, 35, {46}, 0xFFFFFF, 2, 2, 5, 1, 5, 1, 0x14},
    {" SPELL_SUMMON", FieldFamily::SpellOnly, 36, {46}, 0xFFFFFF, 2, 2, 5, 1, 5, 1, 0x14},
    {" UNIT_DESTROYED", FieldFamily::UnitOnly, 37, {50}, 0xFF5555, 0, 2, 5, 1, 0, 0, 0},
    {" SPELL_INSTAKILL", FieldFamily::SpellOnly, 38, {}, 0xD97B64, 1, 2, 5, 1, 5, 1, 0},
    {" ENCHANT_APPLIED", FieldFamily::Enchant, 39, {}, 0xFFFFFF, 2, 2, 5, 1, 5, 1, 0x14},
    {" ENCHANT_REMOVED", FieldFamily::Enchant, 40, {}, 0xFFFFFF, 2, 2, 5, 1, 5, 1, 0},
    {" SPELL_AURA_STOLEN", FieldFamily::Dispel, 41, {}, 0xFFCCAC, 1, 1, 5, 1, 1, 5, 0},
    {" DAMAGE_SPLIT", FieldFamily::Damage, 42, {10, 11}, 0xFFFBF0, 1, 3, 5, 7, 5, 1, 0},
    {" SPELL_STOLEN", FieldFamily::Dispel, 43, {}, 0xFFCCAC, 1, 1, 5, 1, 1, 5, 0},
    {" PARTY_KILL", FieldFamily::UnitOnly, 44, {}, 0xFF5555, 0, 0, 5, 1, 1, 1, 0},
    {" SPELL_RESURRECT", FieldFamily::SpellOnly, 45, {}, 0xFFFFFF, 2, 1, 4, 1, 1, 5, 0x14},
    {" SPELL_BUILDING_DAMAGE", FieldFamily::Damage, 46, {10, 11}, 0xFFFF00, 1, 2, 3, 2, 1, 1, 0x04},
    {" SPELL_CAST_START", FieldFamily::SpellOnly, 47, {}, 0xFFCCFF, 3, -2, 5, 2, 1, 4, 0x10},
    {" SPELL_CAST_FAILED", FieldFamily::SpellOnly, 48, {}, 0x888888, 3, 0, 5, 3, 5, 5, 0},
    {" UNIT_DISSIPATES", FieldFamily::UnitOnly, 49, {50}, 0xFF5555, 1, 2, 1, 0, 1, 1, 0},
    {" UNKNOWN", FieldFamily::None, 50, {}, 0xFF0000, 1, 2, 5, 7, 0, 0, 0},
}};

// "SPELL_DAMAGE" for 0..50, "event:" and the number for anything else.
std::string kindName(int kind);

// Name lists used to print events and units.
// Indexed by the unit kind of a unit registry entry, for event lines.
inline constexpr std::array<std::string_view, 5> UnitKindEventNames = {"Nil", "Player", "Pet",
                                                                       "Npc", "Object"};
// For trees and reports.
inline constexpr std::array<std::string_view, 6> UnitKindTreeNames = {"Player",   "NPC",    "Pet",
                                                                      "Guardian", "Object", "Nil"};
// Index 1..3; 0 is no special hit.
inline constexpr std::array<std::string_view, 4> HitTypeNames = {"", "CRIT", "GLANCE", "CRUSH"};
// Index 1..10; miss type i goes with tag eventIsFullMiss + i.
inline constexpr std::array<std::string_view, 11> MissTypeNames = {
    "",       "ABSORB", "BLOCK", "DEFLECT", "DODGE", "EVADE",
    "IMMUNE", "MISS",   "PARRY", "REFLECT", "RESIST"};

// When condition holds, the hit (miss) type name at index followed by
// suffix; an empty name, an index outside the list or a false condition
// give the empty string.
std::string hitText(bool condition, int index, std::string_view suffix);
std::string missText(bool condition, int index, std::string_view suffix);

} // namespace osk
