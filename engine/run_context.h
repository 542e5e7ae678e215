#pragma once

#include <QString>
#include <array>

#include "equation/cls_equation.h"
#include "grid.h"
#include "list_model.h"

namespace kestran {

// The working memory of one farm assessment: every grid and list the engine, the results
// processing, the report writers and the policy calculation share, and the engine's state
// between its procedures. The wizard owns one; nothing of it is a widget. Six of the grids are
// stored in assessment files and restored into the same members.
struct RunContext {
    // Calculation rows.
    Grid FarmCalsGrid;
    Grid MitiCalcsGrid;

    // Component and parent results.
    Grid CompGridDisplay;
    Grid CompGridID;
    Grid ParentGridDisplay;
    Grid ParentGridID;

    // Mitigation options and their potential.
    Grid MitiGridDisplay;
    Grid MitiGridID;
    Grid MitiPotGrid;
    Grid ModMitiGridDisplay;
    Grid ModMitiGridID;
    Grid ModPotGrid;
    Grid MitPotMain;
    Grid QuickMitGrid;
    Grid QuantMitGrid;

    // Emissions per unit of output.
    Grid OutputGrid;
    Grid AllocateGrid;

    // Scratch grids for sorting.
    Grid SortGrid;
    Grid SortGrid1;
    Grid SortGrid2;
    Grid SortGrid3;

    ListModel List8;
    ListModel lstUniqueVMC{true};
    ListModel ListModFixed{true};
    ListModel ListModVar{true};
    ListModel MS_List;
    ListModel Imp_List;
    ListModel Imp_List_CFarm1;
    ListModel Imp_List_CFarm2;
    ListModel Miti_Imp_List;
    ListModel List1;
    ListModel List4;
    std::array<ListModel, 12> ModCls;
    ListModel Modcentral;
    ListModel ClsList;
    ListModel ClsCalcList;
    ListModel DQList;
    std::array<ListModel, 8> LstModMin;
    std::array<ListModel, 8> LstModMax;
    ListModel List9;

    // State carried between the engine's procedures.
    QString trial_emissions_key;
    QString trial_sequestration_key;
    QString trial_other_impacts_key;
    int current_value_id = 0;
    QString factor_row_modifiers;
    double factor_row_quality = 0;
    QString current_parent_text;
    int current_parent_id = 0;
    int run_kind = 0;  // pending recalculation: 0 none, 1 mitigation choices only, 2 full
    clsEquation calc_equation;
};

// Empties `list` and fills it with the distinct numbers of one column of the grid's data rows,
// compared as single-precision values, each with the text of its first occurrence.
void fill_distinct_ids(const Grid& grid, int col, ListModel& list);

}  // namespace kestran
