#include "project_file_load.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "data_requirements.h"
#include "data_values.h"
#include "dialog_service.h"
#include "file_management.h"
#include "named_few.h"
#include "number_text.h"
#include "one_field_lookups.h"
#include "program_state.h"
#include "project_file_check.h"
#include "scenario_reading.h"
#include "sqlite_file_check.h"
#include "stored_components_check.h"
#include "stored_project_checks.h"
#include "workspace_rows.h"

namespace kestran {
namespace {

// A stored index as a whole number within 0..`limit`, or the file is damaged. Saving stores
// indexes as whole numbers; a text is read as every stored number text is. One that is no whole
// number ("3.5") was written by something else, and rounded it would move its value to another
// cell; one with two readings ("1.000") may name either cell.
int stored_index(const TableRows& rows, int field, int limit, long long record) {
    std::optional<NumberRead> value = rows.stored_number(field);
    if (value && rows.holds_text(field)) {
        const std::optional<double> number = parse_one_reading(rows.text(field));
        value = number ? NumberRead{NumberTextKind::Number, *number} : NumberRead{};
    }
    if (!value) throw DamagedFile{};
    const double whole = std::nearbyint(value->value);
    if (value->kind != NumberTextKind::Number || whole != value->value) {
        const QString text = rows.text(field);
        const QString readings = two_readings_text(text);
        throw DamagedFile{
            QStringLiteral("its grid cell stored in record %1 has the %2 \"%3\", "
                           "which %4, so which cell its value belongs in is not "
                           "certain")
                .arg(QString::number(record),
                     field == 1 ? QStringLiteral("row") : QStringLiteral("column"), text.left(40),
                     readings.isEmpty() ? QStringLiteral("is no whole number")
                                        : QStringLiteral("reads as two numbers: ") + readings)};
    }
    if (!std::isfinite(whole) || whole < 0 || whole > limit) throw DamagedFile{};
    return static_cast<int>(whole);
}

Grid* stored_grid(PolicyProject& project, long long gid) {
    switch (gid) {
        case static_cast<int>(PolicyGridId::FixedModsData):
            return &project.FixedModsData;
        case static_cast<int>(PolicyGridId::FixedModsDataID):
            return &project.FixedModsDataID;
        case static_cast<int>(PolicyGridId::DataSelectGrid):
            return &project.DataSelectGrid;
        case static_cast<int>(PolicyGridId::ModGridDiff):
            return &project.ModGridDiff;
        case static_cast<int>(PolicyGridId::SetAsideValues):
            return &project.SetAsideValues;
        default:
            return nullptr;
    }
}

// Saving stores each component's code as the whole number the core database gives it; a code
// stored without one is left to the calculation, which names it. Any other code would be taken
// for the whole number below it, another component's.
void read_components(Database& db, PolicyProject& project) {
    const QString id_field = QStringLiteral("Comp ID");
    Recordset rs = db.OpenRecordset(Select(QStringLiteral("Components")));
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString name = rs.text(QStringLiteral("Component Name"));
        if (!rs.is_null(id_field)) {
            const QString code = rs.text(id_field);
            const std::optional<double> number = parse_stored_number(code);
            const std::optional<long long> whole = number ? exact_whole(*number) : std::nullopt;
            if (!whole || *whole < 0 || *whole > std::numeric_limits<int>::max())
                throw DamagedFile{QStringLiteral("its component \"%1\" has the code \"%2\", which "
                                                 "is no whole number, so which component of the "
                                                 "core database it is is not certain")
                                      .arg(name.left(40), code.left(40))};
        }
        project.List5.AddItem(name);
        project.List5.setItemData(project.List5.NewIndex(),
                                  static_cast<long>(rs.whole(id_field)));
    }
}

StoredType read_general(Database& db, PolicyProject& project) {
    Recordset rs = db.OpenRecordset(Select(QStringLiteral("General")));
    if (rs.Eof()) return {};
    const QString type = rs.text(QStringLiteral("Project Type"));
    const QString notes = rs.text(QStringLiteral("Notes"));
    StoredType stored;
    if (type == u"1" || type == u"2" || type == u"3") {
        project.project_type = type;
        stored.typed = true;
    } else if (!type.isEmpty()) {
        throw DamagedFile{QStringLiteral("its project type is \"%1\", none of the program's three "
                                         "(1, 2 or 3)")
                              .arg(type.left(40))};
    }
    project.Text1 = notes;
    stored.has_row = true;
    return stored;
}

// Saving stores each factor's value as a number; anything else (nothing, a text) was written by
// something else, and a text is read when it has one reading: "1,000" may be a thousand or one.
// Taken as 0, or as a guess, it would make each "% of" figure of the results wrong without a
// word.
double stored_factor_value(const Recordset& rs, const QString& title) {
    const QVariant value = rs.field(QStringLiteral("NF Value"));
    std::optional<double> number;
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::LongLong)
        number = value.toDouble();
    else if (value.typeId() == QMetaType::QString)
        number = parse_one_reading(value.toString());
    if (number && std::isfinite(*number)) return *number;
    if (value.isNull())
        throw DamagedFile{
            QStringLiteral("its normalisation factor \"%1\" has no value").arg(title.left(60))};
    const QString reason = two_readings_text(value.toString());
    throw DamagedFile{QStringLiteral("its normalisation factor \"%1\" has the value \"%2\", which "
                                     "cannot be read as one number")
                          .arg(title.left(60), value.toString().left(40)) +
                      (reason.isEmpty() ? QString() : QStringLiteral(": ") + reason)};
}

void read_norm_factors(Database& db, PolicyProject& project, QChar decimal,
                       const NormFactorLoader& load_norm_factors) {
    Grid& factors = project.MSFlexGrid3;
    std::optional<Recordset> rs;
    if (db.has_table(QStringLiteral("Norm Factors")))
        rs = db.OpenRecordset(Select(QStringLiteral("Norm Factors")));
    if (!rs || rs->Eof()) {
        load_norm_factors(factors);
        return;
    }
    factors.Clear();
    factors.setCols(3);
    factors.setRows(1);
    set_norm_factor_header(factors);
    for (; !rs->Eof(); rs->MoveNext()) {
        const int row = factors.Rows();
        factors.setRows(row + 1);
        factors.setRow(row);
        if (rs->whole(QStringLiteral("Selected")) == 1) set_tick(factors, row, 0);
        const QString title = rs->text(QStringLiteral("Title"));
        factors.setTextMatrix(row, 1, title);
        factors.setTextMatrix(row, 2, format_number(stored_factor_value(*rs, title), decimal));
    }
}

std::vector<Grid*> stored_grids(PolicyProject& project) {
    return {&project.FixedModsData, &project.FixedModsDataID, &project.DataSelectGrid,
            &project.ModGridDiff, &project.SetAsideValues};
}

void grow_to_stored_extent(Grid& grid, const StoredCells& stored) {
    const StoredExtent extent = stored_extent(grid, stored);
    if (extent.rows > grid.Rows()) grid.setRows(extent.rows);
    if (extent.cols > grid.Cols()) grid.setCols(extent.cols);
}

// The grid that `grid`'s stored cells describe on their own, at their places.
Grid stored_cells_of(const Grid& grid, const StoredCells& stored) {
    const StoredExtent extent = stored_extent(grid, stored);
    Grid cells_of(std::max(extent.rows, 1), std::max(extent.cols, 1));
    QString buffer;
    for (const StoredCell& c : stored.cells)
        if (c.grid == &grid) cells_of.setTextMatrix(c.row, c.col, stored.text(c, buffer));
    return cells_of;
}

// The stored grid's rows and columns that are at fault on their own and so find no place in the
// rebuilt grid: rows keyed by no class of the core database or spelt otherwise than the program
// writes a key, rows that give one circumstance, and data columns whose id is not one the
// project's type writes; one sentence each (all the rows that give one circumstance in one).
// Rows and columns of another layout are no fault: the scenarios changed.
struct LayoutFaults {
    QStringList words;
    std::set<int> rows;
    std::set<int> cols;
};

LayoutFaults stored_layout_faults(const Grid& stored_data, const Grid& stored_ids,
                                  const QString& type, const CoreLookupTables& tables) {
    LayoutFaults faults;
    // A row keyed by the classes of other modifiers than the grid's others may be a circumstance
    // of another layout.
    for (const KeyFault& fault : key_faults(stored_ids, tables, false)) {
        faults.words << (fault.why.isEmpty()
                             ? QStringLiteral("row %1 of the saved grid has no key").arg(fault.row)
                             : QStringLiteral("row %1 of the saved grid is keyed \"%2\", %3")
                                   .arg(QString::number(fault.row), fault.key.left(40),
                                        fault.why));
        faults.rows.insert(fault.row);
    }
    // Rows that give one circumstance, which of them its values were typed for is not certain.
    const QSet<QString> repeated = repeated_circumstances(stored_ids, 0, stored_ids.Rows());
    std::vector<int> repeating;
    for (int r = 1; r < stored_ids.Rows(); ++r)
        if (!faults.rows.contains(r) &&
            repeated.contains(circumstance_of_key(stored_ids.TextMatrix(r, 0))))
            repeating.push_back(r);
    if (!repeating.empty()) {
        const QStringList named = first_few_named(
            static_cast<qsizetype>(repeating.size()), [&repeating](qsizetype i) {
                return QString::number(repeating[static_cast<std::size_t>(i)]);
            });
        faults.words << QStringLiteral("rows %1 of the saved grid give circumstances that other "
                                       "rows of it give too")
                            .arg(named.join(QStringLiteral(", ")));
        faults.rows.insert(repeating.begin(), repeating.end());
    }
    for (int c = 0; c < stored_ids.Cols(); ++c) {
        const QString fault = column_id_fault(stored_data, stored_ids, c, type);
        if (fault.isEmpty()) continue;
        faults.words << QStringLiteral("the saved grid's ") + fault;
        faults.cols.insert(c);
    }
    return faults;
}

// How the stored grid's circumstances and data items differ from the rebuilt grid's, its rows and
// columns at fault on their own aside: `other` when it has a circumstance or data item that the
// rebuilt grid lacks (a misspelt key stands in the place of a circumstance the rebuilt grid has,
// a type 3 project's columns in one of type 1 for the items the type-1 grid has, so they say
// nothing of the scenarios it was saved for), and in `lacking`, named as the rebuilt grid shows
// them, those of the rebuilt grid it has fewer rows or data columns than.
struct LayoutChange {
    bool other = false;
    QStringList lacking;
};

LayoutChange layout_change(const Grid& stored_ids, const Grid& data, const Grid& ids,
                           const LayoutFaults& faults) {
    LayoutChange change;
    QSet<QString> circumstances, stored_circumstances;
    for (int r = 1; r < ids.Rows(); ++r)
        circumstances.insert(circumstance_of_key(ids.TextMatrix(r, 0)));
    for (int r = 1; r < stored_ids.Rows(); ++r) {
        const QString circumstance = circumstance_of_key(stored_ids.TextMatrix(r, 0));
        stored_circumstances.insert(circumstance);
        if (!faults.rows.contains(r) && !circumstances.contains(circumstance)) change.other = true;
    }
    if (circumstances.size() > stored_ids.Rows() - 1) {
        std::vector<int> rows;
        for (int r = 1; r < ids.Rows(); ++r)
            if (!stored_circumstances.contains(circumstance_of_key(ids.TextMatrix(r, 0))))
                rows.push_back(r);
        change.lacking << first_few_named(static_cast<qsizetype>(rows.size()), [&](qsizetype i) {
            const QString words = circumstance_words(data, ids, rows[static_cast<std::size_t>(i)]);
            return words.isEmpty()
                       ? QStringLiteral("the row of values of a grid without circumstances")
                       : QStringLiteral("the row of the circumstance \"%1\"").arg(words.left(200));
        });
    }
    QSet<QString> items, stored_items;
    for (int c = 0; c < ids.Cols(); ++c)
        if (data_cell_editable(ids, c)) items.insert(ids.TextMatrix(0, c));
    qsizetype stored_columns = 0;
    for (int c = 0; c < stored_ids.Cols(); ++c) {
        if (!data_cell_editable(stored_ids, c)) continue;
        ++stored_columns;
        stored_items.insert(stored_ids.TextMatrix(0, c));
        if (!faults.cols.contains(c) && !items.contains(stored_ids.TextMatrix(0, c)))
            change.other = true;
    }
    if (items.size() > stored_columns) {
        std::vector<int> cols;
        for (int c = 0; c < ids.Cols(); ++c)
            if (data_cell_editable(ids, c) && !stored_items.contains(ids.TextMatrix(0, c)))
                cols.push_back(c);
        change.lacking << first_few_named(static_cast<qsizetype>(cols.size()), [&](qsizetype i) {
            return QStringLiteral("the column of the data item \"%1\"")
                .arg(data.TextMatrix(0, cols[static_cast<std::size_t>(i)]).left(200));
        });
    }
    return change;
}

// The first words of the message of a rebuilt grid: why the stored grid gave way to it. A
// scenario without saved results, and codes of components or classes that a run does not use,
// change the circumstances and data items the scenarios give without any change of the
// scenarios, so they are named first.
QString rebuild_reason(const PolicyProject& project, const Grid& stored_ids,
                       const LayoutFaults& faults) {
    const Grid& ids = project.FixedModsDataID;
    if (!project.circumstances_not_built.isEmpty())
        return project.circumstances_not_built + kBuiltWithoutCircumstances;
    if (!has_circumstances(stored_ids) && has_circumstances(ids))
        return kSavedWithoutCircumstancesReason.arg(ids.Rows() - 1);
    const LayoutChange change = layout_change(stored_ids, project.FixedModsData, ids, faults);
    const QString without_results = scenario_without_saved_results_reason(project);
    if ((change.other || !change.lacking.isEmpty()) && !without_results.isEmpty())
        return without_results;
    const QStringList codes = named_by_scenario(project.scenario_grid_codes_not_used);
    if ((change.other || !change.lacking.isEmpty()) && !codes.isEmpty())
        return kCodesNotUsedReason + QLatin1Char('\n') + codes.join(QLatin1Char('\n'));
    if (change.other) return kScenariosChangedReason;
    if (!change.lacking.isEmpty())
        return kStoredGridLacksReason + QLatin1Char('\n') + change.lacking.join(QLatin1Char('\n'));
    return faults.words.isEmpty() ? kLaidOutOtherwiseReason : kUnplaceableReason;
}

// An earlier version stored the zeros the calculation writes into the empty data cells of the one
// row of a grid without circumstances as the text "0", and kept them aside under that row's key
// when a rebuild gave the grid circumstances. Such a zero reads as the empty cell it stood for,
// for every figure, so it is taken for the calculation's own: no rebuild carries it or keeps it
// aside as a typed value, and the next save stores the cell empty, as this version saves it.
void take_stored_zeros_as_calculated(Grid& data, const Grid& ids, Grid& set_aside) {
    const auto stored_zero = [](const Grid& grid, int row, int col) {
        return grid.TextMatrix(row, col) == u"0";
    };
    if (!has_circumstances(ids))
        for (int r = 1; r < data.Rows() && r < ids.Rows(); ++r)
            for (int c = 0; c < data.Cols() && c < ids.Cols(); ++c)
                if (data_cell_editable(ids, c) && stored_zero(data, r, c))
                    write_untyped_zero(data, r, c);
    for (int r = 1; r < set_aside.Rows(); ++r) {
        if (!set_aside.TextMatrix(r, 0).isEmpty()) continue;
        for (int c = 1; c < set_aside.Cols(); ++c)
            if (stored_zero(set_aside, r, c)) set_aside.setTextMatrix(r, c, QString());
    }
}

// Whether the stored data grid was laid out for other scenarios than those the type's handling
// has just built the data grid of, whatever the user answered on the way (a declined number of
// circumstances builds the one-row grid), or has rows or columns that cannot be placed. Its rows
// and columns then no longer describe the same circumstances as the rebuilt grid, so writing
// them over it would mix two layouts: the rebuilt grid and comparison stand, the stored values
// whose circumstance and data item are still there are carried into it, and the others are kept
// aside with those the project kept already. A handling that built no data grid (no type, or a
// scenario missing) leaves the stored grid to fill the window.
std::optional<RebuiltGrid> carry_into_rebuilt_grid(PolicyProject& project,
                                                   const StoredCells& stored,
                                                   const CoreLookupTables& tables) {
    Grid& ids = project.FixedModsDataID;
    if (ids.Rows() < 2) return std::nullopt;
    if (stored_extent(project.FixedModsData, stored).records == 0 &&
        stored_extent(ids, stored).records == 0)
        return std::nullopt;
    Grid stored_data = stored_cells_of(project.FixedModsData, stored);
    Grid stored_ids = stored_cells_of(ids, stored);
    refuse_data_columns_without_id(stored_data, stored_ids);
    name_mineral_n_as_urea(project, stored_ids);
    // Whether the stored data grid describes the circumstances and data columns of the one the
    // type's handling built.
    if (same_layout(stored_data, stored_ids, project.FixedModsData, ids)) return std::nullopt;
    LayoutFaults faults =
        stored_layout_faults(stored_data, stored_ids, project.project_type, tables);
    RebuiltGrid rebuilt;
    rebuilt.reason = rebuild_reason(project, stored_ids, faults);
    rebuilt.faults = std::move(faults.words);
    project.SetAsideValues = stored_cells_of(project.SetAsideValues, stored);
    take_stored_zeros_as_calculated(stored_data, stored_ids, project.SetAsideValues);
    rebuilt.values = restore_data_grid(project, stored_data, stored_ids);
    return rebuilt;
}

// The grids' stored cells, checked.
StoredCells read_stored_cells(Database& db, PolicyProject& project) {
    const QString table = QStringLiteral("Policy Grids");
    StoredCells stored;
    // Sized once: growing the store step by step would move a filled project's cells several
    // times over.
    const long long records = table_row_count(db, table);
    if (records >= std::numeric_limits<int>::max()) throw DamagedFile{};
    stored.cells.reserve(static_cast<std::size_t>(records));
    stored.texts.setRows(static_cast<int>(std::max(records, 1LL)));
    TableRows rows(db, table,
                   {QStringLiteral("GID"), QStringLiteral("GRow"), QStringLiteral("GCol"),
                    QStringLiteral("GData")});
    long long record = 0;
    while (rows.next()) {
        ++record;
        // Saving gives every cell the whole number of one of its grids: a cell without one belongs
        // to no grid, and leaving it out would leave a value out without a word.
        const std::optional<long long> gid = rows.key(0);
        Grid* grid = gid ? stored_grid(project, *gid) : nullptr;
        if (!grid)
            throw DamagedFile{QStringLiteral("its grid cell stored in record %1 (row %2, column "
                                             "%3) names no grid (its grid id is \"%4\")")
                                  .arg(QString::number(record), rows.text(1), rows.text(2),
                                       rows.text(0).left(40))};
        const int row_limit = grid == &project.SetAsideValues ? kMaxSetAsideRow : kMaxStoredGridRow;
        const int text = static_cast<int>(stored.cells.size());
        if (text >= stored.texts.Rows()) stored.texts.setRows(text + 1);
        stored.texts.setTextMatrix(text, 0, rows.text(3));
        stored.add({grid, stored_index(rows, 1, row_limit, record),
                    stored_index(rows, 2, kMaxStoredGridCol, record), text});
    }
    const std::vector<Grid*> grids = stored_grids(project);
    // In the order of `stored_grids`.
    const QString grid_names[] = {
        QStringLiteral("its data grid"), QStringLiteral("its data grid's keys"),
        QStringLiteral("its data item choice"), QStringLiteral("its policy changes"),
        QStringLiteral("the values it keeps aside")};
    for (std::size_t g = 0; g < grids.size(); ++g) {
        check_stored_extent(*grids[g], stored);
        check_cells_stored_once(*grids[g], grid_names[g], stored);
    }
    // Saved from two grids of one size, both of which the calculation reads cell by cell.
    const StoredExtent data = stored_extent(project.FixedModsData, stored);
    const StoredExtent ids = stored_extent(project.FixedModsDataID, stored);
    if (data.rows != ids.rows || data.cols != ids.cols) throw DamagedFile{};
    refuse_repeated_column_ids(project.FixedModsDataID, QStringLiteral("its data grid"), 0, stored);
    refuse_repeated_column_ids(project.SetAsideValues, grid_names[4], 1, stored);
    return stored;
}

// Fills the grids from their stored cells; the counts of the carried values, and what in the
// stored grid was at fault, when the data grid was rebuilt instead.
std::optional<RebuiltGrid> place_stored_cells(PolicyProject& project, StoredCells stored,
                                              const CoreLookupTables& tables) {
    const std::vector<Grid*> grids = stored_grids(project);
    const std::optional<RebuiltGrid> carried = carry_into_rebuilt_grid(project, stored, tables);
    if (carried)
        stored.keep_only([&](const StoredCell& c) { return c.grid == &project.DataSelectGrid; });
    for (Grid* grid : grids) grow_to_stored_extent(*grid, stored);
    // The calculation reads each data row's key, and each keyed column's data, from the same
    // cell of the other grid.
    if (project.FixedModsData.Rows() != project.FixedModsDataID.Rows() ||
        project.FixedModsData.Cols() != project.FixedModsDataID.Cols())
        throw DamagedFile{};
    QString buffer;
    for (const StoredCell& c : stored.cells) {
        const QStringView text = stored.text(c, buffer);
        if (c.grid == &project.DataSelectGrid && text == kTick)
            set_tick(*c.grid, c.row, c.col);
        else
            c.grid->setTextMatrix(c.row, c.col, text);
    }
    if (!carried) {
        take_stored_zeros_as_calculated(project.FixedModsData, project.FixedModsDataID,
                                        project.SetAsideValues);
        refuse_keys_read_otherwise(project.FixedModsDataID, tables);
        refuse_repeated_circumstances(project.FixedModsDataID);
        refuse_unreadable_column_ids(project.FixedModsData, project.FixedModsDataID,
                                     project.project_type);
    }
    return carried;
}

const QString kDataValuesTitle = QStringLiteral("Data values");

// A value saved on a machine with the other decimal mark is shown with this one's, as the
// calculation reads it; a text without one reading as a number is shown as stored.
void show_cell_in_decimal_mark(Grid& grid, int row, int col, QChar decimal, QString& buffer) {
    const QChar other = decimal == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
    const QStringView text = grid.TextView(row, col, buffer);
    if (!text.contains(other) || !parse_one_reading(text)) return;
    QString shown = text.toString();
    grid.setTextMatrix(row, col, shown.replace(other, decimal));
}

void show_in_decimal_mark(PolicyProject& project, QChar decimal) {
    QString buffer;
    Grid& data = project.FixedModsData;
    const Grid& ids = project.FixedModsDataID;
    for (int c = 0; c < data.Cols() && c < ids.Cols(); ++c) {
        if (!data_cell_editable(ids, c)) continue;
        for (int r = 1; r < data.Rows(); ++r)
            show_cell_in_decimal_mark(data, r, c, decimal, buffer);
    }
    Grid& aside = project.SetAsideValues;
    for (int r = 1; r < aside.Rows(); ++r)
        for (int c = 1; c < aside.Cols(); ++c)
            show_cell_in_decimal_mark(aside, r, c, decimal, buffer);
}

// A stored data value the calculation cannot take (no number, a negative one, one beyond its
// range) is shown as stored, so that the user sees it and can change it; the user is told at
// once, since the calculation refuses it.
void warn_of_refused_values(const PolicyProject& project, DialogService& dialogs) {
    const std::vector<RefusedCell> cells =
        refused_cells(project.FixedModsData, project.FixedModsDataID);
    if (cells.empty()) return;
    dialogs.MsgBox(
        refused_values_text(project.FixedModsData, project.FixedModsDataID, cells) +
            QStringLiteral("\n\nThe values are shown as stored; the calculation will not run "
                           "until they are changed."),
        msgbox::OKOnly + msgbox::Exclamation, kDataValuesTitle);
}

}  // namespace

QString policy_project_refusal(const QString& path, const DatabaseError& error) {
    if (file_in_use(error)) return file_in_use_text(path);
    if (told_in_its_own_words(error)) return QString::fromUtf8(error.what());
    return kNotPolicyProjectText.arg(path);
}

QString scenario_without_saved_results_reason(const PolicyProject& project) {
    const auto [baseline, future] = project.without_saved_results;
    if (baseline == future) return {};
    const QString names[] = {QStringLiteral("baseline"), QStringLiteral("future")};
    return kScenarioWithoutSavedResultsReason.arg(names[baseline ? 0 : 1], names[baseline ? 1 : 0]);
}

QString data_grid_rebuilt_text(const RebuiltGrid& rebuilt) {
    const CarriedValues& values = rebuilt.values;
    // Rows and columns that cannot be placed are the reason itself, named at once; beside another
    // reason they come last.
    const bool faults_are_reason = rebuilt.reason == kUnplaceableReason;
    QString text = rebuilt.reason;
    if (faults_are_reason) text += QLatin1Char('\n') + rebuilt.faults.join(QLatin1Char('\n'));
    text += QStringLiteral("\n\nTyped values carried over into the rebuilt grid: %1\nTyped values "
                           "that could not be carried over: %2")
                .arg(values.carried)
                .arg(values.set_aside);
    if (values.set_aside > values.repeated + values.misspelt)
        text += QStringLiteral(
            "\n\nThose are for circumstances or data items the grid does not have. They are "
            "kept with the project and come back into the grid if their circumstances and data "
            "items return.");
    const auto placed_nowhere = [&text](int count, const QString& rows) {
        if (count > 0)
            text += QStringLiteral("\n\n%1 of them come from rows of the saved grid %2. They are "
                                   "kept with the project and put into no circumstance.")
                        .arg(QString::number(count), rows);
    };
    placed_nowhere(values.repeated,
                   QStringLiteral("that name the same circumstance, so which circumstance they "
                                  "were typed for is not certain"));
    placed_nowhere(values.misspelt,
                   QStringLiteral("whose key is not written as the program writes a key, so they "
                                  "belong to no circumstance"));
    if (!faults_are_reason && !rebuilt.faults.isEmpty())
        text += QStringLiteral("\n\nThe saved grid does not fit the project as it stands:\n") +
                rebuilt.faults.join(QLatin1Char('\n'));
    return text;
}

bool load_policy_data_hub(PolicyProject& project, const QString& path, const ProgramState& state,
                          DialogService& dialogs, const NormFactorLoader& load_norm_factors,
                          const ProjectTypeSelection& select_type) {
    PolicyProject loaded;
    loaded.project_modified = project.project_modified;
    loaded.recalc_needed = project.recalc_needed;
    loaded.project_type = project.project_type;
    loaded.enabled = project.enabled;
    loaded.FixedModsData = Grid(1, 1);
    loaded.FixedModsDataID = Grid(1, 1);
    loaded.DataSelectGrid.setRows(1);
    std::optional<RebuiltGrid> rebuilt;
    try {
        Database db = Database::open_user_file(path);
        StoredType stored;
        StoredCells cells;
        read_and_check_integrity(db, path, [&] {
            require_policy_project_tables(db);
            read_components(db, loaded);
            stored = read_general(db, loaded);
            read_norm_factors(db, loaded, state.decimal_char(), load_norm_factors);
            cells = read_stored_cells(db, loaded);
        });
        // Before the type's handling, which would build an empty grid in place of the missing
        // one and ask its questions of a file that is refused.
        refuse_components_without_stored_grid(loaded, cells);
        const ListModel stored_components = loaded.List5;
        // The type's handling asks and warns about the scenarios: only of a file read whole.
        if (stored.typed) select_type(loaded);
        // A practice handling that found no component to calculate (scenarios without saved
        // results, or whose totals are the same) builds no circumstances: the stored grid
        // stands with the components it was calculated for, rather than an empty grid whose
        // totals would read 0 for a farm that has emissions.
        if (loaded.is_practice() && loaded.List5.ListCount() == 0 &&
            !has_data_columns(loaded.FixedModsDataID)) {
            loaded.List5 = stored_components;
            loaded.FixedModsData = Grid(1, 1);
            loaded.FixedModsDataID = Grid(1, 1);
        }
        // A grid the type's handling built, with no stored one over it, is the program's own.
        const bool grid_stored = stored_extent(loaded.FixedModsDataID, cells).records > 0;
        const auto tables = state.core_lookup_tables();
        rebuilt = place_stored_cells(loaded, std::move(cells), *tables);
        refuse_data_columns_without_type(stored, loaded.FixedModsDataID);
        if (!rebuilt) {
            refuse_data_columns_without_components(loaded);
            if (grid_stored) refuse_chosen_classes_without_row(loaded, *tables);
            const QString fault = stored_components_fault(loaded, state.core_db_path);
            if (!fault.isEmpty()) throw DamagedFile{fault};
        }
    } catch (const DatabaseError& error) {
        dialogs.MsgBox(policy_project_refusal(path, error), msgbox::OKOnly + msgbox::Critical,
                       kCannotOpenFileTitle);
        return false;
    } catch (const DamagedFile& damaged) {
        dialogs.MsgBox(damaged.reason.isEmpty()
                           ? kNotPolicyProjectText.arg(path)
                           : kDamagedPolicyProjectText.arg(path, damaged.reason),
                       msgbox::OKOnly + msgbox::Critical, kCannotOpenFileTitle);
        return false;
    }
    show_in_decimal_mark(loaded, state.decimal_char());
    const Grid& ids = loaded.FixedModsDataID;
    loaded.single_data_row = ids.Rows() == 1 || ids.TextMatrix(1, 0).isEmpty() ? 1 : 0;
    project = std::move(loaded);
    if (rebuilt)
        dialogs.MsgBox(data_grid_rebuilt_text(*rebuilt),
                       rebuilt->faults.isEmpty() ? msgbox::OKOnly + msgbox::Information
                                                 : msgbox::OKOnly + msgbox::Exclamation,
                       kDataGridRebuiltTitle);
    warn_of_refused_values(project, dialogs);
    return true;
}

}  // namespace kestran
