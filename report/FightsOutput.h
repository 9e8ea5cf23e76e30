// What `osk analyze` prints about the fights of an analysed log: the boss
// encounters and the combat blocks, as readable text and as the
// "encounters" and "blocks" members of its JSON document.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace osk {

class JsonWriter;
struct LoadedLog;

// Readable lists: one line per encounter (name, start, duration, kill, wipe
// or unknown, "HM"/"25", code) and one per combat block.
void printFights(std::FILE* out, const LoadedLog& log);

// The "encounters" and "blocks" arrays of the output contract, as the next
// value of w.
void writeEncounters(JsonWriter& w, const LoadedLog& log);
void writeBlocks(JsonWriter& w, const LoadedLog& log);
// The same arrays as documents of their own.
std::string encountersJson(const LoadedLog& log);
std::string blocksJson(const LoadedLog& log);

// The combat block that `--block CODE` selects: the first block with that
// code ("0000000": the first block). nullopt with a message in `error` for
// a code that is not seven hexadecimal digits or names no block.
std::optional<int32_t> blockForOption(const LoadedLog& log, std::string_view code,
                                      std::string& error);

} // namespace osk
