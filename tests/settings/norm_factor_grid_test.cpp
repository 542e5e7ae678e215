/*
 * These tests check NormFactorGrid's row and edit logic without widgets. Row 0 holds the headings
 * and factors sit in rows 1 to factor_count(). They cover adding rows up to the 100 the program
 * reads, deleting only the current factor, which keys open the edit box in each column, and Enter
 * moving down a row. The three_factors helper fills titles through the same open, set and hide
 * calls a user's edit goes through.
 */
#include "norm_factor_grid.h"

#include <gtest/gtest.h>

namespace kestran {
namespace {

// Starts at row 1, so the heading row is never part of the list.
QStringList titles(const NormFactorGrid& factors) {
    QStringList out;
    for (int r = 1; r < factors.grid().Rows(); ++r)
        out << factors.grid().TextMatrix(r, NormFactorGrid::Title);
    return out;
}

// factor_count() after add_row is the new row's index because row 0 is the headings. The titles
// only reach the cells if hide_edit writes the edit text back.
NormFactorGrid three_factors() {
    NormFactorGrid factors;
    for (const char* title : {"A", "B", "C"}) {
        factors.add_row();
        factors.set_current(factors.factor_count(), NormFactorGrid::Title);
        factors.open_edit();
        factors.set_edit_text(QString::fromLatin1(title));
        factors.hide_edit();
    }
    return factors;
}

TEST(NormFactorGrid, AddAppendsAnEmptyCurrentRowAndDefaultResets) {
    NormFactorGrid factors = three_factors();
    factors.set_current(1, NormFactorGrid::Value);
    // The new row becomes current but the column stays Value, as the checks on row 4 and Col show.
    factors.add_row();
    EXPECT_EQ(factors.factor_count(), 4);
    EXPECT_EQ(factors.grid().Row(), 4);
    EXPECT_EQ(factors.grid().Col(), NormFactorGrid::Value);
    EXPECT_EQ(titles(factors), (QStringList{"A", "B", "C", ""}));

    // reset_default replaces the rows with the two standard factors. The heading row also comes
    // back with its own words.
    factors.reset_default();
    ASSERT_EQ(factors.factor_count(), 2);
    EXPECT_EQ(factors.grid().TextMatrix(0, NormFactorGrid::Value), "Value (tCO2e)");
    EXPECT_EQ(factors.grid().TextMatrix(1, NormFactorGrid::Value), "462200000");
}

// "Delete" used to reset the GWP boxes and delete nothing.
// The program reads at most 100 factors: a 101st row would be stored and never read.
TEST(NormFactorGrid, AddTakesNoRowPastTheFactorsTheProgramReads) {
    NormFactorGrid factors;
    // Streaming i names which add failed if the limit is reached early.
    for (int i = 1; i <= 100; ++i) ASSERT_TRUE(factors.add_row()) << i;
    factors.set_current(40, NormFactorGrid::Value);
    // At 100 rows add_row returns false, adds nothing and leaves the current row on 40.
    EXPECT_FALSE(factors.add_row());
    EXPECT_EQ(factors.factor_count(), 100);
    EXPECT_EQ(factors.grid().Row(), 40);
    // Deleting row 40 frees one place, and the next add puts its row at the end, row 100.
    factors.delete_current_row();
    EXPECT_TRUE(factors.add_row());
    EXPECT_EQ(factors.factor_count(), 100);
    EXPECT_EQ(factors.grid().Row(), 100);
}

TEST(NormFactorGrid, DeleteRemovesTheCurrentFactorOnly) {
    NormFactorGrid factors = three_factors();
    factors.set_current(2, NormFactorGrid::Title);
    factors.delete_current_row();
    EXPECT_EQ(titles(factors), (QStringList{"A", "C"}));
    // Deleting B leaves row 2 current, now holding C. Deleting the last row then moves the current
    // row up to 1.
    EXPECT_EQ(factors.grid().Row(), 2);
    factors.delete_current_row();
    EXPECT_EQ(titles(factors), (QStringList{"A"}));
    EXPECT_EQ(factors.grid().Row(), 1);

    // Row 0 is the heading row, so delete leaves both it and the factors alone.
    factors.set_current(0, NormFactorGrid::Title);
    factors.delete_current_row();
    EXPECT_EQ(titles(factors), (QStringList{"A"}));
    EXPECT_EQ(factors.grid().TextMatrix(0, NormFactorGrid::Title), "Title");

    factors.set_current(1, NormFactorGrid::Title);
    factors.delete_current_row();
    EXPECT_EQ(factors.factor_count(), 0);
    // A second delete on an empty grid does nothing.
    factors.delete_current_row();
    EXPECT_EQ(factors.factor_count(), 0);
    EXPECT_EQ(factors.grid().TextMatrix(0, NormFactorGrid::Title), "Title");
}

TEST(NormFactorGrid, KeysOnTheGridOpenTheEditAsTheColumnAllows) {
    NormFactorGrid factors = three_factors();
    factors.set_current(1, NormFactorGrid::Value);
    // The second argument is the decimal mark. A letter is refused on the Value column and opens
    // no edit box, while a digit opens it with that digit.
    EXPECT_FALSE(factors.type_on_grid(QLatin1Char('x'), QLatin1Char('.')));
    EXPECT_FALSE(factors.edit_visible());
    EXPECT_TRUE(factors.type_on_grid(QLatin1Char('7'), QLatin1Char('.')));
    EXPECT_TRUE(factors.edit_visible());
    EXPECT_EQ(factors.grid().TextMatrix(1, NormFactorGrid::Value), "7");

    // With "," as the mark, one comma is taken. Once the text holds one, a second comma is
    // refused, as is "e", but Backspace (character 8) still is.
    EXPECT_TRUE(factors.edit_accepts(QLatin1Char(','), QLatin1Char(',')));
    factors.set_edit_text(QStringLiteral("7,5"));
    EXPECT_FALSE(factors.edit_accepts(QLatin1Char(','), QLatin1Char(',')));
    EXPECT_FALSE(factors.edit_accepts(QLatin1Char('e'), QLatin1Char(',')));
    EXPECT_TRUE(factors.edit_accepts(QChar(8), QLatin1Char(',')));
    EXPECT_EQ(factors.grid().TextMatrix(1, NormFactorGrid::Value), "7,5");

    // Moving the current cell closes the edit box.
    factors.set_current(2, NormFactorGrid::Title);
    EXPECT_FALSE(factors.edit_visible());
    // On the Title column any character opens the edit box or goes into it, "%" included.
    EXPECT_TRUE(factors.type_on_grid(QLatin1Char('q'), QLatin1Char('.')));
    EXPECT_TRUE(factors.edit_accepts(QLatin1Char('%'), QLatin1Char('.')));
    EXPECT_EQ(titles(factors), (QStringList{"A", "q", "C"}));
}

TEST(NormFactorGrid, EnterInTheEditMovesDownExceptOnTheLastRow) {
    NormFactorGrid factors = three_factors();
    // Enter commits, closes the box and moves from row 2 to row 3. On the last row, row 3, it
    // stays.
    factors.set_current(2, NormFactorGrid::Title);
    factors.open_edit();
    EXPECT_EQ(factors.edit_text(), "B");
    factors.edit_enter();
    EXPECT_FALSE(factors.edit_visible());
    EXPECT_EQ(factors.grid().Row(), 3);
    factors.open_edit();
    factors.edit_enter();
    EXPECT_EQ(factors.grid().Row(), 3);
}

}  // namespace
}  // namespace kestran
