// What `osk params` prints of a registered list: a header line and one
// tab-separated line per row in the order and columns the dialog shows, or
// one JSON array of objects.
#pragma once

#include "report/RegisteredLists.h"

#include <cstdio>
#include <string>

namespace osk {

// `onScreen`: the column order of the dialog (identity when empty).
void printRegisteredList(std::FILE* out, const RegisteredList& list,
                         std::span<const int> onScreen = {});

// One object per row, keys by column: "id", "name", then per list
// ("ban", "boss", "bossAff", "bossAffName", "noPlayerAff", "forceSave",
// "registeredHp" / "class", "aff", "aura", "absorb", "absorbPriority",
// "absorbNoAff", "absorbDuration"); "x" columns are booleans, numbers
// integers, an empty number null.
void appendRegisteredListJson(std::string& out, const RegisteredList& list);

} // namespace osk
