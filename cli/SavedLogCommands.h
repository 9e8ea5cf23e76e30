// osk save and osk convert: writing saved logs from the command line.
#pragma once

#include "cli/Commands.h"

namespace osk::cli {

int runSaveCommand(CommandArgs args);    // cli/SaveCommand.cpp
int runConvertCommand(CommandArgs args); // cli/ConvertCommand.cpp

} // namespace osk::cli
