/*
 * Reads, saves, checks the use of, deletes and copies rows of "Data Items" and their "Data-Comp
 * Links" in the core database, each call opening its own Database. The save refuses a description
 * another item holds, then builds one entry per field comparing what the window showed against
 * what it holds now, and writes inside a callback handed to `save_record_over_changes_elsewhere`;
 * that callback writes only the differing fields and link rows. Delete asks, then runs the use
 * check over three calculation tables before removing anything. Crop copies read every matching
 * item first and write one row per Yes.
 */
#include "data_items.h"

#include "changes_made_elsewhere.h"
#include "database.h"
#include "dialog_service.h"
#include "edited_fields.h"
#include "next_free_id.h"
#include "record_values.h"
#include "text_compare.h"
#include "writer_transaction.h"

namespace kestran {
namespace {

// Table and field names shared by the queries below.
const QString kItems = QStringLiteral("Data Items");
const QString kLinks = QStringLiteral("Data-Comp Links");
const QString kDataId = QStringLiteral("Data ID");

// The rows of one item by its ID; reading, saving, deleting and the copy's `AddNew` all go through
// this query.
Select item_rows(long long data_id) {
    return Select(kItems).where(Condition::eq(kDataId, data_id));
}

// The copied fields of an item, in the order they are written.
const char* const kCopiedFields[] = {"Short",         "Units",  "Units_singular",  "Mod Class",
                                     "Enterprise ID", "Output", "Economic Impact", "Economic text"};

}  // namespace

DataItemFields read_data_item(const ProgramState& state, long long data_id) {
    Database db = Database::open_for_reading(state.core_db_path);
    DataItemFields f;
    Recordset rs = db.OpenRecordset(item_rows(data_id));
    if (rs.Eof()) return f;
    f.description = rs.text(QStringLiteral("Description"));
    f.short_text = rs.text(QStringLiteral("Short"));
    f.units = rs.text(QStringLiteral("Units"));
    f.units_singular = rs.text(QStringLiteral("Units_singular"));
    f.mod_class = rs.whole(QStringLiteral("Mod Class"));
    f.enterprise_id = rs.whole(QStringLiteral("Enterprise ID"));
    // The stored number is narrowed to `int` to match `DataItemFields::output`.
    f.output = static_cast<int>(rs.whole(QStringLiteral("Output")));
    f.economic_impact = rs.text(QStringLiteral("Economic Impact"));
    // The save declares "None" and "Unknown" as what an empty stored value reads as, so showing
    // them here does not count as an edit.
    if (f.economic_impact.isEmpty()) f.economic_impact = QStringLiteral("None");
    f.economic_text = rs.text(QStringLiteral("Economic text"));
    if (f.economic_text.isEmpty()) f.economic_text = QStringLiteral("Unknown");
    f.crop_id = rs.whole(QStringLiteral("Crop ID"));
    // Links are collected in stored order, with no sorting or removal of repeats.
    for (Recordset links = db.OpenRecordset(Select(kLinks).where(Condition::eq(kDataId, data_id)));
         !links.Eof(); links.MoveNext())
        f.component_ids.push_back(links.whole(QStringLiteral("Component ID")));
    return f;
}

DataItemSave save_data_item(const ProgramState& state, long long data_id,
                            const DataItemFields& filled, const DataItemFields& fields,
                            const std::vector<long long>& ticked_crops, DialogService& dialogs) {
    Database db = Database::open_user_file(state.core_db_path);
    // Every item row is scanned before anything is written; the item's own row is skipped, so
    // renaming "wheat yield" to "Wheat Yield" on the same item passes, while the same text on
    // another item returns NameTaken.
    for (Recordset rs = db.OpenRecordset(Select(kItems)); !rs.Eof(); rs.MoveNext())
        if (rs.whole(kDataId) != data_id &&
            same_ignoring_case(rs.text(QStringLiteral("Description")), fields.description)) {
            dialogs.MsgBox(QStringLiteral("A data item with that description already exists. "
                                          "Please amend the name."),
                           msgbox::OKOnly + msgbox::Exclamation, QStringLiteral("Data Item Name"));
            return DataItemSave::NameTaken;
        }
    // No crop ticked keeps the stored crop.
    const long long crop = ticked_crops.empty() ? filled.crop_id : ticked_crops.back();
    // Every field's control shows the stored value in a form of its own ("None" and "Unknown"
    // for an empty impact and text, which every reader takes so; 0 for an empty number), so a
    // field is written where its control shows otherwise than it did, and what it showed is
    // what the load read.
    std::vector<SavedField> written;
    // `loaded` takes the same value as `shown` because the form fills its controls straight from
    // `read_data_item`.
    const auto field = [&](const char* name, const QVariant& shown, const QVariant& value,
                           const QVariant& empty_reads_as = {}) {
        written.push_back({.field = QString::fromLatin1(name),
                           .value = value,
                           .empty_reads_as = empty_reads_as,
                           .shown = shown,
                           .loaded = shown});
    };
    field("Description", filled.description, fields.description);
    field("Short", filled.short_text, fields.short_text);
    field("Units", filled.units, fields.units);
    field("Units_singular", filled.units_singular, fields.units_singular);
    field("Mod Class", filled.mod_class, fields.mod_class);
    field("Enterprise ID", filled.enterprise_id, fields.enterprise_id);
    field("Output", filled.output, fields.output);
    field("Economic Impact", filled.economic_impact, fields.economic_impact,
          QStringLiteral("None"));
    field("Economic text", filled.economic_text, fields.economic_text, QStringLiteral("Unknown"));
    // Compared with the crop as filled, so with no tick (crop equals `filled.crop_id`) the crop is
    // not written; ticks 3 then 7 write 7.
    field("Crop ID", filled.crop_id, crop);
    DataItemSave result = DataItemSave::Saved;
    const bool wrote = save_record_over_changes_elsewhere(
        dialogs, QStringLiteral("the data item \"%1\"").arg(filled.description),
        [&](bool edits_win) {
            // Both the NoItem return and the conflict return leave before `commit`, so neither
            // writes anything.
            WriterTransaction transaction(db);
            Recordset rs = db.OpenRecordset(item_rows(data_id));
            // The row was deleted since it was shown: the result becomes NoItem and the callback
            // reports success, so no "File changed" question follows.
            if (rs.Eof()) {
                result = DataItemSave::NoItem;
                return true;
            }
            // Returning false without writing passes the conflict back to
            // `save_record_over_changes_elsewhere`; the check is skipped once `edits_win` is set.
            if (!edits_win && changed_on_both_sides(rs, written)) return false;
            write_differing_fields(rs, written);
            // Link rows are added or deleted by comparing the IDs as filled with those ticked now,
            // new rows carrying this item's Data ID; links nobody touched stay.
            write_edited_links(db, Select(kLinks).where(Condition::eq(kDataId, data_id)),
                               QStringLiteral("Component ID"), filled.component_ids,
                               fields.component_ids, {{kDataId, data_id}});
            transaction.commit();
            return true;
        });
    // A declined save reports Declined whatever `result` was set to.
    return wrote ? result : DataItemSave::Declined;
}

// Three checks run in order and the first hit answers true. For ID 42, an `Equation` holding
// "~42~" matches, while one holding only "~420~" does not, since the tildes bracket the number.
bool data_item_in_use(const ProgramState& state, long long data_id) {
    Database db = Database::open_for_reading(state.core_db_path);
    if (!db.OpenRecordset(
               Select(QStringLiteral("Data-Comp-Calcs")).where(Condition::eq(kDataId, data_id)))
             .Eof())
        return true;
    if (!db.OpenRecordset(Select(QStringLiteral("Calculations Details"))
                              .where(Condition::eq(QStringLiteral("Type"), 1))
                              .and_(Condition::eq(QStringLiteral("DP ID"), data_id)))
             .Eof())
        return true;
    return !db.OpenRecordset(Select(QStringLiteral("Calculations"))
                                 .where(Condition::contains(QStringLiteral("Equation"),
                                                            QStringLiteral("~%1~").arg(data_id))))
                .Eof();
}

bool delete_data_item(const ProgramState& state, long long data_id, DialogService& dialogs) {
    // Anything but Yes returns false before the database is opened.
    if (dialogs.MsgBox(QStringLiteral("Are you sure you want to delete this item"),
                       msgbox::YesNo + msgbox::Question, QStringLiteral("Delete")) != msgbox::Yes)
        return false;
    // The use check comes after the question, so the user is asked even when the delete will be
    // refused.
    if (data_item_in_use(state, data_id)) {
        dialogs.MsgBox(QStringLiteral("This data item is used within a calculation. It cannot be "
                                      "deleted until it has been removed from that calculation."),
                       msgbox::OKOnly + msgbox::Exclamation, QStringLiteral("Cannot delete"));
        return false;
    }
    Database db = Database::open_user_file(state.core_db_path);
    // The item row and its link rows are deleted together: nothing is committed unless both
    // deletes are reached.
    Transaction transaction(db);
    db.DeleteRows(item_rows(data_id));
    db.DeleteRows(Select(kLinks).where(Condition::eq(kDataId, data_id)));
    transaction.commit();
    return true;
}

// All matching items are gathered first, then each copy is offered in turn, so the copies made are
// not themselves scanned.
int new_crop_copies(const ProgramState& state, const QString& crop_word, const QString& new_word,
                    DialogService& dialogs) {
    struct Source {
        QString description;
        QVariantList copied;
    };
    std::vector<Source> sources;
    {
        Database db = Database::open_for_reading(state.core_db_path);
        for (Recordset rs = db.OpenRecordset(Select(kItems)); !rs.Eof(); rs.MoveNext()) {
            const QString description = rs.text(QStringLiteral("Description"));
            if (!contains_ignoring_case(description, crop_word)) continue;
            Source source{description, {}};
            // Values are stored in `kCopiedFields` order; the write loop below pairs them with
            // names by index.
            for (const char* field : kCopiedFields)
                source.copied << rs.field(QString::fromLatin1(field));
            sources.push_back(source);
        }
    }
    // No match gives -1, which is distinct from 0 when every offer was answered No.
    if (sources.empty()) {
        dialogs.MsgBox(QStringLiteral("No crops found to copy"),
                       msgbox::OKOnly + msgbox::Exclamation, QStringLiteral("Cannot Proceed"));
        return -1;
    }
    int made = 0;
    for (const Source& source : sources) {
        QString description = source.description;
        // Only the first match is replaced, with its length taken from `crop_word`: "Winter wheat
        // - wheat yield" with "wheat" → "barley" becomes "Winter barley - wheat yield".
        description.replace(index_ignoring_case(description, crop_word), crop_word.size(),
                            new_word);
        if (dialogs.MsgBox(QStringLiteral("Create ") + description + QLatin1Char('?'),
                           msgbox::YesNo + msgbox::Question,
                           QStringLiteral("Create new data item")) != msgbox::Yes)
            continue;
        // A fresh ID is taken for each accepted copy, and each copy is written on its own, outside
        // any transaction.
        const long long id = next_data_item_id(state);
        Database db = Database::open_user_file(state.core_db_path);
        Recordset rs = db.OpenRecordset(item_rows(id));
        // Only the description and the copied fields are set; Crop ID and links are not carried
        // over.
        rs.AddNew();
        rs.setField(kDataId, id);
        rs.setField(QStringLiteral("Description"), description);
        for (int i = 0; i < source.copied.size(); ++i)
            rs.setField(QString::fromLatin1(kCopiedFields[i]), source.copied[i]);
        rs.Update();
        ++made;
    }
    return made;
}

}  // namespace kestran
