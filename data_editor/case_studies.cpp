#include "case_studies.h"

#include <QStringList>
#include <algorithm>
#include <utility>

#include "database.h"
#include "dialog_service.h"
#include "entered_number.h"
#include "number_text.h"
#include "one_field_lookups.h"
#include "record_values.h"

namespace kestran {
namespace {

QString table_name(CaseTable table) {
    return table == CaseTable::CaseStudy ? QStringLiteral("Case Studies")
                                         : QStringLiteral("Case Studies Mitigation");
}

QString key_name(CaseTable table) {
    return table == CaseTable::CaseStudy ? QStringLiteral("CS ID") : QStringLiteral("MO ID");
}

bool is_key(const QString& field) {
    return field == QLatin1String("CS ID") || field == QLatin1String("MO ID");
}

bool holds_text(const FieldDef& field) {
    return field.type == FieldType::Text || field.type == FieldType::Memo;
}

// Why the field cannot take the text, in words that complete "\"field\" needs "; the empty text
// when it can. A number is read as every number typed in is, with the machine's decimal mark.
QString refusal(const FieldDef& field, const QString& text, QChar decimal_separator) {
    if (holds_text(field) || parse_entered_number(text, decimal_separator)) return {};
    QString words = QStringLiteral("a number, not \"%1\"").arg(text);
    if (has_misplaced_group_separator(text, decimal_separator))
        words += QStringLiteral(": ") + misplaced_group_separator_text(decimal_separator);
    return words;
}

}  // namespace

void CaseStudyRecord::grid_set(const ProgramState& state, CaseTable table) {
    table_ = table;
    key_ = 0;
    read_only_ = false;
    MSFlexGrid1.Clear();
    MSFlexGrid1.setRows(0);
    const TableDef def =
        Database::open_for_reading(state.core_db_path).table_def(table_name(table));
    for (const FieldDef& field : def.fields) {
        if (is_key(field.name)) continue;
        MSFlexGrid1.setRows(MSFlexGrid1.Rows() + 1);
        MSFlexGrid1.setTextMatrix(MSFlexGrid1.Rows() - 1, 0, field.name);
    }
}

void CaseStudyRecord::get_mo(const ProgramState& state, long long key) {
    Database db = Database::open_for_reading(state.core_db_path);
    const TableDef def = db.table_def(table_name(table_));
    Recordset rs =
        db.OpenRecordset(Select(table_name(table_)).where(Condition::eq(key_name(table_), key)));
    key_ = rs.Eof() ? 0 : key;
    read_only_ = false;
    for (int r = 0; r < MSFlexGrid1.Rows(); ++r) {
        const QString name = MSFlexGrid1.TextMatrix(r, 0);
        MSFlexGrid1.setTextMatrix(r, 1, QString());
        if (rs.Eof() || name.isEmpty()) continue;
        const auto field = std::find_if(def.fields.begin(), def.fields.end(),
                                        [&](const FieldDef& f) { return f.name == name; });
        // A number is shown with the machine's mark, as Save reads it back.
        const bool number = field != def.fields.end() && !holds_text(*field);
        MSFlexGrid1.setTextMatrix(r, 1,
                                  number ? with_decimal_separator(rs.text(name), state.decimal_char())
                                         : rs.text(name));
    }
    filled_rows_ = shown_rows();
}

void CaseStudyRecord::show_case_study_of_option(const ProgramState& state, long long option_id) {
    long long case_study = 0;
    {
        Database db = Database::open_for_reading(state.core_db_path);
        Recordset rs =
            db.OpenRecordset(Select(table_name(CaseTable::MitigationOptions))
                                 .where(Condition::eq(QStringLiteral("MO ID"), option_id)));
        if (!rs.Eof()) case_study = rs.whole(QStringLiteral("CS ID"));
    }
    get_mo(state, case_study);
    read_only_ = true;
}

bool CaseStudyRecord::save(const ProgramState& state, DialogService& dialogs) {
    if (writable_key() == 0) return false;
    Database db = Database::open_user_file(state.core_db_path);
    const TableDef def = db.table_def(table_name(table_));
    QStringList sets;
    QVariantList values;
    for (int r = 0; r < MSFlexGrid1.Rows(); ++r) {
        const QString name = MSFlexGrid1.TextMatrix(r, 0);
        const QString text = MSFlexGrid1.TextMatrix(r, 1);
        if (static_cast<std::size_t>(r) < filled_rows_.size() &&
            filled_rows_[static_cast<std::size_t>(r)] == std::make_pair(name, text))
            continue;
        const auto field =
            std::find_if(def.fields.begin(), def.fields.end(),
                         [&](const FieldDef& f) { return f.name == name && !is_key(f.name); });
        QString problem;
        if (field == def.fields.end())
            problem = QStringLiteral("\"%1\" is no field of the table").arg(name);
        else if (const QString wanted = refusal(*field, text, state.decimal_char());
                 !wanted.isEmpty())
            problem = QStringLiteral("\"%1\" needs %2").arg(name, wanted);
        if (!problem.isEmpty()) {
            dialogs.MsgBox(
                QStringLiteral("Row %1: %2. Nothing has been saved.").arg(r + 1).arg(problem),
                msgbox::OKOnly + msgbox::Exclamation, QStringLiteral("Save Error"));
            return false;
        }
        sets << quoted_name(name) + QStringLiteral(" = ?");
        values << (holds_text(*field) ? QVariant(text)
                                      : QVariant(*parse_entered_number(text, state.decimal_char())));
    }
    if (sets.isEmpty()) return true;
    values << writable_key();
    Transaction transaction(db);
    db.execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                   .arg(quoted_name(table_name(table_)), sets.join(QStringLiteral(", ")),
                        quoted_name(key_name(table_))),
               values);
    transaction.commit();
    filled_rows_ = shown_rows();
    return true;
}

QString CaseStudyRecord::loaded_name() const {
    const QString field =
        table_ == CaseTable::CaseStudy ? QStringLiteral("CS Name") : QStringLiteral("MO Name");
    for (const auto& [name, value] : filled_rows_)
        if (name == field) return value;
    return {};
}

std::vector<std::pair<QString, QString>> CaseStudyRecord::shown_rows() const {
    std::vector<std::pair<QString, QString>> rows;
    for (int r = 0; r < MSFlexGrid1.Rows(); ++r)
        rows.emplace_back(MSFlexGrid1.TextMatrix(r, 0), MSFlexGrid1.TextMatrix(r, 1));
    return rows;
}

void CSsel_list(ProgramState& state, ListModel& selected) {
    selected.Clear();
    const QStringList pieces = state.id_list_buffer.split(QStringLiteral(", "));
    for (const QString& piece : pieces) {
        bool ok = false;
        const long long id = piece.trimmed().toLongLong(&ok);
        if (!ok) continue;
        QString name = get_case_study_mitigation_name(state, id, 1);
        if (name.isEmpty()) name = QString::number(id);
        selected.AddItem(name);
        selected.setItemData(selected.NewIndex(), static_cast<long>(id));
    }
    if (!pieces.isEmpty()) state.id_list_buffer = pieces.last();
    if (selected.ListCount() > 0) selected.setListIndex(0);
}

QString selected_option_ids(const ListModel& selected) {
    QStringList ids;
    for (int i = 0; i < selected.ListCount(); ++i) ids << QString::number(selected.ItemData(i));
    return ids.join(QStringLiteral(", "));
}

}  // namespace kestran
