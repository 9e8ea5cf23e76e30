// The save command of the window (the tool button SaveOskFileBut and the
// menu item SaveOsk1): the save-options dialog, the file dialog, the save,
// the renaming of the game's live log. The dialog itself is the caller's;
// everything around it is here, so it runs without a window.
#pragma once

#include "persist/Prefs.h"
#include "persist/savedlog/SavedLog.h"
#include "stats/Selection.h"

#include <functional>
#include <optional>
#include <string>

namespace osk {

// What the comment box shows for a log without comment; entering the box
// clears it, and as the box's text it means "no comment".
inline constexpr const char* kCommentPlaceholder = "<Enter comment here (Optional)>";
// The comment box takes at most this many characters, and at most the bytes
// of UTF-8 the saved-log header keeps.
inline constexpr int kCommentMaxCharacters = 90;
inline constexpr size_t kCommentMaxBytes = rlogHeader::kCommentCapacity;

// The file dialog of the save: the filter as it is shown, with the real
// pattern in parentheses at its end (the dialog hides it), and the suffix.
inline constexpr const char* kSaveFileCaption = "Save Osk File";
inline constexpr const char* kSaveFileFilter = "OskLog (*.osk) | *.osk (*.osk)";

inline constexpr int kCheckpointSaveCommand = 300;

// How the save-options dialog (TForm5) opens.
struct SaveDialogSetup {
    RenameProposal rename;        // Edit1's text; CheckBox1 and Edit1 enabled when possible
    std::string comment;          // Edit2: the log's comment, else kCommentPlaceholder
    bool selectionChoice = false; // RadioGroup1 enabled: a time selection exists
};

// What it gives back on Ok.
struct SaveDialogChoice {
    bool rename = false;        // CheckBox1 checked
    std::string newName;        // Edit1
    bool selectionOnly = false; // "Save Selection only"
    std::string comment;        // Edit2 as it stands, the placeholder included
};

SaveDialogSetup saveDialogSetup(const LoadedLog& log, bool gameRunning,
                                const rSelection& selection);

// The comment Edit2 gives: its text, empty when it still holds the placeholder.
std::string commentOfBox(std::string_view text);
// `text` cut to what Edit2 accepts: kCommentMaxBytes of UTF-8, at a
// character boundary.
std::string fitComment(std::string_view text);

// The .osk name the file dialog proposes, with the characters a file name
// cannot carry removed as for the live log's new name (so a combat block's
// name can never lead the save out of the directory).
std::string proposedSaveName(const LoadedLog& log, bool fullLog, const rSelection& selection);

inline constexpr const char* kGameExecutable = "wow.exe";

enum class SaveOutcome : uint8_t {
    Cancelled, // the save-options or the file dialog was cancelled
    Failed,    // nothing was written: "Error while saving <file>" was shown
    Saved,
};

struct SaveResult {
    SaveOutcome outcome = SaveOutcome::Cancelled;
    std::string file;     // the chosen file
    bool renamed = false; // the live log was renamed: it is no longer the live log
};

// "Error while saving <file name>".
std::string saveFailedMessage(const std::string& file);

// The whole command: checkpoint 300, the game's process, the dialog, the
// log's comment, the file dialog in the log directory, the save, then, only
// when the file was written, the log directory becomes the file's and the
// live log is renamed when asked. A failed save shows saveFailedMessage and
// renames nothing. The caller rebuilds the log index page after a save and
// switches live updating off after a rename.
using SaveDialog = std::function<std::optional<SaveDialogChoice>(const SaveDialogSetup&)>;
SaveResult SaveOskFileButClick(LoadedLog& log, const rSelection& selection, rPrefs& prefs,
                               AppContext& app, Host& host, const SaveDialog& dialog);

} // namespace osk
