#include "calculation_listing_window.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QCoreApplication>
#include <QPushButton>
#include <QTableView>

#include "calcs_fixture.h"

namespace kestran {
namespace {

int table_row_with_id(QAbstractItemModel* model, const QString& id) {
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->index(row, 0).data().toString() == id) return row;
    return -1;
}

TEST(CalculationListingWindow, DrawsTheSuspendedIdCellAndKeepsItWithItsRowInASort) {
    test::CalcsFixture f;
    CalculationListing listing(f.state);
    listing.allcalcs();
    CalculationListingWindow window(listing, f.dialogs, f.db.file_path(QString()));
    window.show();
    auto* grid = window.findChild<QTableView*>(QStringLiteral("MSFlexGrid1"));
    ASSERT_NE(grid, nullptr);
    QAbstractItemModel* model = grid->model();
    const auto colour_of = [model](int row, int col) {
        return model->index(row, col).data(Qt::BackgroundRole);
    };
    int suspended = table_row_with_id(model, QStringLiteral("17"));
    EXPECT_EQ(colour_of(suspended, 0).value<QColor>(), QColor(255, 128, 128));
    EXPECT_FALSE(colour_of(suspended, 1).isValid());
    EXPECT_FALSE(colour_of(0, 0).isValid());

    emit grid->doubleClicked(model->index(0, 3));
    EXPECT_EQ(model->index(0, 3).data().toString(), "Biodiversity");
    suspended = table_row_with_id(model, QStringLiteral("17"));
    EXPECT_EQ(colour_of(suspended, 0).value<QColor>(), QColor(255, 128, 128));
    for (int row = 0; row < model->rowCount(); ++row)
        EXPECT_EQ(colour_of(row, 0).isValid(), row == suspended) << row;
}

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

TEST(CalculationListingWindow, EveryColumnTakesTheSameWidth) {
    test::CalcsFixture f;
    CalculationListing listing(f.state);
    listing.datacompcalcs();
    CalculationListingWindow window(listing, f.dialogs, f.db.file_path(QString()));
    window.show();
    auto* grid = window.findChild<QTableView*>(QStringLiteral("MSFlexGrid1"));
    EXPECT_GT(grid->columnWidth(0), 100);
    EXPECT_EQ(grid->columnWidth(0), grid->columnWidth(1));
    window.resize(40, 40);
    QCoreApplication::processEvents();
    window.Sizecontrols();
    EXPECT_GE(grid->width(), 0);
    EXPECT_EQ(grid->columnWidth(0), 0);
}

}  // namespace
}  // namespace kestran
