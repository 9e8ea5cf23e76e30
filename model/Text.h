// Small text helpers shared by the registries.
#pragma once

#include <string>
#include <string_view>

namespace osk {

// A unit or spell name with every double quote and backslash removed.
std::string cleanedName(std::string_view raw);

} // namespace osk
