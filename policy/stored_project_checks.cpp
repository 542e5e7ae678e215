#include "stored_project_checks.h"

#include <QSet>
#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "data_requirements.h"
#include "named_few.h"
#include "one_field_lookups.h"
#include "program_state.h"

namespace kestran {

bool has_data_columns(const Grid& ids) {
    for (int c = 0; c < ids.Cols(); ++c)
        if (data_cell_editable(ids, c)) return true;
    return false;
}

// Only a project type builds data columns: a file that has them but no type would read them in
// no pass, and every total would be 0.
void refuse_data_columns_without_type(const StoredType& stored, const Grid& ids) {
    if (stored.typed || !has_data_columns(ids)) return;
    throw DamagedFile{
        (stored.has_row ? QStringLiteral("it stores no project type")
                        : QStringLiteral("its General table holds no row, so it stores no "
                                         "project type")) +
        QStringLiteral(", yet its data grid has the data columns that only a project type "
                       "builds")};
}

// A data grid used as stored is calculated for the stored components: with data columns but no
// component, every total would be 0 without a word.
void refuse_data_columns_without_components(const PolicyProject& project) {
    if (project.List5.ListCount() > 0 || !has_data_columns(project.FixedModsDataID)) return;
    throw DamagedFile{QStringLiteral("its Components table holds no component, yet its data grid "
                                     "has data columns to calculate them from")};
}

// Saving stores every cell of a grid, so a grid's extent never needs more cells than the file
// holds records for it: a crafted index must not make the program allocate without bound.
void check_stored_extent(const Grid& grid, const StoredCells& stored) {
    const StoredExtent extent = stored_extent(grid, stored);
    if (static_cast<long long>(extent.rows) * extent.cols > extent.records) throw DamagedFile{};
}

// Saving stores each cell once: a cell stored again with another text leaves the file saying two
// things of one value, and taking either would be a guess. The check needs no more room than the
// cells stored, which `check_stored_extent` has bounded.
void check_cells_stored_once(const Grid& grid, const QString& grid_name,
                             const StoredCells& stored) {
    const StoredExtent extent = stored_extent(grid, stored);
    std::vector<const StoredCell*> first(static_cast<std::size_t>(extent.rows) *
                                         static_cast<std::size_t>(extent.cols));
    QString seen_buffer, buffer;
    for (const StoredCell& c : stored.cells) {
        if (c.grid != &grid) continue;
        const StoredCell*& seen =
            first[static_cast<std::size_t>(c.row) * static_cast<std::size_t>(extent.cols) +
                  static_cast<std::size_t>(c.col)];
        if (!seen) {
            seen = &c;
        } else if (const QStringView seen_text = stored.text(*seen, seen_buffer),
                   text = stored.text(c, buffer);
                   seen_text != text) {
            throw DamagedFile{
                QStringLiteral("it stores the cell in row %1, column %2 of %3 twice, "
                               "as \"%4\" and as \"%5\"")
                    .arg(c.row)
                    .arg(c.col + 1)
                    .arg(grid_name, seen_text.left(40).toString(), text.left(40).toString())};
        }
    }
}

namespace {

// The modifiers of the classes a data grid row's key names, sorted; none when a piece of it names
// no class of the core database.
std::optional<std::vector<long long>> key_modifiers(const QString& key,
                                                    const CoreLookupTables& tables) {
    const QList<QStringView> pieces = QStringView(key).split(u'-', Qt::SkipEmptyParts);
    if (pieces.isEmpty()) return std::nullopt;
    std::vector<long long> modifiers;
    for (QStringView piece : pieces) {
        bool number = false;
        const long long id = piece.toLongLong(&number);
        const long long modifier = number ? get_class_modifier_id(tables, QVariant(id)) : 0;
        if (modifier == 0) return std::nullopt;
        modifiers.push_back(modifier);
    }
    std::sort(modifiers.begin(), modifiers.end());
    return modifiers;
}

}  // namespace

// The rows of a stored data grid keyed otherwise than the program keys them: one class of each
// varying modifier, at most one for each modifier column, and the same modifiers in every row,
// spelt as the program spells a key. A key the core reads otherwise (a class it lacks, two
// classes of one modifier, the classes of modifiers the grid's other rows do not vary, "-01-" for
// "-1-") would give the row's values the factors of a circumstance other than the one the row
// shows. The modifiers most rows vary stand for the grid's; `across_rows` false leaves them
// unchecked. A grid of one row that carries no key is the layout without circumstances.
std::vector<KeyFault> key_faults(const Grid& ids, const CoreLookupTables& tables,
                                 bool across_rows) {
    std::vector<KeyFault> faults;
    if (ids.Rows() == 2 && ids.TextMatrix(1, 0).isEmpty()) return faults;
    qsizetype modifier_cols = 0;
    while (modifier_cols < ids.Cols() &&
           ids.TextMatrix(0, static_cast<int>(modifier_cols)).isEmpty())
        ++modifier_cols;
    std::vector<std::optional<std::vector<long long>>> modifiers_of(
        static_cast<std::size_t>(ids.Rows()));
    std::map<std::vector<long long>, std::pair<int, int>> rows_of;  // count, first row
    for (int r = 1; r < ids.Rows(); ++r) {
        const QString key = ids.TextMatrix(r, 0);
        if (key.trimmed().isEmpty()) {
            faults.push_back({r, key, QString()});
            continue;
        }
        const std::optional<std::vector<long long>> modifiers = key_modifiers(key, tables);
        QString why;
        if (!modifiers)
            why = QStringLiteral("which names no class of the core database");
        else if (!key_as_written(key))
            why = QStringLiteral("which is not a key as the program writes it (each class id in "
                                 "plain digits after a dash, closed by a dash)");
        else if (std::adjacent_find(modifiers->begin(), modifiers->end()) != modifiers->end())
            why = QStringLiteral("which names two classes of one modifier");
        else if (static_cast<qsizetype>(modifiers->size()) > modifier_cols)
            why = QStringLiteral("which names more classes than the grid has modifier columns");
        if (!why.isEmpty()) {
            faults.push_back({r, key, why});
            continue;
        }
        modifiers_of[static_cast<std::size_t>(r)] = modifiers;
        ++rows_of.try_emplace(*modifiers, 0, r).first->second.first;
    }
    if (!across_rows || rows_of.empty()) return faults;
    const auto most = std::max_element(
        rows_of.begin(), rows_of.end(), [](const auto& a, const auto& b) {
            return a.second.first < b.second.first ||
                   (a.second.first == b.second.first && a.second.second > b.second.second);
        });
    const int reference = most->second.second;
    for (int r = 1; r < ids.Rows(); ++r) {
        const auto& modifiers = modifiers_of[static_cast<std::size_t>(r)];
        if (modifiers && *modifiers != most->first)
            faults.push_back({r, ids.TextMatrix(r, 0),
                              QStringLiteral("whose classes are of other modifiers than those of "
                                             "row %1 (\"%2\")")
                                  .arg(QString::number(reference),
                                       ids.TextMatrix(reference, 0).left(40))});
    }
    std::sort(faults.begin(), faults.end(),
              [](const KeyFault& a, const KeyFault& b) { return a.row < b.row; });
    return faults;
}

namespace {

// Whether `id` is a data column's id as a project of type `type` writes it: the data item's
// number, after "B" or "F" for the baseline's and the future's columns where the type splits
// them. Another spelling ("B1 ", "B01") would be read as the item by one reader and not by
// another, and an id that names no data item, or a scenario letter the type does not use, would
// leave the column's values out of every total without a word.
bool column_id_as_written(const QString& id, const QString& type) {
    const bool split = type == u"2" || type == u"3";
    const QString number =
        split && (id.startsWith(u'B') || id.startsWith(u'F')) ? id.mid(1) : id;
    bool whole = false;
    const long long item = number.toLongLong(&whole);
    return whole && number == QString::number(item) && item >= 0 &&
           item < ProgramState::kDataValueCount && (!split || number != id);
}

// The columns the program writes without an id are the modifier columns, which come first and
// hold the class names of the rows' circumstances (one for each class of the longest key; a
// modifier without classes leaves its column empty), and empty columns of a grid wider than its
// data. A column without an id that holds values and stands among or after the data columns is
// a data column whose id was lost: its values are shown read-only and read by no calculation.
bool is_data_column_without_id(const Grid& data, const Grid& ids, int col) {
    if (!ids.TextMatrix(0, col).isEmpty()) return false;
    const auto holds_values = [&] {
        for (int r = 1; r < data.Rows(); ++r)
            if (!data.TextMatrix(r, col).isEmpty()) return true;
        return false;
    };
    int first_data_col = -1;
    for (int c = 0; c < ids.Cols() && first_data_col < 0; ++c)
        if (!ids.TextMatrix(0, c).isEmpty()) first_data_col = c;
    if (first_data_col < 0 || !holds_values()) return false;
    if (col > first_data_col) return true;
    for (int r = 1; r < ids.Rows(); ++r)
        if (QStringView(ids.TextMatrix(r, 0)).split(u'-', Qt::SkipEmptyParts).size() > col)
            return false;
    return true;
}

}  // namespace

// What is wrong with column `col`'s id, as the program does not write it; empty when nothing is.
QString column_id_fault(const Grid& data, const Grid& ids, int col, const QString& type) {
    const QString id = ids.TextMatrix(0, col);
    const QString title = data.TextMatrix(0, col).left(60);
    if (is_data_column_without_id(data, ids, col))
        return QStringLiteral("column %1 (\"%2\") stands among the data columns without a data "
                              "item id, so its values are read by no calculation")
            .arg(QString::number(col + 1), title);
    if (id.isEmpty() || column_id_as_written(id, type)) return QString();
    return QStringLiteral("column %1 (\"%2\") has the data item id \"%3\", which is not the id of "
                          "a data item as a project of type %4 writes it, so which data item its "
                          "values are for is not certain")
        .arg(QString::number(col + 1), title, id.left(40), type);
}

// The values of a data column whose id was lost belong to no data item, so a rebuilt grid has no
// place for them and could not even keep them aside under one.
void refuse_data_columns_without_id(const Grid& data, const Grid& ids) {
    for (int c = 0; c < ids.Cols(); ++c)
        if (is_data_column_without_id(data, ids, c))
            throw DamagedFile{QStringLiteral("its data grid's ") +
                              column_id_fault(data, ids, c, QString())};
}

// A data grid used as stored names each circumstance in one row: the calculation would evaluate
// a circumstance named twice twice, one of its rows with another circumstance's values. (A grid
// rebuilt on loading keeps such rows' values aside instead, `carry_typed_values`.)
void refuse_repeated_circumstances(const Grid& ids) {
    const QSet<QString> repeated = repeated_circumstances(ids, 0, ids.Rows());
    if (repeated.isEmpty()) return;
    std::vector<int> rows;
    for (int r = 1; r < ids.Rows(); ++r)
        if (repeated.contains(circumstance_of_key(ids.TextMatrix(r, 0)))) rows.push_back(r);
    const QStringList named = first_few_named(
        static_cast<qsizetype>(rows.size()),
        [&rows](qsizetype i) { return QString::number(rows[static_cast<std::size_t>(i)]); });
    throw DamagedFile{
        QStringLiteral("its data grid gives rows %1 the same circumstance, so which values "
                       "belong to which circumstance is not certain")
            .arg(named.join(QStringLiteral(", ")))};
}

// Each data column has an id of its own: the calculation reads every column of an id, so a
// second column with the id would count its item twice, and a rebuild would take one column's
// values for the other's. Columns before `first_col` hold no ids.
void refuse_repeated_column_ids(const Grid& grid, const QString& grid_name, int first_col,
                                const StoredCells& stored) {
    std::map<QString, QStringList> columns_of_id;
    QString buffer;
    for (const StoredCell& c : stored.cells) {
        if (c.grid != &grid || c.row != 0 || c.col < first_col) continue;
        const QStringView id = stored.text(c, buffer);
        if (!id.isEmpty()) columns_of_id[id.toString()] << QString::number(c.col + 1);
    }
    for (auto& [id, columns] : columns_of_id) {
        if (columns.size() < 2) continue;
        std::sort(columns.begin(), columns.end(),
                  [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
        throw DamagedFile{QStringLiteral("in %1, columns %2 have the same data item id \"%3\", "
                                         "so which of their values belong to it is not certain")
                              .arg(grid_name, columns.join(QStringLiteral(", ")), id.left(40))};
    }
}

// A data grid used as stored keys each row by the classes of its circumstance, and the
// calculation gives the row the factors of those classes: a key the core reads otherwise
// (`key_faults`) would give the row another circumstance's factors.
void refuse_keys_read_otherwise(const Grid& ids, const CoreLookupTables& tables) {
    const std::vector<KeyFault> faults = key_faults(ids, tables, true);
    if (faults.empty()) return;
    const KeyFault& fault = faults.front();
    const QString how =
        fault.why.isEmpty()
            ? QStringLiteral("its data grid gives row %1 no key").arg(fault.row)
            : QStringLiteral("its data grid keys row %1 \"%2\", %3")
                  .arg(QString::number(fault.row), fault.key.left(40), fault.why);
    throw DamagedFile{how + QStringLiteral(", so which circumstance the row's values belong to is "
                                           "not certain")};
}

// A data grid used as stored gives each data column the id the program writes.
void refuse_unreadable_column_ids(const Grid& data, const Grid& ids, const QString& type) {
    if (type.isEmpty()) return;
    for (int c = 0; c < ids.Cols(); ++c) {
        const QString fault = column_id_fault(data, ids, c, type);
        if (fault.isEmpty()) continue;
        throw DamagedFile{QStringLiteral("its data grid's ") + fault};
    }
}

// Saving stores the data grid and its keys beside the components, their header row at least: the
// stored components without either would give every total 0 without a word, whether the grid
// stood as stored or the type's handling built one with no value typed.
void refuse_components_without_stored_grid(const PolicyProject& project,
                                           const StoredCells& stored) {
    if (project.List5.ListCount() == 0 ||
        stored_extent(project.FixedModsData, stored).records > 0 ||
        stored_extent(project.FixedModsDataID, stored).records > 0)
        return;
    throw DamagedFile{QStringLiteral("its Components table holds components, yet it stores no "
                                     "data grid to calculate them from")};
}

bool has_circumstances(const Grid& ids) {
    return ids.Rows() > 2 || (ids.Rows() == 2 && !ids.TextMatrix(1, 0).isEmpty());
}

namespace {

// The class IDs of a key or a chosen-class list as the program writes them ("-1-10-").
std::vector<long long> dash_list_classes(const QString& list) {
    std::vector<long long> classes;
    for (QStringView piece : QStringView(list).split(u'-', Qt::SkipEmptyParts)) {
        bool number = false;
        const long long id = piece.toLongLong(&number);
        if (number) classes.push_back(id);
    }
    return classes;
}

bool lists_component(const PolicyProject& project, long long component) {
    for (int i = 0; i < project.List5.ListCount(); ++i)
        if (project.List5.ItemData(i) == component) return true;
    return false;
}

// The program gives a grid a row for each combination of the classes of the modifiers it varies,
// so the classes its rows name, modifier by modifier, give every circumstance it should hold,
// whichever classes the core has gained since: a row deleted by hand whose classes each still
// stand in other rows would leave its circumstance out without a word. The first combination no
// row names (modifiers in the order of the first row's key, classes ascending), keyed as the
// program keys a row ("-2-10-"); empty when none is missing.
QString first_missing_combination(const Grid& ids, const CoreLookupTables& tables) {
    std::vector<long long> modifiers;
    for (long long c : dash_list_classes(ids.TextMatrix(1, 0)))
        modifiers.push_back(get_class_modifier_id(tables, c));
    const auto place_of = [&](long long modifier) {
        return static_cast<std::size_t>(std::find(modifiers.begin(), modifiers.end(), modifier) -
                                        modifiers.begin());
    };
    std::vector<std::set<long long>> classes(modifiers.size());
    std::set<std::vector<long long>> rows;
    for (int r = 1; r < ids.Rows(); ++r) {
        std::vector<long long> row(modifiers.size());
        for (long long c : dash_list_classes(ids.TextMatrix(r, 0))) {
            const std::size_t at = place_of(get_class_modifier_id(tables, c));
            if (at == modifiers.size()) return QString();
            row[at] = c;
            classes[at].insert(c);
        }
        rows.insert(std::move(row));
    }
    // Counted with a stop past the rows there are, so the product never grows out of range.
    std::size_t combinations = 1;
    for (const std::set<long long>& of_modifier : classes)
        if (combinations <= rows.size()) combinations *= of_modifier.size();
    if (combinations <= rows.size()) return QString();
    // At most one more combination than there are rows is met before one that no row names.
    std::vector<std::set<long long>::const_iterator> at;
    for (const std::set<long long>& of_modifier : classes) at.push_back(of_modifier.begin());
    for (;;) {
        std::vector<long long> combination;
        for (const auto& it : at) combination.push_back(*it);
        if (!rows.contains(combination)) {
            QString key;
            for (long long c : combination) key += QLatin1Char('-') + QString::number(c);
            return key + QLatin1Char('-');
        }
        std::size_t k = at.size();
        while (k > 0 && ++at[k - 1] == classes[k - 1].end()) {
            at[k - 1] = classes[k - 1].begin();
            --k;
        }
        if (k == 0) return QString();
    }
}

// A circumstance in the words of the results' breakdown ("Modifier: class, Modifier: class").
QString circumstance_of_classes(const QString& key, const CoreLookupTables& tables) {
    QStringList words;
    for (long long c : dash_list_classes(key))
        words << get_modifier_name(tables, get_class_modifier_id(tables, c)).left(60) +
                     QStringLiteral(": ") + get_class_name(tables, c).left(60);
    return words.join(QStringLiteral(", "));
}

}  // namespace

// A row deleted by hand leaves its circumstance out of every total, the values typed for it
// with it, without a word.
void refuse_chosen_classes_without_row(const PolicyProject& project,
                                       const CoreLookupTables& tables) {
    const Grid& ids = project.FixedModsDataID;
    if (!has_circumstances(ids)) return;
    std::set<long long> modifiers, in_rows;
    for (int r = 1; r < ids.Rows(); ++r)
        for (long long c : dash_list_classes(ids.TextMatrix(r, 0))) {
            in_rows.insert(c);
            modifiers.insert(get_class_modifier_id(tables, c));
        }
    const struct {
        const Grid& components;
        const char* name;
    } scenarios[] = {{project.CompGridID, "baseline"}, {project.CompGridID_Future, "future"}};
    for (const auto& scenario : scenarios)
        for (int r = 1; r < scenario.components.Rows(); ++r) {
            bool whole = false;
            const long long component = scenario.components.TextMatrix(r, 0).toLongLong(&whole);
            if (!whole || !lists_component(project, component)) continue;
            for (long long c : dash_list_classes(scenario.components.TextMatrix(r, 1))) {
                const long long modifier = get_class_modifier_id(tables, c);
                if (!modifiers.contains(modifier) || in_rows.contains(c)) continue;
                throw DamagedFile{
                    QStringLiteral("its data grid has no row for the class \"%1\" of \"%2\", "
                                   "which its %3 scenario chooses for \"%4\", so that "
                                   "circumstance would be left out of every total")
                        .arg(get_class_name(tables, c).left(60),
                             get_modifier_name(tables, modifier).left(60),
                             QLatin1String(scenario.name),
                             get_component_name(tables, component).left(60))};
            }
        }
    const QString missing = first_missing_combination(ids, tables);
    if (missing.isEmpty()) return;
    throw DamagedFile{QStringLiteral("its data grid has no row for the circumstance \"%1\" (\"%2\"), "
                                     "though its other rows give each of its classes, and the "
                                     "program gives a row to every combination of them, so that "
                                     "circumstance would be left out of every total")
                          .arg(circumstance_of_classes(missing, tables), missing)};
}

}  // namespace kestran
