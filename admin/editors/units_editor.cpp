#include "units_editor.h"

#include "core_edit.h"
#include "edited_fields.h"
#include "list_fillers.h"
#include "unsaved_edits.h"

namespace kestran {
namespace {

const QString kUnits = QStringLiteral("Units");
const QString kUnitId = QStringLiteral("Unit_ID");

Select unit_rows(long long id) { return Select(kUnits).where(Condition::eq(kUnitId, id)); }

}  // namespace

Units::Units(const ProgramState& state, DialogService& dialogs, std::function<void()> new_unit)
    : state_(state), dialogs_(dialogs), new_unit_(std::move(new_unit)) {
    List1.set_click_handler([this] { List1_click(); });
    fill();
}

void Units::fill() { fill_units_list(state_, List1, 1); }

void Units::List1_click() {
    Recordset rs =
        Database::open_for_reading(state_.core_db_path).OpenRecordset(unit_rows(selected_id()));
    if (rs.Eof()) return;
    Text1 = filled_text1_ = rs.text(QStringLiteral("Unit_text"));
    Text2 = filled_text2_ = rs.text(QStringLiteral("Unit_short"));
}

bool Units::may_leave_unit() {
    const bool edited = Command2_enabled() && (Text1 != filled_text1_ || Text2 != filled_text2_);
    return may_replace_edits(
        dialogs_, edited,
        QStringLiteral("Do you want to save changes to the unit \"%1\"?").arg(filled_text1_),
        [this] { return Command2_click(); }, [this] { List1_click(); });
}

bool Units::choose_unit(int index) {
    return choose_after_question(List1, index, [this] { return may_leave_unit(); });
}

void Units::Command1_click() {
    if (!new_unit_ || !may_leave_unit()) return;
    new_unit_();
    fill();
}

bool Units::Command2_click() {
    focus.clear();
    if (!Command2_enabled()) return false;
    const long long id = selected_id();
    bool taken = false;
    // A name the user left keeps what another window or program wrote since; one both changed
    // is asked about.
    const std::vector<SavedField> fields{{.field = QStringLiteral("Unit_text"),
                                          .value = Text1,
                                          .shown = filled_text1_,
                                          .loaded = filled_text1_},
                                         {.field = QStringLiteral("Unit_short"),
                                          .value = Text2,
                                          .shown = filled_text2_,
                                          .loaded = filled_text2_}};
    const bool written = run_record_save(
        state_, dialogs_, QStringLiteral("Saving the unit"),
        QStringLiteral("the unit \"%1\"").arg(filled_text1_), [&](Database& db, bool edits_win) {
            // A change of letter case alone is a change of name, and the unit itself then holds
            // the name.
            taken = Text1 != List1.Text() &&
                    name_in_use(db, kUnits, QStringLiteral("Unit_text"), Text1);
            if (taken) return true;
            Recordset rs = db.OpenRecordset(unit_rows(id));
            if (rs.Eof()) return true;
            if (!edits_win && changed_on_both_sides(rs, fields)) return false;
            write_differing_fields(rs, fields);
            return true;
        });
    if (taken) {
        refuse_name(dialogs_,
                    QStringLiteral("A unit with that name already exists. Please amend the name."),
                    QStringLiteral("Unit Name"));
        focus = QStringLiteral("Text1");
        return false;
    }
    if (!written) return false;
    const int position = List1.ListIndex();
    fill();
    if (List1.ListCount() > 0) List1.setListIndex(std::min(position, List1.ListCount() - 1));
    return true;
}

bool Units::Command4_click() {
    if (!Command4_enabled()) return false;
    const long long id = selected_id();
    bool used = false;
    {
        Database db = Database::open_for_reading(state_.core_db_path);
        for (const char* table : {"Emissions", "Energy", "Sequestration"})
            used = !db.OpenRecordset(
                          Select(QString::fromLatin1(table)).where(Condition::eq(kUnitId, id)))
                        .Eof() ||
                   used;
    }
    if (used) {
        dialogs_.MsgBox(QStringLiteral("Data exists for this unit. It cannot be deleted until "
                                       "this data has been deleted."),
                        msgbox::OKOnly + msgbox::Exclamation, QStringLiteral("Cannot delete"));
        return false;
    }
    const bool deleted = run_core_edit(state_, dialogs_, QStringLiteral("Deleting the unit"),
                                       [&](Database& db) { db.DeleteRows(unit_rows(id)); });
    fill();
    return deleted;
}

}  // namespace kestran
