/*
 * Looks up the live-log timer period; the range check guards the shifted table index.
 */
#include "ui/WindowSettings.h"

namespace osk::ui {

int liveIntervalMs(int index) {
    static constexpr int kMs[] = {30000, 60000, 120000, 300000, 600000, 900000, 1200000, 1800000};
    return index >= 1 && index <= 8 ? kMs[index - 1] : 0;
}

} // namespace osk::ui
