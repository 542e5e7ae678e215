#pragma once

#include <QString>
#include <array>
#include <optional>

#include "equation/cls_equation.h"
#include "farm_state.h"
#include "grid.h"
#include "left_out_notice.h"
#include "list_model.h"

namespace kestran {

// The calculation rows of the farm as it is and of every mitigation trial.
struct CalculationGrids {
    Grid FarmCalsGrid;
    Grid MitiCalcsGrid;
};

// The farm's results per component and per parent component.
struct ComponentGrids {
    Grid CompGridDisplay;
    Grid CompGridID;
    Grid ParentGridDisplay;
    Grid ParentGridID;
};

// The mitigation options, their potential per option and per modifier class, and the summaries
// the reports and the assessment file show.
struct MitigationGrids {
    Grid MitiGridDisplay;
    Grid MitiGridID;
    Grid MitiPotGrid;
    Grid ModMitiGridDisplay;
    Grid ModMitiGridID;
    Grid ModPotGrid;
    Grid MitPotMain;
    Grid QuickMitGrid;
    Grid QuantMitGrid;
};

// Emissions per unit of output and the allocation they are worked out from.
struct OutputGrids {
    Grid OutputGrid;
    Grid AllocateGrid;
};

// The components and parents a run goes through.
struct ComponentLists {
    ListModel List8;  // component IDs, then parent IDs, of the calculated rows
    ListModel List9;  // ticked components counted for the time estimate
};

// The classes and modifiers of the component being calculated or searched.
struct ModifierLists {
    ListModel lstUniqueVMC{true};
    ListModel ListModFixed{true};
    ListModel ListModVar{true};
    ListModel ClsList;
    ListModel Modcentral;
    std::array<ListModel, 12> ModCls;
};

// Other-impact scores summed per impact category.
struct ImpactLists {
    ListModel Imp_List;
    ListModel Imp_List_CFarm1;
    ListModel Imp_List_CFarm2;
    ListModel Miti_Imp_List;
};

// Lists and a grid the results processing fills and reads within one step.
struct ScratchSpace {
    ListModel List1;
    ListModel List4;
    Grid SortGrid;
};

// What the calculation of one component carries between the engine's procedures.
struct TrialState {
    QString current_parent_text;
    int current_parent_id = 0;
    ListModel MS_List;
    clsEquation calc_equation;
    // The Modifiers of the last factor row the farm's calculation read: a calculation that reads
    // no factor row shows the one before it.
    QString factor_row_modifiers;
};

// The working memory of one farm assessment: every grid and list the engine, the results
// processing, the report writers and the policy calculation share, and the engine's state
// between its procedures. The wizard owns one; nothing of it is a widget. Six of the grids are
// stored in assessment files and restored into the same members.
struct RunContext {
    CalculationGrids calc;
    ComponentGrids comp;
    MitigationGrids miti;
    OutputGrids output;
    ComponentLists components;
    ModifierLists modifiers;
    ImpactLists impacts;
    ScratchSpace scratch;
    TrialState trial;
    int run_kind = 0;  // pending recalculation: 0 none, 1 mitigation choices only, 2 full
    // What the results in the grids leave out, for the report to say above its figures.
    FarmLeftOut left_out;
    // The farm state the mitigation grids hold the options of: set by each search, and by the
    // wizard for the options it restores from a file or keeps through the basket's Apply. A run
    // without the search keeps the grids only beside this state and empties them otherwise.
    std::optional<FarmState> options_farm_state;
    // False when the results in the grids were worked without a search and no options of their
    // farm state are held: the report pages say that none were calculated.
    bool options_calculated = true;
    // Results read from a file that were worked on another basis than the farm it holds gives
    // now (earlier warming potentials or core data, or changes saved without calculating): what
    // the report pages say above them. Empty for the results of a run.
    QString earlier_basis;
    // The core data the results in the grids were worked from (`core_data_identity`): set by each
    // run, and by the wizard from the file whose results it restores; empty when the file
    // records none, as one saved by an earlier version does.
    QString core_data;
};

// Whether the mitigation grids the report and the file show hold any option.
bool holds_mitigation_options(const MitigationGrids& miti);

// Empties `list` and fills it with the distinct numbers of one column of the grid's data rows,
// compared as single-precision values, each with the text of its first occurrence.
void fill_distinct_ids(const Grid& grid, int col, ListModel& list);

}  // namespace kestran
