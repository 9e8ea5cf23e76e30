// The line handler of a text-log load: skips the first line of a load,
// parses every other line and appends the events it yields.
#pragma once

#include "ingest/LineSink.h"
#include "model/AppContext.h"
#include "model/LoadedLog.h"
#include "model/Tokenizer.h"

namespace osk {

class LineHandler : public LineSink {
public:
    LineHandler(const AppContext& app, LoadedLog& log) : app_(app), log_(log) {}
    // The first line of a load is ignored, whatever it holds. A line that
    // fails to parse counts one read error; an event is counted for its kind
    // and appended until the load state stops reading. An allocation failure
    // (std::bad_alloc) propagates: it ends the load, not the line.
    void handleLine(std::string_view line) override;

private:
    const AppContext& app_;
    LoadedLog& log_;
    LineParser parser_;
};

} // namespace osk
