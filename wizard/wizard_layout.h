#pragma once

#include <QRect>
#include <QSize>
#include <vector>

namespace kestran {

// Where the wizard window opens on a screen: 13/15 of the screen in each direction, centred,
// when the screen is wider than 800 pixels; otherwise maximised.
struct WizardPlacement {
    bool maximised = false;
    QRect geometry;
};
WizardPlacement wizard_placement(const QRect& screen);

// The smallest window that still shows every control of a step.
QSize wizard_minimum_size();

// Column widths in pixels for a grid or list `width` pixels wide: a margin for the row header
// and the scroll bar is kept back and the rest shared out by `ratios`; a ratio of 0 hides its
// column. `rounded` rounds each width to the nearest whole pixel, halves to even; otherwise
// fractions are dropped. Never below 0.
std::vector<int> column_widths(int width, const std::vector<double>& ratios, bool rounded);

// The ratios of the quantities grid ("Information required", "Data", "Units", "Data Item ID")
// and of the step-5 component list ("Component" to "Comp ID").
const std::vector<double>& quantities_column_ratios();
const std::vector<double>& component_list_column_ratios();

}  // namespace kestran
