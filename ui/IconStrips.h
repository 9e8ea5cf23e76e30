// The three icon strips of the data directory cut into 16 x 16 images.
#pragma once

#include <QIcon>
#include <QImage>
#include <QList>
#include <QString>

namespace osk::ui {

struct IconStrips {
    QList<QIcon> toolIcons; // icon_a.bmp
    QList<QIcon> treeIcons; // icon_b.bmp
    QList<QIcon> unitIcons; // ico32.bmp
    // The first 11 slices of ico32.bmp as ARGB images with white made
    // transparent, for the graph's role and raid target marks.
    QList<QImage> graphMarks;

    // Reads the strips from dataDir; false when any of them cannot be read
    // (the lists of the others are still filled).
    bool load(const QString& dataDir);

    QIcon tool(int index) const { return pick(toolIcons, index); }
    QIcon tree(int index) const { return pick(treeIcons, index); }
    QIcon unit(int index) const { return pick(unitIcons, index); }

    static constexpr int kIconSize = 16;
    static constexpr int kGraphMarkCount = 11;

private:
    static QIcon pick(const QList<QIcon>& list, int index) {
        return index >= 0 && index < list.size() ? list[index] : QIcon();
    }
};

// Cuts a strip into kIconSize-wide slices; white (#FFFFFF) becomes transparent.
QList<QImage> cutIconStrip(const QImage& strip);

} // namespace osk::ui
