#include "wizard_dairy_run.h"

#include "lookup_tables.h"
#include "selection_tree_nodes.h"
#include "shipped_run.h"

namespace kestran::test {
namespace {

void tick_code(TreeModel& tree, const QString& code) {
    for (int i = 1; i <= tree.Count(); ++i)
        if (item_code(tree, i) == code) tree.node(i).Checked = true;
}

void type_quantity(Grid& grid, long long data_id, const QString& text) {
    for (int r = 1; r < grid.Rows(); ++r)
        if (grid.TextMatrix(r, 3) == QString::number(data_id)) grid.setTextMatrix(r, 1, text);
}

ProgramState run_state(const QTemporaryDir& dir, const QString& core_db_path) {
    ProgramState state = shipped_run_state(dir);
    if (!core_db_path.isEmpty()) {
        state.core_db_path = core_db_path;
    }
    return state;
}

}  // namespace

WizardDairyRun::WizardDairyRun(const char* feed_additive, const QString& core_db_path,
                               const QStringList& sub_components)
    : state(run_state(dir, core_db_path)) {
    steps.load();
    tick_code(TreeView1, "E1");
    steps.next();
    tick_code(TreeView2, QStringLiteral("C1"));
    for (const QString& code : sub_components) tick_code(TreeView2, code);
    steps.next();
    for (const char* code : {feed_additive, "N7", "N27"}) tick_code(TreeView3, code);
    steps.next();
    type_quantity(MSFlexGrid2, 1, "100");
    type_quantity(MSFlexGrid2, 45, "50");
    steps.next();
}

}  // namespace kestran::test
