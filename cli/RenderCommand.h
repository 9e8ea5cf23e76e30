// osk render: the graph of a log drawn headless, with the window's paint on
// the same surface type, as a PNG.
#pragma once

#include "cli/Commands.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace osk::cli {

struct RenderOptions {
    std::string path;
    std::string out;
    int width = 0;
    int height = 0;
    std::optional<std::string> blockCode; // --block CODE
    std::optional<int32_t> from, to;      // --from T --to T, cs
    std::vector<std::string> units;       // --units A,B: only these players
    int curveKind = 0;                    // --curve hp|dps|hps
    std::optional<double> zoom;           // --zoom Z, cs per pixel
    int detailMode = 0;                   // --detail 1..4
    std::optional<std::string> unitName;  // --unit NAME (the detail unit)
    std::vector<int> raidCurves;          // --raid: slots 5..8 shown
    std::optional<std::string> input;     // --input SCRIPT ("-": standard input)
    bool stateJson = false;               // --state-json; -o is then optional
    bool timing = false;
    bool yes = false;
};

// `--raid LIST`: the curve slots 5..8 of "dpsout", "hpsout", "dpsin" and
// "ehpsout", comma separated, appended to `curveSlots`; false for another name.
bool parseRaidCurves(std::string_view text, std::vector<int>& curveSlots);

// The options, or nullopt (with a message on standard error) when they
// make no sense: a missing or malformed size, zoom, curve, detail mode or
// raid curve name, --detail without --unit, --to without --from, no -o
// without --state-json.
std::optional<RenderOptions> parseRenderOptions(CommandArgs args);

int runRender(CommandArgs args);

} // namespace osk::cli
