// Reading and writing an event's tags through EventTagSet, whatever the
// event record stores them as (the set itself or its 64-bit word).
#pragma once

#include "model/Event.h"
#include "model/EventTagSet.h"

namespace osk {

inline EventTagSet tagsOf(const pEvent& e) {
    return EventTagSet(e.tags);
}
inline void setTagsOf(pEvent& e, EventTagSet t) {
    e.tags = decltype(e.tags)(t.bits);
}
inline bool hasTag(const pEvent& e, int tag) {
    return tagsOf(e).has(tag);
}
inline void assignTag(pEvent& e, int tag, bool on) {
    EventTagSet t = tagsOf(e);
    t.assign(tag, on);
    setTagsOf(e, t);
}

} // namespace osk
