// osk index [DIR] [--no-cache] [--json | --html [--boss ID] [--hm]]: the log
// index of a directory.
#pragma once

#include "cli/Commands.h"

namespace osk::cli {

int runIndexCommand(CommandArgs args);

} // namespace osk::cli
