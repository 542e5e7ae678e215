#include "calc_policy_impact.h"

#include <gtest/gtest.h>

#include "fixed_mod_variations.h"
#include "passed_over_characters.h"
#include "policy_calc_fixture.h"

namespace kestran::test {
namespace {

// Component 90 holds calculations that cannot be evaluated as written, one that divides by its
// data and one that is fine.
const QString kFaultRows = QStringLiteral(R"sql(
INSERT INTO [Components] VALUES (90, 'Faulty component', 1, 2, 0);
INSERT INTO [Calculations] VALUES
    (201, 90, 0, 1, 0, 'Cost', '', 0, 0),
    (202, 90, 0, 1, 0, '2+', '', 0, 0),
    (203, 90, 0, 1, 0, '', '', 0, 0),
    (204, 90, 0, 1, 0, '~3', '', 0, 0),
    (205, 90, 0, 1, 0, '~x~', '', 0, 0),
    (206, 90, 0, 1, 0, '~601~', '', 0, 0),
    (207, 90, 0, 1, 0, '5/~1~', '', 0, 0),
    (208, 90, 0, 1, 0, '~1~+1', '', 0, 0);
)sql");

// Every case on one worker and on eight: the figures, messages and progress are the same.
class CalcPolicyImpactTest : public PolicyCalcTest, public ::testing::WithParamInterface<int> {
  protected:
    CalcPolicyImpactTest() {
        add_core_rows(kFaultRows);
        run.worker_count = GetParam();
    }

    void take_part(long long id, const QString& name) {
        project.List5.AddItem(name);
        project.List5.setItemData(project.List5.NewIndex(), static_cast<long>(id));
    }
    // `rows` data rows without variation keys and one data column per id.
    void data_rows(int rows, const QStringList& column_ids) {
        project.FixedModsData.setRows(rows + 1);
        project.FixedModsDataID.setRows(rows + 1);
        project.FixedModsData.setCols(static_cast<int>(column_ids.size()) + 1);
        project.FixedModsDataID.setCols(static_cast<int>(column_ids.size()) + 1);
        for (int c = 0; c < column_ids.size(); ++c)
            project.FixedModsDataID.setTextMatrix(0, c + 1, column_ids[c]);
    }
    const PolicyCalcRows& baseline() const { return run.PolicyCalcsGrid_Baseline; }
    const PolicyCalcRows& future() const { return run.PolicyCalcsGrid_Future; }
};

TEST_P(CalcPolicyImpactTest, UnreadableCalculationsAreDroppedAndNamedOnce) {
    project.project_type = QStringLiteral("1");
    add_component(project.CompGridID, QStringLiteral("90"), QString());
    add_component(project.CompGridID_Future, QStringLiteral("90"), QString());
    take_part(90, QStringLiteral("Faulty component"));
    data_rows(3, {QStringLiteral("1")});
    dialogs.answer_msgbox(msgbox::OK);
    ASSERT_TRUE(calc_policy_impact(run));
    ASSERT_EQ(baseline().size(), 6u);  // 207 and 208 on each of three rows
    EXPECT_EQ(baseline()[0].calc_id, 207);
    EXPECT_EQ(baseline()[0].value, 0);  // 5 divided by an empty cell's 0
    EXPECT_EQ(baseline()[1].value, 1);
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].title, QStringLiteral("Missing data"));
    // Each named once with its reason, in the farm run's words; the division by zero keeps its 0.
    const QStringList named{
        "Faulty component, calculation 201: the equation \"Cost\" cannot be evaluated: \"cost\" "
        "is neither a data item, a database source nor a number; left out",
        "Faulty component, calculation 202: the equation \"2+\" cannot be evaluated: an operator "
        "lacks a value on one side, or a value is no number; left out",
        "Faulty component, calculation 203: its equation is empty; left out",
        "Faulty component, calculation 204: the equation \"~3\" cannot be evaluated: the data "
        "item reference \"~3\" has no closing \"~\"; left out",
        "Faulty component, calculation 205: the equation \"~x~\" cannot be evaluated: \"~x~\" "
        "names no data item (data items are numbered 0 to 600); left out",
        "Faulty component, calculation 206: the equation \"~601~\" cannot be evaluated: "
        "\"~601~\" names no data item (data items are numbered 0 to 600); left out",
        "Faulty component, calculation 207: gave 0 (Division by zero)",
    };
    EXPECT_EQ(dialogs.asked()[0].prompt,
              QStringLiteral("7 calculations were left out of these totals or counted as 0.\n\n"
                             "These calculations could not be evaluated as written and were left "
                             "out, or gave 0:\n\n") +
                  named.join(QLatin1Char('\n')));
    EXPECT_EQ(project.calculations_left_out.calculations, named);
}

// Component 90 given, besides, one calculation per character of the table the evaluator passes
// over, each "~1~*2" and the character (the sixth): every one is named with the character and
// left out, and only 207 and 208 give figures.
TEST_P(CalcPolicyImpactTest, CalculationsHoldingACharacterTheEvaluatorPassesOverAreNamed) {
    const std::vector<PassedOverCharacter> characters = passed_over_characters();
    QStringList rows;
    for (std::size_t i = 0; i < characters.size(); ++i)
        rows << QStringLiteral("(%1, 90, 0, 1, 0, '~1~*2%2', '', 0, 0)")
                    .arg(300 + i)
                    .arg(characters[i].text);
    add_core_rows(QStringLiteral("INSERT INTO [Calculations] VALUES ") + rows.join(u',') + u';');
    project.project_type = QStringLiteral("1");
    add_component(project.CompGridID, QStringLiteral("90"), QString());
    add_component(project.CompGridID_Future, QStringLiteral("90"), QString());
    take_part(90, QStringLiteral("Faulty component"));
    data_rows(1, {QStringLiteral("1")});
    dialogs.answer_msgbox(msgbox::OK);
    ASSERT_TRUE(calc_policy_impact(run));
    ASSERT_EQ(baseline().size(), 2u);
    EXPECT_EQ(baseline()[0].calc_id, 207);
    EXPECT_EQ(baseline()[1].calc_id, 208);
    const QStringList& named = project.calculations_left_out.calculations;
    for (std::size_t i = 0; i < characters.size(); ++i)
        EXPECT_TRUE(named.contains(
            QStringLiteral("Faulty component, calculation %1: the equation \"~1~*2%2\" cannot be "
                           "evaluated: %3; left out")
                .arg(300 + i)
                .arg(characters[i].text, passed_over_words(characters[i], 6))))
            << characters[i].named.toStdString();
}

TEST_P(CalcPolicyImpactTest, EachRowStartsFromZerosNotFromFarmQuantities) {
    state.data_values[1] = 99;
    project.project_type = QStringLiteral("1");
    add_component(project.CompGridID, QStringLiteral("12"), QStringLiteral("-1-"));
    add_component(project.CompGridID_Future, QStringLiteral("12"), QStringLiteral("-1-"));
    take_part(12, QStringLiteral("Dairy cows"));
    data_rows(1, {QStringLiteral("9")});
    ASSERT_TRUE(calc_policy_impact(run));
    ASSERT_EQ(baseline().size(), 1u);
    EXPECT_EQ(baseline()[0].value, 0);
    EXPECT_EQ(state.data_values[1], 99);
}

TEST_P(CalcPolicyImpactTest, DataColumnsFeedTheirPass) {
    project.project_type = QStringLiteral("3");
    add_component(project.CompGridID, QStringLiteral("12"), QStringLiteral("-1-"));
    add_component(project.CompGridID_Future, QStringLiteral("12"), QStringLiteral("-1-"));
    take_part(12, QStringLiteral("Dairy cows"));
    data_rows(1, {QStringLiteral("B1"), QStringLiteral("F1"), QStringLiteral("B601"),
                  QStringLiteral("Bx"), QStringLiteral("B9")});
    project.FixedModsData.setTextMatrix(1, 1, QStringLiteral("10"));
    project.FixedModsData.setTextMatrix(1, 4, QStringLiteral("7"));
    ASSERT_TRUE(calc_policy_impact(run));
    ASSERT_EQ(baseline().size(), 1u);
    EXPECT_DOUBLE_EQ(baseline()[0].value, 1.17);
    ASSERT_EQ(future().size(), 1u);
    EXPECT_EQ(future()[0].value, 0);
    EXPECT_EQ(row_cells(project.FixedModsData, 1), (QStringList{"", "10", "0", "", "7", "0"}));

    project.project_type = QStringLiteral("1");
    project.FixedModsDataID.setTextMatrix(0, 1, QStringLiteral("1"));
    ASSERT_TRUE(calc_policy_impact(run));
    EXPECT_DOUBLE_EQ(baseline()[0].value, 1.17);
    EXPECT_DOUBLE_EQ(future()[0].value, 1.17);
}

TEST_P(CalcPolicyImpactTest, OnlyComponentsOfTheListTakePart) {
    project.project_type = QStringLiteral("1");
    add_component(project.CompGridID, QStringLiteral("12"), QStringLiteral("-1-"));
    add_component(project.CompGridID, QStringLiteral("1001"), QStringLiteral("-1-"));
    add_component(project.CompGridID, QStringLiteral("24"), QStringLiteral("-10-"));
    add_component(project.CompGridID_Future, QStringLiteral("33"), QString());
    take_part(24, QStringLiteral("Fertiliser"));
    take_part(1001, QStringLiteral("Out of range"));
    data_rows(1, {});
    dialogs.answer_msgbox(msgbox::OK);
    ASSERT_TRUE(calc_policy_impact(run));
    ASSERT_EQ(baseline().size(), 2u);  // 24's N2O and score
    EXPECT_EQ(baseline()[0].component_id, 24);
    EXPECT_TRUE(future().empty());
    // The component the core database lacks is named, not left out without a word. The listed
    // component the future does not tick is calculated in the baseline alone, as the project
    // means it: nothing of it is missing, and it is not named.
    EXPECT_EQ(run.not_in_core,
              QStringList{"the project's component \"Out of range\" names no component of the "
                          "core database (its code is 1001); it is not used"});
}

TEST_P(CalcPolicyImpactTest, ProjectWithoutVariationsUsesOwnClassesAfterOneWithThem) {
    project.project_type = QStringLiteral("1");
    add_component(project.CompGridID, QStringLiteral("12"), QStringLiteral("-1-"));
    add_component(project.CompGridID_Future, QStringLiteral("12"), QStringLiteral("-1-"));
    take_part(12, QStringLiteral("Dairy cows"));
    data_rows(1, {QStringLiteral("1")});
    project.FixedModsData.setTextMatrix(1, 1, QStringLiteral("1"));
    project.FixedModsDataID.setTextMatrix(1, 0, QStringLiteral("-2-"));
    project.single_data_row = 0;
    ASSERT_TRUE(calc_policy_impact(run));
    EXPECT_EQ(baseline()[0].modifiers, QStringLiteral("-2-"));
    project.FixedModsDataID.setTextMatrix(1, 0, QString());
    project.single_data_row = 1;
    ASSERT_TRUE(calc_policy_impact(run));
    EXPECT_EQ(baseline()[0].modifiers, QStringLiteral("-1-"));
}

TEST_P(CalcPolicyImpactTest, HeaderOnlyGridGivesHeaderOnlyResults) {
    ASSERT_TRUE(calc_policy_impact(run));
    EXPECT_EQ(progress.maxima[QStringLiteral("ProgressBar2")], 1);
    EXPECT_EQ(progress.history[QStringLiteral("ProgressBar2")], (std::vector<int>{0}));
    EXPECT_TRUE(baseline().empty());
    EXPECT_EQ(project.PolicyRep1Grid.Rows(), 5);
    EXPECT_EQ(project.PolicyRep2Grid.Rows(), 1);
    EXPECT_EQ(project.PolicyRep3Grid.Rows(), 1);
}

TEST_P(CalcPolicyImpactTest, ASecondRunWhileOneYieldsDoesNothing) {
    project.project_type = QStringLiteral("1");
    add_component(project.CompGridID, QStringLiteral("12"), QStringLiteral("-1-"));
    add_component(project.CompGridID_Future, QStringLiteral("12"), QStringLiteral("-1-"));
    take_part(12, QStringLiteral("Dairy cows"));
    data_rows(2, {});
    int nested = 0;
    progress.on_events = [&] {
        EXPECT_TRUE(run.running);
        EXPECT_FALSE(calc_policy_impact(run));
        ++nested;
    };
    ASSERT_TRUE(calc_policy_impact(run));
    EXPECT_EQ(nested, 4);
    EXPECT_FALSE(run.running);
    EXPECT_EQ(baseline().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Workers, CalcPolicyImpactTest, ::testing::Values(1, 8));

}  // namespace
}  // namespace kestran::test
