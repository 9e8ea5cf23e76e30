/*
 * Formats a health deficit as text, testing for the dead marker first.
 */
#include "graph/linearray.h"

namespace osk {

std::string deficitText(int32_t v) {
    if (v == kDeadValue) return "dead";
    if (v == 0) return "0";
    std::string text(1, '-');
    text += std::to_string(v);
    return text;
}

} // namespace osk
