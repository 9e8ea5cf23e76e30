// osk index [DIR] [--no-cache] [--json]: the log index of a directory.
#pragma once

#include "cli/Commands.h"

namespace osk::cli {

int runIndexCommand(CommandArgs args);

} // namespace osk::cli
