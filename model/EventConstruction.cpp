// Building one event from the cut fields of a line: the kind's field family,
// the spell, the units, raid marks and unit tags. Part of the tokenizer
// (model/Tokenizer.h).
#include "model/EventKinds.h"
#include "model/EventNameHash.h"
#include "model/EventTags.h"
#include "model/LenientNumber.h"
#include "model/Tokenizer.h"

namespace osk {

namespace {

using T = EventTag;

// The highest field a family reads: S11 of the 4.2 layout.
constexpr int kHighestFieldRead = 15 + 11;
static_assert(kHighestFieldRead < kLineFieldSlots);

// Fields from a first one on, empty past the line's last: the test of
// LineFields::operator[] without its range tests, which every index read
// here passes (20 instructions per line). Held by value, so that stores
// into an event, which could alias LineFields::count, do not make the count
// be read again.
class FieldsFrom {
public:
    FieldsFrom(const LineFields& f, int first)
        : field_(f.field.data() + first), count_(f.count - first) {}
    std::string_view operator[](int i) const { return i < count_ ? field_[i] : std::string_view{}; }

private:
    const std::string_view* field_;
    int count_; // negative when the line ends before the first field
};

// Raid target icons of a raid flags field (4.2 format) and of unit flags
// (the format before). Nearly every unit carries none, and then the test of
// each of the eight icon bits is skipped (30 instructions per line).
int raidIconOfRaidFlagsField(std::string_view text) {
    // Nearly always "0x0": the text test is cheaper than the number read.
    if (text == "0x0") return 0;
    const int32_t raidFlags = readLenientInt32(text);
    return (raidFlags & 0xFF) == 0 ? 0 : raidIconFromRaidFlags(raidFlags);
}
int raidIconOfUnitFlags(int32_t flags) {
    return (flags & kUnitRaidTargetMask) == 0 ? 0 : raidIconFromUnitFlags(flags);
}

// Reads the suffix fields S0, S1, ... of one line into an event.
//
// The event is built in the reader itself and copied out once: stores to an
// outside event could alias the field count and the field array, so each
// field read reloaded them (40 instructions per line, the copy costs 8).
class FamilyReader {
public:
    FamilyReader(const LineFields& f, bool format42, SpellRegistry& spells, const pEvent& e)
        : suffix_(f, format42 ? 15 : 13), spells_(spells), e_(e) {}

    void read(FieldFamily family);
    const pEvent& event() const { return e_; }

private:
    std::string_view s(int i) const { return suffix_[i]; }
    int32_t num(int i) const { return readLenientInt32(s(i)); }
    bool isOne(int i) const { return s(i) == "1"; }
    bool isBuff(int i) const { return s(i) == "BUFF"; }

    // value > 0 sets the tag.
    void tagPositive(int32_t value, int tag) {
        if (value > 0) e_.tags.set(tag);
    }
    // The seven school tags are consecutive, in the order of the school
    // bits: one shift instead of a branch per bit, which mispredicted half
    // a time per line.
    void schoolTags(int32_t school) {
        static_assert(T::eventIsSchoolArcane == T::eventIsSchoolPhysical + 6);
        e_.tags.bits |= (static_cast<uint64_t>(school) & 0x7F) << T::eventIsSchoolPhysical;
    }
    // Position 1..10 in the miss type list; sets its tag. 0 when not found.
    int32_t missIndex(std::string_view text) {
        for (int i = 1; i < static_cast<int>(MissTypeNames.size()); ++i)
            if (text == MissTypeNames[i]) {
                e_.tags.set(T::eventIsFullMiss + i);
                return i;
            }
        return 0;
    }
    static int32_t powerType(int32_t p) {
        if (p == -2) return 1; // health
        if (p >= 0 && p <= 10) return p + 2;
        return 0;
    }
    int32_t registerSpell(int32_t rawId, std::string_view name, bool withSchools, int32_t mask) {
        return spells_.registerSpell(rawId, name, withSchools, mask);
    }

    void damage();
    void swingDamage();
    void swingMissed();
    void missed();
    void heal();
    void aura();
    void auraDose();
    void energizeOrDrain(bool drain);
    void dispelOrInterrupt(bool dispel);
    void auraBroken();
    void auraBrokenSpell();
    // Spell in S0, name in S1, school in S2: the shape most families share.
    void spellS0();
    void pseudoSpell(); // environmental and enchant: the name in S0 keys it

    const FieldsFrom suffix_;
    SpellRegistry& spells_;
    pEvent e_;
};

void FamilyReader::read(FieldFamily family) {
    switch (family) {
    case FieldFamily::Damage:
        damage();
        break;
    case FieldFamily::SwingDamage:
        swingDamage();
        break;
    case FieldFamily::SwingMissed:
        swingMissed();
        break;
    case FieldFamily::Missed:
        missed();
        break;
    case FieldFamily::Heal:
        heal();
        break;
    case FieldFamily::Aura:
        aura();
        break;
    case FieldFamily::AuraDose:
        auraDose();
        break;
    case FieldFamily::Energize:
        energizeOrDrain(false);
        break;
    case FieldFamily::Drain:
        energizeOrDrain(true);
        break;
    case FieldFamily::Dispel:
        dispelOrInterrupt(true);
        break;
    case FieldFamily::Interrupt:
        dispelOrInterrupt(false);
        break;
    case FieldFamily::AuraBroken:
        auraBroken();
        break;
    case FieldFamily::AuraBrokenSpell:
        auraBrokenSpell();
        break;
    case FieldFamily::ExtraAttacks:
        e_.value1 = num(3);
        spellS0();
        break;
    case FieldFamily::SpellOnly:
        spellS0();
        break;
    case FieldFamily::Environmental:
        e_.value1 = num(1);
        pseudoSpell();
        break;
    case FieldFamily::Enchant:
        pseudoSpell();
        break;
    case FieldFamily::UnitOnly:
        e_.spell = 0;
        break;
    case FieldFamily::None:
        break;
    }
}

void FamilyReader::spellS0() {
    const int32_t school = num(2);
    schoolTags(school);
    e_.spell = registerSpell(num(0), s(1), true, school);
}

void FamilyReader::pseudoSpell() {
    const int32_t school = num(2);
    schoolTags(school);
    e_.spell = registerSpell(-1, s(0), true, school);
}

void FamilyReader::damage() {
    e_.value1 = num(3);
    e_.value5 = num(4);
    tagPositive(e_.value5, T::eventIsOverDamage);
    e_.value2 = num(6);
    tagPositive(e_.value2, T::eventIsResist);
    e_.value3 = num(7);
    tagPositive(e_.value3, T::eventIsBlock);
    e_.value4 = num(8);
    tagPositive(e_.value4, T::eventIsAbsorb);
    if (isOne(9)) e_.tags.set(T::eventIsSpecialCrit);
    if (isOne(10)) e_.tags.set(T::eventIsSpecialGlance);
    if (isOne(11)) e_.tags.set(T::eventIsSpecialCrush);
    const int32_t school = num(5);
    schoolTags(school);
    e_.spell = registerSpell(num(0), s(1), true, school);
}

void FamilyReader::swingDamage() {
    e_.value1 = num(0);
    e_.value5 = num(1);
    tagPositive(e_.value5, T::eventIsOverDamage);
    e_.value2 = num(3);
    tagPositive(e_.value2, T::eventIsResist);
    e_.value3 = num(4);
    tagPositive(e_.value3, T::eventIsBlock);
    e_.value4 = num(5);
    tagPositive(e_.value4, T::eventIsAbsorb);
    if (isOne(6)) e_.tags.set(T::eventIsSpecialCrit);
    if (isOne(7)) e_.tags.set(T::eventIsSpecialGlance);
    if (isOne(8)) e_.tags.set(T::eventIsSpecialCrush);
    schoolTags(1);
    e_.spell = registerSpell(SpellRegistry::kMeleeSlot, "!Melee", true, 1);
}

void FamilyReader::swingMissed() {
    e_.value1 = missIndex(s(0));
    e_.value2 = num(1);
    schoolTags(1);
    e_.spell = registerSpell(SpellRegistry::kMeleeSlot, "!Melee", true, 1);
}

void FamilyReader::missed() {
    e_.value1 = missIndex(s(3));
    e_.value2 = num(4);
    spellS0();
}

void FamilyReader::heal() {
    e_.value1 = num(3);
    e_.value2 = num(4);
    e_.tags.assign(T::eventIsOverHeal, e_.value2 > 0);
    e_.value3 = num(5);
    e_.tags.assign(T::eventIsAbsorb, e_.value3 > 0);
    if (isOne(6)) e_.tags.set(T::eventIsSpecialCrit);
    spellS0();
}

void FamilyReader::aura() {
    e_.tags.set(isBuff(3) ? T::eventIsBuff : T::eventIsDebuff);
    if (!s(4).empty()) {
        e_.value2 = num(4);
        e_.value3 = num(5);
        e_.value4 = num(6);
        if (e_.value2 > 0) e_.flags |= EventFlag::auraAmount;
    }
    spellS0();
}

void FamilyReader::auraDose() {
    e_.value1 = num(4);
    e_.tags.set(isBuff(3) ? T::eventIsBuff : T::eventIsDebuff);
    spellS0();
}

void FamilyReader::energizeOrDrain(bool drain) {
    e_.value1 = num(3);
    e_.value2 = powerType(num(4));
    if (drain)
        e_.value3 = num(5);
    else if (e_.value2 == 1)
        e_.tags.set(T::eventIsHeal);
    spellS0();
}

void FamilyReader::dispelOrInterrupt(bool dispel) {
    if (dispel) e_.tags.set(isBuff(6) ? T::eventIsBuffDispelled : T::eventIsDebuffDispelled);
    spellS0();
    e_.value1 = registerSpell(num(3), s(4), false, num(5));
}

void FamilyReader::auraBroken() {
    e_.spell = 0;
    e_.tags.set(isBuff(3) ? T::eventIsBuffDispelled : T::eventIsDebuffDispelled);
    e_.value1 = registerSpell(num(0), s(1), true, num(2));
}

void FamilyReader::auraBrokenSpell() {
    e_.tags.set(isBuff(6) ? T::eventIsBuffDispelled : T::eventIsDebuffDispelled);
    const int32_t school = num(5);
    schoolTags(school);
    e_.spell = registerSpell(num(3), s(4), true, school);
    e_.value1 = registerSpell(num(0), s(1), false, num(2));
}

// The keyword of an unknown kind, without its leading blank, as an index
// into the load's list of unknown keywords (appended when new).
[[gnu::noinline]] int32_t unknownKeywordIndex(std::string_view keyword, LoadContext& load) {
    if (!keyword.empty()) keyword.remove_prefix(1);
    const auto found = load.unknownEventIndex.find(keyword);
    if (found != load.unknownEventIndex.end()) return found->second;
    const auto index = static_cast<int32_t>(load.unknownEventNames.size());
    load.unknownEventNames.emplace_back(keyword);
    load.unknownEventIndex.emplace(std::string(keyword), index);
    return index;
}

void addUnitTags(const DecodedGuid& src, const DecodedGuid& dst, pEvent& e) {
    const bool srcFriend = isFriendly(src.flags);
    const bool dstFriend = isFriendly(dst.flags);
    if (srcFriend) e.tags.set(T::eventSourceIsFriend);
    if (dstFriend) e.tags.set(T::eventDestIsFriend);
    if (isRaidAffiliated(src.flags)) e.tags.set(T::eventIsInitbyRaidUnit);
    if (isRaidAffiliated(dst.flags)) e.tags.set(T::eventIsReceivedbyRaidUnit);
    if (srcFriend && dstFriend) e.tags.set(T::eventIsFriendlyVsFriendly);
    if (srcFriend != dstFriend) e.tags.set(T::eventIsFriendlyVsOther);
    if (e.source && e.dest) e.tags.set(T::eventAsBothSide);
}

} // namespace

bool constructEvent(const LineFields& f, bool format42, int32_t time, uint16_t hash, LoadedLog& log,
                    pEvent& e) {
    const FieldsFrom field(f, 0);
    e = pEvent{};
    e.time = time;

    // Kind and its fields; spells are registered before the units.
    // The table once per load rather than a call per line.
    static const KindIndex& kindOfHash = KindByHash().kinds;
    const uint8_t k = kindOfHash[hash];
    if (k == kNoKind) {
        e.kind = EventKind::UNKNOWN;
        e.value1 = unknownKeywordIndex(field[6], log.load);
    } else {
        const rEventValue& row = EventKinds[k];
        if (row.handler == FieldFamily::None) return false;
        e.kind = row.id;
        e.tags = row.tags;
        FamilyReader reader(f, format42, log.spells, e);
        reader.read(row.handler);
        e = reader.event();
    }

    // The family may have set the aura-amount bit; overkill clears the
    // alive-sign bit.
    e.flags |= EventKinds[e.kind].initialFlags;
    if (e.tags.has(T::eventIsOverDamage)) e.flags &= ~EventFlag::aliveSign;

    // Units: the source is decoded and registered before the destination,
    // then both are resolved (resolveLineUnits keeps that order).
    UnitRegistry& units = log.units;
    const UnitFields srcFields{field[7], field[8], field[9]};
    const UnitFields dstFields = format42 ? UnitFields{field[11], field[12], field[13]}
                                          : UnitFields{field[10], field[11], field[12]};
    const LineUnits lineUnits = units.resolveLineUnits(srcFields, dstFields);
    const DecodedGuid& src = lineUnits.source;
    const DecodedGuid& dst = lineUnits.dest;
    e.source = lineUnits.sourceInstance;
    e.dest = lineUnits.destInstance;

    // Raid target marks: their own fields in the 4.2 format, the unit flags
    // in the previous one.
    const int srcIcon =
        format42 ? raidIconOfRaidFlagsField(field[10]) : raidIconOfUnitFlags(src.flags);
    const int dstIcon =
        format42 ? raidIconOfRaidFlagsField(field[14]) : raidIconOfUnitFlags(dst.flags);
    // Nearly every unit carries no mark: no call then.
    if (srcIcon != 0) units.recordRaidMark(time, e.source, srcIcon);
    if (dstIcon != 0) units.recordRaidMark(time, e.dest, dstIcon);

    addUnitTags(src, dst, e);
    return true;
}

} // namespace osk
