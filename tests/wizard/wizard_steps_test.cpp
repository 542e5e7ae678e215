#include "wizard_steps.h"

#include <gtest/gtest.h>

#include "damaged_files.h"
#include "database.h"
#include "file_bytes.h"
#include "qt_print.h"
#include "selection_tree_nodes.h"
#include "user_database_files.h"
#include "wizard_trees_fixture.h"

namespace kestran {
namespace {

class WizardStepsTest : public test::WizardTrees {
  protected:
    WizardStepsTest() {
        steps.set_step5_figures([this] { ++builds; }, [this] { ++estimates; });
        steps.load();
    }
    void tick_enterprise(const QString& name) {
        for (int i = 1; i <= TreeView1.Count(); ++i)
            if (TreeView1.node(i).Text == name) click(TreeView1, TreeView1.node(i).Key);
    }
    int node_of_code(const TreeModel& tree, const QString& code) {
        for (int i = 1; i <= tree.Count(); ++i)
            if (item_code(tree, i) == code) return i;
        return 0;
    }
    void tick_code(TreeModel& tree, const QString& code) {
        rules.MouseDown(tree);
        rules.NodeClick(tree, node_of_code(tree, code));
        rules.MouseUp(tree);
    }
    // Dairy, its cows (and so the herd and its slurry store), one feed additive and an open
    // slurry store: on step 4.
    void to_quantities() {
        tick_enterprise("Dairy");
        steps.next();
        tick_code(TreeView2, "S5");
        steps.next();
        tick_code(TreeView3, "N11");
        tick_code(TreeView3, "N20");
        steps.next();
        ASSERT_EQ(steps.step(), 4);
    }
    QStringList messages() const {
        QStringList out;
        for (const auto& a : dialogs.asked()) out << a.title + ": " + a.prompt;
        return out;
    }
    std::pair<QString, QString> status() const {
        return {steps.status_panel1(), steps.status_panel2()};
    }

    ScriptedDialogService dialogs;
    ListViewModel ListView1;
    ListModel List6;
    Grid MSFlexGrid4{2, 4};
    WizardSteps steps{state, dialogs, models, {ListView1, List6, MSFlexGrid4}, flags, rules};
    int builds = 0;
    int estimates = 0;
};

using Status = std::pair<QString, QString>;

TEST_F(WizardStepsTest, StartsOnStepOne) {
    EXPECT_EQ(steps.step(), 1);
    EXPECT_EQ(status(), (Status{"Enterprises", "1/5"}));
    EXPECT_FALSE(steps.back_enabled());
    EXPECT_EQ(TreeView1.Count(), 2);
}

TEST_F(WizardStepsTest, EachRefusingStepShowsOneMessageAndStays) {
    for (int i = 0; i < 4; ++i) dialogs.answer_msgbox(msgbox::OK);
    steps.next();
    EXPECT_EQ(messages(), QStringList{"Cannot proceed: Please select one or more enterprises."});
    EXPECT_EQ(steps.step(), 1);
    EXPECT_EQ(status(), (Status{"Enterprises", "1/5"}));

    tick_enterprise("Dairy");
    steps.next();
    EXPECT_EQ(status(), (Status{"Farm components", "2/5"}));
    EXPECT_TRUE(steps.back_enabled());
    steps.next();
    EXPECT_EQ(messages().size(), 2);
    EXPECT_EQ(messages().back(),
              "Cannot proceed: Please select one or more components and/or sub-components.");
    EXPECT_EQ(steps.step(), 2);

    tick_code(TreeView2, "S5");
    steps.next();
    EXPECT_EQ(status(), (Status{"Modifying variables", "3/5"}));
    steps.next();
    EXPECT_EQ(messages().size(), 3);
    EXPECT_EQ(messages().back(), "Cannot proceed: Please select an item under Feed additive.");
    EXPECT_EQ(TreeView3.SelectedItem(), node_of_code(TreeView3, "M1"));
    EXPECT_EQ(steps.step(), 3);

    tick_code(TreeView3, "N11");
    steps.next();
    EXPECT_EQ(messages().back(), "Cannot proceed: Please select an item under Slurry cover.");
    tick_code(TreeView3, "N20");
    steps.next();
    EXPECT_EQ(messages().size(), 4);
    EXPECT_EQ(status(), (Status{"Quantities", "4/5"}));
    EXPECT_EQ(MSFlexGrid2.Rows(), 5);
}

// Leaving step 3 notes the annual cost score of each modifier's class in use: Nitrate additive
// scores 3, the open store 0 (its earlier figure cleared); the options' economics are shown
// against these.
TEST_F(WizardStepsTest, LeavingStepThreeNotesTheCostOfTheClassesInUse) {
    state.selected_class_costs[2] = 4;
    to_quantities();
    EXPECT_EQ(state.selected_class_costs[1], 3.0f);
    EXPECT_EQ(state.selected_class_costs[2], 0.0f);

    // Seaweed additive has no cost figures: 0, not the 3 of the class noted before.
    steps.back();
    TreeView3.node(node_of_code(TreeView3, "N11")).Checked = false;
    tick_code(TreeView3, "N12");
    steps.next();
    ASSERT_EQ(steps.step(), 4);
    EXPECT_EQ(state.selected_class_costs[1], 0.0f);
}

TEST_F(WizardStepsTest, UnavailableEnterpriseAsked) {
    add_tree_node(TreeView1, 0, kEnterpriseKind, 3, "Forestry", kEnterpriseIcon);
    TreeView1.node(3).Checked = true;
    dialogs.answer_msgbox(msgbox::OK);
    steps.next();
    EXPECT_EQ(messages(), QStringList{"Cannot proceed: The enterprise(s) you have selected are "
                                      "currently unavailable. Please select some alternative "
                                      "enterprises."});
    tick_enterprise("Dairy");
    dialogs.answer_msgbox(msgbox::No);
    steps.next();
    EXPECT_EQ(steps.step(), 1);
    dialogs.answer_msgbox(msgbox::Yes);
    steps.next();
    EXPECT_EQ(steps.step(), 2);
    EXPECT_EQ(dialogs.asked().back().title, "Enterprise availability");
}

TEST_F(WizardStepsTest, StepThreePassedOverWithoutModifiers) {
    tick_enterprise("Arable");
    steps.next();
    tick_code(TreeView2, "S9");  // Hedgerows: no modifier
    steps.next();
    EXPECT_EQ(steps.step(), 4);
    EXPECT_EQ(status(), (Status{"Quantities", "4/5"}));
    steps.back();
    EXPECT_EQ(steps.step(), 2);
    EXPECT_EQ(status(), (Status{"Farm components", "2/5"}));
}

TEST_F(WizardStepsTest, BackAndForwardKeepsTheTicks) {
    to_quantities();
    steps.back();
    EXPECT_EQ(status(), (Status{"Modifying variables", "3/5"}));
    steps.back();
    steps.back();
    EXPECT_EQ(status(), (Status{"Farm Enterprises", "1/5"}));
    EXPECT_FALSE(steps.back_enabled());
    const QStringList comps = test::ticked(TreeView2);
    const QStringList mods = test::ticked(TreeView3);
    steps.next();
    steps.next();
    EXPECT_EQ(test::ticked(TreeView2), comps);
    EXPECT_EQ(test::ticked(TreeView3), mods);
}

TEST_F(WizardStepsTest, QuantitiesTakenWhenStepFourIsLeft) {
    to_quantities();
    MSFlexGrid2.setTextMatrix(1, 1, "120");
    MSFlexGrid2.setTextMatrix(2, 1, ".");
    flags.unsaved_changes = 0;
    flags.pending_run_kind = 2;
    dialogs.answer_msgbox(msgbox::OK);
    EXPECT_EQ(steps.next_from_quantities(), 1);
    EXPECT_EQ(MSFlexGrid2.TextMatrix(2, 1), "0");
    EXPECT_EQ(MSFlexGrid2.TextMatrix(3, 1), "0");
    EXPECT_EQ(state.data_values[1], 120);
    EXPECT_EQ(state.data_values[2], 0);
    // One message names the row that was no number.
    EXPECT_EQ(messages(),
              QStringList{"Quantities: These quantities are not numbers and have been taken as "
                          "0:\nMilk produced"});
    EXPECT_EQ(status(), (Status{"Mitigation options", "5/5"}));
    EXPECT_EQ(builds, 1);
    // Feed additive varies; the slurry cover is fixed and not offered.
    ASSERT_EQ(List5.ListCount(), 1);
    EXPECT_EQ(List5.List(0), "Feed additive");
    EXPECT_TRUE(List5.Selected(0));
    EXPECT_TRUE(steps.List5_shown());
    EXPECT_EQ(flags.pending_run_kind, 2);
    EXPECT_EQ(flags.unsaved_changes, 0);
}

// A share of the year above 100 % gave negative emissions for the rest of the year; it is refused
// on leaving step 4, while other quantities above 100 and empty shares pass as before.
TEST_F(WizardStepsTest, AShareAbove100PercentIsRefused) {
    to_quantities();
    MSFlexGrid2.setTextMatrix(3, 2, "%");
    MSFlexGrid2.setTextMatrix(4, 2, "% of the year");
    const QString share = MSFlexGrid2.TextMatrix(3, 0);
    MSFlexGrid2.setTextMatrix(1, 1, "150");
    MSFlexGrid2.setTextMatrix(3, 1, "150");
    MSFlexGrid2.setTextMatrix(4, 1, "100.5");
    dialogs.answer_msgbox(msgbox::OK);
    EXPECT_EQ(steps.next_from_quantities(), 0);
    EXPECT_EQ(messages(),
              QStringList{"Cannot proceed: A percentage cannot be more than 100. Please "
                          "correct:\n" +
                          share + "\n" + MSFlexGrid2.TextMatrix(4, 0)});
    EXPECT_EQ(status(), (Status{"Quantities", "4/5"}));
    EXPECT_EQ(builds, 0);
    // Nothing was taken: the typed shares stay for correcting, an empty cell stays empty.
    EXPECT_EQ(MSFlexGrid2.TextMatrix(3, 1), "150");
    EXPECT_EQ(MSFlexGrid2.TextMatrix(2, 1), "");
    EXPECT_EQ(state.data_values[1], 0);
    EXPECT_EQ(MSFlexGrid2.Row(), 3);

    MSFlexGrid2.setTextMatrix(3, 1, "100");
    MSFlexGrid2.setTextMatrix(4, 1, "");
    EXPECT_EQ(steps.next_from_quantities(), 1);
    EXPECT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(status(), (Status{"Mitigation options", "5/5"}));
    EXPECT_EQ(state.data_values[1], 150);
    EXPECT_EQ(MSFlexGrid2.TextMatrix(4, 1), "0");
}

// A quantity larger than a double holds was called no number and taken as 0; it is named as too
// large and refused, in either decimal mark, and stays as typed. One too near 0 to be told from
// it still counts as no number.
TEST_F(WizardStepsTest, AQuantityBeyondTheRangeIsRefusedAsTooLarge) {
    to_quantities();
    for (const char* mark : {".", ","}) {
        SCOPED_TRACE(mark);
        const QString separator = QString::fromLatin1(mark);
        state.decimal_separator = separator;
        state.decimal_separator_code = separator.at(0).unicode();
        const QString huge = QStringLiteral("1") + QString(309, u'0') + separator + '5';
        MSFlexGrid2.setTextMatrix(2, 1, huge);
        MSFlexGrid2.setTextMatrix(4, 1, QStringLiteral("2e400"));
        const std::size_t asked = dialogs.asked().size();
        dialogs.answer_msgbox(msgbox::OK);
        EXPECT_EQ(steps.next_from_quantities(), 0);
        ASSERT_EQ(dialogs.asked().size(), asked + 1);
        EXPECT_EQ(dialogs.asked().back().title, "Cannot proceed");
        EXPECT_EQ(dialogs.asked().back().prompt,
                  "These quantities are too large for the program to calculate with (about "
                  "1.8E+308 at most). Please correct:\n" +
                      MSFlexGrid2.TextMatrix(2, 0) + "\n" + MSFlexGrid2.TextMatrix(4, 0));
        EXPECT_EQ(status(), (Status{"Quantities", "4/5"}));
        EXPECT_EQ(MSFlexGrid2.TextMatrix(2, 1), huge);
        EXPECT_EQ(MSFlexGrid2.Row(), 2);
        EXPECT_EQ(builds, 0);
    }
    MSFlexGrid2.setTextMatrix(2, 1, QStringLiteral("1e-400"));
    MSFlexGrid2.setTextMatrix(4, 1, QString());
    dialogs.answer_msgbox(msgbox::OK);
    EXPECT_EQ(steps.next_from_quantities(), 1);
    EXPECT_EQ(state.data_values[2], 0);
}

TEST_F(WizardStepsTest, TypingOnTheQuantitiesGrid) {
    to_quantities();
    Grid& grid = MSFlexGrid2;
    grid.setRow(1);
    grid.setCol(0);
    flags = {};
    // Off the "Data" column nothing opens, but the key still counts as a change.
    EXPECT_EQ(steps.MSFlexGrid2_KeyPress('7'), GridKeyEffect::Nothing);
    EXPECT_EQ(flags.pending_run_kind, 2);
    EXPECT_EQ(flags.unsaved_changes, 1);
    grid.setCol(1);
    flags = {};
    EXPECT_EQ(steps.MSFlexGrid2_KeyPress('x'), GridKeyEffect::Nothing);
    EXPECT_EQ(flags.pending_run_kind, 2);
    EXPECT_EQ(flags.unsaved_changes, 1);
    EXPECT_EQ(steps.MSFlexGrid2_KeyPress(QChar(13)), GridKeyEffect::OpenEditor);
    EXPECT_EQ(steps.MSFlexGrid2_KeyPress('7'), GridKeyEffect::ReplaceAndEdit);

    flags = {};
    steps.Text2_Change("12.5");
    EXPECT_EQ(grid.TextMatrix(1, 1), "12.5");
    EXPECT_EQ(flags.unsaved_changes, 1);
    steps.Text2_Enter();
    EXPECT_EQ(grid.Row(), 2);
    grid.setRow(grid.Rows() - 1);
    steps.Text2_Enter();
    EXPECT_EQ(grid.Row(), grid.Rows() - 1);
}

TEST_F(WizardStepsTest, StepFiveReactionsMoveTheRunKindOnly) {
    to_quantities();
    steps.next_from_quantities();
    ListView1.Add("Dairy cows", {"1", "1", "0", "0", "5"}, true);
    ListView1.Add("Slurry store", {"2", "1", "1", " 12.5", "6"}, true);
    struct Case {
        const char* name;
        int before;
        std::function<void()> act;
        int after;
    };
    const std::vector<Case> cases{
        {"Check7 on", 0, [&] { steps.Check7_click(true); }, 1},
        {"Check7 off", 2, [&] { steps.Check7_click(false); }, 2},
        {"Check1", 0, [&] { steps.Check1_click(true); }, 0},
        {"ListView1", 0, [&] { steps.ListView1_item_check(); }, 1},
        {"ListView1 after data", 2, [&] { steps.ListView1_item_check(); }, 2},
        {"List5", 0, [&] { steps.List5_click(); }, 1},
    };
    for (const Case& c : cases) {
        flags.pending_run_kind = c.before;
        flags.unsaved_changes = 0;
        c.act();
        EXPECT_EQ(flags.pending_run_kind, c.after) << c.name;
        EXPECT_EQ(flags.unsaved_changes, 0) << c.name;
    }
    EXPECT_FALSE(ListView1.ListItems(1).Checked);
    EXPECT_TRUE(ListView1.ListItems(2).Checked);
    EXPECT_TRUE(steps.options_enabled());
}

TEST_F(WizardStepsTest, FileFixesModifiersOnTheFirstBuildOnly) {
    state.current_assessment_path = db.file_path("farm.kmd");
    create_farm_save_db(state.current_assessment_path);
    Database::open(state.current_assessment_path)
        .exec_script("INSERT INTO [XSave Mitigation Options] VALUES ('1');");
    flags.assessment_loaded = 1;
    steps.file_loaded();
    // The file gives no quantities, which the quantities step says once as it reads them.
    dialogs.answer_msgbox(msgbox::OK);
    to_quantities();
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].title, "Quantities");
    steps.next_from_quantities();
    EXPECT_FALSE(List5.Selected(0));
    // The user lets it vary; step 5 rebuilt without a Back (after the report) keeps that.
    List5.setSelected(0, true);
    steps.next_from_quantities();
    EXPECT_TRUE(List5.Selected(0));
    List5.setSelected(0, false);
    steps.next_from_quantities();
    EXPECT_FALSE(List5.Selected(0));
    steps.back();
    EXPECT_EQ(List6.ListCount(), 1);
    steps.next();
    EXPECT_FALSE(List5.Selected(0));
}

// The file's quantities and the modifiers it holds fixed are read as steps 4 and 5 are first built
// after the file was loaded, which may be long after. A file that another program replaced
// meanwhile by a damaged copy is refused at each of those readings, in the one text naming it,
// and its step is not left; nothing is read from it and it keeps its bytes. The sound file put
// back is read on.
TEST_F(WizardStepsTest, TheFileReadAfterItsLoadingIsRefusedOnceReplacedByADamagedCopy) {
    const QString farm = db.file_path("farm.kmd");
    state.current_assessment_path = farm;
    create_farm_save_db(farm);
    Database::open(farm).exec_script(
        "INSERT INTO [XSave Items] VALUES ('E1'), ('S5'), ('N11'), ('N20');"
        "INSERT INTO [XSave Data] VALUES (1, 120), (2, 3), (3, 7.5);"
        "INSERT INTO [XSave Mitigation Options] VALUES ('1');");
    const QByteArray sound = test::read_all(farm);
    flags.assessment_loaded = 1;
    steps.file_loaded();
    const auto refused_on_leaving = [&](int step) {
        test::replace_by_a_damaged_copy(farm, "N20");
        const QByteArray damaged = test::read_all(farm);
        try {
            steps.next();
            ADD_FAILURE() << "step " << step << " was left";
        } catch (const DatabaseError& error) {
            EXPECT_EQ(QString::fromUtf8(error.what()),
                      kDamagedFileText.arg(farm, kFailsIntegrityCheckReason));
        }
        EXPECT_EQ(steps.step(), step);
        EXPECT_EQ(test::read_all(farm), damaged);
        test::write_all(farm, sound);
    };
    tick_enterprise("Dairy");
    steps.next();
    tick_code(TreeView2, "S5");
    steps.next();
    tick_code(TreeView3, "N11");
    tick_code(TreeView3, "N20");
    const auto quantity_of = [&](const QString& id) {
        for (int r = 1; r < MSFlexGrid2.Rows(); ++r)
            if (MSFlexGrid2.TextMatrix(r, 3) == id) return MSFlexGrid2.TextMatrix(r, 1);
        return QStringLiteral("no row");
    };
    refused_on_leaving(3);
    EXPECT_EQ(quantity_of("1"), "") << "no quantity read from the damaged copy";

    steps.next();
    ASSERT_EQ(steps.step(), 4);
    EXPECT_EQ(quantity_of("1"), "120");
    refused_on_leaving(4);
    EXPECT_EQ(List5.ListCount(), 0) << "no modifier held fixed read from the damaged copy";

    steps.next();
    ASSERT_EQ(steps.step(), 5);
    ASSERT_GE(List5.ListCount(), 1);
    EXPECT_FALSE(List5.Selected(0));
    EXPECT_TRUE(dialogs.asked().empty()) << qPrintable(messages().join(u'\n'));
}

}  // namespace
}  // namespace kestran
