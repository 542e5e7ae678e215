#pragma once

#include <QSize>

namespace kestran {

// Where the component data editor opens on a screen of `screen_pixels`: on a screen wider than
// 800 pixels a window of the screen's height x 11 and width x 14.5 twips, centred; on a smaller
// one the window is maximised.
struct Data3Placement {
    bool maximised = false;
    QSize size_twips;
};

Data3Placement data3_placement(QSize screen_pixels);

}  // namespace kestran
