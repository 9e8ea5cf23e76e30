// A script of graph input, as `osk render --input` replays it: one event a
// line or between ";":
//
//   move X Y                      the pointer moves (a drag after a press)
//   press [ctrl] [shift] [alt] X Y  the left button goes down with those keys
//   release X Y                   it comes up
//   wheel N X Y                   a wheel turn of N (120 a notch, > 0 away)
//   key [shift] NAME              backspace, escape, space, pageup, pagedown,
//                                 home, a, b, c, h, v, f1 .. f5
//
// Words in any letter case; "#" starts a comment. X and Y are image pixels.
#pragma once

#include "graph/GraphInput.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace osk {

struct ScriptEvent {
    enum class Kind : uint8_t { move, press, release, wheel, key };
    Kind kind = Kind::move;
    PointerEvent pointer; // the modifiers of the press hold until the release
    int delta = 0;        // wheel
    GraphKey key = GraphKey::none;
    bool shift = false; // key
    int line = 0;       // 1-based line of the script
};

// At most this many events and bytes are read.
inline constexpr size_t kMaxScriptEvents = 100000;
inline constexpr size_t kMaxScriptBytes = 4 << 20;

// The events, or none with `error` naming the line ("line 3: ...").
std::optional<std::vector<ScriptEvent>> parseInputScript(std::string_view text, std::string& error);

// The script of the file at `path` ("-": standard input), at most
// kMaxScriptBytes of it; none with `error` ("cannot read the input script
// …", "input line 3: …") when it cannot be read or a line is wrong.
std::optional<std::vector<ScriptEvent>> readInputScript(const std::string& path,
                                                        std::string& error);

} // namespace osk
