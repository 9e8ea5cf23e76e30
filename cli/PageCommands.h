// osk link, osk weblink and osk params: what the window's log index page,
// web lookups and registered lists would do, without the window.
#pragma once

#include "cli/Commands.h"

namespace osk::cli {

int runLinkCommand(CommandArgs args);    // cli/LinkCommand.cpp
int runWebLinkCommand(CommandArgs args); // cli/WebLinkCommand.cpp
int runParamsCommand(CommandArgs args);  // cli/ParamsCommand.cpp

} // namespace osk::cli
