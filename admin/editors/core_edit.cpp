#include "core_edit.h"

#include "changes_made_elsewhere.h"
#include "text_compare.h"
#include "writer_transaction.h"

namespace kestran {

Database open_core_for_edit(const ProgramState& state) {
    return Database::open_user_file(state.core_db_path);
}

bool run_core_edit(const ProgramState& state, DialogService& dialogs, const QString& action,
                   const std::function<void(Database&)>& edit) {
    try {
        Database db = open_core_for_edit(state);
        WriterTransaction transaction(db);
        edit(db);
        transaction.commit();
        return true;
    } catch (const DatabaseError& error) {
        dialogs.MsgBox(QStringLiteral("%1 failed; nothing was changed.\n%2")
                           .arg(action, QString::fromStdString(error.what())),
                       msgbox::OKOnly + msgbox::Critical, action);
        return false;
    }
}

bool run_record_save(const ProgramState& state, DialogService& dialogs, const QString& action,
                     const QString& what,
                     const std::function<bool(Database& db, bool edits_win)>& edit) {
    bool written = false;
    const bool saved = save_record_over_changes_elsewhere(dialogs, what, [&](bool edits_win) {
        bool both_changed = false;
        written = run_core_edit(state, dialogs, action,
                                [&](Database& db) { both_changed = !edit(db, edits_win); });
        return !both_changed;
    });
    return saved && written;
}

bool name_in_use(Database& db, const QString& table, const QString& field, const QString& name,
                 const std::function<bool(const Recordset&)>& skip) {
    for (Recordset rs = db.OpenRecordset(Select(table)); !rs.Eof(); rs.MoveNext())
        if ((!skip || !skip(rs)) && same_ignoring_case(rs.text(field), name)) return true;
    return false;
}

void refuse_name(DialogService& dialogs, const QString& text, const QString& title) {
    dialogs.MsgBox(text, msgbox::OKOnly + msgbox::Exclamation, title);
}

}  // namespace kestran
