#include "section_saver.h"

#include <QStringList>
#include <algorithm>
#include <optional>
#include <utility>

#include "database.h"
#include "dialog_service.h"
#include "entered_number.h"
#include "modifier_key.h"
#include "named_few.h"
#include "number_text.h"
#include "one_field_lookups.h"
#include "record_values.h"

namespace kestran {
namespace {

bool is_whole_number_or_empty(const QString& text) {
    if (text.trimmed().isEmpty()) return true;
    bool ok = false;
    text.trimmed().toLongLong(&ok);
    return ok;
}

long long whole_or_zero(const QString& text) { return text.trimmed().toLongLong(); }

bool id_always_written(const SectionLayout& layout, const FixedColumn& column) {
    return column.kind == FixedColumnKind::Category ||
           (column.kind == FixedColumnKind::Unit && layout.unit_always_written);
}

// A cell the save cannot convert, named for the user with why not.
struct SaveProblem {
    int row;
    int col;
    QString text;
    QString why;
};

QString problem_text(const SectionGrids& grids, const SaveProblem& problem) {
    return QStringLiteral("Row %1, column \"%2\": \"%3\" %4")
        .arg(problem.row)
        .arg(grids.display.TextMatrix(0, problem.col), problem.text, problem.why);
}

// Why a number cell's text is no number, read as every number a user brings in is read; the
// empty text when it is one.
QString why_no_number(const QString& text, QChar decimal_separator) {
    if (text.isEmpty()) return {};
    switch (read_entered_number(text, decimal_separator).kind) {
        case NumberTextKind::Number:
            return {};
        case NumberTextKind::OutOfRange:
            return QStringLiteral(
                "is beyond the range of numbers the program can calculate with (about 1.8E+308 "
                "at most)");
        case NumberTextKind::NotANumber:
            break;
    }
    if (has_misplaced_group_separator(text, decimal_separator))
        return QStringLiteral("is not a number: ") +
               misplaced_group_separator_text(decimal_separator);
    return QStringLiteral("is not a number");
}

// The record of one data row, in the order of `field_names`.
QVariantList row_values(const SectionGrids& grids, int row, QChar separator) {
    const SectionLayout& layout = grids.layout();
    QVariantList values;
    for (int c = 0; c < layout.fixed_count(); ++c) {
        const FixedColumn& column = layout.columns[static_cast<std::size_t>(c)];
        const QString text = grids.display.TextMatrix(row, c);
        switch (column.kind) {
            case FixedColumnKind::Number:
                values << (text.isEmpty() ? 0.0 : *parse_entered_number(text, separator));
                break;
            case FixedColumnKind::OptionalNumber:
                values << (text.isEmpty() ? QVariant()
                                          : QVariant(*parse_entered_number(text, separator)));
                break;
            case FixedColumnKind::Text:
                values << text;
                break;
            case FixedColumnKind::Unit:
            case FixedColumnKind::Category: {
                const QString id = grids.ids.TextMatrix(row, c);
                if (id.trimmed().isEmpty() && !id_always_written(layout, column))
                    values << QVariant();
                else
                    values << whole_or_zero(id);
                break;
            }
        }
    }
    values << row_modifier_key(grids, row);
    return values;
}

QStringList field_names(const SectionLayout& layout) {
    QStringList names;
    for (const FixedColumn& column : layout.columns) names << column.field;
    names << QStringLiteral("Modifiers");
    return names;
}

void set_record(Recordset& rs, const QStringList& names, long long component_id, std::size_t r,
                const QVariantList& record) {
    rs.setField(QStringLiteral("Component ID"), component_id);
    rs.setField(QStringLiteral("Sequence"), static_cast<long long>(r + 1));
    for (int f = 0; f < names.size(); ++f) rs.setField(names[f], record[f]);
}

// Replaces the component's rows with the records, in place: the k-th row as the loader orders
// them (by Sequence, ties in stored order) takes record k, rows beyond the records go and
// records beyond the rows are added at the table's end. A row whose record holds what it held
// keeps its place among the table's rows, which a run reading the first row stored under a key
// and the core's identity both see.
void write_component(Database& db, const SectionLayout& layout, long long component_id,
                     const std::vector<QVariantList>& records, SectionProgress* progress) {
    Recordset rs = db.OpenRecordset(
        Select(layout.table).where(Condition::eq(QStringLiteral("Component ID"), component_id)));
    std::vector<std::pair<long long, std::size_t>> shown;  // Sequence, stored position
    for (std::size_t i = 0; !rs.Eof(); rs.MoveNext(), ++i)
        shown.emplace_back(whole_field(rs, QStringLiteral("Sequence")).value_or(0), i);
    std::stable_sort(shown.begin(), shown.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::optional<std::size_t>> record_at(shown.size());
    for (std::size_t k = 0; k < shown.size() && k < records.size(); ++k)
        record_at[shown[k].second] = k;

    const QStringList names = field_names(layout);
    ShownProgressBar bar(progress, std::max<int>(1, static_cast<int>(records.size())));
    int written = 0;
    if (!shown.empty()) rs.MoveFirst();
    for (std::size_t i = 0; i < record_at.size(); ++i, rs.MoveNext()) {
        if (!record_at[i]) {
            rs.Delete();
            continue;
        }
        rs.Edit();
        set_record(rs, names, component_id, *record_at[i], records[*record_at[i]]);
        rs.Update();
        bar.set_value(++written);
    }
    for (std::size_t r = shown.size(); r < records.size(); ++r) {
        rs.AddNew();
        set_record(rs, names, component_id, r, records[r]);
        rs.Update();
        bar.set_value(++written);
    }
}

// What the grids show once the rows are stored.
void show_saved_values(SectionGrids& grids) {
    const SectionLayout& layout = grids.layout();
    const QString zero = QStringLiteral("0");
    for (int r = 1; r <= grids.data_rows(); ++r) {
        for (int c = 0; c < layout.fixed_count(); ++c) {
            const FixedColumn& column = layout.columns[static_cast<std::size_t>(c)];
            if (column.kind == FixedColumnKind::Number && grids.display.TextMatrix(r, c).isEmpty())
                grids.display.setTextMatrix(r, c, zero);
            if (id_always_written(layout, column) && grids.ids.TextMatrix(r, c).isEmpty())
                grids.ids.setTextMatrix(r, c, zero);
        }
        for (int c = grids.first_modifier_column(); c < grids.ids.Cols(); ++c)
            if (grids.ids.TextMatrix(r, c).isEmpty()) grids.ids.setTextMatrix(r, c, zero);
    }
}

}  // namespace

QString check_section_for_save(const SectionGrids& grids, QChar decimal_separator) {
    const SectionLayout& layout = grids.layout();
    std::vector<SaveProblem> problems;
    const QString whole = QStringLiteral("is not a whole number");
    for (int r = 1; r <= grids.data_rows(); ++r) {
        for (int c = 0; c < layout.fixed_count(); ++c) {
            const FixedColumn& column = layout.columns[static_cast<std::size_t>(c)];
            const QString text = grids.display.TextMatrix(r, c);
            switch (column.kind) {
                case FixedColumnKind::Number:
                case FixedColumnKind::OptionalNumber:
                    if (QString why = why_no_number(text, decimal_separator); !why.isEmpty())
                        problems.push_back({r, c, text, std::move(why)});
                    break;
                case FixedColumnKind::Unit:
                case FixedColumnKind::Category: {
                    const QString id = grids.ids.TextMatrix(r, c);
                    if (!is_whole_number_or_empty(id)) problems.push_back({r, c, id, whole});
                    break;
                }
                case FixedColumnKind::Text:
                    break;
            }
        }
        for (int c = grids.first_modifier_column(); c < grids.ids.Cols(); ++c) {
            const QString id = grids.ids.TextMatrix(r, c);
            if (!is_whole_number_or_empty(id))
                problems.push_back({r, c, id, QStringLiteral("is not a class ID")});
        }
    }
    if (problems.empty()) return {};
    if (problems.size() == 1)
        return problem_text(grids, problems.front()) + QStringLiteral(". Nothing has been saved.");
    QStringList lines{QStringLiteral("%1 cells cannot be saved:").arg(problems.size())};
    lines << first_few_named(static_cast<qsizetype>(problems.size()), [&](qsizetype i) {
        return problem_text(grids, problems[static_cast<std::size_t>(i)]) + QLatin1Char('.');
    });
    if (static_cast<qsizetype>(problems.size()) > kNamedAtMost) lines.last() += QLatin1Char('.');
    lines << QStringLiteral("Nothing has been saved.");
    return lines.join(QLatin1Char('\n'));
}

QString row_modifier_key(const SectionGrids& grids, int row) {
    std::vector<long long> classes = grids.carried_classes(row);
    for (int c = grids.first_modifier_column(); c < grids.ids.Cols(); ++c)
        if (const long long id = whole_or_zero(grids.ids.TextMatrix(row, c)); id != 0)
            classes.push_back(id);
    std::sort(classes.begin(), classes.end());
    classes.erase(std::unique(classes.begin(), classes.end()), classes.end());
    return modifier_key(std::move(classes));
}

std::vector<long long> linked_components(const ProgramState& state, long long component_id) {
    Database db = Database::open_for_reading(state.core_db_path);
    Recordset rs =
        db.OpenRecordset(Select(QStringLiteral("Component Links"))
                             .where(Condition::eq(QStringLiteral("Component ID1"), component_id))
                             .or_(Condition::eq(QStringLiteral("Component ID2"), component_id)));
    std::vector<long long> ids;
    for (; !rs.Eof(); rs.MoveNext())
        for (const char* field : {"Component ID1", "Component ID2"}) {
            const long long id = whole_field(rs, QString::fromLatin1(field)).value_or(0);
            if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
        }
    return ids;
}

SaveResult save_section(const ProgramState& state, SectionGrids& grids, DialogService& dialogs,
                        SectionProgress* progress) {
    if (!grids.laid_out()) return SaveResult::Refused;
    // What the grid shows unedited is what the table holds: rewriting it would store its empty
    // cells as 0 and change the core's identity, dropping every farm's saved options for nothing.
    if (!grids.edited()) return SaveResult::Saved;
    if (const QString refusal = check_section_for_save(grids, state.decimal_char());
        !refusal.isEmpty()) {
        dialogs.MsgBox(refusal, msgbox::OKOnly + msgbox::Exclamation, QStringLiteral("Save Error"));
        return SaveResult::Refused;
    }
    std::vector<long long> components = linked_components(state, grids.component_id());
    if (components.empty()) {
        components.push_back(grids.component_id());
    } else {
        QStringList names;
        for (long long id : components) names << get_component_name(state.core_lookup_tables, id);
        const int answer = dialogs.MsgBox(
            QStringLiteral("This is a linked component, the data currently displayed will be "
                           "saved for the following components: ") +
                names.join(QStringLiteral(", ")) +
                QStringLiteral(". Are you sure you wish to proceed?"),
            msgbox::YesNo + msgbox::Question, QStringLiteral("Linked Components"));
        if (answer != msgbox::Yes) return SaveResult::Declined;
    }
    std::vector<QVariantList> records;
    for (int r = 1; r <= grids.data_rows(); ++r)
        records.push_back(row_values(grids, r, state.decimal_char()));
    Database db = Database::open_user_file(state.core_db_path);
    Transaction transaction(db);
    for (long long id : components) write_component(db, grids.layout(), id, records, progress);
    transaction.commit();
    show_saved_values(grids);
    return SaveResult::Saved;
}

}  // namespace kestran
