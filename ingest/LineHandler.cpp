#include "ingest/LineHandler.h"

namespace osk {

void LineHandler::handleLine(std::string_view line) {
    LoadContext& load = log_.load;
    if (load.skipFirstLine) {
        load.skipFirstLine = false;
        return;
    }
    // The tokenizer appends the event and counts it for its kind itself,
    // until the load state stops reading; it counts read errors too.
    (void)parser_.parseLine(line, log_, app_);
}

} // namespace osk
