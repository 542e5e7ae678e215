#include "section_saver.h"

#include <QStringList>
#include <algorithm>

#include "database.h"
#include "dialog_service.h"
#include "modifier_key.h"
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

SaveProblem problem(const SectionGrids& grids, int row, int col, const QString& text,
                    const QString& what) {
    return {row, col,
            QStringLiteral("Row %1, column \"%2\": \"%3\" is not %4. Nothing has been saved.")
                .arg(row)
                .arg(grids.display.TextMatrix(0, col), text, what)};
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
                values << (text.isEmpty() ? 0.0 : *parse_number(text, separator));
                break;
            case FixedColumnKind::OptionalNumber:
                values << (text.isEmpty() ? QVariant() : QVariant(*parse_number(text, separator)));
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

void write_component(Database& db, const SectionLayout& layout, long long component_id,
                     const std::vector<QVariantList>& records, SectionProgress* progress) {
    const Select rows_of_component =
        Select(layout.table).where(Condition::eq(QStringLiteral("Component ID"), component_id));
    db.DeleteRows(rows_of_component);
    Recordset rs = db.OpenRecordset(rows_of_component);
    const QStringList names = field_names(layout);
    ShownProgressBar bar(progress, std::max<int>(1, static_cast<int>(records.size())));
    for (std::size_t r = 0; r < records.size(); ++r) {
        rs.AddNew();
        rs.setField(QStringLiteral("Component ID"), component_id);
        rs.setField(QStringLiteral("Sequence"), static_cast<long long>(r + 1));
        for (int f = 0; f < names.size(); ++f) rs.setField(names[f], records[r][f]);
        rs.Update();
        bar.set_value(static_cast<int>(r + 1));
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

std::optional<SaveProblem> check_section_for_save(const SectionGrids& grids,
                                                  QChar decimal_separator) {
    const SectionLayout& layout = grids.layout();
    for (int r = 1; r <= grids.data_rows(); ++r) {
        for (int c = 0; c < layout.fixed_count(); ++c) {
            const FixedColumn& column = layout.columns[static_cast<std::size_t>(c)];
            const QString text = grids.display.TextMatrix(r, c);
            switch (column.kind) {
                case FixedColumnKind::Number:
                case FixedColumnKind::OptionalNumber:
                    if (!text.isEmpty() && !parse_number(text, decimal_separator))
                        return problem(grids, r, c, text, QStringLiteral("a number"));
                    break;
                case FixedColumnKind::Unit:
                case FixedColumnKind::Category: {
                    const QString id = grids.ids.TextMatrix(r, c);
                    if (!is_whole_number_or_empty(id))
                        return problem(grids, r, c, id, QStringLiteral("a whole number"));
                    break;
                }
                case FixedColumnKind::Text:
                    break;
            }
        }
        for (int c = grids.first_modifier_column(); c < grids.ids.Cols(); ++c) {
            const QString id = grids.ids.TextMatrix(r, c);
            if (!is_whole_number_or_empty(id))
                return problem(grids, r, c, id, QStringLiteral("a class ID"));
        }
    }
    return std::nullopt;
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
    if (const auto fault = check_section_for_save(grids, state.decimal_char())) {
        dialogs.MsgBox(fault->message, msgbox::OKOnly + msgbox::Exclamation,
                       QStringLiteral("Save Error"));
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
