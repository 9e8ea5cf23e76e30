// Receives the complete lines that the text-log reader cuts from a chunk.
#pragma once

#include <string_view>

namespace osk {

class LineSink {
public:
    virtual ~LineSink() = default;
    // One line without its CR; the text lives in the reader's chunk buffer
    // and is valid only during the call.
    virtual void handleLine(std::string_view line) = 0;
};

} // namespace osk
