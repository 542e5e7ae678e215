#include "typology_editor.h"

#include "core_edit.h"
#include "list_fillers.h"
#include "next_free_id.h"

namespace kestran {

Typology::Typology(const ProgramState& state, DialogService& dialogs)
    : state_(state), dialogs_(dialogs) {
    for (const char* level : {"General Type (GT)", "Principal Type (PrT)", "Particular Type (PaT)",
                              "Sub-groups (SG)", "Enterprise (EID)"})
        Combo1.AddItem(QString::fromLatin1(level));
    Combo1.setListIndex(0);
    fill_typology_list(state_, List1);
}

bool Typology::Command1_click() {
    focus.clear();
    const QString table = QStringLiteral("Typology");
    const QString level = Combo1.Text();
    bool taken = false;
    bool level_id_ok = false;
    const long long level_id = Text2.trimmed().toLongLong(&level_id_ok);
    const bool written =
        run_core_edit(state_, dialogs_, QStringLiteral("Adding the type"), [&](Database& db) {
            taken = name_in_use(
                db, table, QStringLiteral("Description"), Text1,
                [&](const Recordset& rs) { return rs.text(QStringLiteral("Level")) != level; });
            if (taken || !level_id_ok) return;
            Recordset rs = db.OpenRecordset(
                Select(table).where(Condition::eq(QStringLiteral("Description"), Text1)));
            rs.AddNew();
            rs.setField(QStringLiteral("Type ID"),
                        next_free_id(db, table, QStringLiteral("Type ID")));
            rs.setField(QStringLiteral("Level"), level);
            rs.setField(QStringLiteral("Description"), Text1);
            rs.setField(QStringLiteral("Level ID"), level_id);
            rs.Update();
        });
    if (taken) {
        refuse_name(dialogs_,
                    QStringLiteral("A type with that name already exists. Please amend the name."),
                    QStringLiteral("Type Name"));
        focus = QStringLiteral("Text1");
        return false;
    }
    if (!level_id_ok) {
        // The level ID is stored as a number: an empty box or other text has no number to store.
        refuse_name(dialogs_, QStringLiteral("The level ID must be a whole number."),
                    QStringLiteral("Level ID"));
        focus = QStringLiteral("Text2");
        return false;
    }
    if (!written) return false;
    fill_typology_list(state_, List1);
    return true;
}

}  // namespace kestran
