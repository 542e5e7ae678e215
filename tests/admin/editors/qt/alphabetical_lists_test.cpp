// The core-data editors' sorted lists in the one alphabetical order, under every locale, with
// names whose first letters carry accents and strokes.

#include <QComboBox>
#include <QListWidget>
#include <QTreeWidget>

#include "alphabetical_names.h"
#include "case_blind_windows.h"
#include "comp_add_dialog.h"
#include "comp_man_dialog.h"
#include "link_tree_dialog.h"
#include "typology_dialog.h"

namespace kestran::test {
namespace {

// The names as second-level components 21..25 of category 1 "Livestock", first-level components
// 31..35 of category 3 "Energy", component categories 21..25, crops 21..25 and enterprises of
// the typology (level IDs 121..125).
struct AlphabeticalCore : CaseBlindCore {
    AlphabeticalCore()
        : CaseBlindCore(QStringLiteral("core_fixture.sql"),
                        QStringLiteral("INSERT INTO [Components] VALUES (%1, '%2', 1, 2, 0);"
                                       "INSERT INTO [Components] VALUES (%1 + 10, '%2', 3, 1, 0);"
                                       "INSERT INTO [Component Categories] VALUES (%1, '%2');"
                                       "INSERT INTO [Crop List] VALUES (%1, '%2');"
                                       "INSERT INTO [Typology] VALUES "
                                       "(%1, 'Enterprise (EID)', '%2', %1 + 100);"),
                        alphabetical_names_as_stored()) {}
};

// Administration > Data Components: the components of a category, the linked components, the
// crops and both category lists; the add-component dialog's categories.
TEST(AlphabeticalEditorLists, DataComponentsAndAddComponent) {
    expect_alphabetical_lists([] {
        AlphabeticalCore core;
        CompManDialog window(core.state, core.dialogs, {});
        window.show();
        auto& categories = child_named<QComboBox>(window, "Combo1");
        categories.setCurrentIndex(categories.findText(QStringLiteral("Livestock")));
        CompAddDialog add(core.state, core.dialogs);
        add.show();
        return ShownLists{
            {"components of Livestock", rows_of(child_named<QListWidget>(window, "List1"))},
            {"linked components", rows_of(child_named<QListWidget>(window, "List3"))},
            {"crops", rows_of(child_named<QListWidget>(window, "List2"))},
            {"category filter", entries_of(categories)},
            {"categories", entries_of(child_named<QComboBox>(window, "Combo2"))},
            {"new component's categories", entries_of(child_named<QComboBox>(add, "Combo1"))}};
    });
}

// Component Structure and the Enterprise map: the candidate list and the tree's roots.
TEST(AlphabeticalEditorLists, StructureAndEnterpriseMapEditors) {
    expect_alphabetical_lists([] {
        AlphabeticalCore core;
        CompStructure structure(core.state, core.dialogs);
        LinkTreeDialog structure_window(structure, &structure,
                                        QStringLiteral("Component Structure"));
        structure_window.show();
        EntMap map(core.state, core.dialogs);
        LinkTreeDialog map_window(map, nullptr, QStringLiteral("Enterprise Component Structure"));
        map_window.show();
        return ShownLists{
            {"structure candidates", rows_of(child_named<QListWidget>(structure_window, "List1"))},
            {"structure roots", roots_of(child_named<QTreeWidget>(structure_window, "TreeView1"))},
            {"map candidates", rows_of(child_named<QListWidget>(map_window, "List1"))},
            {"map roots", roots_of(child_named<QTreeWidget>(map_window, "TreeView1"))}};
    });
}

// Typology: every type as "Level: Description".
TEST(AlphabeticalEditorLists, Typology) {
    expect_alphabetical_lists([] {
        AlphabeticalCore core;
        TypologyDialog window(core.state, core.dialogs);
        window.show();
        return ShownLists{{"types", rows_of(child_named<QListWidget>(window, "List1"))}};
    });
}

}  // namespace
}  // namespace kestran::test
