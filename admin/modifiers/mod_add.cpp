#include "mod_add.h"

#include "database.h"
#include "dialog_service.h"
#include "modifier_records.h"
#include "next_free_id.h"

namespace kestran {
namespace {

const QString kModifiers = QStringLiteral("Modifiers");
constexpr int kModifierLimit = 200;

}  // namespace

ModAdd::ModAdd(const ProgramState& state, DialogService& dialogs)
    : state_(state), dialogs_(dialogs) {}

bool ModAdd::Command1_click() {
    bool added = false;
    run_reporting_failure(dialogs_, [&] {
        Database db = Database::open(state_.core_db_path);
        if (name_taken(db, Select(kModifiers), QStringLiteral("Modifier Name"), Text1)) {
            dialogs_.MsgBox(
                QStringLiteral("A modifier with name already exists. Please amend the name."),
                msgbox::OKOnly + msgbox::Exclamation, QStringLiteral("Modifier Name"));
            return;
        }
        Recordset rs = db.OpenRecordset(Select(kModifiers));
        rs.AddNew();
        rs.setField(QStringLiteral("Modifier ID"), next_modifier_id(state_));
        rs.setField(QStringLiteral("Modifier Name"), Text1);
        rs.Update();
        added = true;
        if (row_count(db, kModifiers) >= kModifierLimit)
            dialogs_.MsgBox(size_limit_text(QStringLiteral("modifiers"), kModifierLimit),
                            msgbox::OKOnly + msgbox::Critical, kSizeLimitTitle);
    });
    return added;
}

}  // namespace kestran
