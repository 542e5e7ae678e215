#pragma once

#include <QString>
#include <vector>

#include "grid.h"
#include "program_state.h"

namespace kestran {

class RunProgress;

// One bar chart of the farm's results: one bar per parent component, labelled with its name.
struct CarbonChart {
    struct Series {
        QString label;
        double value = 0;
    };
    QString category_label;  // the single category, a blank
    QString axis_title;
    QString axis_font_name;
    double axis_font_size = 0;
    bool legend = false;
    std::vector<Series> series;
};

// MSChart1 holds the emissions in tCO2e, MSChart2 the sequestration in tCO2.
struct CarbonCharts {
    CarbonChart MSChart1;
    CarbonChart MSChart2;
};

// Resets both charts and gives every parent component with a positive total a bar, from the
// parent totals grid (column 6 emissions, column 7 sequestration); the "Total" row is never
// charted. `progress` (may be null) lets waiting events run once per row.
void sum_carbon2(const Grid& ParentGridDisplay, CarbonCharts& charts, RunProgress* progress);

// The same charts from the workspace table "Farm Results", summed per parent component listed
// in column 0 of ParentGridID.
void sum_carbon(const ProgramState& state, const Grid& ParentGridID, CarbonCharts& charts,
                RunProgress* progress);

}  // namespace kestran
