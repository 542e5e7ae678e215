#include "results_test_run.h"

#include "grid_titles.h"
#include "number_text.h"
#include "user_database_files.h"

namespace kestran::test {

ResultsRun::ResultsRun(QChar decimal_separator, const QString& fixture)
    : core_db(fixture),
      state(state_on(core_db)),
      core(std::make_unique<RunCoreData>(core_db.path())),
      run{state, ctx, wizard, progress, dialogs, settings, core.get(), {}} {
    state.decimal_separator = decimal_separator;
    state.workspace_db_path = core_db.file_path(QStringLiteral("KESTRAN_workspace.mdb"));
    create_workspace_db(state.workspace_db_path);
    state.ch4_gwp = 25;
    state.n2o_gwp = 298;
    state.saved_total_emissions = -99;
    state.saved_total_sequestration = -99;
    state.current_total_emissions = -99;
    state.current_total_sequestration = -99;
    set_up_with_headers(ctx.comp.ParentGridID, 14);
    set_up_with_headers(ctx.comp.ParentGridDisplay, 14, titles::ParentGridDisplay);
    set_up_with_headers(ctx.comp.CompGridDisplay, 12, titles::CompGridDisplay);
    set_up_with_headers(ctx.calc.FarmCalsGrid, 11, titles::FarmCalsGrid);
    set_up_with_headers(ctx.comp.CompGridID, 11, titles::CompGridID);
}

void ResultsRun::add_farm_calc(int comp_id, int parent_id, int value_id, double value,
                               const QString& modifiers, const QString& quality,
                               const QString& impact_cat) {
    Grid& g = ctx.calc.FarmCalsGrid;
    const int row = append_row(g);
    g.setTextMatrix(row, CalcCol::CompId, QString::number(comp_id));
    g.setTextMatrix(row, CalcCol::CalcId, QString::number(row));
    g.setTextMatrix(row, CalcCol::ParentText, QStringLiteral("parent %1").arg(parent_id));
    g.setTextMatrix(row, CalcCol::ParentId, QString::number(parent_id));
    g.setTextMatrix(row, CalcCol::ImpactCat, impact_cat);
    g.setTextMatrix(row, CalcCol::Modifiers, modifiers);
    g.setTextMatrix(row, CalcCol::ValueId, QString::number(value_id));
    g.setTextMatrix(row, CalcCol::Value, num(value));
    g.setTextMatrix(row, CalcCol::DataQuality, quality);
}

QString ResultsRun::num(double value) const { return format_number(value, state.decimal_char()); }

void ResultsRun::add_diesel_calculation(const QString& equation, double litres) {
    Database::open(core_db.path())
        .execute(QStringLiteral("INSERT INTO [Calculations] VALUES (18, 4, 0, 1, 0, ?, "
                                "'Quantity alone', 0, 0)"),
                 {equation});
    state.data_values[7] = litres;
}

}  // namespace kestran::test
