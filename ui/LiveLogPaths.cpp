/*
 * Live log paths are recognised and built from the file name alone; the disk is consulted only to
 * choose the picker's start.
 */
#include "ui/LiveLogPaths.h"

#include <QDir>
#include <QFileInfo>

namespace osk::ui {

bool isLiveLogFileName(const QString& path) {
    return QFileInfo(path).fileName().compare(kLiveLogFileName, Qt::CaseInsensitive) == 0;
}

QString liveLogPathInFolder(const QString& folder) {
    return QDir(folder).filePath(kLiveLogFileName);
}

QString liveLogPickerStart(const QString& liveLogPath, const QString& installPath,
                           const QString& programDir) {
    if (!liveLogPath.isEmpty()) {
        const QString folder = QFileInfo(liveLogPath).absolutePath();
        // A path whose folder no longer exists falls through to the next choice instead of being
        // offered.
        if (QFileInfo(folder).isDir()) return folder;
    }
    if (!installPath.isEmpty()) return QDir(installPath).filePath("Logs");
    return programDir;
}

} // namespace osk::ui
