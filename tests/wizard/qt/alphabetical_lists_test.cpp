// The wizard's selection trees in the one alphabetical order, under every locale, with names
// whose first letters carry accents and strokes: each level of a tree lists its names so.

#include <gtest/gtest.h>

#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "alphabetical_names.h"
#include "case_blind_windows.h"
#include "prof_wiz1.h"
#include "settings_store.h"

namespace kestran {
namespace {

// The names as enterprises (level IDs 121..125, each with the component "Dairy herd"), as
// components 21..25 of the enterprise "Dairy", as sub-components 31..35 of "Dairy herd", as
// variable modifiers 121..125 of "Dairy cows" (each with a class of its own, so that the tree
// offers it), and as the classes 321..325 of modifier 125 "Alpha".
struct AlphabeticalWizardCore : test::CaseBlindCore {
    AlphabeticalWizardCore()
        : CaseBlindCore(
              QStringLiteral("core_fixture.sql"),
              QStringLiteral(
                  "INSERT INTO [Typology] VALUES (%1, 'Enterprise (EID)', '%2', %1 + 100);"
                  "INSERT INTO [Enterprise Stucture] VALUES (%1 + 100, 1), (1, %1);"
                  "INSERT INTO [Components] VALUES (%1, '%2', 1, 1, 0), (%1 + 10, '%2', 1, 2, 0);"
                  "INSERT INTO [Component Structure] VALUES (1, %1 + 10, 0);"
                  "INSERT INTO [Modifiers] VALUES (%1 + 100, '%2', 2, 2);"
                  "INSERT INTO [Comp-Mod] VALUES (5, %1 + 100);"
                  "INSERT INTO [Modifier Classes] VALUES (%1 + 200, '%2 class', %1 + 100, 2, '0', "
                  "'0'), (%1 + 300, '%2', 125, 2, '0', '0');"),
              test::alphabetical_names_as_stored()) {}
};

class NoReport : public ReportDisplay {
  public:
    void html_report(ProgramState&, RunContext&, const CarbonCharts&, TreeModel&,
                     RunProgress&) override {}
    int ask_miti_calc_options() override { return 0; }
};

QTreeWidget& tree(ProfWiz1& wizard, const char* name) {
    auto* found = wizard.findChild<QTreeWidget*>(QLatin1String(name));
    if (!found) throw std::logic_error(std::string("no tree ") + name);
    return *found;
}

QTreeWidgetItem* item(QTreeWidget& view, const QString& text) {
    const QList<QTreeWidgetItem*> found =
        view.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.front();
}

QStringList texts(const QTreeWidgetItem& parent) {
    QStringList out;
    for (int i = 0; i < parent.childCount(); ++i) out << parent.child(i)->text(0);
    return out;
}

QStringList roots(QTreeWidget& view) { return texts(*view.invisibleRootItem()); }

// Steps 1 to 3 as the user goes through them: the enterprises, "Dairy" ticked; its components
// and the sub-components of "Dairy herd", "Dairy cows" ticked; the modifiers of "Dairy cows" and
// the classes of "Alpha".
TEST(AlphabeticalWizardLists, TheSelectionTreesListEachLevelAlphabetically) {
    test::expect_alphabetical_lists([] {
        AlphabeticalWizardCore core;
        QTemporaryDir dir;
        QDir(dir.path()).mkdir(QStringLiteral("dbases"));
        core.state.files_db_path = dir.filePath(QStringLiteral("dbases/KESTRAN_Files.mdb"));
        core.state.documents_folder = dir.filePath(QStringLiteral("documents"));
        SettingsStore settings;
        NoReport report;
        ProfWiz1 wizard(core.state, core.dialogs, settings, &report);
        wizard.show();
        auto* next = wizard.findChild<QPushButton*>(QStringLiteral("Command16"));
        test::ShownLists shown{{"enterprises", roots(tree(wizard, "TreeView1"))}};
        const auto tick_and_go_on = [&](const char* name, const QString& text) {
            QTreeWidgetItem* node = item(tree(wizard, name), text);
            EXPECT_NE(node, nullptr) << text.toStdString();
            if (!node) return;
            node->setCheckState(0, Qt::Checked);
            next->click();
        };
        tick_and_go_on("TreeView1", QStringLiteral("Dairy"));
        QTreeWidget& components = tree(wizard, "TreeView2");
        shown.emplace_back("components", roots(components));
        if (QTreeWidgetItem* herd = item(components, QStringLiteral("Dairy herd")))
            shown.emplace_back("sub-components", texts(*herd));
        tick_and_go_on("TreeView2", QStringLiteral("Dairy cows"));
        QTreeWidget& modifiers = tree(wizard, "TreeView3");
        shown.emplace_back("modifiers", roots(modifiers));
        for (QTreeWidgetItem* alpha :
             modifiers.findItems(QStringLiteral("Alpha"), Qt::MatchExactly))
            shown.emplace_back("classes", texts(*alpha));
        EXPECT_EQ(shown.size(), 5u);
        return shown;
    });
}

}  // namespace
}  // namespace kestran
