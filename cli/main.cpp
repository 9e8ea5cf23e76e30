// osk: the command-line front end over the core library.
#include "cli/Commands.h"
#include "model/Version.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace osk::cli {
namespace {

// The match may stand at any position, so "osk COMMAND file --help" prints the usage and the
// command itself does not run.
bool asksForHelp(CommandArgs args) {
    return std::any_of(args.begin(), args.end(),
                       [](std::string_view a) { return a == "--help" || a == "-h"; });
}

// "osk COMMAND --help": the command's usage and what it does, on standard
// output.
int printUsage(const Command& c) {
    // The %.*s takes the summary's size as its limit, so the text needs no terminating null.
    std::printf("%s\n  %.*s\n", usageLine(c).c_str(), int(c.summary.size()), c.summary.data());
    return kExitOk;
}

// The caller picks the stream: standard output when help was asked for, standard error when the
// arguments were missing.
void printHelp(std::FILE* out) {
    std::fprintf(out, "%s\n\nUsage: osk COMMAND [ARGS...]\n\nCommands:\n", kVersionText);
    for (const Command& c : commands())
        std::fprintf(out, "  %-10s %-40.*s %.*s\n", std::string(c.name).c_str(),
                     int(c.usage.size()), c.usage.data(), int(c.summary.size()), c.summary.data());
    std::fprintf(out, "\nOptions:\n  --help     this text\n  --version  the program version\n\n"
                      "Exit status: 0 success, 1 bad arguments, 2 the file could not be read or\n"
                      "is not a log, 3 internal error.\n");
}

// Expects the arguments without the program name and returns the process's exit status.
int run(std::vector<std::string_view> args) {
    if (args.empty()) {
        printHelp(stderr);
        return kExitBadArguments;
    }
    const std::string_view first = args.front();
    if (first == "--help" || first == "-h" || first == "help") {
        printHelp(stdout);
        return kExitOk;
    }
    // Runs the first entry of commands() with no arguments, so the command that prints the version
    // has to stay at the front of that list.
    if (first == "--version") return commands().front().run({});
    for (const Command& c : commands()) {
        if (c.name != first) continue;
        // The command sees what follows its name. The span views args, which lives until run
        // returns.
        const CommandArgs rest = CommandArgs(args).subspan(1);
        return asksForHelp(rest) ? printUsage(c) : c.run(rest);
    }
    std::fprintf(stderr, "osk: unknown command '%.*s' (see osk --help)\n", int(first.size()),
                 first.data());
    return kExitBadArguments;
}

} // namespace
} // namespace osk::cli

// The views point into argv, which outlives run.
int main(int argc, char** argv) {
    try {
        return osk::cli::run(std::vector<std::string_view>(argv + 1, argv + argc));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "osk: internal error: %s\n", e.what());
        return osk::cli::kExitInternal;
    }
}
