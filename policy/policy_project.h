#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <map>

#include "farm_items_not_in_core.h"
#include "grid.h"
#include "left_out_notice.h"
#include "list_model.h"

namespace kestran {

// The tick of the selection grids: stored as this one character, drawn as a check mark.
inline const QString kTick = QString(QChar(0x00FC));
inline const QString kTickFontName = QStringLiteral("Wingdings");
constexpr double kTickFontSize = 12;

// The grid numbers of the project's `Policy Grids` table.
enum class PolicyGridId {
    FixedModsData = 1,
    FixedModsDataID = 2,
    DataSelectGrid = 3,
    ModGridDiff = 4,
    SetAsideValues = 5
};

// The heading of the items the policy run did not use: codes the core lacks, codes spelt
// otherwise, and codes written with the other level's letter, which the core does hold.
inline const QString kPolicyItemsLeftOutText = items_left_out_heading("the scenarios");

// The whole working state of the policy window: its hidden and visible grids and lists under
// their control names, the scenario labels, the notes, the project type and the states of the
// scenario buttons. The window binds its widgets to one of these; every operation of the policy
// projects works on it, so tests drive them without a window.
struct PolicyProject {
    PolicyProject();

    Grid CompGridID{1, 11};
    Grid CompGridID_Future{1, 11};
    // Whether the baseline's (0) and the future's (1) scenario tables were read in the earlier
    // treated-urea form, their mineral N then taken as urea N (`update_older_urea_form`).
    std::array<bool, 2> older_urea_form{};
    // Whether the user was told, in this opening of the project, that a scenario was read so.
    bool older_urea_form_told = false;
    // What the baseline's (0) and the future's (1) scenario tables tick that the core database
    // lacks or does not use (`ticked_codes`), as last read; the calculation names it.
    std::array<QStringList, 2> scenario_items_not_in_core;
    // Of those, the codes that read leniently would name a component or a class, what the
    // circumstances and data columns are built from: without them the scenarios may give
    // another data grid than the one saved with them.
    std::array<QStringList, 2> scenario_grid_codes_not_used;
    // Whether the baseline's (0) and the future's (1) scenario holds a farm that ticks no item,
    // as last read: the wizard saves a farm given only its name, and such a scenario totals 0.
    std::array<bool, 2> ticks_no_item{};
    Grid ModGridDiff{1, 4};
    Grid DataSelectGrid{2, 4};
    Grid DataSelectGrid_Copy{2, 3};
    Grid FixedModsData{1, 2};
    Grid FixedModsDataID{1, 2};
    Grid FixedModsData_Copy{2, 2};
    Grid FixedModsDataID_Copy{2, 2};
    // Typed values whose circumstance or data item the data grid no longer has, kept for the
    // rebuild that brings them back (`carry_typed_values`): row 0 the column ids from column 1,
    // then a row key in column 0 and its values under their ids. Saved with the grids.
    Grid SetAsideValues{1, 1};
    Grid MSFlexGrid3{2, 3};
    Grid PolicyRep1Grid;
    Grid PolicyRep2Grid;
    Grid PolicyRep3Grid;
    // The calculations the run that made the result grids left out of them or counted as 0:
    // every page that shows the results names them above the figures.
    LeftOutNotice calculations_left_out;
    // What the project and its scenarios name that that run did not use (ticked codes the core
    // lacks or that are spelt otherwise, components the core lacks), one sentence each: named
    // beside those calculations, under `kPolicyItemsLeftOutText`.
    QStringList items_left_out;
    // The scenarios that ticked no item when that run made the result grids, one sentence each
    // (`scenarios_without_items`): named above the figures, so that a total of 0 is not taken
    // for a farm without emissions.
    QStringList scenarios_without_items;

    ListModel List4;
    ListModel List5;
    ListModel List6;
    ListModel DataItemList;
    ListModel RefList;
    // The impact pairs the result tables describe their changes by.
    ListModel ImpList;

    // Why the last building of the circumstances built none of those the scenarios give (the
    // user declined them, or a limit refused them), in words; empty when it was not stopped.
    QString circumstances_not_built;
    // Why the scenarios' saved totals were not compared (`compare_baseline_future`): a total
    // without one reading as a number, named; empty when they were.
    QString saved_totals_unread;
    // Which scenarios, baseline then future, gave none of the compared components a saved total
    // (`compare_baseline_future`): saved before they were calculated, or their totals unread.
    std::array<bool, 2> without_saved_results{};

    // Paths of the farm assessment files chosen to import as baseline and future.
    QString BaseLabel;
    QString FutureLabel;
    // The farm names shown beside "Baseline" (Label2) and "Future" (Label1).
    QString Label2;
    QString Label1;
    // The project notes.
    QString Text1;

    // "1", "2", "3" or empty while no type is chosen.
    QString project_type;
    bool is_practice() const { return project_type == u"1" || project_type == u"3"; }
    bool is_numbers() const { return project_type == u"2"; }

    // Enabled states of the scenario builder's buttons, by control name ("Command10", ...).
    std::map<QString, bool> enabled;
    bool is_enabled(const QString& control) const;

    int project_modified = 0;
    // 0 the result grids match the project, 1 they are stale, 2 the last calculation refused the
    // project as it stands (a value out of range, say): results pages say why without running it
    // again, until an edit makes the results stale once more. Either stands only beside the core
    // data it was worked from (`policy_results_current`).
    int recalc_needed = 1;
    // The core data the last calculation read (`core_data_identity`); empty when it read none.
    QString results_core_data;
    int single_data_row = 1;
};

// Header rows the grids are reset to.
void set_data_select_header(Grid& grid);
void set_norm_factor_header(Grid& grid);

// Makes `cell` of `grid` a tick, with the tick's font.
void set_tick(Grid& grid, int row, int col);
bool is_ticked(const Grid& grid, int row, int col);

// Whether a data-row cell of `FixedModsData` in column `col` takes the user's entries: exactly
// when the column has an id in row 0 of `FixedModsDataID`. A blank id counts as an id; the
// modifier columns, which name a variation's classes, have none. The editor, paste, the import
// and the views all ask this one rule.
bool data_cell_editable(const Grid& fixed_mods_data_id, int col);

}  // namespace kestran
