/*
 * Runs the reference editor's actions against the References table: filling the grid, adding a
 * row, moving a grid row into the edit frame and saving it back, plus sorting and the typology
 * tools. Add and Save both go through texts_acceptable, which scans every row for a clash that
 * ignores letter case. The filled_* fields keep the frame's texts as loaded. may_leave_reference
 * compares the boxes against them before Edit replaces the frame, and Save passes them as the
 * loaded values so that edits made elsewhere can be told apart. Each successful write refills the
 * grid through load.
 */
#include "reference_editor.h"

#include "changes_made_elsewhere.h"
#include "database.h"
#include "edited_fields.h"
#include "list_fillers.h"
#include "next_free_id.h"
#include "select.h"
#include "text_compare.h"
#include "typology_tools.h"
#include "unsaved_edits.h"
#include "writer_transaction.h"

namespace kestran {
namespace {

const QString kTable = QStringLiteral("References");
const QString kRefId = QStringLiteral("Ref ID");
const QString kRefShort = QStringLiteral("Ref Short");
const QString kRefLong = QStringLiteral("Ref Long");
const QString kUrl = QStringLiteral("URL");

}  // namespace

Refs::Refs(const ProgramState& state, DialogService& dialogs) : state_(state), dialogs_(dialogs) {}

void Refs::load() {
    fill_references_grid(state_, MSFlexGrid1);
    // The list is written left to right, so its last column is the current one afterwards; a
    // "Sort" right after a fill orders by the URL.
    MSFlexGrid1.setCol(MSFlexGrid1.Cols() - 1);
}

void Refs::warn(const QString& text, const QString& title) {
    dialogs_.MsgBox(text, msgbox::OKOnly + msgbox::Exclamation, title);
}

bool Refs::texts_acceptable(const QString& short_ref, const QString& long_ref, long long own_id,
                            RefsFocus short_box, RefsFocus long_box) {
    // Reset first so that a box from an earlier refusal does not take the focus after a pass or
    // after the blank refusal.
    focus = RefsFocus::None;
    if (short_ref.isEmpty() || long_ref.isEmpty()) {
        warn(QStringLiteral("The short or long reference cannot be blank"),
             QStringLiteral("Cannot proceed"));
        return false;
    }
    // Every row but the one being edited is compared.
    bool short_used = false;
    bool long_used = false;
    // The table is scanned whole because the comparison is done by same_ignoring_case in code, not
    // by the query.
    Database db = Database::open_for_reading(state_.core_db_path);
    for (Recordset rs = db.OpenRecordset(Select(kTable)); !rs.Eof(); rs.MoveNext()) {
        if (rs.whole(kRefId) == own_id) continue;
        short_used = short_used || same_ignoring_case(rs.text(kRefShort), short_ref);
        long_used = long_used || same_ignoring_case(rs.text(kRefLong), long_ref);
    }
    // The short check comes first: when both texts clash, only the short message shows and the
    // focus goes to the short box.
    if (short_used) {
        warn(QStringLiteral("The short name is already used, please enter an alternative short "
                            "name"),
             QStringLiteral("Short name already exists"));
        focus = short_box;
        return false;
    }
    if (long_used) {
        warn(QStringLiteral("The long reference is already used, please enter an alternative "
                            "reference"),
             QStringLiteral("Reference already exists"));
        focus = long_box;
        return false;
    }
    return true;
}

bool Refs::Command1_click() {
    // Only the two reference texts are checked; the URL in Text5 may be blank.
    if (!texts_acceptable(Text1, Text2, -1, RefsFocus::Text1, RefsFocus::Text2)) return false;
    const long long id = next_reference_id(state_);
    Database db = Database::open(state_.core_db_path);
    Recordset rs = db.OpenRecordset(Select(kTable));
    rs.AddNew();
    rs.setField(kRefId, id);
    rs.setField(kRefShort, Text1);
    rs.setField(kRefLong, Text2);
    rs.setField(kUrl, Text5);
    rs.Update();
    // The refill makes the new row visible and leaves the URL column current.
    load();
    return true;
}

bool Refs::may_leave_reference() {
    // Counts as edited only while the frame is shown and one of its three boxes differs from its
    // filled text.
    return may_replace_edits(
        dialogs_,
        Frame1 && (Text3 != filled_short_ || Text4 != filled_long_ || Text6 != filled_url_),
        QStringLiteral("Do you want to save changes to the reference \"%1\"?").arg(filled_short_),
        [this] { return Command5_click(); },
        [this] {
            Text3 = filled_short_;
            Text4 = filled_long_;
            Text6 = filled_url_;
        });
}

void Refs::Command6_click() {
    // Row 0 is the header.
    if (MSFlexGrid1.Row() < 1) return;
    // A save fills the list again in stored order: the row chosen is found there by its ID.
    const QString chosen = MSFlexGrid1.TextMatrix(MSFlexGrid1.Row(), 0);
    if (!may_leave_reference()) return;
    int row = MSFlexGrid1.Row();
    for (int r = 1; r < MSFlexGrid1.Rows(); ++r)
        if (MSFlexGrid1.TextMatrix(r, 0) == chosen) row = r;
    MSFlexGrid1.setRow(row);
    Label1 = MSFlexGrid1.TextMatrix(row, 0);
    Text3 = filled_short_ = MSFlexGrid1.TextMatrix(row, 1);
    Text4 = filled_long_ = MSFlexGrid1.TextMatrix(row, 2);
    Text6 = filled_url_ = MSFlexGrid1.TextMatrix(row, 3);
    // Leaves the URL column current, matching load.
    MSFlexGrid1.setCol(3);
    Frame1 = true;
}

bool Refs::Command5_click() {
    bool numeric = false;
    // A hidden frame or a label that is not a number refuses without a message.
    const long long id = Label1.toLongLong(&numeric);
    if (!Frame1 || !numeric) return false;
    if (!texts_acceptable(Text3, Text4, id, RefsFocus::Text3, RefsFocus::Text4)) return false;
    // A text the user left keeps what another window or program wrote since the list was
    // filled; one both changed is asked about.
    const auto field = [](const QString& name, const QString& value, const QString& filled) {
        // shown and loaded are both the frame's filled text, since the frame holds exactly what
        // the grid row held.
        return SavedField{.field = name, .value = value, .shown = filled, .loaded = filled};
    };
    const std::vector<SavedField> fields{field(kRefShort, Text3, filled_short_),
                                         field(kRefLong, Text4, filled_long_),
                                         field(kUrl, Text6, filled_url_)};
    Database db = Database::open(state_.core_db_path);
    // Without edits_win, the callback writes nothing and returns false when a field changed both
    // in the stored row and in the frame; save_record_over_changes_elsewhere decides what follows.
    if (!save_record_over_changes_elsewhere(
            dialogs_, QStringLiteral("the reference \"%1\"").arg(filled_short_),
            [&](bool edits_win) {
                WriterTransaction transaction(db);
                Recordset rs = db.OpenRecordset(Select(kTable).where(Condition::eq(kRefId, id)));
                // A row deleted elsewhere counts as saved: nothing is written and the frame still
                // closes.
                if (rs.Eof()) return true;
                if (!edits_win && changed_on_both_sides(rs, fields)) return false;
                write_differing_fields(rs, fields);
                // Nothing is committed unless the fields were written.
                transaction.commit();
                return true;
            }))
        return false;
    load();
    Frame1 = false;
    return true;
}

void Refs::Command4_click() { Frame1 = false; }

void Refs::Command10_click(int first_row, int last_row, int first_col, int last_col) {
    // Rows() counts the header row, so 1 means no data.
    const int last_data_row = MSFlexGrid1.Rows() - 1;
    if (last_data_row < 1) return;
    // A selection dragged upward or leftward is put in order first.
    if (first_row > last_row) std::swap(first_row, last_row);
    if (first_col > last_col) std::swap(first_col, last_col);
    // For example, a selection of row 3 to row 3, or one that starts on the header, sorts rows 1
    // to the last data row.
    if (first_row == last_row || first_row < 1) {
        first_row = 1;
        last_row = last_data_row;
    }
    // The end row is clamped to the last data row.
    MSFlexGrid1.SortBlock(first_row, std::min(last_row, last_data_row), first_col, last_col);
}

void Refs::Command7_click(int max_rows) {
    // Stores the count that typology_map_grid returns, as text.
    gd_count = QString::number(typology_map_grid(MSFlexGrid1, max_rows));
}

void Refs::Command8_click() {
    Database db = Database::open(state_.core_db_path);
    append_typology_pairs(db);
}

void Refs::Command9_click() {
    Database db = Database::open(state_.core_db_path);
    remove_typology_duplicates(db);
}

}  // namespace kestran
