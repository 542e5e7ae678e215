#include "section_saver.h"

#include <QStringList>
#include <algorithm>
#include <optional>
#include <utility>

#include "changes_made_elsewhere.h"
#include "database.h"
#include "dialog_service.h"
#include "edited_fields.h"
#include "entered_number.h"
#include "file_stamps.h"
#include "modifier_key.h"
#include "named_few.h"
#include "number_text.h"
#include "one_field_lookups.h"
#include "record_values.h"
#include "section_loader.h"
#include "writer_transaction.h"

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

// The texts a save converts for data row r, one per field it writes: each fixed column's (its ID
// cell's for a unit or an impact category), then the row's modifier key.
QStringList row_texts(const SectionGrids& grids, int row) {
    const SectionLayout& layout = grids.layout();
    QStringList texts;
    for (int c = 0; c < layout.fixed_count(); ++c) {
        const FixedColumnKind kind = layout.columns[static_cast<std::size_t>(c)].kind;
        const bool from_ids = kind == FixedColumnKind::Unit || kind == FixedColumnKind::Category;
        texts << (from_ids ? grids.ids : grids.display).TextMatrix(row, c);
    }
    texts << row_modifier_key(grids, row);
    return texts;
}

// Which fields of data row r take the row's texts: every field of a row not stored yet; of a
// stored row, those whose text is no longer the one its stored value shows. The others keep the
// stored value untouched, so an unedited empty number stays empty rather than becoming 0, and a
// key stored in another form than the row's classes make is written in the form they make.
std::vector<bool> fields_from_text(const SectionGrids& grids, int row, const QStringList& texts,
                                   QChar separator) {
    const std::optional<StoredRow>& stored = grids.stored_row(row);
    std::vector<bool> from_text(static_cast<std::size_t>(texts.size()), true);
    if (!stored) return from_text;
    for (qsizetype f = 0; f < texts.size(); ++f)
        from_text[static_cast<std::size_t>(f)] =
            texts[f] != stored_value_text(stored->values.value(f), separator);
    return from_text;
}

// The value a fixed column's text is written as.
QVariant value_of_text(const SectionLayout& layout, int col, const QString& text,
                       QChar separator) {
    const FixedColumn& column = layout.columns[static_cast<std::size_t>(col)];
    switch (column.kind) {
        case FixedColumnKind::Number:
            return text.isEmpty() ? 0.0 : *parse_entered_number(text, separator);
        case FixedColumnKind::OptionalNumber:
            return text.isEmpty() ? QVariant() : QVariant(*parse_entered_number(text, separator));
        case FixedColumnKind::Text:
            return text;
        case FixedColumnKind::Unit:
        case FixedColumnKind::Category:
            if (text.trimmed().isEmpty() && !id_always_written(layout, column)) return QVariant();
            return whole_or_zero(text);
    }
    return QVariant();
}

// One data row as the save writes it: its stored row's place and values, when it has one, and
// the values of the fields in the order of `field_names`, with which of them come from the row's
// texts.
struct RowRecord {
    std::optional<int> place;
    QVariantList loaded;
    QVariantList values;
    std::vector<bool> from_text;
};

RowRecord row_record(const SectionGrids& grids, int row, QChar separator) {
    const SectionLayout& layout = grids.layout();
    const std::optional<StoredRow>& stored = grids.stored_row(row);
    const QStringList texts = row_texts(grids, row);
    RowRecord record{stored ? std::optional<int>(stored->place) : std::nullopt,
                     stored ? stored->values : QVariantList(), {},
                     fields_from_text(grids, row, texts, separator)};
    for (int f = 0; f < texts.size(); ++f) {
        if (!record.from_text[static_cast<std::size_t>(f)])
            record.values << stored->values.value(f);
        else if (f < layout.fixed_count())
            record.values << value_of_text(layout, f, texts[f], separator);
        else
            record.values << texts[f];
    }
    return record;
}

QStringList field_names(const SectionLayout& layout) {
    QStringList names;
    for (const FixedColumn& column : layout.columns) names << column.field;
    names << QStringLiteral("Modifiers");
    return names;
}

// Sets the fields of the recordset's row, `Sequence` first, that do not hold their values yet;
// a row that holds them all is left alone, not even rewritten.
void update_row(Recordset& rs, const QStringList& names, long long sequence,
                const QVariantList& values) {
    std::vector<SavedField> fields{{QStringLiteral("Sequence"), sequence}};
    for (int f = 0; f < names.size(); ++f) fields.push_back({names[f], values[f]});
    write_differing_fields(rs, fields);
}

// Writes the records as the component's rows, in place: a record takes the row at its stored
// row's place among the component's rows in Sequence order (ties in stored order), and only the
// fields of that row that differ from it are written; rows no record takes go, and records
// without a row are added at the table's end. So a row whose values stay keeps its place and
// its bytes, which a run reading the first row stored under a key and the core's identity both
// see; a linked component's rows, held in the same order, are matched place for place.
void write_component(Database& db, const SectionLayout& layout, long long component_id,
                     const std::vector<RowRecord>& records, SectionProgress* progress) {
    Recordset rs = db.OpenRecordset(
        Select(layout.table).where(Condition::eq(QStringLiteral("Component ID"), component_id)));
    std::vector<std::pair<long long, std::size_t>> shown;  // Sequence, stored position
    for (std::size_t i = 0; !rs.Eof(); rs.MoveNext(), ++i)
        shown.emplace_back(whole_field(rs, QStringLiteral("Sequence")).value_or(0), i);
    std::stable_sort(shown.begin(), shown.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::optional<std::size_t>> record_at(shown.size());
    std::vector<bool> placed(records.size(), false);
    for (std::size_t k = 0; k < records.size(); ++k) {
        const std::optional<int> place = records[k].place;
        if (!place || *place < 0 || static_cast<std::size_t>(*place) >= shown.size()) continue;
        std::optional<std::size_t>& at = record_at[shown[static_cast<std::size_t>(*place)].second];
        if (at) continue;
        at = k;
        placed[k] = true;
    }

    const QStringList names = field_names(layout);
    ShownProgressBar bar(progress, std::max<int>(1, static_cast<int>(records.size())));
    int written = 0;
    if (!shown.empty()) rs.MoveFirst();
    for (std::size_t i = 0; i < record_at.size(); ++i, rs.MoveNext()) {
        if (!record_at[i]) {
            rs.Delete();
            continue;
        }
        update_row(rs, names, static_cast<long long>(*record_at[i] + 1),
                   records[*record_at[i]].values);
        bar.set_value(++written);
    }
    for (std::size_t k = 0; k < records.size(); ++k) {
        if (placed[k]) continue;
        rs.AddNew();
        rs.setField(QStringLiteral("Component ID"), component_id);
        rs.setField(QStringLiteral("Sequence"), static_cast<long long>(k + 1));
        for (int f = 0; f < names.size(); ++f) rs.setField(names[f], records[k].values[f]);
        rs.Update();
        bar.set_value(++written);
    }
}

// The records as they are to be written over the component's rows as they stand now, `now`,
// which are the rows the pair knows: a field the user left, or typed again as it was, keeps what
// the table holds, which another window or program may have written since the load; the other
// fields edited take the grid's values. A field both changed to different values takes the
// grid's where `edits_win`; otherwise there are no records to write until the user says so.
std::optional<std::vector<RowRecord>> over_rows_now(std::vector<RowRecord> records,
                                                    const std::vector<StoredRow>& now,
                                                    bool edits_win) {
    for (RowRecord& record : records) {
        if (!record.place || static_cast<std::size_t>(*record.place) >= now.size()) continue;
        const QVariantList& held = now[static_cast<std::size_t>(*record.place)].values;
        for (qsizetype f = 0; f < record.values.size(); ++f) {
            if (!record.from_text[static_cast<std::size_t>(f)]) {
                record.values[f] = held.value(f);
                continue;
            }
            switch (edited_field(record.loaded.value(f), record.values[f], held.value(f))) {
                case EditedField::Ours:
                    break;
                case EditedField::Theirs:
                    record.values[f] = held.value(f);
                    break;
                case EditedField::BothChanged:
                    if (!edits_win) return std::nullopt;
                    break;
            }
        }
    }
    return records;
}

// Asked when the component's rows in the table are no longer the rows the pair was loaded with:
// another window or program added, removed or reordered them, so a save can only write the grid
// whole over them; or it changed a field the user edited to another value, which the save would
// write over.
bool replace_rows_changed_elsewhere(const SectionGrids& grids, const ProgramState& state,
                                    DialogService& dialogs) {
    return replace_changes_made_elsewhere(
        dialogs,
        QStringLiteral("The rows of %1 of %2")
            .arg(grids.layout().tab_caption,
                 get_component_name(*state.core_lookup_tables(), grids.component_id())),
        QStringLiteral("rows"));
}

// What the grids show once the rows are stored, and what each row now holds in the table: a
// number cell written empty reads "0", as does an empty ID cell always written, and every empty
// modifier cell of a row whose key was written. `written` are the component's rows as the save
// left them, one per data row.
void show_saved_values(SectionGrids& grids, const std::vector<RowRecord>& records,
                       const std::vector<StoredRow>& written) {
    const SectionLayout& layout = grids.layout();
    const QString zero = QStringLiteral("0");
    for (int r = 1; r <= grids.data_rows(); ++r) {
        const RowRecord& record = records[static_cast<std::size_t>(r - 1)];
        for (int c = 0; c < layout.fixed_count(); ++c) {
            if (!record.from_text[static_cast<std::size_t>(c)]) continue;
            const FixedColumn& column = layout.columns[static_cast<std::size_t>(c)];
            if (column.kind == FixedColumnKind::Number && grids.display.TextMatrix(r, c).isEmpty())
                grids.display.setTextMatrix(r, c, zero);
            if (id_always_written(layout, column) && grids.ids.TextMatrix(r, c).isEmpty())
                grids.ids.setTextMatrix(r, c, zero);
        }
        if (record.from_text.back())
            for (int c = grids.first_modifier_column(); c < grids.ids.Cols(); ++c)
                if (grids.ids.TextMatrix(r, c).isEmpty()) grids.ids.setTextMatrix(r, c, zero);
        grids.set_stored_row(
            r, StoredRow{r - 1, written[static_cast<std::size_t>(r - 1)].rowid, record.values});
    }
    grids.set_known_rows(rowids_of(written));
}

}  // namespace

QString check_section_for_save(const SectionGrids& grids, QChar decimal_separator) {
    const SectionLayout& layout = grids.layout();
    std::vector<SaveProblem> problems;
    const QString whole = QStringLiteral("is not a whole number");
    for (int r = 1; r <= grids.data_rows(); ++r) {
        const QStringList texts = row_texts(grids, r);
        const std::vector<bool> from_text =
            fields_from_text(grids, r, texts, decimal_separator);
        for (int c = 0; c < layout.fixed_count(); ++c) {
            if (!from_text[static_cast<std::size_t>(c)]) continue;
            const QString& text = texts[c];
            switch (layout.columns[static_cast<std::size_t>(c)].kind) {
                case FixedColumnKind::Number:
                case FixedColumnKind::OptionalNumber:
                    if (QString why = why_no_number(text, decimal_separator); !why.isEmpty())
                        problems.push_back({r, c, text, std::move(why)});
                    break;
                case FixedColumnKind::Unit:
                case FixedColumnKind::Category:
                    if (!is_whole_number_or_empty(text)) problems.push_back({r, c, text, whole});
                    break;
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
    if (grids.rows_left_unloaded()) {
        dialogs.MsgBox(
            QStringLiteral("The rows of %1 of %2 were not loaded, so nothing has been saved: "
                           "saving would have deleted them. Choose the component again and load "
                           "its rows to change them.")
                .arg(grids.layout().tab_caption,
                     get_component_name(*state.core_lookup_tables(), grids.component_id())),
            msgbox::OKOnly + msgbox::Exclamation, QStringLiteral("Save Error"));
        return SaveResult::Refused;
    }
    // An unedited grid goes the whole way too: its linked components are asked about and given
    // its rows, which is how an administrator copies one component's rows to another. Its own
    // rows keep every stored value, so they are written only where the table is out of step.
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
        const auto tables = state.core_lookup_tables();
        for (long long id : components) names << get_component_name(*tables, id);
        const int answer = dialogs.MsgBox(
            QStringLiteral("This is a linked component, the data currently displayed will be "
                           "saved for the following components: ") +
                names.join(QStringLiteral(", ")) +
                QStringLiteral(". Are you sure you wish to proceed?"),
            msgbox::YesNo + msgbox::Question, QStringLiteral("Linked Components"));
        if (answer != msgbox::Yes) return SaveResult::Declined;
    }
    std::vector<RowRecord> records;
    for (int r = 1; r <= grids.data_rows(); ++r)
        records.push_back(row_record(grids, r, state.decimal_char()));
    const SectionLayout& layout = grids.layout();
    Database db = Database::open_user_file(state.core_db_path);
    // Only where the rows are still those the pair was loaded with can each edit go into its own
    // row, and only where no field the user edited was changed otherwise by another window or
    // program; else the user is asked first, and Yes writes the edits over those fields or, where
    // rows were added, removed or reordered, the grid whole.
    enum class Over { Edits, EditsOverBoth, Whole };
    enum class Outcome { Written, FieldsChanged, RowsChanged };
    const auto write = [&](Over over) {
        WriterTransaction transaction(db);
        const std::vector<StoredRow> now = read_stored_rows(db, layout, grids.component_id());
        std::optional<std::vector<RowRecord>> written = records;
        if (over != Over::Whole) {
            if (rowids_of(now) != grids.known_rows()) return Outcome::RowsChanged;
            written = over_rows_now(records, now, over == Over::EditsOverBoth);
            if (!written) return Outcome::FieldsChanged;
        }
        for (long long id : components) write_component(db, layout, id, *written, progress);
        const std::vector<StoredRow> left = read_stored_rows(db, layout, grids.component_id());
        transaction.commit();
        show_saved_values(grids, records, left);
        return Outcome::Written;
    };
    // The question is asked with the transaction rolled back, holding no lock on the core; rows
    // changed while it was open are asked about again.
    for (Outcome outcome = write(Over::Edits); outcome != Outcome::Written;) {
        if (!replace_rows_changed_elsewhere(grids, state, dialogs)) return SaveResult::Declined;
        outcome = write(outcome == Outcome::RowsChanged ? Over::Whole : Over::EditsOverBoth);
    }
    return SaveResult::Saved;
}

}  // namespace kestran
