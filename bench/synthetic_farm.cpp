/*
 * Builds a made-up farm for the mitigation search benchmarks. build_synthetic_farm writes the core
 * database and fills the wizard's trees and quantity grid. save_synthetic_farm_file adds
 * enterprise rows to that core and writes an assessment file from the trees' ticks.
 * run_synthetic_farm runs the assessment on the core. Both later calls need the build first, and
 * the potentials 25 and 298 and the value 100 appear in both the build and the run, so they must
 * change together.
 */
#include "synthetic_farm.h"

#include <vector>

#include "assess_hub.h"
#include "assessment_run.h"
#include "build_paths.h"
#include "class_comp_tab.h"
#include "comp_mod_tables.h"
#include "database.h"
#include "emissions_processed.h"
#include "lookup_tables.h"
#include "printing_dialogs.h"
#include "run_progress.h"
#include "settings_store.h"
#include "user_database_files.h"

namespace kestran {
namespace {

// Sub-components 2, 3, ... belong to parent 1; the m-th modifier of the c-th sub-component has
// ID c*modifiers+m+1 and the classes (ID-1)*classes+k+1: all within the bounds the program's
// lookup tables hold (modifiers to 200, classes to 1000).
}  // namespace

void build_synthetic_farm(SyntheticFarm& farm, int components, int modifiers, int classes) {
    farm.core_path = farm.dir.filePath(QStringLiteral("core.mdb"));
    Database db = Database::create(farm.core_path);
    db.exec_script(build_paths::source_file_text(QStringLiteral("data/core/schema.sql")));
    // Every insert goes into one transaction; the derived tables are rebuilt only after the
    // commit, from the committed rows.
    Transaction transaction(db);
    db.execute(QStringLiteral("INSERT INTO [Components] VALUES (1, 'Livestock', 1, 1, 0)"));
    db.execute(
        QStringLiteral("INSERT INTO [Data Items] VALUES (1, 'Head', 'Head', 'head', 'head', 0, 1, "
                       "1, 'Direct', '', 0)"));
    const int parent =
        farm.selection.tree2.Add(0, QStringLiteral("1-C1"), QStringLiteral("Livestock"));
    farm.selection.tree2.node(parent).Checked = true;
    for (int c = 0; c < components; ++c) {
        const int comp = 2 + c;
        db.execute(QStringLiteral("INSERT INTO [Components] VALUES (?, ?, 1, 2, 0)"),
                   {comp, QStringLiteral("Source %1").arg(comp)});
        db.execute(QStringLiteral("INSERT INTO [Component Structure] VALUES (1, ?, 1)"), {comp});
        db.execute(QStringLiteral("INSERT INTO [Data-Comp Links] VALUES (1, ?)"), {comp});
        // Count()+1 is taken before Add, so the first sub-component's key is "2-S2", after the
        // parent's "1-C1".
        const int node = farm.selection.tree2.Add(
            parent, QStringLiteral("%1-S%2").arg(farm.selection.tree2.Count() + 1).arg(comp),
            QStringLiteral("Source"));
        farm.selection.tree2.node(node).Checked = true;
        // Each sub-component owns calculation IDs 3*comp to 3*comp+2, one per gas in the order
        // CH4, N2O, CO2, so the ranges never overlap; comp 2 takes 6, 7 and 8.
        int calc = comp * 3;
        for (const char* gas : {"CH4", "N2O", "CO2"})
            db.execute(
                QStringLiteral("INSERT INTO [Calculations] VALUES (?, ?, 0, 1, 0, ?, ?, 0, ?)"),
                {calc++, comp, QStringLiteral("~1~*%1").arg(QLatin1String(gas)), QLatin1String(gas),
                 QLatin1String(gas) == QLatin1String("CH4")   ? 3
                 : QLatin1String(gas) == QLatin1String("N2O") ? 4
                                                              : 2});
        // index holds, per modifier, the class position of the current combination, starting with
        // every modifier at its first class.
        std::vector<int> index(static_cast<std::size_t>(modifiers), 0);
        for (int m = 0; m < modifiers; ++m) {
            const int modifier = c * modifiers + m + 1;
            db.execute(QStringLiteral("INSERT INTO [Modifiers] VALUES (?, ?, 2, 2)"),
                       {modifier, QStringLiteral("Practice %1").arg(modifier)});
            const int mod_node = farm.selection.tree3.Add(
                0, QStringLiteral("%1-M%2").arg(farm.selection.tree3.Count() + 1).arg(modifier),
                QStringLiteral("Practice"));
            for (int k = 0; k < classes; ++k) {
                const int cls = (modifier - 1) * classes + k + 1;
                db.execute(
                    QStringLiteral("INSERT INTO [Modifier Classes] VALUES (?, ?, ?, 2, '1', '1')"),
                    {cls, QStringLiteral("Class %1").arg(cls), modifier});
                const int n = farm.selection.tree3.Add(
                    mod_node,
                    QStringLiteral("%1-N%2").arg(farm.selection.tree3.Count() + 1).arg(cls),
                    QStringLiteral("Class"));
                // Only each modifier's first class is ticked; the modifier node stays unticked and
                // is saved through its "-M" key instead.
                farm.selection.tree3.node(n).Checked = k == 0;
            }
        }
        // One factor row per combination of the component's classes.
        for (int seq = 1;; ++seq) {
            QString key = QStringLiteral("-");
            double factor = 1;
            for (int m = 0; m < modifiers; ++m) {
                // This matches the class IDs inserted above: with modifiers 2 and classes 3, c=0
                // gives keys -1-4-, -1-5-, and so on up to -3-6-, nine rows.
                key += QString::number((c * modifiers + m) * classes +
                                       index[static_cast<std::size_t>(m)] + 1) +
                       QLatin1Char('-');
                // Each class step takes 2 % off, compounded across modifiers: positions (1, 2)
                // give 0.98 × 0.96 = 0.9408.
                factor *= 1.0 - 0.02 * index[static_cast<std::size_t>(m)];
            }
            db.execute(QStringLiteral("INSERT INTO [Emissions] VALUES (?, ?, ?, ?, ?, ?, NULL, "
                                      "NULL, 1, '1', NULL, '3', NULL)"),
                       {comp, seq, key, 0.1 * factor, 0.05 * factor, 0.001 * factor});
            // Steps index like an odometer: the last modifier moves first and wraps to 0 with a
            // carry. When the first modifier wraps too, m is -1 and every combination has its row.
            // With no modifiers, one row with key "-" is written.
            int m = modifiers - 1;
            while (m >= 0 && ++index[static_cast<std::size_t>(m)] == classes)
                index[static_cast<std::size_t>(m--)] = 0;
            if (m < 0) break;
        }
    }
    transaction.commit();
    rebuild_comp_mod_tables(db);
    // These are the same warming potentials run_synthetic_farm puts in ProgramState.
    rebuild_emissions_processed(db, 25, 298);
    rebuild_class_comp_tab(db);
    farm.selection.quantities.setRows(2);
    farm.selection.quantities.setTextMatrix(1, 1, QStringLiteral("100"));
    farm.selection.quantities.setTextMatrix(1, 3, QStringLiteral("1"));
}

void save_synthetic_farm_file(const SyntheticFarm& farm, const QString& path) {
    Database core = Database::open(farm.core_path);
    // NOT EXISTS stops the component links from being added again when the table already has rows.
    core.exec_script(
        QStringLiteral("INSERT INTO [Typology] VALUES (1, 'Enterprise (EID)', 'Livestock', 1);"
                       "INSERT INTO [Enterprise Stucture] VALUES (1, 1);"
        "INSERT INTO [Data-Comp-Calcs] SELECT [Child ID], 1 FROM [Component Structure] "
        "WHERE [Parent ID] = 1 AND NOT EXISTS (SELECT 1 FROM [Data-Comp-Calcs]);"));
    create_farm_save_db(path);
    Database file = Database::open(path);
    Transaction transaction(file);
    const auto tick = [&file](const QString& code) {
        file.execute(QStringLiteral("INSERT INTO [XSave Items] VALUES (?)"), {code});
    };
    tick(QStringLiteral("E1"));
    // Keys are saved without their position prefix, e.g. "1-C1" as "C1". Modifier nodes are saved
    // whether ticked or not.
    for (const TreeModel* tree : {&farm.selection.tree2, &farm.selection.tree3})
        for (int i = 1; i <= tree->Count(); ++i)
            if (tree->node(i).Checked || tree->node(i).Key.contains(QLatin1String("-M")))
                tick(tree->node(i).Key.section(QLatin1Char('-'), 1));
    file.execute(QStringLiteral("INSERT INTO [XSave Data] VALUES (1, 100)"));
    transaction.commit();
}

void run_synthetic_farm(SyntheticFarm& farm, ProgramState& state, RunContext& ctx) {
    state.core_db_path = farm.core_path;
    state.workspace_db_path = farm.dir.filePath(QStringLiteral("workspace.mdb"));
    state.decimal_separator = QStringLiteral(".");
    state.ch4_gwp = 25;
    state.n2o_gwp = 298;
    state.data_values[1] = 100;
    create_workspace_db(state.workspace_db_path);
    SilentProgress progress;
    PrintingDialogs dialogs;
    SettingsStore settings;
    AssessmentRun run{state, ctx, farm.selection, progress, dialogs, settings, nullptr, {}};
    assess_hub(run);
}

}  // namespace kestran
