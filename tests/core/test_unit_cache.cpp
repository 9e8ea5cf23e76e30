// The units remembered by UnitRegistry::resolveLineUnits against the plain
// path it shortcuts: each line is read by the tokenizer into one log, and
// its unit fields go through decodeUnit (source, then destination) and
// resolveInstance (both) of a second registry. Entries, instances, flags and
// the instance every event points at must be the same in both.
#include "model/EventTags.h"
#include "model/LoadedLog.h"
#include "model/Tokenizer.h"
#include "model/UnitData.h"
#include "model/UnitInfo.h"
#include "model/UnitRegistry.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace osk;

namespace {

constexpr int32_t kReplacedNpc = 29305;

std::string describe(const tUnitData* u) {
    if (!u) return "none";
    char buf[128];
    std::snprintf(buf, sizeof buf, "[id %d low %08X index %d kind %d flags %04X health %d]", u->id,
                  u->guidLow, u->index, u->kind, u->instanceFlags, u->healthEstimate);
    return buf;
}

std::string describe(const tUnitInfo& e) {
    char buf[160];
    std::snprintf(buf, sizeof buf,
                  "\"%s\" kind %d npc %d low %08X flags %04X seen %d:", e.name.c_str(), e.kind,
                  e.npcId, e.guidLow, e.registryFlags, e.seen);
    std::string s = buf;
    for (const auto& u : e.instances) s += describe(u.get());
    return s;
}

// Everything registering and resolving can change, in a comparable text.
std::string describe(const UnitRegistry& reg) {
    std::string s = "highest npc " + std::to_string(reg.highestNpcId) + "\n";
    for (size_t id = 0; id < reg.npcRegistry().size(); ++id)
        if (const tUnitInfo* e = reg.npcRegistry()[id].get())
            s += "slot " + std::to_string(id) + " " + describe(*e) + "\n";
    for (const auto& e : reg.unitInfoList()) s += "list " + describe(*e) + "\n";
    return s;
}

// Which instance of which entry a pointer is, by position.
std::string position(const UnitRegistry& reg, const tUnitData* u) {
    if (!u) return "none";
    const tUnitInfo* e = u->entry;
    std::string where = "unknown entry";
    if (e->kind == UnitKind::npc && reg.npcEntry(e->npcId) == e)
        where = "slot " + std::to_string(e->npcId);
    for (size_t i = 0; i < reg.unitInfoList().size(); ++i)
        if (reg.unitInfoList()[i].get() == e) where = "list " + std::to_string(i);
    for (size_t k = 0; k < e->instances.size(); ++k)
        if (e->instances[k].get() == u) return where + " #" + std::to_string(k);
    return where + " #?";
}

// One tokenizer log and one registry fed the plain way, kept side by side.
class Pair {
public:
    void line(const std::string& text) {
        SCOPED_TRACE(text);
        const std::string full = "6/5 21:04:35.123  " + text;
        ASSERT_EQ(parser_.parseLine(full, *log_, app_), LineStatus::Event);
        LineFields f;
        cutLine(full, f);
        const bool format42 = f[10].size() <= 10;
        const DecodedGuid src = plain_.decodeUnit(f[7], f[9], f[8]);
        const DecodedGuid dst = format42 ? plain_.decodeUnit(f[11], f[13], f[12])
                                         : plain_.decodeUnit(f[10], f[12], f[11]);
        tUnitData* source = plain_.resolveInstance(src);
        tUnitData* dest = plain_.resolveInstance(dst);
        const pEvent& e = log_->events.back();
        EXPECT_EQ(position(log_->units, e.source), position(plain_, source));
        EXPECT_EQ(position(log_->units, e.dest), position(plain_, dest));
        EXPECT_EQ(describe(e.source), describe(source));
        EXPECT_EQ(describe(e.dest), describe(dest));
        // The flags read for the line, as the unit tags show them.
        EXPECT_EQ(e.tags.has(EventTag::eventSourceIsFriend), isFriendly(src.flags));
        EXPECT_EQ(e.tags.has(EventTag::eventDestIsFriend), isFriendly(dst.flags));
        EXPECT_EQ(e.tags.has(EventTag::eventIsInitbyRaidUnit), isRaidAffiliated(src.flags));
        EXPECT_EQ(e.tags.has(EventTag::eventIsReceivedbyRaidUnit), isRaidAffiliated(dst.flags));
    }
    // What the parameter file loader does to a slot: a new entry not yet
    // seen in the log, without instances.
    void replaceNpcSlot(int32_t id) {
        for (UnitRegistry* reg : {&log_->units, &plain_})
            reg->setNpcEntry(id, std::make_unique<tUnitInfo>("Param", UnitKind::npc, id, 0, 0, 0));
    }
    // Something outside the registry clearing every flag bit.
    void clearFlags() {
        for (UnitRegistry* reg : {&log_->units, &plain_}) {
            auto clear = [](const std::unique_ptr<tUnitInfo>& e) {
                if (!e) return;
                e->registryFlags = 0;
                for (const auto& u : e->instances) u->instanceFlags = 0;
            };
            for (const auto& e : reg->npcRegistry()) clear(e);
            for (const auto& e : reg->unitInfoList()) clear(e);
        }
    }
    void expectSame() { EXPECT_EQ(describe(log_->units), describe(plain_)); }

private:
    std::unique_ptr<LoadedLog> log_ = std::make_unique<LoadedLog>();
    UnitRegistry plain_;
    AppContext app_;
    LineParser parser_;
};

// A 4.2 line of one unit on another, and the same in the previous format.
std::string line42(const std::string& src, const std::string& srcFlags, const std::string& dst,
                   const std::string& dstFlags) {
    return "SPELL_DAMAGE," + src + ",\"A\"," + srcFlags + ",0x0," + dst + ",\"B\"," + dstFlags +
           ",0x0,133,\"Fireball\",0x4,100,0,4,0,0,0,nil,nil,nil";
}
std::string lineOld(const std::string& src, const std::string& srcFlags, const std::string& dst,
                    const std::string& dstFlags) {
    return "SPELL_DAMAGE," + src + ",\"A\"," + srcFlags + "," + dst + ",\"B\"," + dstFlags +
           ",133,\"Fireball\",0x4,100,0,4,0,0,0,nil,nil,nil";
}

std::string hex16(uint64_t v) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "0x%016llX", static_cast<unsigned long long>(v));
    return buf;
}

} // namespace

TEST(UnitCache, RememberedUnitsResolveAsThePlainPathDoes) {
    const std::string player = "0x0180000002046275";
    const std::string player2 = "0x01800000046D6B60";
    const std::string npc = "0xF1300072790000B2";  // NPC 29305
    const std::string npc2 = "0xF1300072790000B3"; // NPC 29305, another spawn
    // NPC id 131071, beyond the registry: a list entry.
    const std::string bigNpc = hex16(0xF130000000000000ull | 0x1FFFF00ull << 24 | 0xB2);
    const std::string pet = "0xF140CDC019000001";
    const std::string object = "0xF130007279000001";
    const std::string nil = "0x0000000000000000";
    enum class Do { Line, ReplaceNpcSlot, ClearFlags };
    struct Step {
        Do what;
        std::string line;
    };
    const Step steps[] = {
        {Do::Line, line42(player, "0x514", npc, "0xa48")},
        {Do::Line, line42(player, "0x514", npc, "0xa48")},   // both remembered
        {Do::Line, lineOld(player, "0x514", npc2, "0xa48")}, // previous format, new spawn
        {Do::Line, line42(npc, "0xa48", player, "0x514")},   // the other way round
        // The same GUID outside the raid, then in it again: the raid bits.
        {Do::Line, line42(player2, "0x548", player, "0x514")},
        {Do::Line, line42(player2, "0x514", player2, "0x514")},
        {Do::Line, line42(player2, "0x548", player2, "0x548")},
        // Flags texts of the same first and last four bytes, of another
        // length (0x11 and 0); the same value written longer.
        {Do::Line, line42(player2, "0x11", npc, "0xa48")},
        {Do::Line, line42(player2, "0x110x11", npc, "0x00000a48")},
        {Do::Line, line42(player2, "0x11", npc, "0x00000A48")},
        {Do::Line, line42(player2, "0x00000548", npc, "0x00004a48")}, // other values
        {Do::Line, line42(pet, "0x1114", object, "0x4111")},          // object: same id bits as npc
        {Do::Line, line42(pet, "0x1114", object, "0x4111")},
        {Do::Line, line42(object, "0xa48", bigNpc, "0xa48")}, // object GUID as an NPC
        {Do::Line, line42(bigNpc, "0xa48", bigNpc, "0x10a48")},
        {Do::Line, line42(nil, "0x80000000", player, "0x514")},
        {Do::Line, line42(nil, "0x80000000", nil, "0x80000000")},
        // GUID texts of other shapes are never remembered.
        {Do::Line, line42("0XF1300072790000B2", "0xa48", "0xF", "0x514")},
        {Do::Line, line42("0x1300072790000B2", "0xa48", "12345", "0x514")},
        {Do::Line, line42("0xF1300072790000B2F", "0xa48", "nil", "0x514")},
        {Do::Line, line42("0xF13000727900-0B2", "0xa48", "0xG1300072790000B2", "0x514")},
        // The NPC's slot replaced as the parameter file does: its old
        // instances are gone, the next line claims the new entry.
        {Do::ReplaceNpcSlot, ""},
        {Do::Line, line42(player, "0x514", npc, "0xa48")},
        {Do::Line, line42(npc2, "0xa48", npc, "0xa48")},
        {Do::Line, lineOld(npc, "0xa48", player, "0x514")},
        // Raid bits cleared from outside are set again by the next lines.
        {Do::ClearFlags, ""},
        {Do::Line, line42(player, "0x514", npc, "0xa48")},
        {Do::Line, lineOld(player2, "0x514", pet, "0x1114")},
    };
    Pair pair;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.line);
        switch (step.what) {
        case Do::Line:
            pair.line(step.line);
            break;
        case Do::ReplaceNpcSlot:
            pair.replaceNpcSlot(kReplacedNpc);
            break;
        case Do::ClearFlags:
            pair.clearFlags();
            break;
        }
        pair.expectSame();
        if (::testing::Test::HasFatalFailure()) return;
    }
}

// About as many units as remembered slots, so that units share slots, push
// each other out and often meet one in the other unit of their line, with
// NPC slots replaced now and then.
TEST(UnitCache, CrowdedSlotsResolveAsThePlainPathDoes) {
    std::mt19937 rng(7);
    std::vector<std::string> guids;
    for (uint32_t i = 1; i <= 500; ++i) {
        guids.push_back(hex16(0x0180000000000000ull | i));                              // players
        guids.push_back(hex16(0xF130000000000000ull | uint64_t(i % 97 + 1) << 24 | i)); // NPCs
        if (i % 5 == 0) guids.push_back(hex16(0xF140000000000000ull | uint64_t(i) << 24 | i));
    }
    const char* const flags[] = {"0x514", "0x548", "0xa48", "0x4111", "0x00000a48"};
    const auto pick = [&](auto& list) { return list[rng() % std::size(list)]; };
    Pair pair;
    for (int n = 0; n < 20000; ++n) {
        if (n % 1000 == 999) pair.replaceNpcSlot(int32_t(rng() % 97 + 1));
        const std::string text =
            (n % 3 == 0 ? lineOld : line42)(pick(guids), pick(flags), pick(guids), pick(flags));
        pair.line(text);
        if (n % 2000 == 0) pair.expectSame();
        if (::testing::Test::HasFailure()) return;
    }
    pair.expectSame();
}

// An empty slot holds the key of "0x" and sixteen NUL bytes with flags 0; what
// it holds must be what decoding that text gives.
TEST(UnitCache, GuidOfNulBytesIsNoUnit) {
    Pair pair;
    const std::string nulGuid = "0x" + std::string(16, '\0');
    pair.line(line42(nulGuid, "0x0", "0x0180000002046275", "0x514"));
    pair.line(line42(nulGuid, "0", nulGuid, "0x0"));
    pair.expectSame();
}
