// The names a save proposes, and the renaming of the game's live log after
// a save.
#include "persist/savedlog/SavedLog.h"

#include "model/TimeText.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>

namespace osk {
namespace {

std::string blanksToUnderscores(std::string s) {
    std::replace(s.begin(), s.end(), ' ', '_');
    return s;
}

// Renames without ever replacing an existing file.
bool renameNoReplace(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
    // The kernel checks for the target and renames in one step, so a file that appears meanwhile
    // is not overwritten.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // These two errors mean the flag is not supported here, so the fallback below is tried. Any
    // other, such as EEXIST, is final.
    if (errno != EINVAL && errno != ENOSYS) return false;
#endif
    std::error_code ec;
    // std::rename would replace an existing target, hence this test; a test that itself fails also
    // refuses the rename.
    if (std::filesystem::exists(to, ec) || ec) return false;
    return std::rename(from.c_str(), to.c_str()) == 0;
}

} // namespace

std::string proposedLiveLogName(const LoadedLog& log) {
    const int32_t first = log.events.empty() ? 0 : log.events.front().time;
    return timeText(first, 0, TimeStyle::fileStamp, log.timeBase) + "_WoWCombatLog.txt";
}

// The text is a file name only when the flag beside it is true; otherwise it tells why no rename
// is offered.
RenameProposal renameProposal(const LoadedLog& log, bool isLiveLog, bool gameRunning) {
    if (!isLiveLog) return {"the log is not the livelog", false};
    if (gameRunning) return {"Wow.exe must be closed for this", false};
    return {proposedLiveLogName(log), true};
}

std::string proposedSaveFileName(const LoadedLog& log, bool fullLog, const rSelection& selection) {
    // Same condition as in savedRange: with any other selection state the name is that of a full
    // save.
    const bool ofSelection = !fullLog && (selection.state == 1 || selection.state == 2);
    // The start is moved back by the margin and held at 0, as savedRange does, so the stamp
    // matches the start of the saved range.
    const int32_t time = ofSelection          ? std::max(0, selection.start - kSelectionSaveMargin)
                         : log.events.empty() ? 0
                                              : log.events.front().time;
    std::string name = timeText(time, 0, TimeStyle::fileStamp, log.timeBase);
    if (ofSelection) name += "_" + selection.name;
    return blanksToUnderscores(name + ".osk");
}

// Dropping the separators keeps the result a single path component: "a/b: c" becomes "ab_c".
std::string cleanedLiveLogName(std::string_view newName) {
    std::string name;
    for (char c : newName) {
        if (std::string_view("\"/\\*?<>|:").find(c) != std::string_view::npos) continue;
        name.push_back(c == ' ' ? '_' : c);
    }
    return name;
}

bool RenameLiveLog(LoadedLog& log, const std::string& liveLogPath, std::string_view newName,
                   Host& host) {
    const std::string name = cleanedLiveLogName(newName);
    bool renamed = false;
    // Cleaning can leave an empty name, and "." and ".." name directories; all are refused before
    // the disk is touched.
    if (!liveLogPath.empty() && !name.empty() && name != "." && name != "..") {
        const std::filesystem::path target =
            std::filesystem::path(liveLogPath).parent_path() / name;
        renamed = renameNoReplace(liveLogPath, target.string());
    }
    if (!renamed) {
        host.message(kRenameFailedMessage);
        return false;
    }
    // Cleared only after the rename, since liveLogPath may refer to this same string; a failed
    // rename leaves the log live.
    log.load.liveLogPath.clear();
    log.load.isLiveLog = false;
    return true;
}

} // namespace osk
