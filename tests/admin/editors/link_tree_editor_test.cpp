#include "link_tree_editor.h"

#include "editors_test_fixture.h"
#include "list_entries.h"
#include "lookup_tables.h"
#include "recording_busy.h"

namespace kestran::test {
namespace {

// Each node as "key text (parent index)", in tree order.
std::vector<QString> tree_of(const TreeModel& tree) {
    std::vector<QString> nodes;
    for (int i = 1; i <= tree.Count(); ++i)
        nodes.push_back(QStringLiteral("%1 %2 (%3)")
                            .arg(tree.node(i).Key, tree.node(i).Text)
                            .arg(tree.node(i).Parent));
    return nodes;
}

class LinkTreeTest : public EditorsTest {
  protected:
    std::vector<QString> structure() const {
        return rows(
            QStringLiteral("Component Structure"),
            {QStringLiteral("Parent ID"), QStringLiteral("Child ID"), QStringLiteral("Autocheck")});
    }
    std::vector<QString> enterprise_links() const {
        return rows(QStringLiteral("Enterprise Stucture"),
                    {QStringLiteral("Parent ID"), QStringLiteral("Child ID")});
    }
    static void choose(ListModel& list, const QString& text) {
        for (int i = 0; i < list.ListCount(); ++i)
            if (list.List(i) == text) return list.setListIndex(i);
        FAIL() << "no candidate " << text.toStdString();
    }
};

// The tree asks for the core's lookup tables once, not once per child it names.
TEST_F(LinkTreeTest, CompStructureShowsEachRootWithItsChildrenCollapsed) {
    RecordingBusy busy;
    const long long asked = core_lookup_tables_asks();
    CompStructure editor(state, dialogs, &busy);
    EXPECT_EQ(core_lookup_tables_asks() - asked, 1);
    EXPECT_EQ(tree_of(editor.TreeView1),
              (std::vector<QString>{"C2 Arable land (0)", "D7 Grassland (1)", "D8 Winter wheat (1)",
                                    "D9 Hedgerows (1)", "C1 Dairy herd (0)", "D5 Dairy cows (5)",
                                    "D6 Slurry store (5)", "D7 Grassland (5)", "C3 Farm energy (0)",
                                    "D4 Diesel use (9)"}));
    for (int i = 1; i <= editor.TreeView1.Count(); ++i)
        EXPECT_FALSE(editor.TreeView1.node(i).Expanded);
    EXPECT_EQ(editor.TreeView1.SelectedItem(), 1);
    EXPECT_TRUE(editor.TreeView1_visible);
    EXPECT_EQ(busy.calls, (QStringList{QStringLiteral("busy"), QStringLiteral("normal")}));
    EXPECT_EQ(texts(editor.List1),
              (std::vector<std::string>{"Dairy cows", "Diesel use", "Grassland", "Hedgerows",
                                        "Slurry store", "Winter wheat"}));
    EXPECT_EQ(editor.List1.ListIndex(), 0);
}

TEST_F(LinkTreeTest, EmptyLevelsLeaveTheTreeOrTheCandidatesEmpty) {
    db.exec(QStringLiteral("UPDATE [Components] SET [Type] = 3"));
    RecordingBusy busy;
    CompStructure editor(state, dialogs, &busy);
    EXPECT_EQ(editor.TreeView1.Count(), 0);
    EXPECT_TRUE(editor.TreeView1_visible);
    EXPECT_EQ(busy.calls, (QStringList{QStringLiteral("busy"), QStringLiteral("normal")}));
    EXPECT_EQ(editor.List1.ListCount(), 0);
    EXPECT_EQ(editor.List1.ListIndex(), -1);

    // Neither "Add <<" nor "Delete >>" writes anything; each says why.
    dialogs.answer_msgbox(msgbox::OK);
    dialogs.answer_msgbox(msgbox::OK);
    EXPECT_FALSE(editor.Command2_click());
    EXPECT_FALSE(editor.Command1_click());
    EXPECT_EQ(messages()[0].second, QStringLiteral("Cannot Proceed"));
    EXPECT_EQ(count(QStringLiteral("Component Structure")), 7);
}

TEST_F(LinkTreeTest, CompStructureRefusesAddsThatBreakItsRules) {
    struct Case {
        int node;
        const char* candidate;
        const char* message;
        const char* title;
    };
    for (const Case& c :
         {Case{5, "Dairy cows", "This relationship already exists.", "Relationship exists"},
          Case{5, "Winter wheat", "This item already exists as a child of Arable land",
               "Relationship exists"},
          Case{6, "Diesel use", "Select a first-level component in the tree to add to.",
               "Cannot Proceed"},
          Case{5, "", "Select a component in the list to add.", "Cannot Proceed"}}) {
        CompStructure editor(state, dialogs);
        editor.TreeView1.setSelectedItem(c.node);
        if (*c.candidate)
            choose(editor.List1, QString::fromLatin1(c.candidate));
        else
            editor.List1.setListIndex(-1);
        dialogs.answer_msgbox(msgbox::OK);
        EXPECT_FALSE(editor.Command2_click()) << c.message;
        EXPECT_EQ(messages().back(),
                  std::make_pair(QString::fromLatin1(c.message), QString::fromLatin1(c.title)));
    }
    EXPECT_EQ(count(QStringLiteral("Component Structure")), 7);
}

TEST_F(LinkTreeTest, CompStructureAddsALinkAndRebuildsTheTree) {
    // Added while the editor's program runs: listed as a candidate and named in the tree at once,
    // since the names follow the core as it stands.
    db.exec(QStringLiteral("INSERT INTO [Components] VALUES (10, 'Orchard', 2, 2, 0)"));
    CompStructure editor(state, dialogs);
    editor.TreeView1.setSelectedItem(5);
    editor.TreeView1.node(5).Expanded = true;
    choose(editor.List1, QStringLiteral("Orchard"));
    const int candidate = editor.List1.ListIndex();
    editor.List1_dblclick();
    EXPECT_EQ(structure().front(), QStringLiteral("1|10|"));
    EXPECT_EQ(tree_of(editor.TreeView1)[8], QStringLiteral("D10 Orchard (5)"));
    EXPECT_EQ(editor.TreeView1.SelectedItem(), 1);
    EXPECT_FALSE(editor.TreeView1.node(5).Expanded);
    EXPECT_EQ(editor.List1.ListIndex(), candidate);
}

TEST_F(LinkTreeTest, AComponentBeyondTheNameTableIsLinkedAndShownWithoutAName) {
    db.exec(QStringLiteral("INSERT INTO [Components] VALUES (1001, 'Far field', 2, 2, 0)"));
    state = state_on(db);
    CompStructure editor(state, dialogs);
    editor.TreeView1.setSelectedItem(9);
    choose(editor.List1, QStringLiteral("Far field"));
    ASSERT_TRUE(editor.Command2_click());
    EXPECT_EQ(tree_of(editor.TreeView1).back(), QStringLiteral("D1001  (9)"));
    editor.TreeView1_NodeClick(11);
    dialogs.answer_msgbox(msgbox::Yes);
    EXPECT_TRUE(editor.Command1_click());
    EXPECT_EQ(messages().back().first, QStringLiteral("Are you sure you want to delete the "
                                                      "relationship between Farm energy and ?"));
    EXPECT_EQ(count(QStringLiteral("Component Structure")), 7);
}

TEST_F(LinkTreeTest, DeleteAsksAndRemovesOnlyTheSelectedLinkOfATwoParentChild) {
    CompStructure editor(state, dialogs);
    editor.TreeView1_NodeClick(8);  // Grassland under Dairy herd; also under Arable land
    for (int answer : {msgbox::No, msgbox::Cancel}) {
        dialogs.answer_msgbox(answer);
        EXPECT_FALSE(editor.Command1_click());
    }
    EXPECT_EQ(count(QStringLiteral("Component Structure")), 7);
    dialogs.answer_msgbox(msgbox::Yes);
    EXPECT_TRUE(editor.Command1_click());
    EXPECT_EQ(messages().back(),
              std::make_pair(QStringLiteral("Are you sure you want to delete the relationship "
                                            "between Dairy herd and Grassland?"),
                             QStringLiteral("Delete")));
    EXPECT_EQ(dialogs.asked().back().style, msgbox::YesNoCancel + msgbox::Question);
    EXPECT_EQ(structure(),
              (std::vector<QString>{"1|5|0", "1|6|1", "2|7|0", "2|8|0", "2|9|0", "3|4|0"}));
    EXPECT_EQ(editor.TreeView1.Count(), 9);
    EXPECT_EQ(editor.TreeView1.SelectedItem(), 1);
}

TEST_F(LinkTreeTest, DeleteAndSaveWithARootSelectedWriteNothing) {
    db.exec(QStringLiteral("UPDATE [Component Structure] SET [Autocheck] = 0"));
    CompStructure editor(state, dialogs);
    editor.TreeView1_NodeClick(5);
    editor.Check1 = true;
    dialogs.answer_msgbox(msgbox::OK);
    dialogs.answer_msgbox(msgbox::OK);
    EXPECT_FALSE(editor.Command1_click());
    EXPECT_FALSE(editor.Command4_click());
    EXPECT_EQ(messages().back().first,
              QStringLiteral("Select a link (a component under its parent) in the tree."));
    EXPECT_EQ(count(QStringLiteral("Component Structure")), 7);
    EXPECT_EQ(structure().front(), QStringLiteral("1|5|0"));
    EXPECT_EQ(structure()[1], QStringLiteral("1|6|0"));
}

TEST_F(LinkTreeTest, TheAutoCheckBoxFollowsTheClickedLinkAndSaveWritesIt) {
    db.exec(
        QStringLiteral("UPDATE [Component Structure] SET [Autocheck] = NULL "
                       "WHERE [Child ID] = 4"));
    CompStructure editor(state, dialogs);
    struct Case {
        int node;
        bool ticked;
    };
    for (const Case& c : {Case{7, true}, Case{5, false}, Case{6, false}, Case{10, false}}) {
        editor.Check1 = !c.ticked;
        editor.TreeView1_NodeClick(c.node);
        EXPECT_EQ(editor.Check1, c.ticked) << c.node;
    }
    // Ticked but not saved, then another node: nothing written.
    editor.TreeView1_NodeClick(6);
    editor.Check1 = true;
    editor.TreeView1_NodeClick(7);
    EXPECT_EQ(structure().front(), QStringLiteral("1|5|0"));
    editor.TreeView1_NodeClick(6);
    editor.Check1 = true;
    EXPECT_TRUE(editor.Command4_click());
    EXPECT_EQ(structure().front(), QStringLiteral("1|5|1"));
    EXPECT_EQ(editor.TreeView1.SelectedItem(), 6);
}

TEST_F(LinkTreeTest, AFailedAddWritesNothingAndSaysSoOnce) {
    fail_writes_to(QStringLiteral("Component Structure"));
    db.exec(QStringLiteral("INSERT INTO [Components] VALUES (10, 'Orchard', 2, 2, 0)"));
    CompStructure editor(state, dialogs);
    editor.TreeView1.setSelectedItem(5);
    choose(editor.List1, QStringLiteral("Orchard"));
    dialogs.answer_msgbox(msgbox::OK);
    EXPECT_FALSE(editor.Command2_click());
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].title, QStringLiteral("Adding the link"));
    EXPECT_EQ(count(QStringLiteral("Component Structure")), 7);
    EXPECT_EQ(editor.TreeView1.Count(), 10);
}

TEST_F(LinkTreeTest, EntMapShowsEnterprisesByNameWithRunningKeys) {
    EntMap editor(state, dialogs);
    EXPECT_EQ(
        tree_of(editor.TreeView1),
        (std::vector<QString>{"1-E2 Arable (0)", "2-C2 Arable land (1)", "3-E1 Dairy (0)",
                              "4-C1 Dairy herd (3)", "5-C3 Farm energy (3)", "6-E3 Forestry (0)"}));
    EXPECT_EQ(texts(editor.List1),
              (std::vector<std::string>{"Arable land", "Dairy herd", "Farm energy"}));
    EXPECT_EQ(editor.node_id(3), 1);
    EXPECT_EQ(editor.node_id(5), 3);
}

TEST_F(LinkTreeTest, EntMapLinksAComponentToSeveralEnterprises) {
    EntMap editor(state, dialogs);
    editor.TreeView1.setSelectedItem(1);
    choose(editor.List1, QStringLiteral("Dairy herd"));
    ASSERT_TRUE(editor.Command2_click());
    EXPECT_EQ(enterprise_links(), (std::vector<QString>{"1|1", "1|3", "2|1", "2|2"}));
    EXPECT_EQ(tree_of(editor.TreeView1)[1], QStringLiteral("2-C2 Arable land (1)"));
    EXPECT_EQ(tree_of(editor.TreeView1)[2], QStringLiteral("3-C1 Dairy herd (1)"));
    EXPECT_EQ(tree_of(editor.TreeView1)[4], QStringLiteral("5-C1 Dairy herd (4)"));

    // Again under the same enterprise: refused.
    editor.TreeView1.setSelectedItem(1);
    dialogs.answer_msgbox(msgbox::OK);
    EXPECT_FALSE(editor.Command2_click());
    EXPECT_EQ(messages().back(), std::make_pair(QStringLiteral("This relationship already exists."),
                                                QStringLiteral("Relationship exists")));

    // The hidden check names each component linked more than once.
    dialogs.answer_msgbox(msgbox::OK);
    editor.Command4_click();
    EXPECT_EQ(dialogs.asked().back().prompt, QStringLiteral("Dairy herd"));
    EXPECT_EQ(dialogs.asked().back().style, msgbox::OKOnly);
    EXPECT_EQ(dialogs.asked().size(), 2u);
}

TEST_F(LinkTreeTest, EntMapDeletePromptNamesTheEnterpriseByItsDescription) {
    EntMap editor(state, dialogs);
    editor.TreeView1.setSelectedItem(5);
    dialogs.answer_msgbox(msgbox::Yes);
    EXPECT_TRUE(editor.Command1_click());
    EXPECT_EQ(messages().back().first, QStringLiteral("Are you sure you want to delete the "
                                                      "relationship between Dairy and Farm "
                                                      "energy?"));
    EXPECT_EQ(enterprise_links(), (std::vector<QString>{"1|1", "2|2"}));

    // A component node is no place to add to.
    editor.TreeView1.setSelectedItem(2);
    dialogs.answer_msgbox(msgbox::OK);
    EXPECT_FALSE(editor.Command2_click());
    EXPECT_EQ(messages().back().first,
              QStringLiteral("Select an enterprise in the tree to add to."));
    EXPECT_EQ(enterprise_links().size(), 2u);
}

}  // namespace
}  // namespace kestran::test
