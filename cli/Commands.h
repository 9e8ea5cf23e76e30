// The subcommands of `osk`. Each lives in its own file and is listed in the
// table of Commands.cpp.
#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace osk::cli {

// Exit statuses of every command.
enum ExitStatus : int {
    kExitOk = 0,
    kExitBadArguments = 1,
    kExitUnreadable = 2, // the file could not be read or is not a log
    kExitInternal = 3,
};

using CommandArgs = std::span<const std::string_view>;

// The value of a number option: the whole text a decimal T, else nullopt.
template <class T> std::optional<T> numberOption(std::string_view text) {
    T v{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

// A time option (`--from T`, `--to T`): centiseconds, a decimal 0 or more.
inline std::optional<int32_t> centisecondsOption(std::string_view text) {
    const std::optional<int32_t> v = numberOption<int32_t>(text);
    if (!v || *v < 0) return std::nullopt;
    return v;
}

struct Command {
    std::string_view name;
    std::string_view usage;   // arguments, for the help texts
    std::string_view summary; // one line
    int (*run)(CommandArgs args);
    bool statOptions = false; // the usage goes on with the stat options
};

// Every command, "version" first, in the order of the help.
std::span<const Command> commands();

// "usage: osk NAME USAGE", the stat options after it when the command takes
// them.
std::string usageLine(const Command& c);

// For arguments that make no sense: the usage line of the command named
// `name` on standard error. Returns kExitBadArguments.
int usageError(std::string_view name);

int runEvents(CommandArgs args);  // cli/EventsCommand.cpp
int runAnalyze(CommandArgs args); // cli/AnalyzeCommand.cpp
int runList(CommandArgs args);    // cli/ListCommand.cpp
int runStatsCommand(CommandArgs args); // cli/StatsCommand.cpp
int runTrees(CommandArgs args);   // cli/TreesCommand.cpp
int runRender(CommandArgs args);  // cli/RenderCommand.cpp
int runUnitsCommand(CommandArgs args); // cli/UnitsCommand.cpp
int runDispelsCommand(CommandArgs args); // cli/DispelsCommand.cpp
int runCompare(CommandArgs args); // cli/CompareCommand.cpp

} // namespace osk::cli
