#include "model/Text.h"

namespace osk {

std::string cleanedName(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    for (char c : raw)
        if (c != '"' && c != '\\') out.push_back(c);
    return out;
}

} // namespace osk
