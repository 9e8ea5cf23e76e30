/*
 * Runs the save command from the options dialog to the written file; the dialogs come from the
 * caller and the host, and cancelling either ends the command. The log's comment is stored once
 * the options are accepted, so it stays changed even if the file dialog is cancelled or the save
 * fails. The log directory and the live log's name change only after a successful save.
 */
#include "app/SaveFlow.h"

#include "model/Utf8.h"

#include <filesystem>

namespace osk {
namespace {

bool selectionExists(const rSelection& s) {
    return s.state == SelectionState::startOnly || s.state == SelectionState::range;
}

} // namespace

SaveDialogSetup saveDialogSetup(const LoadedLog& log, bool gameRunning,
                                const rSelection& selection) {
    SaveDialogSetup s;
    s.rename = renameProposal(log, log.load.isLiveLog, gameRunning);
    s.comment = log.comment.empty() ? std::string(kCommentPlaceholder) : fitComment(log.comment);
    s.selectionChoice = selectionExists(selection);
    return s;
}

std::string commentOfBox(std::string_view text) {
    return text == kCommentPlaceholder ? std::string() : fitComment(text);
}

std::string fitComment(std::string_view text) {
    size_t end = 0;
    while (end < text.size()) {
        size_t next = end;
        // Moves next past one character, while end follows only if that character fits whole. With
        // a limit of 10 bytes and 9 taken, a two-byte character is dropped entirely, not split.
        decodeUtf8Lenient(text, next);
        if (next > kCommentMaxBytes) break;
        end = next;
    }
    return std::string(text.substr(0, end));
}

std::string proposedSaveName(const LoadedLog& log, bool fullLog, const rSelection& selection) {
    return cleanedLiveLogName(proposedSaveFileName(log, fullLog, selection));
}

std::string saveFailedMessage(const std::string& file) {
    return "Error while saving " + file;
}

SaveResult SaveOskFileButClick(LoadedLog& log, const rSelection& selection, rPrefs& prefs,
                               AppContext& app, Host& host, const SaveDialog& dialog) {
    app.checkpoint = kCheckpointSaveCommand;
    const bool gameRunning = host.isProcessRunning(kGameExecutable);
    const SaveDialogSetup setup = saveDialogSetup(log, gameRunning, selection);
    const std::optional<SaveDialogChoice> choice = dialog(setup);
    SaveResult result;
    if (!choice) return result;

    // The dialog's answers count only where its setup offered the choice: a rename that was not
    // enabled is ignored, and without a time selection the full log is saved.
    const bool rename = choice->rename && setup.rename.enabled;
    const bool fullLog = !(choice->selectionOnly && setup.selectionChoice);
    log.comment = commentOfBox(choice->comment);

    const std::filesystem::path proposed =
        std::filesystem::path(prefs.logDirectory) / proposedSaveName(log, fullLog, selection);
    const std::optional<std::string> file =
        host.chooseSaveFile(kSaveFileCaption, proposed.string(), kSaveFileFilter);
    if (!file) return result;
    result.file = *file;

    host.pump();
    if (!PackSavedLog(*file, log.comment, fullLog, log, selection, app, host)) {
        host.message(saveFailedMessage(*file));
        result.outcome = SaveOutcome::Failed;
        return result;
    }
    result.outcome = SaveOutcome::Saved;
    prefs.logDirectory = std::filesystem::path(*file).parent_path().string();
    // Comes last, so the live log keeps its name until the save has succeeded. A rename that fails
    // shows only in renamed; the outcome stays Saved.
    if (rename) result.renamed = RenameLiveLog(log, prefs.liveLogPath, choice->newName, host);
    return result;
}

} // namespace osk
