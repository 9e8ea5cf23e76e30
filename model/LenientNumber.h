// Numbers as combat-log fields write them, read leniently: text that is not
// a number reads as 0 instead of failing.
#pragma once

#include <cstdint>
#include <string_view>

namespace osk {

// Decimal with an optional sign, 0 outside the signed 32-bit range; or "0x"
// / "0X" hexadecimal up to 0xFFFFFFFF, wrapped to signed (0x80000000 reads
// -2147483648), larger reads 0. Empty text or any other character reads 0.
int32_t readLenientInt32(std::string_view text) noexcept;

// The same rules for 64 bits, as GUIDs are read: hexadecimal up to 16
// significant digits, decimal within the 64-bit range (a negative decimal
// wraps to unsigned).
uint64_t readLenientUInt64(std::string_view text) noexcept;

// Plain unsigned decimal (digits only, at least one, at most nine): true and
// the value, or false. For fields that must be numbers, such as timestamps.
bool readStrictDecimal(std::string_view text, int32_t& value) noexcept;

} // namespace osk
