/*
 * Tests the calculation listing window, built from a CalculationListing filled by allcalcs or
 * datacompcalcs over the fixture's state, with the fixture's dialogs and a page path from its
 * database. The tests find the grid and the print button by object name. They read cell colours,
 * tooltips and column widths through the grid's model, and replace open_page with a recorder so a
 * print only records the path. A scripted msgbox answer is queued before any click that should
 * raise a message, and the dialogs asked are checked afterwards.
 */
#include "calculation_listing_window.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QCoreApplication>
#include <QPushButton>
#include <QTableView>
#include <memory>

#include "calcs_fixture.h"
#include "enter_in_boxes.h"
#include "twips.h"
#include "user_double_click.h"

namespace kestran {
namespace {

// Scans column 0 for the id text and returns -1 when no row holds it, so callers that index with
// the result depend on the fixture holding that id.
int table_row_with_id(QAbstractItemModel* model, const QString& id) {
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->index(row, 0).data().toString() == id) return row;
    return -1;
}

// The listing of every calculation of the fixture, shown in its window.
struct AllCalculationsShown {
    test::CalcsFixture f;
    CalculationListing listing{f.state};
    std::unique_ptr<CalculationListingWindow> window;
    // The listing must be filled before the window is built from it, and show() lays the window
    // out before the tests read it.
    AllCalculationsShown() {
        listing.allcalcs();
        window = std::make_unique<CalculationListingWindow>(listing, f.dialogs,
                                                            f.db.file_path(QString()));
        window->show();
    }
};

TEST(CalculationListingWindow, DrawsTheSuspendedIdCellAndKeepsItWithItsRowInASort) {
    AllCalculationsShown shown;
    CalculationListingWindow& window = *shown.window;
    auto* grid = window.findChild<QTableView*>(QStringLiteral("MSFlexGrid1"));
    ASSERT_NE(grid, nullptr);
    QAbstractItemModel* model = grid->model();
    const auto colour_of = [model](int row, int col) {
        return model->index(row, col).data(Qt::BackgroundRole);
    };
    // Id 17 is the fixture's suspended calculation. Only its id cell carries the background; its
    // next cell and the first row's id cell have none.
    int suspended = table_row_with_id(model, QStringLiteral("17"));
    EXPECT_EQ(colour_of(suspended, 0).value<QColor>(), QColor(255, 128, 128));
    EXPECT_FALSE(colour_of(suspended, 1).isValid());
    EXPECT_FALSE(colour_of(0, 0).isValid());

    // Double-clicking a column 3 cell sorts by that column, and row 0 then reads Biodiversity. The
    // colour must move with id 17 to its new row, and no other row may be coloured.
    test::user_double_click(*grid, model->index(0, 3));
    EXPECT_EQ(model->index(0, 3).data().toString(), "Biodiversity");
    suspended = table_row_with_id(model, QStringLiteral("17"));
    EXPECT_EQ(colour_of(suspended, 0).value<QColor>(), QColor(255, 128, 128));
    for (int row = 0; row < model->rowCount(); ++row)
        EXPECT_EQ(colour_of(row, 0).isValid(), row == suspended) << row;
}

// The first window prints to a writable path: the page opens once and no message is shown. The
// second gets a path under gone/, which cannot be written, so nothing more is opened and a single
// Print message explains why.
TEST(CalculationListingWindow, PrintOpensThePageOrSaysWhyItWasNotWritten) {
    test::CalcsFixture f;
    CalculationListing listing(f.state);
    listing.datacompcalcs();
    QStringList opened;
    {
        CalculationListingWindow window(listing, f.dialogs, f.db.file_path(QString()));
        window.open_page = [&opened](const QString& path) { opened << path; };
        window.findChild<QPushButton*>(QStringLiteral("Command3"))->click();
        EXPECT_EQ(opened.size(), 1);
        EXPECT_TRUE(f.dialogs.asked().empty());
    }
    CalculationListingWindow window(listing, f.dialogs, f.db.file_path(QStringLiteral("gone/x")));
    window.open_page = [&opened](const QString& path) { opened << path; };
    f.dialogs.answer_msgbox(msgbox::OK);
    window.findChild<QPushButton*>(QStringLiteral("Command3"))->click();
    EXPECT_EQ(opened.size(), 1);
    ASSERT_EQ(f.dialogs.asked().size(), 1u);
    EXPECT_EQ(f.dialogs.asked()[0].title, "Print");
    EXPECT_TRUE(
        f.dialogs.asked()[0].prompt.startsWith(QStringLiteral("The page could not be written.")));
}

// Every column takes its equal share, and more where its text needs it: an equation is read on
// one line up to two thirds of the grid, and whole in its tooltip beyond that.
TEST(CalculationListingWindow, ColumnsTakeTheirShareOrWhatTheirTextNeeds) {
    test::CalcsFixture f;
    CalculationListing listing(f.state);
    listing.allcalcs();
    CalculationListingWindow window(listing, f.dialogs, f.db.file_path(QString()));
    window.show();
    auto* grid = window.findChild<QTableView*>(QStringLiteral("MSFlexGrid1"));
    EXPECT_FALSE(grid->wordWrap());
    // The grid width times 15 goes in and the result comes back through to_pixels, so the share is
    // in pixels, with 5 passed as the column count. For example, a 600-pixel grid passes 9000.
    const int share = to_pixels(CalculationListing::column_width(grid->width() * 15, 5));
    // For example, a grid 900 pixels wide gives a 600-pixel cap.
    const int cap = grid->width() * 2 / 3;
    const QFontMetrics metrics = grid->fontMetrics();
    int longest = 0;
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
        const QModelIndex cell = grid->model()->index(row, 4);
        longest = std::max(longest, metrics.horizontalAdvance(cell.data().toString()));
        // Each equation cell's tooltip equals its text, so a text cut at the cap can still be read
        // whole.
        EXPECT_EQ(cell.data(Qt::ToolTipRole), cell.data());
    }
    // This guards the test's meaning: if no equation exceeded its share, the width check below
    // would prove nothing.
    ASSERT_GT(longest, share) << "the fixture has an equation longer than its share";
    EXPECT_GE(grid->columnWidth(4), std::min(longest, cap));
    for (int col = 0; col < 4; ++col) EXPECT_GE(grid->columnWidth(col), share) << col;
}

// The listing's caption is empty; the title bar shows no program file name in its place.
TEST(CalculationListingWindow, TheTitleBarIsBlank) {
    test::CalcsFixture f;
    CalculationListing listing(f.state);
    listing.datacompcalcs();
    CalculationListingWindow window(listing, f.dialogs, f.db.file_path(QString()));
    // The title is not empty but holds only whitespace.
    EXPECT_FALSE(window.windowTitle().isEmpty());
    EXPECT_TRUE(window.windowTitle().trimmed().isEmpty());
}

// Enter in the grid closes nothing: the listing's buttons answer only their clicks, and Enter on
// one of them that has the focus.
TEST(CalculationListingWindow, EnterInTheGridRunsNothingAndPressesAFocusedButton) {
    AllCalculationsShown shown;
    // The grid is named as the widget where Enter must do nothing.
    test::expect_enter_does_nothing(*shown.window, {"MSFlexGrid1"});
    test::expect_focused_buttons_take_enter(*shown.window);
}

}  // namespace
}  // namespace kestran
