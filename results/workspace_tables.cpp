#include "workspace_tables.h"

#include <QStringList>
#include <functional>
#include <vector>

#include "assessment_run.h"
#include "database.h"
#include "grid_titles.h"
#include "result_cells.h"
#include "run_workspace.h"
#include "table_inserter.h"
#include "workspace_writer.h"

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

// What one table is rewritten from. The grids are only read: an empty impact-category cell is
// set to "0" before the rows are written.
struct TableSource {
    QString table;
    const std::vector<Column>& columns;
    QStringList indexed;  // the fields later steps pick rows by
    const Grid& main;
    const Grid* display = nullptr;  // read row for row with `main`
    QChar sep;
};

void zero_empty_impact_categories(Grid& main, const std::vector<Column>& columns) {
    QString buffer;
    for (const Column& c : columns)
        if (c.kind == Kind::ImpactCategory)
            for (int row = 1; row < main.Rows(); ++row) zero_if_empty(main, row, c.col, buffer);
}

// Replaces the rows of the table by one row per data row of the grids, in one transaction;
// `each_row` runs before every row.
void rewrite_table(Database& db, const TableSource& source,
                   const std::function<void()>& each_row = {}) {
    const std::vector<Column>& columns = source.columns;
    Transaction transaction(db);
    db.DeleteRows(Select(source.table));
    for (const QString& field : source.indexed)
        db.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                       .arg(quoted_name(source.table + QStringLiteral(" by ") + field),
                            quoted_name(source.table), quoted_name(field)));
    QStringList fields;
    for (const Column& c : columns) fields << QString::fromUtf8(c.field);
    // SQLite adds each statement's worth of rows while the next are read from the grids.
    TableInserter inserter(db, source.table, fields, TableInserter::Adding::Alongside);
    // Cells are read as views, short texts and figures written into these, whose storage
    // serves every row.
    QString cell_text;
    QString key;
    for (int row = 1; row < source.main.Rows(); ++row) {
        if (each_row) each_row();
        for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
            const Column& c = columns[static_cast<std::size_t>(i)];
            const Grid& grid = c.source == Source::Main ? source.main : *source.display;
            switch (c.kind) {
                case Kind::Number:
                case Kind::ImpactCategory:
                    inserter.set(i,
                                 cell_whole_id(grid.TextView(row, c.col, cell_text), source.sep));
                    break;
                case Kind::Text:
                    // A figure is written once, as the stored text, not as a cell's text first.
                    if (const std::optional<Grid::Figure> figure = grid.FigureAt(row, c.col))
                        inserter.set_figure(i, figure->value, figure->decimal_separator);
                    else
                        inserter.set(i, grid.TextView(row, c.col, cell_text));
                    break;
                case Kind::ModifierKey:
                    key.resize(0);
                    key.append(QLatin1Char('-'))
                        .append(grid.TextView(row, c.col, cell_text))
                        .append(QLatin1Char('-'));
                    inserter.set(i, key);
                    break;
            }
        }
        inserter.insert();
    }
    transaction.commit();
}

// Rewrites the table now, through the run's workspace.
void rewrite_table(AssessmentRun& run, const QString& table, const std::vector<Column>& columns,
                   const QStringList& indexed, Grid& main, const Grid* display = nullptr) {
    zero_empty_impact_categories(main, columns);
    WorkspaceScope workspace(run);
    rewrite_table(workspace.db(),
                  {table, columns, indexed, main, display, run.state.decimal_char()},
                  [&run] { run.progress.let_events_run(); });
}

// Hands the rewrite to `writer`, with the grids it reads.
void rewrite_table_later(AssessmentRun& run, WorkspaceWriter& writer, const QString& table,
                         const std::vector<Column>& columns, Grid& main,
                         const Grid* display = nullptr) {
    zero_empty_impact_categories(main, columns);
    writer.write(
        [source = TableSource{table, columns, {}, main, display, run.state.decimal_char()}](
            Database& db) { rewrite_table(db, source); });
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

namespace {

const std::vector<Column>& miti_calcs_columns() {
    static const std::vector<Column> columns{
        {"Comp ID", CalcCol::CompId, Kind::Number},
        {"Calc ID", CalcCol::CalcId, Kind::Number},
        {"Mitigation ID", CalcCol::MitigationId, Kind::Number},
        {"Impact cat", CalcCol::ImpactCat, Kind::ImpactCategory},
        {"Modifiers", CalcCol::Modifiers, Kind::Text},
        {"Value ID", CalcCol::ValueId, Kind::Number},
        {"Calc Value", CalcCol::Value, Kind::Text},
        {"Data quality", CalcCol::DataQuality, Kind::Text}};
    return columns;
}

const std::vector<Column>& mitigation_options_columns() {
    static const std::vector<Column> columns =
        with_result_values({{"Comp ID", MitiIdCol::CompId, Kind::Number},
                            {"Modifiers", MitiIdCol::Modifiers, Kind::ModifierKey}});
    return columns;
}

const QString kMitiCalcs = QStringLiteral("Miti Calcs");
const QString kMitigationOptions = QStringLiteral("Mitigation Options");

}  // namespace

// `Miti Calcs` is read back whole in stored order, never by option, so an index would only slow
// the writing.
void save_miti_calcs(AssessmentRun& run) {
    rewrite_table(run, kMitiCalcs, miti_calcs_columns(), {}, run.ctx.calc.MitiCalcsGrid);
}

void save_miti_calcs(AssessmentRun& run, WorkspaceWriter& writer) {
    rewrite_table_later(run, writer, kMitiCalcs, miti_calcs_columns(), run.ctx.calc.MitiCalcsGrid);
}

void save_mitigation_options(AssessmentRun& run) {
    rewrite_table(run, kMitigationOptions, mitigation_options_columns(), {},
                  run.ctx.miti.MitiGridID, &run.ctx.miti.MitiGridDisplay);
}

void save_mitigation_options(AssessmentRun& run, WorkspaceWriter& writer) {
    rewrite_table_later(run, writer, kMitigationOptions, mitigation_options_columns(),
                        run.ctx.miti.MitiGridID, &run.ctx.miti.MitiGridDisplay);
}

}  // namespace kestran
