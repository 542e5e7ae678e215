#include "workspace_tables.h"

#include <QStringList>
#include <vector>

#include "assessment_run.h"
#include "database.h"
#include "grid_titles.h"
#include "result_cells.h"
#include "run_workspace.h"
#include "table_inserter.h"

namespace kestran {
namespace {

enum class Kind {
    Number,          // an ID, stored as the single-precision number the cell reads as
    Text,            // the cell unchanged
    ModifierKey,     // a class list, stored with its outer dashes as a modifier key
    ImpactCategory,  // a number; an empty cell is first set to "0" in the grid
};
enum class Source { Main, Display };

struct Column {
    const char* field;
    int col;
    Kind kind;
    Source source = Source::Main;
};

// The display figures of a component or option, from display column 2 onwards.
std::vector<Column> with_result_values(std::vector<Column> columns) {
    int col = ResultCol::CO2;
    for (const char* field : {"CO2", "CH4", "N2O", "MJ", "tCO2e", "tCO2 seq", "Years",
                              "Other impacts", "Costs", "Data quality"})
        columns.push_back({field, col++, Kind::Text, Source::Display});
    return columns;
}

// Replaces the rows of `table` by one row per data row of `main` (and of `display`, row for
// row), in one transaction. `indexed` are the fields later steps pick rows by.
void rewrite_table(AssessmentRun& run, const QString& table, const std::vector<Column>& columns,
                   const QStringList& indexed, Grid& main, const Grid* display = nullptr) {
    const QChar sep = run.state.decimal_char();
    WorkspaceScope workspace(run);
    Database& db = workspace.db();
    Transaction transaction(db);
    db.DeleteRows(Select(table));
    for (const QString& field : indexed)
        db.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                       .arg(quoted_name(table + QStringLiteral(" by ") + field), quoted_name(table),
                            quoted_name(field)));
    QStringList fields;
    for (const Column& c : columns) fields << QString::fromUtf8(c.field);
    TableInserter inserter(db, table, fields);
    for (int row = 1; row < main.Rows(); ++row) {
        run.progress.let_events_run();
        for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
            const Column& c = columns[static_cast<std::size_t>(i)];
            if (c.kind == Kind::ImpactCategory) zero_if_empty(main, row, c.col);
            const QString& text =
                (c.source == Source::Main ? main : *display).TextMatrix(row, c.col);
            switch (c.kind) {
                case Kind::Number:
                case Kind::ImpactCategory:
                    inserter.set(i, cell_whole_id(text, sep));
                    break;
                case Kind::Text:
                    inserter.set(i, text);
                    break;
                case Kind::ModifierKey:
                    inserter.set(i, QLatin1Char('-') + text + QLatin1Char('-'));
                    break;
            }
        }
        inserter.insert();
    }
    transaction.commit();
}

}  // namespace

void save_farm_calcs(AssessmentRun& run) {
    static const std::vector<Column> columns{
        {"Comp ID", CalcCol::CompId, Kind::Number},
        {"Calc ID", CalcCol::CalcId, Kind::Number},
        {"Parent text", CalcCol::ParentText, Kind::Text},
        {"Parent ID", CalcCol::ParentId, Kind::Number},
        {"Impact cat", CalcCol::ImpactCat, Kind::ImpactCategory},
        {"Modifiers", CalcCol::Modifiers, Kind::Text},
        {"Value ID", CalcCol::ValueId, Kind::Number},
        {"Calc Value", CalcCol::Value, Kind::Text},
        {"Data quality", CalcCol::DataQuality, Kind::Text}};
    rewrite_table(run, QStringLiteral("Farm Calcs"), columns, {"Comp ID", "Parent ID"},
                  run.ctx.calc.FarmCalsGrid);
}

void save_farm_results(AssessmentRun& run) {
    static const std::vector<Column> columns =
        with_result_values({{"Comp ID", CompIdCol::CompId, Kind::Number},
                            {"Parent ID", CompIdCol::ParentId, Kind::Number},
                            {"Modifiers", CompIdCol::Modifiers, Kind::ModifierKey}});
    rewrite_table(run, QStringLiteral("Farm Results"), columns, {}, run.ctx.comp.CompGridID,
                  &run.ctx.comp.CompGridDisplay);
}

void save_miti_calcs(AssessmentRun& run) {
    static const std::vector<Column> columns{
        {"Comp ID", CalcCol::CompId, Kind::Number},
        {"Calc ID", CalcCol::CalcId, Kind::Number},
        {"Mitigation ID", CalcCol::MitigationId, Kind::Number},
        {"Impact cat", CalcCol::ImpactCat, Kind::ImpactCategory},
        {"Modifiers", CalcCol::Modifiers, Kind::Text},
        {"Value ID", CalcCol::ValueId, Kind::Number},
        {"Calc Value", CalcCol::Value, Kind::Text},
        {"Data quality", CalcCol::DataQuality, Kind::Text}};
    // Read back whole in stored order, never by option, so an index would only slow the writing.
    rewrite_table(run, QStringLiteral("Miti Calcs"), columns, {}, run.ctx.calc.MitiCalcsGrid);
}

void save_mitigation_options(AssessmentRun& run) {
    static const std::vector<Column> columns =
        with_result_values({{"Comp ID", MitiIdCol::CompId, Kind::Number},
                            {"Modifiers", MitiIdCol::Modifiers, Kind::ModifierKey}});
    rewrite_table(run, QStringLiteral("Mitigation Options"), columns, {}, run.ctx.miti.MitiGridID,
                  &run.ctx.miti.MitiGridDisplay);
}

}  // namespace kestran
