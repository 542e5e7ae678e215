// The energy sources frame's grid through the user's clicks and keys.

#include "energy_sources_frame.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <functional>

#include "user_double_click.h"

namespace kestran {
namespace {

struct GridStep {
    const char* what;
    std::function<void(QTableView&, QComboBox&)> act;
    bool list_shown;
    const char* fuels;
    // Whether the grid's model was reset: only a fuel chosen changes a cell.
    bool reset;
};

// Clicks, moves and double-clicks on the grid change no cell: the grid is never reset while it
// handles them, and only the list opens or closes. A fuel chosen from the list changes the cell.
TEST(EnergySourcesFrameGrid, OnlyAChosenFuelResetsTheGrid) {
    WizardFlags flags;
    EnergySources model{flags};
    model.MSFlexGrid1.setRows(3);
    model.MSFlexGrid1.setTextMatrix(1, 0, QStringLiteral("Grain drying"));
    model.MSFlexGrid1.setTextMatrix(1, 1, QStringLiteral("Diesel"));
    model.MSFlexGrid1.setTextMatrix(2, 0, QStringLiteral("Milking"));
    model.MSFlexGrid1.setTextMatrix(2, 1, QStringLiteral("Electricity"));
    for (const QString& fuel : {QStringLiteral("Diesel"), QStringLiteral("Electricity")})
        model.Combo1.AddItem(fuel);
    EnergySourcesFrame frame(model);
    frame.resize(400, 300);
    frame.show();
    auto* grid = frame.findChild<QTableView*>(QStringLiteral("MSFlexGrid1"));
    auto* list = frame.findChild<QComboBox*>(QStringLiteral("Combo1"));
    const QAbstractItemModel& cells = *grid->model();
    const auto click = [](QTableView& g, int row, int col) {
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {},
                          g.visualRect(g.model()->index(row, col)).center());
    };
    const GridStep steps[] = {
        {"click on an activity", [&](QTableView& g, QComboBox&) { click(g, 0, 0); }, false,
         "Diesel|Electricity", false},
        {"double-click on the second fuel",
         [](QTableView& g, QComboBox&) { test::user_double_click(g, g.model()->index(1, 1)); },
         true, "Diesel|Electricity", false},
        {"Up", [](QTableView& g, QComboBox&) { QTest::keyClick(&g, Qt::Key_Up); }, false,
         "Diesel|Electricity", false},
        {"double-click on the second fuel again",
         [](QTableView& g, QComboBox&) { test::user_double_click(g, g.model()->index(1, 1)); },
         true, "Diesel|Electricity", false},
        {"Diesel chosen", [](QTableView&, QComboBox& l) { QTest::keyClick(&l, Qt::Key_Up); }, false,
         "Diesel|Diesel", true},
        {"click on the first fuel", [&](QTableView& g, QComboBox&) { click(g, 0, 1); }, false,
         "Diesel|Diesel", false},
    };
    for (const GridStep& step : steps) {
        SCOPED_TRACE(step.what);
        QSignalSpy resets(&cells, &QAbstractItemModel::modelAboutToBeReset);
        step.act(*grid, *list);
        ASSERT_TRUE(frame.isVisible());
        EXPECT_EQ(list->isVisible(), step.list_shown);
        EXPECT_EQ(cells.index(0, 1).data().toString() + "|" + cells.index(1, 1).data().toString(),
                  QString::fromLatin1(step.fuels));
        EXPECT_EQ(resets.count() > 0, step.reset);
    }
}

}  // namespace
}  // namespace kestran
