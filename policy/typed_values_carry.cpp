/*
 * Carries the values typed into a data grid over to a grid rebuilt for it. `TypedValues` first
 * takes the earlier set-aside grid, then the old grid, merging both by circumstance (its set of
 * classes) and data item id, so the old grid's value wins where both give one place.
 * `carry_typed_values` then writes each value into every new row of its circumstance and every new
 * column of its id. Values with no such place, of a circumstance the old grid gave twice, or of
 * its repeated rows are laid out in a fresh set-aside grid, and the counts say how many went
 * where.
 */
#include "typed_values_carry.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <vector>

#include "data_requirements.h"
#include "data_values.h"
#include "policy_project.h"

namespace kestran {

namespace {

// The typed values of one circumstance, under the index of their column id.
struct Circumstance {
    // The key of the first row met for this circumstance; later rows of the same classes spelt
    // otherwise do not change it.
    QString key;
    // Indexed by `TypedValues::id_index`; an empty string at an index means nothing was typed
    // there.
    std::vector<QString> values;
};

// Typed values by circumstance (its set of classes) and column id, each place once.
class TypedValues {
  public:
    // An empty value is dropped before it can overwrite one taken earlier, so an empty old cell
    // never erases a set-aside value. A non-empty one replaces what the place held, and the vector
    // grows to `id` + 1 as needed.
    void take(const QString& key, int id, const QString& value) {
        if (value.isEmpty()) return;
        const QString classes = circumstance_of_key(key);
        auto found = index_of_classes_.constFind(classes);
        if (found == index_of_classes_.constEnd()) {
            found = index_of_classes_.insert(classes, static_cast<int>(circumstances_.size()));
            circumstances_.push_back({key, {}});
        }
        std::vector<QString>& values = circumstances_[static_cast<size_t>(*found)].values;
        if (values.size() <= static_cast<size_t>(id)) values.resize(static_cast<size_t>(id) + 1);
        values[static_cast<size_t>(id)] = value;
    }
    // Indices are given in the order ids are first met, and `ids_[i]` is the id of index `i`, so
    // one id always maps to one index across both grids.
    int id_index(const QString& id) {
        const auto found = index_of_id_.constFind(id);
        if (found != index_of_id_.constEnd()) return *found;
        ids_.push_back(id);
        return *index_of_id_.insert(id, static_cast<int>(ids_.size()) - 1);
    }
    // The values of a row whose circumstance another row of its grid gives too, kept as the row
    // holds them; a row without values is kept as well, so that the circumstance stays
    // uncertain for every later rebuild.
    void keep_apart(Circumstance row) { apart_.push_back(std::move(row)); }
    // A circumstance the latest grid gives twice: its earlier values kept aside cannot say what
    // was typed last for it either, so they stay aside too.
    void make_uncertain(const QSet<QString>& circumstances) { uncertain_ += circumstances; }
    bool uncertain(const QString& classes) const { return uncertain_.contains(classes); }
    const QStringList& ids() const { return ids_; }
    std::vector<Circumstance>& circumstances() { return circumstances_; }
    std::vector<Circumstance>& apart() { return apart_; }

  private:
    // Rows of a repeated circumstance, each as its own row rather than merged, in the order taken.
    std::vector<Circumstance> apart_;
    QSet<QString> uncertain_;
    // Maps a circumstance's class set to its position in `circumstances_`.
    QHash<QString, int> index_of_classes_;
    std::vector<Circumstance> circumstances_;
    QHash<QString, int> index_of_id_;
    QStringList ids_;
};

// Takes the values of rows 1 to `rows` - 1: the key of row r is `keys` (r, `key_col`), its values
// those of `cells` in the columns `id_of_col` gives an id index. The rows of the circumstances
// in `repeated` are kept apart.
void take_rows(TypedValues& values, const Grid& keys, int key_col, const Grid& cells, int rows,
               const std::vector<int>& id_of_col, const QSet<QString>& repeated) {
    for (int r = 1; r < rows; ++r) {
        const QString key = keys.TextMatrix(r, key_col);
        // A repeated circumstance's row goes into `row` and is kept whole, even without values,
        // rather than merged under its classes.
        const bool apart = repeated.contains(circumstance_of_key(key));
        Circumstance row{key, {}};
        for (size_t c = 0; c < id_of_col.size(); ++c) {
            const int id = id_of_col[c];
            // -1 marks a column that carries no data item id.
            if (id < 0) continue;
            // The calculation's zero in a cell left empty is no typed value.
            if (is_untyped_zero(cells, r, static_cast<int>(c))) continue;
            const QString value = cells.TextMatrix(r, static_cast<int>(c));
            if (!apart) {
                values.take(key, id, value);
                continue;
            }
            if (row.values.size() <= static_cast<size_t>(id))
                row.values.resize(static_cast<size_t>(id) + 1);
            row.values[static_cast<size_t>(id)] = value;
        }
        if (apart) values.keep_apart(std::move(row));
    }
}

void take_set_aside(TypedValues& values, const Grid& set_aside) {
    // The set-aside layout is keys in column 0 and ids in row 0, so only columns from 1 with a
    // non-empty header name an id.
    std::vector<int> id_of_col(static_cast<size_t>(set_aside.Cols()), -1);
    for (int c = 1; c < set_aside.Cols(); ++c)
        if (!set_aside.TextMatrix(0, c).isEmpty())
            id_of_col[static_cast<size_t>(c)] = values.id_index(set_aside.TextMatrix(0, c));
    take_rows(values, set_aside, 0, set_aside, set_aside.Rows(), id_of_col,
              repeated_circumstances(set_aside, 0, set_aside.Rows()));
}

void take_old_grid(TypedValues& values, const Grid& old_data, const Grid& old_ids) {
    // Only the extent both grids share is read, so a mismatched pair never reads past either.
    const int cols = std::min(old_data.Cols(), old_ids.Cols());
    const int rows = std::min(old_data.Rows(), old_ids.Rows());
    std::vector<int> id_of_col(static_cast<size_t>(cols), -1);
    for (int c = 0; c < cols; ++c)
        if (data_cell_editable(old_ids, c))
            id_of_col[static_cast<size_t>(c)] = values.id_index(old_ids.TextMatrix(0, c));
    const QSet<QString> repeated = repeated_circumstances(old_ids, 0, rows);
    // Marked here so that values of these circumstances taken from the set-aside grid as well are
    // never placed, only kept aside again.
    values.make_uncertain(repeated);
    take_rows(values, old_ids, 0, old_data, rows, id_of_col, repeated);
}

// The values no place was found for, laid out as `carry_typed_values` keeps them.
Grid set_aside_grid(const std::vector<Circumstance>& left, const QStringList& ids) {
    // 0 means no column. Columns are numbered from 1 in the order a value of the id is first met:
    // with ids A, B, C and values only for C, then A, C gets column 1 and A column 2, and B none.
    std::vector<int> col_of_id(static_cast<size_t>(ids.size()), 0);
    int cols = 1;
    for (const Circumstance& c : left)
        for (size_t i = 0; i < c.values.size(); ++i)
            if (!c.values[i].isEmpty() && col_of_id[i] == 0) col_of_id[i] = cols++;
    // One header row, then one row for each circumstance left.
    Grid grid(static_cast<int>(left.size()) + 1, cols);
    for (qsizetype i = 0; i < ids.size(); ++i)
        if (col_of_id[static_cast<size_t>(i)] > 0)
            grid.setTextMatrix(0, col_of_id[static_cast<size_t>(i)], ids[i]);
    for (size_t r = 0; r < left.size(); ++r) {
        const int row = static_cast<int>(r) + 1;
        grid.setTextMatrix(row, 0, left[r].key);
        for (size_t i = 0; i < left[r].values.size(); ++i)
            if (!left[r].values[i].isEmpty())
                grid.setTextMatrix(row, col_of_id[i], left[r].values[i]);
    }
    return grid;
}

}  // namespace

CarriedValues carry_typed_values(Grid& data, const Grid& ids, const Grid& old_data,
                                 const Grid& old_ids, Grid& set_aside) {
    TypedValues values;
    take_set_aside(values, set_aside);
    take_old_grid(values, old_data, old_ids);

    QHash<QString, std::vector<int>> rows_of_classes;
    // A circumstance may stand in several rows of the new grid; each of them receives its values.
    for (int r = 1; r < ids.Rows() && r < data.Rows(); ++r)
        rows_of_classes[circumstance_of_key(ids.TextMatrix(r, 0))].push_back(r);
    QHash<QString, std::vector<int>> cols_of_id;
    for (int c = 0; c < ids.Cols() && c < data.Cols(); ++c)
        if (data_cell_editable(ids, c)) cols_of_id[ids.TextMatrix(0, c)].push_back(c);
    // Indexed like `values.ids()`; null where the new grid has no editable column with that id.
    std::vector<const std::vector<int>*> new_cols;
    for (const QString& id : values.ids()) {
        const auto found = cols_of_id.constFind(id);
        new_cols.push_back(found == cols_of_id.constEnd() ? nullptr : &*found);
    }

    CarriedValues count;
    std::vector<Circumstance> left;
    for (Circumstance& circumstance : values.circumstances()) {
        const QString classes = circumstance_of_key(circumstance.key);
        const auto found = rows_of_classes.constFind(classes);
        // No rows when the new grid lacks the circumstance or the old grid gave it twice, so all
        // its values fall to `unplaced`.
        const std::vector<int>* rows = found == rows_of_classes.constEnd() || values.uncertain(classes)
                                           ? nullptr
                                           : &*found;
        // Values of a key not as the program writes it are counted as misspelt too when they are
        // set aside.
        const bool misspelt = !key_as_written(circumstance.key);
        Circumstance unplaced{circumstance.key, {}};
        for (size_t i = 0; i < circumstance.values.size(); ++i) {
            QString& value = circumstance.values[i];
            if (value.isEmpty()) continue;
            if (rows && new_cols[i]) {
                for (const int row : *rows)
                    for (const int col : *new_cols[i]) data.setTextMatrix(row, col, value);
                // One per value, however many cells it fills.
                ++count.carried;
                continue;
            }
            if (unplaced.values.size() <= i) unplaced.values.resize(i + 1);
            // Moved, as the merged circumstance is not read again.
            unplaced.values[i] = std::move(value);
            ++count.set_aside;
            if (misspelt) ++count.misspelt;
        }
        if (!unplaced.values.empty()) left.push_back(std::move(unplaced));
    }
    for (Circumstance& row : values.apart()) {
        // A repeated row counts once for each non-empty value, under both `set_aside` and
        // `repeated`, and its row is kept even when it holds none.
        const int kept = static_cast<int>(std::count_if(
            row.values.begin(), row.values.end(), [](const QString& v) { return !v.isEmpty(); }));
        count.set_aside += kept;
        count.repeated += kept;
        left.push_back(std::move(row));
    }
    // Replaced whole: its earlier contents were taken in first and now stand in `left` or in
    // `data`.
    set_aside = set_aside_grid(left, values.ids());
    return count;
}

QString circumstance_of_key(const QString& key) {
    // A key not as written keeps its own text behind a leading "?", so it is grouped by its
    // spelling rather than by classes read from it.
    return key_as_written(key) ? class_set_of_key(key) : QStringLiteral("?") + key;
}

QSet<QString> repeated_circumstances(const Grid& keys, int key_col, int rows) {
    QSet<QString> seen, repeated;
    // Row 0 is the header; a circumstance given three times is in `repeated` once.
    for (int r = 1; r < rows; ++r) {
        const QString classes = circumstance_of_key(keys.TextMatrix(r, key_col));
        if (seen.contains(classes))
            repeated.insert(classes);
        else
            seen.insert(classes);
    }
    return repeated;
}

int set_aside_count(const Grid& set_aside) {
    int count = 0;
    // Counts the non-empty cells, leaving out the header row and the key column.
    for (int r = 1; r < set_aside.Rows(); ++r)
        for (int c = 1; c < set_aside.Cols(); ++c)
            if (!set_aside.TextMatrix(r, c).isEmpty()) ++count;
    return count;
}

QString kept_aside_notice(const Grid& set_aside) {
    const int count = set_aside_count(set_aside);
    // Empty when nothing is kept aside, so no notice is shown.
    if (count == 0) return {};
    return QStringLiteral(
               "Typed values kept aside, not in these figures: %1. The data grid as it stands has "
               "no place for them: their circumstance or data item is not among those of the "
               "scenarios, or the saved grid did not say certainly which circumstance they were "
               "typed for (the message on opening the project named why).")
        .arg(count);
}

}  // namespace kestran
