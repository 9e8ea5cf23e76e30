// The commands of the compare list that need no graph: the line dialog's
// rules, "EditLine", "Save" and "Load". "AddRaidLine" copies the graph's
// curves (graph/CompareCapture.h). The window, `osk compare` and the tests
// drive the same functions; the dialogs come through the host and through
// a LineDialog.
#pragma once

#include "persist/CompareFile.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace osk {

class Host;
struct rPrefs;

inline constexpr const char* kCompareFileFilter = "Osk Compare File (*.okc)";
inline constexpr const char* kCompareSaveCaption = "Save compare lines";
inline constexpr const char* kCompareLoadCaption = "Load compare lines";

// What the line dialog shows, and what the user leaves in it.
struct LineDialogFields {
    std::string text;           // the text box
    uint32_t rgb = 0;           // the colour, 0xRRGGBB
    bool showWhenAdding = true; // "Show this windows when adding new lines"
};
// Shows the line dialog modally over the fields and leaves the user's
// choice in them; it always closes through "Ok".
using LineDialog = std::function<void(LineDialogFields&)>;

// ShowLineDialog: with `show`, the dialog over the name, the colour and the
// "POLW=" setting (showWhenAdding), which all take what it leaves: the
// colour always, the setting always, the name when the text box is not
// empty (its lines joined with nothing between them). Then, in every
// case, the name loses its leading and trailing blanks and control
// characters.
void showLineDialog(std::string& name, uint32_t& rgb, bool show, bool& showWhenAdding,
                    const LineDialog& dialog);

// "EditLine" on a line: the dialog always shown; the colour made opaque,
// the name cut to what the compare file keeps.
void editCompareLine(tCompareLineArray& line, bool& showWhenAdding, const LineDialog& dialog);

// "Save", in two steps so the window can show the busy cursor while the
// file is written: the save dialog in the compare directory ("PAT3="),
// nullopt for an empty list or a cancelled dialog; then the file, after
// which the directory becomes the file's. False when the write failed:
// the window then tells compareWriteFailed (an unsaved list must not look
// saved), once the busy cursor is gone.
std::optional<std::string> chooseCompareSaveFile(const CompareLines& lines, const rPrefs& prefs,
                                                 Host& host);
bool saveCompareLines(const std::string& file, const CompareLines& lines, rPrefs& prefs);
std::string compareWriteFailed(const std::string& file);

// "Load": the open dialog in the compare directory, then the file's lines
// appended, unchecked; the directory becomes the chosen file's. The number
// appended, or nullopt when the dialog was cancelled or the file could not
// be read (which the host is told). A file cut short appends what it holds.
std::optional<size_t> loadCompareLines(CompareLines& lines, rPrefs& prefs, Host& host);

} // namespace osk
