#include "ingest/LineHandler.h"

namespace osk {

void LineHandler::handleLine(std::string_view line) {
    LoadContext& load = log_.load;
    if (load.skipFirstLine) {
        load.skipFirstLine = false;
        return;
    }
    // The tokenizer appends the event and counts it for its kind itself,
    // and only while the load state is at most 2; it counts read errors too.
    (void)parser_.parseLine(line, log_, app_);
}

} // namespace osk
