#pragma once

#include <QString>
#include <array>
#include <optional>

namespace kestran {

// What windows keep for the program run between their openings; ProgramState holds one of each.

// The report windows' text size: `report_zoom` is the level the user last chose (nothing
// before the first report), `report_zoom_default` the browser's own level.
struct ReportZoom {
    std::optional<int> report_zoom;
    std::optional<int> report_zoom_default;
};

// The component data editor's section tab last shown (1..5; 0 before the first load) and the
// text of the tree node last clicked.
struct Data3Memory {
    int data3_tab_index = 0;
    QString data3_selected_component;
};

// The program-wide recent policy projects, entries 1..4 (index 0 unused), mirroring the
// settings.
using RecentPolicyFiles = std::array<QString, 5>;

}  // namespace kestran
