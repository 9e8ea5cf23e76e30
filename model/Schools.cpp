/*
 * Turns a school bit mask into the coloured markup text by walking the school table once.
 */
#include "model/Schools.h"

namespace osk {

std::string schoolMarkupOfMask(uint16_t mask) {
    std::string text;
    // Row 0 has mask 0 and could never match.
    for (size_t i = 1; i < SchoolParams.size(); ++i) {
        const rSchoolParams& school = SchoolParams[i];
        if ((mask & school.mask) == 0) continue;
        if (!text.empty()) text += ' ';
        text += "<font color=" + std::to_string(school.colourDecimal) + ">";
        text += school.name;
        text += "</font>";
    }
    if (text.empty()) return text;
    return " [" + text + "]";
}

} // namespace osk
