// The calculation editor's sorted lists and the calculation listing's sort in the one
// alphabetical order, under every locale, with names whose first letters carry accents and
// strokes.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include "alphabetical_names.h"
#include "calcs1_window.h"
#include "calculation_listing.h"
#include "calculation_listing_window.h"
#include "case_blind_windows.h"
#include "user_double_click.h"

namespace kestran {
namespace {

// The names as first-level components 21..25, as second-level components 31..35 under "Dairy
// herd", as impact categories 21..25 and as the descriptions of calculations 321..325.
struct AlphabeticalCalcsCore : test::CaseBlindCore {
    AlphabeticalCalcsCore()
        : CaseBlindCore(
              QStringLiteral("core_fixture.sql"),
              QStringLiteral("INSERT INTO [Components] VALUES (%1, '%2', 1, 1, 0), "
                             "(%1 + 10, '%2', 1, 2, 0);"
                             "INSERT INTO [Component Structure] VALUES (1, %1 + 10, 0);"
                             "INSERT INTO [Impact categories] VALUES (%1, '%2', '', '', '', '');"
                             "INSERT INTO [Calculations] VALUES "
                             "(%1 + 300, 5, 0, 1, 0, '', '%2', 0, 1);"),
              test::alphabetical_names_as_stored()) {}
};

// "Calculations": the components of the tree after a search of the first level, the
// sub-components under one of them, and the impact categories.
TEST(AlphabeticalCalcsLists, TheCalculationEditorsTreeAndCategories) {
    test::expect_alphabetical_lists([] {
        AlphabeticalCalcsCore core;
        Calcs1Window window(core.state, core.dialogs, {});
        window.show();
        // A search with the box empty: every component of the level.
        QTest::mouseClick(&test::child_named<QPushButton>(window, "Command13"), Qt::LeftButton);
        auto& tree = test::child_named<QTreeWidget>(window, "TreeView1");
        QStringList roots, under_dairy_herd;
        for (int i = 0; i < tree.topLevelItemCount(); ++i) {
            const QTreeWidgetItem* root = tree.topLevelItem(i);
            roots << root->text(0);
            if (root->text(0) == QLatin1String("Dairy herd"))
                for (int c = 0; c < root->childCount(); ++c)
                    under_dairy_herd << root->child(c)->text(0);
        }
        auto& categories = test::child_named<QComboBox>(window, "Combo1");
        QStringList impact;
        for (int i = 0; i < categories.count(); ++i) impact << categories.itemText(i);
        return test::ShownLists{{"components", roots},
                                {"sub-components of Dairy herd", under_dairy_herd},
                                {"impact categories", impact}};
    });
}

// The calculation listing, sorted by a double-click on a cell of its "Description" column.
TEST(AlphabeticalCalcsLists, TheCalculationListingSortsByDescription) {
    test::expect_alphabetical_lists([] {
        AlphabeticalCalcsCore core;
        CalculationListing listing(core.state);
        listing.allcalcs();
        CalculationListingWindow window(listing, core.dialogs, core.db.file_path(QString()));
        window.show();
        auto& grid = test::child_named<QTableView>(window, "MSFlexGrid1");
        QAbstractItemModel& model = *grid.model();
        int description = -1;
        for (int c = 0; c < model.columnCount(); ++c)
            if (model.headerData(c, Qt::Horizontal).toString() == QLatin1String("Description"))
                description = c;
        EXPECT_GE(description, 0);
        test::user_double_click(grid, model.index(0, std::max(description, 0)));
        QStringList rows;
        for (int r = 0; r < model.rowCount(); ++r)
            rows << model.index(r, description).data().toString();
        return test::ShownLists{{"calculations by description", rows}};
    });
}

}  // namespace
}  // namespace kestran
