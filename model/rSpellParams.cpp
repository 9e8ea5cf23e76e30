/*
 * Packs a spell's parameters into a fixed 32-byte block and unpacks them again. Values are moved
 * byte by byte with shifts, so the block does not depend on the machine's byte order or on struct
 * padding. Both directions repeat the same offsets and must be changed together.
 */
#include "model/rSpellParams.h"

#include <cstring>

namespace osk {

namespace {

void putLe(uint8_t* out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out[i] = static_cast<uint8_t>(v >> (8 * i));
}

uint32_t getLe(const uint8_t* in, int bytes) {
    uint32_t v = 0;
    // Widening first keeps the shift by 24 out of a signed int's sign bit.
    for (int i = 0; i < bytes; ++i) v |= uint32_t{in[i]} << (8 * i);
    return v;
}

} // namespace

void rSpellParams::toBytes(uint8_t out[kSize]) const {
    // Clears the gaps at 5 to 7 and 21 to 31, which no line below writes.
    std::memset(out, 0, kSize);
    putLe(out + 0, optionBits, 2);
    out[2] = classIndex;
    out[3] = absorbPriority;
    out[4] = absorbSchool;
    putLe(out + 8, static_cast<uint32_t>(absorbDurationMax), 4);
    putLe(out + 12, static_cast<uint32_t>(absorbMaxAmount), 4);
    putLe(out + 16, static_cast<uint32_t>(absorbPerHit), 4);
    out[20] = eventTypeId;
}

rSpellParams rSpellParams::fromBytes(const uint8_t in[kSize]) {
    rSpellParams p;
    p.optionBits = static_cast<uint16_t>(getLe(in + 0, 2));
    p.classIndex = in[2];
    p.absorbPriority = in[3];
    p.absorbSchool = in[4];
    p.absorbDurationMax = static_cast<int32_t>(getLe(in + 8, 4));
    p.absorbMaxAmount = static_cast<int32_t>(getLe(in + 12, 4));
    p.absorbPerHit = static_cast<int32_t>(getLe(in + 16, 4));
    p.eventTypeId = in[20];
    return p;
}

} // namespace osk
