/*
 * Tests the generation of fixed-modifier variations. The fixture loads modifiers and classes into
 * the core database and sets project type 3. Each test then adds a component carrying a
 * dash-delimited class list, calls generate_fixed_mod_variations, and reads the column titles from
 * row 0 of FixedModsData and one key per row from column 0 of FixedModsDataID. The cases cover the
 * order of keys, when variable modifiers are included, classes the core lacks, the
 * practice-project and numbers rules, values kept across swapped columns, and the limits on rows
 * and on modifiers.
 */
#include "fixed_mod_variations.h"

#include <gtest/gtest.h>

#include "data_requirements.h"
#include "policy_calc_fixture.h"

namespace kestran::test {
namespace {

// Fixed modifiers Housing (classes 4, 5), Bedding (9, 10, 11) and Diet (15 before 3 in table
// order), the variable Grazing (20, 21); component 80 is a dairy herd.
const QString kModifierRows = QStringLiteral(R"sql(
DELETE FROM [Modifier Classes] WHERE [Class ID] IN (9, 10);
INSERT INTO [Components] VALUES (80, 'Dairy herd', 1, 2, 0);
INSERT INTO [Modifiers] VALUES
    (30, 'Housing', 1, 2), (31, 'Bedding', 1, 2), (32, 'Diet', 1, 2), (33, 'Grazing', 2, 2);
INSERT INTO [Modifier Classes] VALUES
    (4, 'Cubicles', 30, 1, '0', '0'), (5, 'Straw yard', 30, 1, '0', '0'),
    (9, 'Sand', 31, 1, '0', '0'), (10, 'Sawdust', 31, 1, '0', '0'), (11, 'Straw', 31, 1, '0', '0'),
    (15, 'Silage', 32, 1, '0', '0'), (3, 'Hay', 32, 1, '0', '0'),
    (20, 'Set stocking', 33, 2, '0', '0'), (21, 'Rotational', 33, 2, '0', '0');
)sql");

// A fixed modifier `id` with `count` classes numbered from `first`.
QString modifier_with_classes(int id, int first, int count) {
    // Builds SQL for a fixed modifier, type 1, whose classes are numbered first to first+count-1
    // and all point at `id`; for example, (40, 500, 3) gives classes 500, 501 and 502.
    QString sql =
        QStringLiteral("INSERT INTO [Modifiers] VALUES (%1, 'Modifier %1', 1, 2);\n").arg(id);
    sql += QStringLiteral("INSERT INTO [Modifier Classes] VALUES ");
    // Only the first tuple lacks the leading ", ", which keeps the VALUES list well formed.
    for (int i = 0; i < count; ++i)
        sql += QStringLiteral("%1(%2, 'Class %2', %3, 1, '0', '0')")
                   .arg(i == 0 ? QString() : QStringLiteral(", "))
                   .arg(first + i)
                   .arg(id);
    return sql + QStringLiteral(";\n");
}

// Each test gets a fresh fixture, so rows from add_core_rows and components from baseline_classes
// never carry over between tests.
class FixedModVariationsTest : public PolicyCalcTest {
  protected:
    // Type 3 is the default here; the numbers-rule test switches to "2" and then to an empty type.
    FixedModVariationsTest() {
        add_core_rows(kModifierRows);
        project.project_type = QStringLiteral("3");
    }

    // Every test's baseline is component 80, the dairy herd, so List5 is expected to name it.
    void baseline_classes(const QString& classes) {
        add_component(project.CompGridID, QStringLiteral("80"), classes, QStringLiteral("1"),
                      QStringLiteral("2"));
    }
    void generate() { generate_fixed_mod_variations(project, state, dialogs, progress); }

    // Row 0 is the header row and is skipped, so the list holds one key per generated variation.
    QStringList keys() const {
        QStringList all;
        for (int r = 1; r < project.FixedModsDataID.Rows(); ++r)
            all << project.FixedModsDataID.TextMatrix(r, 0);
        return all;
    }
    QStringList titles() const { return row_cells(project.FixedModsData, 0); }
};

// Housing (2 classes) times Bedding (3 classes) gives 6 rows; Bedding, the last column, steps 9,
// 10, 11 within each Housing class.
TEST_F(FixedModVariationsTest, LastColumnVariesFastest) {
    baseline_classes(QStringLiteral("-4-9-"));
    generate();
    EXPECT_EQ(titles(), (QStringList{"Housing", "Bedding"}));
    EXPECT_EQ(keys(), (QStringList{"-4-9-", "-4-10-", "-4-11-", "-5-9-", "-5-10-", "-5-11-"}));
    // Row 2 holds key -4-10-, so its cells are Cubicles and Sawdust.
    EXPECT_EQ(row_cells(project.FixedModsData, 2), (QStringList{"Cubicles", "Sawdust"}));
    EXPECT_EQ(row_cells(project.FixedModsDataID, 0), (QStringList{"", ""}));
    EXPECT_EQ(entries(project.List5), (Entries{{"Dairy herd", 80}}));
    EXPECT_TRUE(dialogs.asked().empty());
}

// Diet has 2 classes and Bedding 3, so index 3 is the first row of Diet's second class, 3: -3-9-.
TEST_F(FixedModVariationsTest, KeysFollowColumnOrderNotNumbers) {
    // Diet comes first (its collected class 3 is the smallest) and lists 15 before 3.
    baseline_classes(QStringLiteral("-3-10-"));
    generate();
    EXPECT_EQ(titles(), (QStringList{"Diet", "Bedding"}));
    EXPECT_EQ(keys().first(), QStringLiteral("-15-9-"));
    EXPECT_EQ(keys().at(3), QStringLiteral("-3-9-"));
}

// Grazing's class 20 in the baseline adds no column at first, because Grazing is a type 2
// modifier.
TEST_F(FixedModVariationsTest, VariableModifiersVaryOnlyWhenTheScenariosDiffer) {
    baseline_classes(QStringLiteral("-4-20-"));
    generate();
    EXPECT_EQ(titles(), (QStringList{"Housing"}));
    EXPECT_EQ(keys(), (QStringList{"-4-", "-5-"}));

    // Once 33 is listed in List6, Grazing joins as a second column, giving 2 × 2 = 4 keys.
    project.List6.AddItem(QStringLiteral("33"));
    generate();
    EXPECT_EQ(titles(), (QStringList{"Housing", "Grazing"}));
    EXPECT_EQ(keys(), (QStringList{"-4-20-", "-4-21-", "-5-20-", "-5-21-"}));
}

// The classes 999, x and 1001 are unknown to the core, and 999 appears in two components; the
// message must still name each one once.
TEST_F(FixedModVariationsTest, ClassesTheCoreLacksAreLeftOutAndNamedOnce) {
    baseline_classes(QStringLiteral("-4-999-x-1001-"));
    add_component(project.CompGridID, QStringLiteral("12"), QStringLiteral("-999-"),
                  QStringLiteral("1"), QStringLiteral("2"));
    dialogs.answer_msgbox(msgbox::OK);
    generate();
    EXPECT_EQ(keys(), (QStringList{"-4-", "-5-"}));
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].prompt, kUnknownClassesText.arg(QStringLiteral("x, 1001, 999")));
}

// Both components are set up so that neither gives a change. The run must leave List5 empty, write
// "0" in row 2, column 2 of CompGridID, generate no rows, and show only the no-change message.
TEST_F(FixedModVariationsTest, PracticeProjectWithoutChangeWarns) {
    add_component(project.CompGridID, QStringLiteral("80"), QStringLiteral("-4-"),
                  QStringLiteral("3"), QStringLiteral("3"));
    add_component(project.CompGridID, QStringLiteral("12"), QStringLiteral("-1-"), QString(),
                  QStringLiteral("0"));
    dialogs.answer_msgbox(msgbox::OK);
    generate();
    EXPECT_EQ(project.List5.ListCount(), 0);
    EXPECT_EQ(project.CompGridID.TextMatrix(2, 2), QStringLiteral("0"));
    EXPECT_EQ(project.FixedModsData.Rows(), 1);
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].title, kNoChangeTitle);
}

// Row 2's ticked text "9 OR 1=1" must not be taken as item numbers.
TEST_F(FixedModVariationsTest, NumbersRuleKeepsComponentsUsingATickedItem) {
    add_component(project.CompGridID, QStringLiteral("12"), QStringLiteral("-1-"));
    add_component(project.CompGridID, QStringLiteral("24"), QStringLiteral("-10-"));
    Grid& select = project.DataSelectGrid;
    select.setRows(3);
    select.setTextMatrix(1, 2, QStringLiteral("1"));
    select.setTextMatrix(2, 2, QStringLiteral("9 OR 1=1"));
    set_tick(select, 2, 1);

    project.project_type = QStringLiteral("2");
    generate();  // nothing ticked that reads as an item
    EXPECT_EQ(project.List5.ListCount(), 0);
    EXPECT_EQ(project.FixedModsData.Rows(), 1);

    project.project_type.clear();  // no type chosen: the numbers rule
    // With row 1 ticked for item 1, only component 12, whose classes are -1-, is kept; component
    // 24, with -10-, is dropped.
    set_tick(select, 1, 1);
    generate();
    EXPECT_EQ(entries(project.List5), (Entries{{"Dairy cows: enteric fermentation", 12}}));
    EXPECT_TRUE(dialogs.asked().empty());
}

// Diet lists 15 before 3, Bedding 9, 10, 11. A baseline of 3 and 9 puts Diet first; one of 15
// and 9 puts Bedding first: the same circumstances under keys of swapped order, whose values
// the builder's restore carries across.
TEST_F(FixedModVariationsTest, ValuesFollowTheirClassesWhenColumnsSwap) {
    // Generation leaves no data column, so one is added to both grids, headed "B7" in the ID grid,
    // to give the restore something to carry.
    const auto add_data_column = [&] {
        for (Grid* grid : {&project.FixedModsData, &project.FixedModsDataID})
            grid->setCols(grid->Cols() + 1);
        project.FixedModsDataID.setTextMatrix(0, 2, QStringLiteral("B7"));
    };
    baseline_classes(QStringLiteral("-3-10-"));
    generate();
    add_data_column();
    ASSERT_EQ(keys(), (QStringList{"-15-9-", "-15-10-", "-15-11-", "-3-9-", "-3-10-", "-3-11-"}));
    // Rows 1 to 6 get 10 to 60, and the copies made next are what restore_data_grid reads from.
    for (int r = 1; r <= 6; ++r) project.FixedModsData.setTextMatrix(r, 2, QString::number(r * 10));
    project.FixedModsData_Copy = project.FixedModsData;
    project.FixedModsDataID_Copy = project.FixedModsDataID;

    // Listing 9 before 15 makes Bedding the first column, so every key's class order flips.
    project.CompGridID.setTextMatrix(1, 1, QStringLiteral("-9-15-"));
    generate();
    add_data_column();
    EXPECT_EQ(titles(), (QStringList{"Bedding", "Diet", ""}));
    ASSERT_EQ(keys(), (QStringList{"-9-15-", "-9-3-", "-10-15-", "-10-3-", "-11-15-", "-11-3-"}));
    restore_data_grid(project);
    QStringList values;
    for (int r = 1; r <= 6; ++r) values << project.FixedModsData.TextMatrix(r, 2);
    // Each value follows its classes: -9-3- matches the old -3-9- and takes 40, and -10-15-
    // matches -15-10- and takes 20.
    EXPECT_EQ(values, (QStringList{"10", "40", "20", "50", "30", "60"}));
}

class VariationLimitsTest : public FixedModVariationsTest {};

// One modifier with 101 classes gives 101 rows, one more than can be generated without asking; the
// answer No leaves the titles but no rows.
TEST_F(VariationLimitsTest, HundredRowsNeedNoQuestionAndMoreAsk) {
    add_core_rows(modifier_with_classes(40, 500, 101));
    baseline_classes(QStringLiteral("-500-"));
    dialogs.answer_msgbox(msgbox::No);
    generate();
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].prompt, kManyRowsQuestion);
    EXPECT_EQ(dialogs.asked()[0].style, 20);
    EXPECT_EQ(titles(), (QStringList{"Modifier 40"}));
    EXPECT_EQ(project.FixedModsData.Rows(), 1);

    dialogs.answer_msgbox(msgbox::Yes);
    generate();
    // 101 rows plus the header; the last key is 500 + 100.
    EXPECT_EQ(project.FixedModsData.Rows(), 102);
    EXPECT_EQ(keys().last(), QStringLiteral("-600-"));

    // With class 600 gone, 100 rows need no question, so the count of questions stays at 2.
    core.exec(QStringLiteral("DELETE FROM [Modifier Classes] WHERE [Class ID] = 600"));
    generate();
    EXPECT_EQ(project.FixedModsData.Rows(), 101);
    EXPECT_EQ(dialogs.asked().size(), 2u);
}

// 100 × 351 = 35,100 rows is over the limit, so the run refuses with an OK message and resets the
// grids to 1 row and 2 columns.
TEST_F(VariationLimitsTest, ThirtyFiveThousandRowsAreTheMost) {
    add_core_rows(modifier_with_classes(40, 500, 100) + modifier_with_classes(41, 600, 351));
    baseline_classes(QStringLiteral("-500-600-"));
    dialogs.answer_msgbox(msgbox::OK);
    generate();  // 35,100 rows
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].prompt, kTooManyRowsText);
    EXPECT_EQ(project.FixedModsData.Rows(), 1);
    EXPECT_EQ(project.FixedModsData.Cols(), 2);

    // Class 950 is the last of modifier 41, leaving 100 × 350 = 35,000 rows; this is still over
    // 100, so the Yes answer is needed.
    core.exec(QStringLiteral("DELETE FROM [Modifier Classes] WHERE [Class ID] = 950"));
    dialogs.answer_msgbox(msgbox::Yes);
    generate();  // 35,000 rows
    EXPECT_EQ(project.FixedModsData.Rows(), 35'001);
    EXPECT_EQ(keys().last(), QStringLiteral("-599-949-"));
    EXPECT_EQ(progress.maxima[QStringLiteral("ProgressBar2")], 35'000);
    EXPECT_EQ(progress.values[QStringLiteral("ProgressBar2")], 35'000);
}

TEST_F(VariationLimitsTest, TwelveModifiersAreTheMost) {
    QString sql;
    QString classes = QStringLiteral("-");
    // Twelve modifiers of 80 classes each: a product far beyond any whole number type.
    for (int m = 0; m < 13; ++m) {
        // Modifier m's classes start at 30 + 74m, so the ranges never overlap: m = 0 covers 30 to
        // 103 and m = 1 covers 104 to 177. The thirteenth modifier has one class.
        sql += modifier_with_classes(100 + m, 30 + 74 * m, m < 12 ? 74 : 1);
        // The baseline collects the first class of each modifier, so every modifier becomes a
        // column.
        classes += QString::number(30 + 74 * m) + QLatin1Char('-');
    }
    add_core_rows(sql);
    baseline_classes(classes);
    dialogs.answer_msgbox(msgbox::OK);
    generate();
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].prompt, kTooManyModifiersText);
    // Thirteen modifiers are refused before any rows are counted, and the titles row is left as
    // two empty cells.
    EXPECT_EQ(dialogs.asked()[0].title, QStringLiteral("Cannot proceed"));
    EXPECT_EQ(project.FixedModsData.Rows(), 1);
    EXPECT_EQ(titles(), (QStringList{"", ""}));

    // Without the thirteenth: twelve modifiers, refused for their rows, not their number.
    project.CompGridID.setTextMatrix(1, 1, classes.section(QLatin1Char('-'), 0, 12) + "-");
    // Twelve modifiers of 74 classes give 74^12 rows, far over 35,000, so the refusal is for rows.
    dialogs.answer_msgbox(msgbox::OK);
    generate();
    ASSERT_EQ(dialogs.asked().size(), 2u);
    EXPECT_EQ(dialogs.asked()[1].prompt, kTooManyRowsText);
    EXPECT_EQ(titles().size(), 12);
}

}  // namespace
}  // namespace kestran::test
