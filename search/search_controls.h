#pragma once

#include <QString>

#include "grid.h"
#include "list_model.h"

namespace kestran {

// The search window's working controls, shared by its component selection, parameters page,
// search, range views and bookmarks. None of them is ever shown; the window binds its visible
// lists to the ones that are.
struct SearchControls {
    // Components, variable modifiers and bookmarks as the user sees them; case-blind order.
    ListModel List1{true};
    ListModel List4{true};
    ListModel List3{true};
    // The classes of the modifier whose link was followed last; the class menu mirrors it.
    ListModel List2{true};
    // The classes of the modifier of the all-components range, in table order.
    ListModel List5{false};
    // Reference numbers of the emission, sequestration and other-impact rows shown.
    ListModel RefList1;
    ListModel RefList2;
    ListModel RefList3;

    // The parameters: modifier name, class name, class ID, modifier ID; row 0 the headers.
    Grid MSFlexGrid1{1, 4};
    // The class IDs of one factor table's key.
    Grid SortGrid1{1, 1};
    // Emission results, or the range table.
    Grid MSFlexGrid2{1, 9};
    Grid MSFlexGrid3{1, 8};
    Grid MSFlexGrid4{1, 6};

    // The component ID of the restored bookmark, as text.
    QString Label2;
    // The component whose factors the results grids hold, 0 for none: what a bookmark stores.
    long long shown_component = 0;

    // Tab 1 "Database", tab 2 "Bookmarks".
    int TabStrip1 = 1;
    // "Automatically search upon selecting modifier classes".
    bool Check1 = true;
    // "Components common to more than one enterprise".
    bool Option2 = false;
    // "Refine list with variable modifiers": List4 is visible while it is ticked.
    bool Check2 = false;
    // "Show data range for component" carries the tick (else specific data).
    bool mnuOptionsRange = false;
    // The filter texts of Text1 (components) and Text2 (bookmarks).
    QString Text1;
    QString Text2;
};

}  // namespace kestran
