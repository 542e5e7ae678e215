// A calculation deleted as an administrator deletes it, for the tests that run a farm or a
// policy project on the core afterwards. Tests that include it link kestran_admin_calcs.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "calcs1.h"
#include "database.h"
#include "dialog_service.h"
#include "lookup_tables.h"
#include "program_state.h"

namespace kestran::test {

// Administration > Calculations on `core_path`: the second-level components listed, the one
// whose node key ends in "-S<component_id>" clicked, the calculation `description` chosen in the
// list, Delete Calculation, and Yes to "Are you sure…".
inline void delete_calculation_in_editor(const QString& core_path, long long component_id,
                                         const QString& description) {
    ProgramState state;
    state.core_db_path = core_path;
    state.decimal_separator = QStringLiteral(".");
    ScriptedDialogService dialogs;
    Calcs1 form(state, dialogs, {});
    form.Form_Load();
    for (int i = 0; i < form.Combo3.ListCount(); ++i)
        if (form.Combo3.List(i) == QLatin1String("2nd")) form.Combo3.setListIndex(i);
    form.Command13_Click();
    const QString key_end = QStringLiteral("-S%1").arg(component_id);
    int node = 0;
    for (int i = 1; i <= form.TreeView1.Count(); ++i)
        if (form.TreeView1.node(i).Key.endsWith(key_end)) node = i;
    ASSERT_GT(node, 0) << "no node of component " << component_id;
    form.TreeView1_NodeClick(node);
    int entry = -1;
    for (int i = 0; i < form.List1.ListCount(); ++i)
        if (form.List1.List(i) == description) entry = i;
    ASSERT_GE(entry, 0) << "no calculation " << description.toStdString();
    form.List1.setListIndex(entry);
    dialogs.answer_msgbox(msgbox::Yes);
    form.Command12_Click();
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].title, "Delete");
}

// The two ways the dairy cows' enteric fermentation (component 12 of the shipped core) loses its
// only calculation: its rows removed by hand, and "Enteric methane" deleted in the editor.
inline std::vector<std::function<void(const QString&)>> enteric_methane_deletions() {
    return {[](const QString& core) {
                Database::open(core).execute(
                    QStringLiteral("DELETE FROM [Calculations] WHERE [Component ID] = 12"));
            },
            [](const QString& core) {
                delete_calculation_in_editor(core, 12, QStringLiteral("Enteric methane"));
            }};
}

}  // namespace kestran::test
