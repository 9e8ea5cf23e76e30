/*
 * Cuts the icon strip into separate square cells, all or none.
 */
#include "graph/GraphIcons.h"

#include "graph/GraphMetrics.h"

#include <QString>

namespace osk {

bool GraphIcons::load(const std::string& dataDir) {
    const QImage strip(QString::fromStdString(dataDir + "/ico32.bmp"));
    const bool whole = !strip.isNull() && strip.width() >= kGraphIconSize * kGraphIconCount &&
                       strip.height() >= kGraphIconSize;
    // Assigns the cells on failure too, so a later load that fails also clears the icons of an
    // earlier one.
    for (int i = 0; i < kGraphIconCount; ++i)
        cells[size_t(i)] = whole ? strip.copy(i * kGraphIconSize, 0, kGraphIconSize, kGraphIconSize)
                                       .convertToFormat(QImage::Format_ARGB32)
                                 : QImage();
    return whole;
}

} // namespace osk
