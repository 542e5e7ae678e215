#include "quick_mitigation_grid.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "database.h"
#include "grid_cells.h"
#include "grid_titles.h"
#include "passed_over_characters.h"
#include "qt_print.h"
#include "results_test_run.h"

namespace kestran {
namespace {

using test::ResultsRun;
using test::row_cells;

QStringList item_cells(const ListViewModel& view, int index) {
    QStringList cells{view.ListItems(index).Text};
    for (const QString& s : view.ListItems(index).ListSubItems) cells << s;
    return cells;
}

// The wizard's trees on the core fixture: Dairy cows (5) with No additive (10), Diesel use (4),
// which has no classes in its emission rows and so no chosen class, Grassland (7) with two classes
// of the multi-choice Grazing practices (40 and 42), and Winter wheat (8) with no class chosen, for
// which no emission row has the empty key. 100 cows, 1000 litres of diesel, 10 ha of grass
// grazed half the year.
class QuickMitigationGrid : public testing::TestWithParam<char> {
  protected:
    QuickMitigationGrid() {
        TreeModel& components = r.wizard.tree2;
        const auto add_component = [&](int parent, const char* kind, int id, bool checked) {
            const int n = components.Count() + 1;
            components.Add(parent, QStringLiteral("%1-%2%3").arg(n).arg(kind).arg(id), "");
            components.node(n).Checked = checked;
            return n;
        };
        const int herd = add_component(0, "C", 1, true);
        add_component(herd, "S", 5, true);
        add_component(herd, "S", 6, false);
        add_component(add_component(0, "C", 3, false), "S", 4, true);
        add_component(add_component(0, "C", 1, true), "S", 7, true);
        add_component(add_component(0, "C", 2, true), "S", 8, true);

        TreeModel& classes = r.wizard.tree3;
        const auto add_modifier = [&](int id, std::initializer_list<std::pair<int, bool>> ticks) {
            const int m =
                classes.Add(0, QStringLiteral("%1-M%2").arg(classes.Count() + 1).arg(id), "");
            for (const auto& [class_id, ticked] : ticks) {
                const int c = classes.Add(
                    m, QStringLiteral("%1-N%2").arg(classes.Count() + 1).arg(class_id), "");
                classes.node(c).Checked = ticked;
            }
        };
        add_modifier(1, {{10, true}, {11, false}, {12, false}});
        add_modifier(4, {{40, true}, {41, false}, {42, true}});

        r.state.data_values[1] = 100;
        r.state.data_values[7] = 1000;
        r.state.data_values[8] = 10;
        r.state.data_values[45] = 50;
    }
    const Grid& grid() const { return r.ctx.miti.QuickMitGrid; }
    const ListViewModel& view() const { return r.wizard.list_view1; }

    ResultsRun r{QLatin1Char(GetParam())};
};

// Current and lowest CO2e per line, the difference, and its share of the summed current CO2e.
// Diesel use, with no chosen class, is looked up under "--", which no emission row holds: it
// gets no line and no share of the total (329.8 + 5.96 + 7.45 = 343.21). Dairy cows 100 x
// (0.12 x 25 + 0.001 x 298) = 329.8, lowest 100 x (0.09 x 25 + 0.298) = 254.8, 75 / 343.21 =
// 21.85 %; grass grazed half the year 5 ha x 298 x 0.004, 0.005 and 0.003 = 5.96, 7.45 and
// 4.47: 1.49 / 343.21 = 0.43 %, 2.98 / 343.21 = 0.87 %.
TEST_P(QuickMitigationGrid, OneLinePerComponentAndChosenClass) {
    build_quick_mitigation_grid(r.run);
    const auto n = [&](double v) { return r.num(v); };
    ASSERT_EQ(grid().Rows(), 4);
    EXPECT_EQ(row_cells(grid(), 0),
              (QStringList{"Component ID", "Current CO2e", "Lowest CO2e",
                           "Difference/Potential reduction", "%", "Comp ID"}));
    EXPECT_EQ(row_cells(grid(), 1),
              (QStringList{"Dairy cows", n(329.8), n(254.8), "75", n(21.9), "5"}));
    EXPECT_EQ(row_cells(grid(), 2), (QStringList{"Grassland: Grazing practices: Rotational grazing",
                                                 n(5.96), n(4.47), n(1.49), n(0.4), "7"}));
    EXPECT_EQ(row_cells(grid(), 3), (QStringList{"Grassland: Grazing practices: Extended season",
                                                 n(7.45), n(4.47), n(2.98), n(0.9), "7"}));
    EXPECT_EQ(r.run.core, r.core.get());
}

TEST_P(QuickMitigationGrid, CalculationsThatCannotBeEvaluatedAreNamedOnceAfterTheBuild) {
    r.core_db.exec(QStringLiteral(
        "INSERT INTO [Calculations] VALUES (90, 5, 0, 1, 0, '~1*CH4', 'Unclosed data', 0, 3)"));
    for (int build = 0; build < 2; ++build) {
        r.dialogs.answer_msgbox(msgbox::OK);
        build_quick_mitigation_grid(r.run);
        ASSERT_EQ(r.dialogs.asked().size(), static_cast<std::size_t>(build + 1));
        EXPECT_EQ(r.dialogs.asked().back().title, "Missing data");
        EXPECT_TRUE(
            r.dialogs.asked().back().prompt.contains(QStringLiteral("Dairy cows, calculation 90")));
        EXPECT_TRUE(r.run.calculation_problems.isEmpty());
    }
}

// A class of another modifier after the multi-choice one in the tree leaves each pass its label.
TEST_P(QuickMitigationGrid, EachPassOfAMultiChoiceComponentNamesItsClass) {
    r.core_db.exec(QStringLiteral(
        "INSERT INTO [Class-Comp-Tab] VALUES (60, 7, 'Emissions');"
        "INSERT INTO [Emissions] VALUES "
        "(7, 4, '-40-60-', 0, 0, 0.004, NULL, NULL, 2, NULL, NULL, '2', NULL),"
        "(7, 5, '-42-60-', NULL, NULL, 0.005, NULL, NULL, 2, NULL, NULL, NULL, NULL)"));
    r.run.core = nullptr;  // the build reads the changed core data afresh
    TreeModel& classes = r.wizard.tree3;
    const int soil = classes.Add(0, QStringLiteral("%1-M6").arg(classes.Count() + 1), "");
    const int clay = classes.Add(soil, QStringLiteral("%1-N60").arg(classes.Count() + 1), "");
    classes.node(clay).Checked = true;

    build_quick_mitigation_grid(r.run);
    ASSERT_EQ(grid().Rows(), 4);
    EXPECT_EQ(grid().TextMatrix(2, QuickMitCol::Name),
              "Grassland: Grazing practices: Rotational grazing");
    EXPECT_EQ(grid().TextMatrix(3, QuickMitCol::Name),
              "Grassland: Grazing practices: Extended season");
}

TEST_P(QuickMitigationGrid, ListLinesPaddedToLineUpTheirSeparators) {
    build_quick_mitigation_grid(r.run);
    const auto n = [&](double v) { return r.num(v); };
    ASSERT_EQ(view().Count(), 3);
    EXPECT_EQ(item_cells(view(), 1),
              (QStringList{"Dairy cows", n(329.8), n(254.8), "75", n(21.9), "5"}));
    EXPECT_EQ(item_cells(view(), 3),
              (QStringList{"Grassland: Grazing practices: Extended season", "  " + n(7.45),
                           "  " + n(4.47), " " + n(2.98), " " + n(0.9), "7"}));
    for (int i = 1; i <= view().Count(); ++i) EXPECT_TRUE(view().ListItems(i).Checked) << i;
}

// Dairy cows' lowest figure made its current one: no potential.
TEST_P(QuickMitigationGrid, AutoRemoveUnticksLinesWithoutPotential) {
    r.core_db.exec("UPDATE [Emissions_processed_minmax] SET [CH4 min] = 0.12 WHERE [Comp ID] = 5");
    r.run.core = nullptr;  // the build reads the changed core data afresh
    r.state.auto_remove_zero_comp = 1;
    build_quick_mitigation_grid(r.run);
    ASSERT_EQ(view().Count(), 3);
    EXPECT_EQ((std::vector<bool>{view().ListItems(1).Checked, view().ListItems(2).Checked,
                                 view().ListItems(3).Checked}),
              (std::vector<bool>{false, true, true}));
}

// Without a known minimum for its fixed classes a component's lowest figure is 0, so it keeps a
// potential and stays in the search; with an emission row but no emission calculation it shows 0.
TEST_P(QuickMitigationGrid, MissingMinimumAndMissingCalculation) {
    r.core_db.exec("DELETE FROM [Emissions_processed_minmax] WHERE [Comp ID] = 5");
    r.core_db.exec(
        "INSERT INTO [Emissions] VALUES (8, 9, '-30-', 1, 1, 1, 1, 0, 2, NULL, NULL, '2', NULL)");
    r.core_db.exec("DELETE FROM [Calculations] WHERE [Component ID] = 8");
    TreeModel& classes = r.wizard.tree3;
    const int rate = classes.Add(0, QStringLiteral("%1-M3").arg(classes.Count() + 1), "");
    const int standard = classes.Add(rate, QStringLiteral("%1-N30").arg(classes.Count() + 1), "");
    classes.node(standard).Checked = true;
    r.state.auto_remove_zero_comp = 1;
    build_quick_mitigation_grid(r.run);
    ASSERT_EQ(grid().Rows(), 5);
    EXPECT_EQ(row_cells(grid(), 1).mid(1, 3), (QStringList{r.num(329.8), "0", r.num(329.8)}));
    EXPECT_TRUE(view().ListItems(1).Checked);
    EXPECT_EQ(row_cells(grid(), 4), (QStringList{"Winter wheat", "0", "0", "0", "0", "8"}));
}

// The dairy cows' methane written "~1~*CH4E-3", which every run refuses (it would read 100 x
// 0.12 x e - 3 t CH4): named after the build and left out of both figures, as the runs leave it
// out. The cows keep their nitrous oxide, 100 x 0.001 x 298 = 29.8 now and at the lowest, no
// potential, and the shares are of 29.8 + 5.96 + 7.45 = 43.21: 1.49 / 43.21 = 3.45 %, 2.98 /
// 43.21 = 6.9 %. Auto-remove unticks the cows.
TEST_P(QuickMitigationGrid, ACalculationTheRunsRefuseTakesNoPartInTheFigures) {
    r.core_db.exec("UPDATE [Calculations] SET [Equation] = '~1~*CH4E-3' WHERE [Calc ID] = 1");
    r.run.core = nullptr;
    r.state.auto_remove_zero_comp = 1;
    r.dialogs.answer_msgbox(msgbox::OK);
    build_quick_mitigation_grid(r.run);
    const auto n = [&](double v) { return r.num(v); };
    ASSERT_EQ(grid().Rows(), 4);
    EXPECT_EQ(row_cells(grid(), 1), (QStringList{"Dairy cows", n(29.8), n(29.8), "0", "0", "5"}));
    EXPECT_EQ(row_cells(grid(), 2).mid(4, 1), QStringList{n(3.4)});
    EXPECT_EQ(row_cells(grid(), 3).mid(4, 1), QStringList{n(6.9)});
    EXPECT_FALSE(view().ListItems(1).Checked);
    ASSERT_EQ(r.dialogs.asked().size(), 1u);
    EXPECT_TRUE(r.dialogs.asked().back().prompt.contains(
        QStringLiteral("Dairy cows, calculation 1: the equation \"~1~*CH4E-3\" cannot be "
                       "evaluated: \"CH4E\" is a value followed by \"e\"")))
        << r.dialogs.asked().back().prompt.toStdString();
}

// Both of the dairy cows' calculations holding a character the evaluator passes over, for each
// character of the table: named after the build, and the cows' line shows no figure and stays
// ticked, its potential not known to be 0; the shares are of the grass alone, 5.96 + 7.45 =
// 13.41: 1.49 / 13.41 = 11.11 %, 2.98 / 13.41 = 22.22 %.
TEST_P(QuickMitigationGrid, ACalculationHoldingACharacterTheEvaluatorPassesOverShowsNoFigure) {
    r.state.auto_remove_zero_comp = 1;
    for (const test::PassedOverCharacter& c : test::passed_over_characters()) {
        SCOPED_TRACE(c.named.toStdString());
        Database::open(r.core_db.path())
            .execute(QStringLiteral("UPDATE [Calculations] SET [Equation] = CASE [Calc ID] WHEN 1 "
                                    "THEN ? ELSE ? END WHERE [Calc ID] IN (1, 2)"),
                     {QStringLiteral("~1~*CH4") + c.text,
                      QStringLiteral("~1~") + c.text + QStringLiteral("*N2O")});
        r.run.core = nullptr;
        r.dialogs.answer_msgbox(msgbox::OK);
        build_quick_mitigation_grid(r.run);
        ASSERT_EQ(grid().Rows(), 4);
        EXPECT_EQ(row_cells(grid(), 1), (QStringList{"Dairy cows", "", "", "", "", "5"}));
        EXPECT_EQ(row_cells(grid(), 2).mid(4, 1), QStringList{r.num(11.1)});
        EXPECT_EQ(row_cells(grid(), 3).mid(4, 1), QStringList{r.num(22.2)});
        EXPECT_EQ(item_cells(view(), 1), (QStringList{"Dairy cows", "", "", "", "", "5"}));
        EXPECT_TRUE(view().ListItems(1).Checked);
        const QString said = r.dialogs.asked().back().prompt;
        EXPECT_TRUE(
            said.contains(QStringLiteral("Dairy cows, calculation 1: the equation \"~1~*CH4%1\" "
                                         "cannot be evaluated: %2; left out")
                              .arg(c.text, test::passed_over_words(c, 8))))
            << said.toStdString();
        EXPECT_TRUE(
            said.contains(QStringLiteral("Dairy cows, calculation 2: the equation \"~1~%1*N2O\" "
                                         "cannot be evaluated: %2; left out")
                              .arg(c.text, test::passed_over_words(c, 4))))
            << said.toStdString();
    }
}

TEST_P(QuickMitigationGrid, OpensTheCoreDataWhenNoRunHoldsIt) {
    r.run.core = nullptr;
    build_quick_mitigation_grid(r.run);
    EXPECT_EQ(grid().Rows(), 4);
    EXPECT_EQ(grid().TextMatrix(1, QuickMitCol::Current), r.num(329.8));
    EXPECT_EQ(r.run.core, nullptr);
}

INSTANTIATE_TEST_SUITE_P(DecimalSeparators, QuickMitigationGrid, testing::Values('.', ','));

}  // namespace
}  // namespace kestran
