/*
 * Maximises the editor on screens up to 800 pixels wide; otherwise scales the screen's pixel size
 * into twips.
 */
#include "data3_placement.h"

#include <cmath>

namespace kestran {

Data3Placement data3_placement(QSize screen_pixels) {
    if (screen_pixels.width() <= 800) return {true, {}};
    return {false, QSize(static_cast<int>(std::lround(screen_pixels.width() * 14.5)),
                         screen_pixels.height() * 11)};
}

}  // namespace kestran
