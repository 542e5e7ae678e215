#include "comp_add.h"

#include "component_rows.h"
#include "core_edit.h"
#include "list_fillers.h"

namespace kestran {

CompAdd::CompAdd(ProgramState& state, DialogService& dialogs) : state_(state), dialogs_(dialogs) {
    for (const char* role : {"N/A", "Energy user", "Energy source"})
        Combo2.AddItem(QString::fromLatin1(role));
    Combo2.setListIndex(0);
    fill_component_categories_list(state_, Combo1);
}

bool CompAdd::Command1_click() {
    focus.clear();
    // A line break typed into the multi-line box is never part of a name.
    Text1.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    const QString table = QStringLiteral("Components");
    bool taken = false;
    int count = 0;
    const long long category = Combo1.ListIndex() >= 0 ? Combo1.ItemData(Combo1.ListIndex()) : 0;
    const bool written =
        run_core_edit(state_, dialogs_, QStringLiteral("Adding the component"), [&](Database& db) {
            taken = name_in_use(db, table, QStringLiteral("Component Name"), Text1);
            if (taken) return;
            added_id = add_component(db, Text1, category, Option1 ? 1 : 2);
            count = db.OpenRecordset(Select(table)).RecordCount();
        });
    if (taken) {
        refuse_name(dialogs_,
                    QStringLiteral("A component with name already exists. Please amend the name."),
                    QStringLiteral("Component Name"));
        focus = QStringLiteral("Text1");
        return false;
    }
    if (!written) return false;
    if (count >= kComponentLimit)
        dialogs_.MsgBox(QStringLiteral("Number of components has exceeded 1000. Variable arrays "
                                       "will need to be increased."),
                        msgbox::OKOnly + msgbox::Critical,
                        QStringLiteral("Variable array size limit"));
    closed = true;
    return true;
}

}  // namespace kestran
