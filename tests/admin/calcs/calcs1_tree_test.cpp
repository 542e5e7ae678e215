#include <gtest/gtest.h>

#include "calcs_fixture.h"
#include "database_rows.h"
#include "list_entries.h"

namespace kestran {
namespace {

QStringList keys(const TreeModel& tree) {
    QStringList result;
    for (int i = 1; i <= tree.Count(); ++i) result << tree.node(i).Key;
    return result;
}

QStringList children(const TreeModel& tree, const QString& key) {
    QStringList result;
    const int parent = tree.index_of_key(key);
    for (int i = tree.first_child(parent); i <= tree.last_child(parent); ++i)
        result << tree.node(i).Key + QLatin1Char(' ') + tree.node(i).Text;
    return result;
}

TEST(Calcs1Tree, FirstLevelKeysGrowPassByPassWithSiblingsInNameOrder) {
    test::CalcsFixture f;
    f.search(QStringLiteral("1st"));
    EXPECT_TRUE(f.form.tree_visible);
    EXPECT_EQ(keys(f.form.TreeView1).join(QLatin1Char(' ')),
              QStringList({"1-C2",   "2-C1",   "3-C3",   "4-S7",   "5-S9",   "6-S8",   "7-S5",
                           "8-S7",   "9-S6",   "10-S4",  "11-M4",  "12-M3",  "13-M6",  "14-M1",
                           "15-M4",  "16-M2",  "17-M5",  "18-N41", "19-N42", "20-N40", "21-N31",
                           "22-N30", "23-N60", "24-N61", "25-N11", "26-N10", "27-N12", "28-N41",
                           "29-N42", "30-N40", "31-N21", "32-N20", "33-N50", "34-N51"})
                  .join(QLatin1Char(' ')));
    // Grassland stands under both its parents, with different keys.
    EXPECT_EQ(children(f.form.TreeView1, QStringLiteral("1-C2")),
              QStringList({"4-S7 Grassland", "5-S9 Hedgerows", "6-S8 Winter wheat"}));
    EXPECT_EQ(children(f.form.TreeView1, QStringLiteral("2-C1")),
              QStringList({"7-S5 Dairy cows", "8-S7 Grassland", "9-S6 Slurry store"}));
    const TreeModel& tree = f.form.TreeView1;
    EXPECT_EQ(tree.node(tree.index_of_key(QStringLiteral("1-C2"))).Image, 2);
    EXPECT_EQ(tree.node(tree.index_of_key(QStringLiteral("4-S7"))).Image, 3);
    EXPECT_EQ(tree.node(tree.index_of_key(QStringLiteral("11-M4"))).Image, 4);
    EXPECT_EQ(tree.node(tree.index_of_key(QStringLiteral("18-N41"))).Image, 5);
}

TEST(Calcs1Tree, SecondLevelRootsAreTheSecondLevelComponents) {
    test::CalcsFixture f;
    f.search(QStringLiteral("2nd"));
    const QStringList all = keys(f.form.TreeView1);
    EXPECT_EQ(all.mid(0, 8),
              QStringList({"1-S5", "2-S4", "3-S7", "4-S9", "5-S6", "6-S8", "7-M1", "8-M5"}));
    EXPECT_EQ(f.form.TreeView1.node(1).Image, 2);
    EXPECT_EQ(f.form.TreeView1.node(1).Parent, 0);
}

TEST(Calcs1Tree, TheClassPassGoesOnAfterAModifierWithoutClasses) {
    // Modifier 9 has no classes and sorts first under Winter wheat (no name in the lookups).
    test::CalcsFixture f(QStringLiteral("INSERT INTO [Comp-Mod] VALUES (8, 9);"));
    f.search(QStringLiteral("2nd"));
    EXPECT_EQ(children(f.form.TreeView1, QStringLiteral("6-S8")),
              QStringList({"11-M9 ", "12-M3 Fertiliser rate", "13-M6 Soil type"}));
    EXPECT_TRUE(children(f.form.TreeView1, QStringLiteral("11-M9")).isEmpty());
    EXPECT_EQ(children(f.form.TreeView1, QStringLiteral("12-M3")).size(), 2);
    EXPECT_EQ(children(f.form.TreeView1, QStringLiteral("13-M6")).size(), 2);
}

TEST(Calcs1Tree, SearchTextIsLiteralAndANoHitSearchHidesTheEmptyTreeWithoutAMessage) {
    test::CalcsFixture f(
        QStringLiteral("INSERT INTO [Components] VALUES (20, 'Farmer''s 100% *mix', 1, 2, 0),"
                       " (21, 'Farmers 1000 mix', 1, 2, 0);"));
    for (const char* text : {"r's", "%", "*", "0% *"}) {
        f.search(QStringLiteral("2nd"), QString::fromUtf8(text));
        ASSERT_TRUE(f.form.tree_visible) << text;
        ASSERT_EQ(f.form.TreeView1.Count(), 1) << text;
        EXPECT_EQ(f.form.TreeView1.node(1).Key, "1-S20") << text;
    }
    EXPECT_TRUE(f.form.tree_hint.isEmpty());
    f.search(QStringLiteral("2nd"), QStringLiteral("no such name"));
    EXPECT_EQ(f.form.TreeView1.Count(), 0);
    EXPECT_FALSE(f.form.tree_visible);
    EXPECT_TRUE(f.form.tree_hint.isEmpty());
    EXPECT_TRUE(f.dialogs.asked().empty());
    f.form.Text3 = QStringLiteral("mix");
    f.form.Text3_KeyPress(13);
    EXPECT_TRUE(f.form.tree_visible);
    EXPECT_EQ(f.form.TreeView1.Count(), 2);
    EXPECT_TRUE(f.form.tree_hint.isEmpty());
}

// The editor opens with an empty tree that says how to fill it; a search of an empty core hides
// it, as any search that finds nothing does.
TEST(Calcs1Tree, TheEmptyTreeSaysHowToFillIt) {
    test::CalcsFixture f;
    EXPECT_EQ(f.form.TreeView1.Count(), 0);
    EXPECT_TRUE(f.form.tree_visible);
    EXPECT_EQ(f.form.tree_hint,
              "Type a part of a component's name, or nothing for every component, and press "
              "Enter or Search.");
    test::CalcsFixture empty(QStringLiteral("DELETE FROM [Components];"));
    empty.search(QStringLiteral("1st"));
    EXPECT_FALSE(empty.form.tree_visible);
    EXPECT_TRUE(empty.form.tree_hint.isEmpty());
    EXPECT_TRUE(empty.dialogs.asked().empty());
}

TEST(Calcs1Tree, TheLevelListSearchesOnlyWhenTheUserChoosesIt) {
    test::CalcsFixture f;
    EXPECT_EQ(f.form.TreeView1.Count(), 0);
    f.form.Combo3.setListIndex(1);
    f.form.Combo3_Click(false);
    EXPECT_EQ(f.form.TreeView1.Count(), 0);
    f.form.Combo3_Click(true);
    EXPECT_EQ(f.form.TreeView1.node(1).Key, "1-S5");
}

TEST(Calcs1Nodes, EachKindSetsTheLabelsItsOwnWay) {
    test::CalcsFixture f;
    f.search(QStringLiteral("1st"));
    struct Case {
        const char* key;
        const char* label1;
        const char* label2;
    };
    for (const Case& c : std::vector<Case>{{"9-S6", "6", "0"},
                                           {"16-M2", "6", "0"},
                                           {"31-N21", "6", "21"},
                                           {"8-S7", "7", "0"},
                                           {"4-S7", "7", "0"}}) {
        f.click_key(QString::fromUtf8(c.key));
        EXPECT_EQ(f.form.Label1, c.label1) << c.key;
        EXPECT_EQ(f.form.Label2, c.label2) << c.key;
    }
    // A class node lists that class's calculations only; a modifier node those of no class.
    f.click_key(QStringLiteral("31-N21"));
    EXPECT_EQ(test::texts(f.form.List1),
              std::vector<std::string>({"Cover nitrous oxide", "Cover running cost"}));
    f.click_key(QStringLiteral("16-M2"));
    EXPECT_EQ(test::texts(f.form.List1), std::vector<std::string>({"Slurry methane"}));
    EXPECT_EQ(f.form.Text1, "Slurry methane");
    EXPECT_EQ(f.form.Text2, " Slurry stored * CH4");

    // A first-level node empties the record and the labels but leaves the list.
    f.click_key(QStringLiteral("2-C1"));
    EXPECT_EQ(f.form.Label1, "");
    EXPECT_EQ(f.form.Label2, "0");
    EXPECT_EQ(f.form.Text1, "");
    EXPECT_EQ(f.form.Text2, "");
    EXPECT_EQ(f.form.equation.MSFlexGrid1.Rows(), 1);
    EXPECT_EQ(test::texts(f.form.List1), std::vector<std::string>({"Slurry methane"}));

    // A component without calculations leaves the list empty and hidden.
    f.click_key(QStringLiteral("10-S4"));
    f.click_key(QStringLiteral("33-N50"));
    EXPECT_EQ(f.form.List1.ListCount(), 0);
    EXPECT_FALSE(f.form.list1_visible);
}

TEST(Calcs1Nodes, TheCalculationLastClickedIsSelectedAgainByItsDescription) {
    test::CalcsFixture f(QStringLiteral(
        "INSERT INTO [Calculations] VALUES (18, 8, 0, 1, 0, '', 'Enteric methane', 0, 3);"));
    f.search(QStringLiteral("2nd"));
    f.click_key(QStringLiteral("1-S5"));
    EXPECT_EQ(f.form.List1.Text(), "Milk cooling energy");  // none clicked yet: the last entry
    EXPECT_EQ(f.form.last_calc_description, "");
    f.click_calculation(QStringLiteral("Enteric methane"));
    EXPECT_EQ(f.form.last_calc_description, "Enteric methane");
    f.click_key(QStringLiteral("6-S8"));
    EXPECT_EQ(f.form.List1.Text(), "Enteric methane");
    EXPECT_EQ(f.form.List1.ItemData(f.form.List1.ListIndex()), 18);
    f.click_key(QStringLiteral("3-S7"));
    EXPECT_EQ(f.form.List1.Text(), "Years to saturation");
    EXPECT_EQ(f.form.last_calc_description, "Enteric methane");
}

// A code the list does not offer (energy 5, or 1) shows no entry rather than the one of the
// calculation shown before, and Save keeps it: it wrote that other calculation's code before.
TEST(Calcs1Record, LoadsTheFieldsAndShowsNoEntryForCodesTheListDoesNotOffer) {
    test::CalcsFixture f(QStringLiteral(
        "UPDATE [Calculations] SET [Calc Type] = 5, [Impact Cat] = 99 WHERE [Calc ID] = 3;"
        "UPDATE [Calculations] SET [Calc Type] = 1 WHERE [Calc ID] = 10;"));
    f.search(QStringLiteral("2nd"));
    f.click_key(QStringLiteral("1-S5"));
    f.click_calculation(QStringLiteral("Enteric methane"));
    EXPECT_EQ(f.form.Combo2.Text(), "CH4");
    f.click_calculation(QStringLiteral("Milk cooling energy"));  // Calc Type 5
    EXPECT_EQ(f.form.Combo2.ListIndex(), -1);
    EXPECT_EQ(f.form.Combo1.ListIndex(), -1);  // Impact Cat 99: no entry
    f.form.Text1 = QStringLiteral("Milk cooling");
    f.form.Command11_Click();
    EXPECT_TRUE(f.dialogs.asked().empty());
    Database core = Database::open(f.state.core_db_path);
    Recordset rs = core.OpenRecordset(
        Select(QStringLiteral("Calculations")).where(Condition::eq(QStringLiteral("Calc ID"), 3)));
    EXPECT_EQ(rs.whole(QStringLiteral("Calc Type")), 5);
    EXPECT_EQ(rs.whole(QStringLiteral("Impact Cat")), 99);
    EXPECT_EQ(rs.text(QStringLiteral("Description")), "Milk cooling");

    f.click_key(QStringLiteral("6-S8"));
    f.click_calculation(QStringLiteral("Fertiliser nitrous oxide"));  // Calc Type 1
    EXPECT_EQ(f.form.Combo2.ListIndex(), -1);
    f.click_calculation(QStringLiteral("Fertiliser manufacture"));
    EXPECT_EQ(f.form.Combo2.Text(), "CO2");
}

TEST(Calcs1Record, TheImpactListHoldsTheCategoriesAfterItsEmptyEntry) {
    test::CalcsFixture f;
    EXPECT_EQ(test::entries(f.form.Combo1),
              test::Entries({{"", 0}, {"Biodiversity", 2}, {"Water quality", 1}}));
    EXPECT_EQ(f.form.Combo1.ListIndex(), -1);
    test::CalcsFixture empty(QStringLiteral("DELETE FROM [Impact categories];"));
    EXPECT_EQ(test::entries(empty.form.Combo1), test::Entries({{"", 0}}));
}

TEST(Calcs1Record, SaveWritesTheFieldsAndKeepsTheListInStep) {
    test::CalcsFixture f;
    f.search(QStringLiteral("2nd"));
    f.click_key(QStringLiteral("1-S5"));
    f.click_calculation(QStringLiteral("Manure nitrous oxide"));
    f.form.Text1.clear();
    f.form.Command11_Click();
    EXPECT_EQ(f.form.List1.List(1), "Manure nitrous oxide");  // empty description: nothing

    // Saved with a first-level node chosen: the list follows the table all the same. The emptied
    // description is an edit not saved, which the node asks about; No drops it.
    f.search(QStringLiteral("1st"));
    f.dialogs.answer_msgbox(msgbox::No);
    f.click_key(QStringLiteral("2-C1"));
    ASSERT_TRUE(f.form.calculation_selected());
    f.form.Text1 = QStringLiteral("Manure N2O");
    f.form.Check1 = 1;
    f.form.Combo1.setListIndex(1);
    f.form.Combo2.setListIndex(3);
    f.form.Command11_Click();
    Database core = Database::open(f.state.core_db_path);
    Recordset rs = core.OpenRecordset(
        Select(QStringLiteral("Calculations")).where(Condition::eq(QStringLiteral("Calc ID"), 2)));
    EXPECT_EQ(rs.text(QStringLiteral("Description")), "Manure N2O");
    EXPECT_EQ(rs.whole(QStringLiteral("Suspend")), 1);
    EXPECT_EQ(rs.whole(QStringLiteral("Impact Cat")), 2);
    EXPECT_EQ(rs.whole(QStringLiteral("Calc Type")), 6);
    EXPECT_EQ(test::texts(f.form.List1),
              std::vector<std::string>({"Enteric methane", "Manure N2O", "Milk cooling energy"}));
    EXPECT_EQ(f.form.List1.Text(), "Milk cooling energy");
}

// A record edit whose description was emptied cannot be saved on the question: Yes says so,
// writes nothing and keeps the edit with the node it belongs to.
TEST(Calcs1Record, YesToTheQuestionWithTheDescriptionEmptiedSavesNothingAndStays) {
    test::CalcsFixture f;
    f.search(QStringLiteral("2nd"));
    f.click_key(QStringLiteral("1-S5"));
    f.click_calculation(QStringLiteral("Manure nitrous oxide"));
    f.form.Check1 = 1;
    f.form.Text1.clear();
    const auto before = test::database_rows(f.state.core_db_path);
    f.dialogs.answer_msgbox(msgbox::Yes);
    f.dialogs.answer_msgbox(msgbox::OK);
    EXPECT_FALSE(f.form.TreeView1_NodeClick(f.form.TreeView1.index_of_key(QStringLiteral("2-S4"))));
    ASSERT_EQ(f.dialogs.asked().size(), 2u);
    EXPECT_EQ(f.dialogs.asked()[0].prompt, "Do you want to save changes to the calculation?");
    EXPECT_EQ(f.dialogs.asked()[1].title, "Cannot Save");
    EXPECT_EQ(test::database_rows(f.state.core_db_path), before);
    EXPECT_EQ(f.form.Label1, "5");
    EXPECT_EQ(f.form.List1.Text(), "Manure nitrous oxide");
    EXPECT_EQ(f.form.Check1, 1);
    EXPECT_EQ(f.form.Text1, "");
}

TEST(Calcs1Record, DeleteAsksAndOnYesRemovesTheCalculationWithItsTokens) {
    test::CalcsFixture f;
    f.search(QStringLiteral("1st"));
    f.click_key(QStringLiteral("7-S5"));
    f.click_calculation(QStringLiteral("Enteric methane"));
    f.dialogs.answer_msgbox(msgbox::No);
    f.form.Command12_Click();
    EXPECT_EQ(f.equation_of(1), "~1~*CH4");
    ASSERT_EQ(f.dialogs.asked().size(), 1u);
    EXPECT_EQ(f.dialogs.asked()[0].prompt, "Are you sure you want to delete this calculation?");
    EXPECT_EQ(f.dialogs.asked()[0].title, "Delete");
    EXPECT_EQ(f.dialogs.asked()[0].style, msgbox::YesNo + msgbox::Question);

    f.click_key(QStringLiteral("2-C1"));
    f.dialogs.answer_msgbox(msgbox::Yes);
    f.form.Command12_Click();
    EXPECT_EQ(f.equation_of(1), "<no row>");
    EXPECT_TRUE(f.tokens_of(1).isEmpty());
    EXPECT_EQ(test::texts(f.form.List1),
              std::vector<std::string>({"Manure nitrous oxide", "Milk cooling energy"}));
    EXPECT_EQ(f.form.List1.Text(), "Milk cooling energy");
}

TEST(Calcs1Record, NewCalculationNeedsASecondLevelChoiceAndTakesTheClass) {
    test::CalcsFixture f;
    f.search(QStringLiteral("1st"));
    f.click_key(QStringLiteral("2-C1"));
    EXPECT_FALSE(f.form.new_calculation_enabled());
    f.form.Command4_Click();
    EXPECT_TRUE(f.units_add_requests.empty());

    f.create_description = QStringLiteral("Cover methane");
    f.click_key(QStringLiteral("31-N21"));
    ASSERT_TRUE(f.form.new_calculation_enabled());
    f.form.Command4_Click();
    ASSERT_EQ(f.units_add_requests.size(), 1u);
    const NewCalculationRequest& request = f.units_add_requests[0];
    EXPECT_EQ(request.mode, "3");
    EXPECT_EQ(request.component_id, "6");
    EXPECT_EQ(request.class_id, "21");
    EXPECT_EQ(request.label2, "Description");
    EXPECT_EQ(request.label3, "Type");
    ASSERT_EQ(request.types.size(), 5u);
    EXPECT_EQ(request.types[4], std::make_pair(QStringLiteral("Energy"), 5L));
    EXPECT_EQ(
        test::texts(f.form.List1),
        std::vector<std::string>({"Cover nitrous oxide", "Cover running cost", "Cover methane"}));
    // Listed under its class only.
    f.click_key(QStringLiteral("9-S6"));
    EXPECT_EQ(test::texts(f.form.List1), std::vector<std::string>({"Slurry methane"}));
}

TEST(Calcs1Menus, OpenTheirWindowsAndRefillThePickerAfterDataItems) {
    test::CalcsFixture f;
    f.form.mnuDataDatabase_Click();
    f.form.mnuViewAll_Click();
    f.form.mnuViewDataComp_Click();
    {
        Database core = Database::open(f.state.core_db_path);
        core.execute(QStringLiteral(
            "INSERT INTO [Data Items] ([Data ID], [Description]) VALUES (60, 'Added item')"));
    }
    f.form.equation.choose_mode(EquationEditor::Mode::Function);
    f.form.mnuDataItems_Click();
    EXPECT_EQ(f.form.equation.List5.ListCount(), 6);
    f.form.equation.choose_mode(EquationEditor::Mode::DataItem);
    const int before = f.form.equation.List5.ListCount();
    {
        Database core = Database::open(f.state.core_db_path);
        core.execute(QStringLiteral(
            "INSERT INTO [Data Items] ([Data ID], [Description]) VALUES (61, 'Another item')"));
    }
    f.form.mnuDataItems_Click();
    EXPECT_EQ(f.form.equation.List5.ListCount(), before + 1);
    EXPECT_EQ(f.opened, QStringList({"Data3", "BigGrid1", "BigGrid1", "DataItems", "DataItems"}));
}

}  // namespace
}  // namespace kestran
