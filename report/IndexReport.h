// What `osk index` prints of the log index: one tab-separated line per
// saved log, or one JSON array of them.
#pragma once

#include "persist/LogCache.h"

#include <cstdio>
#include <string>

namespace osk {

// Date and time ("-" when none), file name ("*" after an old-format file),
// comment, the encounters as "BOSSID kill|wipe [25] [HM] (COUNT)" joined by
// ", ", and the raid players, separated by tabs.
void printIndexLine(std::FILE* out, const tOskFile& f);

// The array of the listed logs, one object per line: file, directory,
// version, date and time (or null), comment, encounters and players.
void appendIndexJson(std::string& out, const tOskFileList& list);

} // namespace osk
