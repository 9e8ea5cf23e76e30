/*
 * Applies the rules around the compare list's line dialog, its saving and its loading, while the
 * dialogs themselves are passed in by the caller. Saving takes two calls, first choosing the file
 * and then writing it; loading does both in one. The two share the compare directory in the
 * preferences, which changes only after a file was written or read successfully.
 */
#include "app/CompareCommands.h"

#include "model/Host.h"
#include "model/Text.h"
#include "persist/Prefs.h"

#include <filesystem>

namespace osk {
namespace {

// The lines of a text box joined with nothing between them.
std::string joinedLines(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text)
        if (c != '\r' && c != '\n') out.push_back(c);
    return out;
}

// A bare file name has no parent, so the result is then empty.
std::string directoryOf(const std::string& file) {
    return std::filesystem::path(file).parent_path().string();
}

} // namespace

void showLineDialog(std::string& name, uint32_t& rgb, bool show, bool& showWhenAdding,
                    const LineDialog& dialog) {
    // An empty std::function would throw when called, so a missing dialog is treated like one that
    // is not shown.
    if (show && dialog) {
        LineDialogFields fields{name, rgb & 0xFFFFFFu, showWhenAdding};
        dialog(fields);
        showWhenAdding = fields.showWhenAdding;
        rgb = fields.rgb & 0xFFFFFFu;
        // The test is on the raw text: a box holding only line breaks is not empty and clears the
        // name.
        if (!fields.text.empty()) name = joinedLines(fields.text);
    }
    name = std::string(trimControlAndBlanks(name));
}

void editCompareLine(tCompareLineArray& line, bool& showWhenAdding, const LineDialog& dialog) {
    uint32_t rgb = line.colour & 0xFFFFFFu;
    showLineDialog(line.name, rgb, true, showWhenAdding, dialog);
    line.colour = opaque(rgb);
    // Only the length of compareFileName's result is used, to cut the name in place.
    line.name.resize(compareFileName(line.name).size());
}

std::optional<std::string> chooseCompareSaveFile(const CompareLines& lines, const rPrefs& prefs,
                                                 Host& host) {
    if (lines.empty()) return std::nullopt;
    // An empty file name in the compare directory.
    const std::string start = (std::filesystem::path(prefs.compareDirectory) / "").string();
    return host.chooseSaveFile(kCompareSaveCaption, start, kCompareFileFilter);
}

bool saveCompareLines(const std::string& file, const CompareLines& lines, rPrefs& prefs) {
    // Returning here keeps the previous directory when the write fails.
    if (!writeCompareFile(file, lines)) return false;
    prefs.compareDirectory = directoryOf(file);
    return true;
}

std::string compareWriteFailed(const std::string& file) {
    return "The compare file could not be written: " + file;
}

std::optional<size_t> loadCompareLines(CompareLines& lines, rPrefs& prefs, Host& host) {
    const std::optional<std::string> file =
        host.chooseOpenFileIn(kCompareLoadCaption, kCompareFileFilter, prefs.compareDirectory);
    if (!file) return std::nullopt;
    const std::optional<size_t> added = readCompareFile(*file, lines);
    // This tests whether a count exists, not its value, so a file that adds 0 lines still counts
    // as read.
    if (added)
        prefs.compareDirectory = directoryOf(*file);
    else
        host.message("The compare file could not be read: " + *file);
    return added;
}

} // namespace osk
