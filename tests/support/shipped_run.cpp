#include "shipped_run.h"

#include "build_paths.h"
#include "lookup_tables.h"
#include "selected_class_costs.h"
#include "selection_builder.h"
#include "user_database_files.h"

namespace kestran::test {

ProgramState shipped_run_state(const QTemporaryDir& dir) {
    ProgramState state;
    state.core_db_path =
        kestran::build_paths::program_dir() + QStringLiteral("/dbases/kestran1.mdb");
    state.workspace_db_path = dir.filePath(QStringLiteral("KESTRAN_workspace.mdb"));
    state.decimal_separator = QStringLiteral(".");
    state.ch4_gwp = 25;
    state.n2o_gwp = 298;
    state.saved_total_emissions = state.saved_total_sequestration = -99;
    state.current_total_emissions = state.current_total_sequestration = -99;
    create_workspace_db(state.workspace_db_path);
    return state;
}

void select_reference_dairy(InMemorySelection& wizard, ProgramState& state,
                            long long feed_additive) {
    for (long long sub : {12, 13, 7}) tick_sub_component(wizard, 1, sub);
    add_modifier(wizard, 1, {1, 2, 29, 30}, {feed_additive});
    add_modifier(wizard, 4, {7, 8, 31, 32}, {7});
    add_modifier(wizard, 12, {27, 28}, {27});
    set_quantity(wizard, state, 1, 100);
    set_quantity(wizard, state, 45, 50);
    record_selected_class_costs(state, wizard.tree3);
}

}  // namespace kestran::test
