#include "wizard_layout.h"

#include <algorithm>
#include <cmath>

namespace kestran {

namespace {

// 400 form units at 15 units per pixel.
constexpr double kColumnMargin = 400.0 / 15.0;

}  // namespace

WizardPlacement wizard_placement(const QRect& screen) {
    WizardPlacement placement;
    if (screen.width() <= 800) {
        placement.maximised = true;
        placement.geometry = screen;
        return placement;
    }
    const QSize size(screen.width() * 13 / 15, screen.height() * 13 / 15);
    placement.geometry =
        QRect(screen.left() + (screen.width() - size.width()) / 2,
              screen.top() + (screen.height() - size.height()) / 2, size.width(), size.height());
    return placement;
}

QSize wizard_minimum_size() { return {640, 480}; }

std::vector<int> column_widths(int width, const std::vector<double>& ratios, bool rounded) {
    const double room = std::max(0.0, width - kColumnMargin);
    std::vector<int> widths;
    widths.reserve(ratios.size());
    for (double ratio : ratios) {
        const double w = ratio * room;
        widths.push_back(static_cast<int>(rounded ? std::nearbyint(w) : std::floor(w)));
    }
    return widths;
}

const std::vector<double>& quantities_column_ratios() {
    static const std::vector<double> ratios{0.6, 0.2, 0.2, 0};
    return ratios;
}

const std::vector<double>& component_list_column_ratios() {
    static const std::vector<double> ratios{0.4, 0.1, 0.1, 0.2, 0.2, 0};
    return ratios;
}

}  // namespace kestran
