/*
 * Each strip is cut from left to right into square cells, so an icon's place in its list is its
 * cell number in the bitmap. Pure white becomes transparent before the cells turn into icons, and
 * the graph's marks are kept as images too.
 */
#include "ui/IconStrips.h"

#include <QDir>
#include <QPixmap>

namespace osk::ui {

QList<QImage> cutIconStrip(const QImage& strip) {
    QList<QImage> slices;
    if (strip.isNull() || strip.height() < IconStrips::kIconSize) return slices;
    const QImage argb = strip.convertToFormat(QImage::Format_ARGB32);
    // A partial cell at the right end is dropped: a strip 40 pixels wide gives cells at x = 0 and
    // 16 only.
    for (int x = 0; x + IconStrips::kIconSize <= argb.width(); x += IconStrips::kIconSize) {
        QImage icon = argb.copy(x, 0, IconStrips::kIconSize, IconStrips::kIconSize);
        for (int y = 0; y < icon.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(icon.scanLine(y));
            for (int i = 0; i < icon.width(); ++i)
                if ((line[i] & 0xFFFFFF) == 0xFFFFFF) line[i] = 0;
        }
        slices.push_back(icon);
    }
    return slices;
}

namespace {

bool loadStrip(const QString& path, QList<QIcon>& icons, QList<QImage>* images = nullptr) {
    const QList<QImage> slices = cutIconStrip(QImage(path));
    for (const QImage& s : slices) icons.push_back(QIcon(QPixmap::fromImage(s)));
    if (images) *images = slices;
    return !slices.isEmpty();
}

} // namespace

bool IconStrips::load(const QString& dataDir) {
    const QDir dir(dataDir);
    QList<QImage> marks;
    bool ok = loadStrip(dir.filePath("icon_a.bmp"), toolIcons);
    // The call stands left of && so that this strip is loaded even when the one before it failed.
    ok = loadStrip(dir.filePath("icon_b.bmp"), treeIcons) && ok;
    ok = loadStrip(dir.filePath("ico32.bmp"), unitIcons, &marks) && ok;
    graphMarks = marks.mid(0, kGraphMarkCount);
    return ok;
}

} // namespace osk::ui
