#include "comp_man.h"

#include "comp_add.h"
#include "editors_test_fixture.h"
#include "link_tree_editor.h"
#include "list_entries.h"
#include "one_field_lookups.h"

namespace kestran::test {
namespace {

class CompManTest : public EditorsTest {
  protected:
    static void select(ListModel& list, const QString& text) {
        for (int i = 0; i < list.ListCount(); ++i)
            if (list.List(i) == text) return list.setListIndex(i);
        FAIL() << "no entry " << text.toStdString();
    }
    static void tick(ListModel& list, long id, bool ticked = true) {
        for (int i = 0; i < list.ListCount(); ++i)
            if (list.ItemData(i) == id) list.setSelected(i, ticked);
    }
    static std::vector<long> ticked(const ListModel& list) {
        std::vector<long> ids;
        for (int i = 0; i < list.ListCount(); ++i)
            if (list.Selected(i)) ids.push_back(list.ItemData(i));
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    QString name_of(long long id) const {
        return Database::open_for_reading(state.core_db_path)
            .OpenRecordset(Select(QStringLiteral("Components"))
                               .where(Condition::eq(QStringLiteral("Component ID"), id)))
            .text(QStringLiteral("Component Name"));
    }
    std::vector<QString> links() const {
        return rows(QStringLiteral("Component Links"),
                    {QStringLiteral("Component ID1"), QStringLiteral("Component ID2")});
    }
};

TEST_F(CompManTest, OpensOnAllWithEveryComponentAndTheFirstShown) {
    CompMan editor(state, dialogs);
    EXPECT_EQ(texts(editor.Combo1),
              (std::vector<std::string>{"All", "Crops", "Energy", "Livestock"}));
    EXPECT_EQ(editor.Combo1.Text(), QStringLiteral("All"));
    EXPECT_EQ(editor.List1.ListCount(), 9);
    EXPECT_EQ(editor.Label4, QStringLiteral("9"));
    EXPECT_EQ(editor.Text2, QStringLiteral("Arable land"));
    EXPECT_EQ(editor.Label6, QStringLiteral("2"));
    EXPECT_EQ(editor.Combo2.Text(), QStringLiteral("Crops"));
    EXPECT_TRUE(editor.Option1);
    EXPECT_EQ(editor.List3.ListCount(), 6);
    EXPECT_EQ(texts(editor.List2), (std::vector<std::string>{"Grass", "Wheat"}));
}

TEST_F(CompManTest, ACategorySortingBeforeAllIsWhereTheFilterStarts) {
    db.exec(QStringLiteral("INSERT INTO [Component Categories] VALUES (4, 'Agroforestry')"));
    CompMan editor(state, dialogs);
    EXPECT_EQ(editor.Combo1.Text(), QStringLiteral("Agroforestry"));
    EXPECT_EQ(editor.List1.ListCount(), 9);
}

TEST_F(CompManTest, ShowsTheSelectedComponentsLevelCropAndLinksFromEitherEnd) {
    CompMan editor(state, dialogs);
    select(editor.List1, QStringLiteral("Winter wheat"));
    EXPECT_FALSE(editor.Option1);
    EXPECT_EQ(ticked(editor.List2), std::vector<long>{1});
    EXPECT_EQ(ticked(editor.List3), std::vector<long>{9});
    select(editor.List1, QStringLiteral("Hedgerows"));
    EXPECT_EQ(ticked(editor.List2), std::vector<long>{});
    EXPECT_EQ(ticked(editor.List3), std::vector<long>{8});
}

TEST_F(CompManTest, SaveWritesOnlyTheLinksTickedOrUntickedOfThoseTheComponentStarts) {
    db.exec(
        QStringLiteral("DELETE FROM [Component Links];"
                       "INSERT INTO [Component Links] VALUES (5, 8), (9, 5);"));
    CompMan editor(state, dialogs);
    select(editor.List1, QStringLiteral("Dairy cows"));
    EXPECT_EQ(ticked(editor.List3), (std::vector<long>{8, 9}));
    // Nothing edited: the link 9 starts is shown ticked but not written again from 5.
    ASSERT_TRUE(editor.Command2_click());
    EXPECT_EQ(links(), (std::vector<QString>{QStringLiteral("5|8"), QStringLiteral("9|5")}));
    select(editor.List1, QStringLiteral("Hedgerows"));
    EXPECT_EQ(ticked(editor.List3), std::vector<long>{5});

    select(editor.List1, QStringLiteral("Dairy cows"));
    tick(editor.List3, 9, false);
    ASSERT_TRUE(editor.Command2_click());
    EXPECT_EQ(links(), (std::vector<QString>{QStringLiteral("5|8"), QStringLiteral("9|5")}));
    select(editor.List1, QStringLiteral("Dairy cows"));
    EXPECT_EQ(ticked(editor.List3), (std::vector<long>{8, 9}));
}

TEST_F(CompManTest, SaveStoresTheLastTickedCropAndKeepsItWhenNoneIsTicked) {
    struct Case {
        std::vector<long> ticks;
        long long stored;
    };
    for (const Case& c : {Case{{1, 2}, 1}, Case{{2}, 2}, Case{{}, 2}}) {
        CompMan editor(state, dialogs);
        select(editor.List1, QStringLiteral("Grassland"));
        for (int i = 0; i < editor.List2.ListCount(); ++i) editor.List2.setSelected(i, false);
        for (long crop : c.ticks) tick(editor.List2, crop);
        ASSERT_TRUE(editor.Command2_click());
        Recordset rs =
            Database::open_for_reading(state.core_db_path)
                .OpenRecordset(Select(QStringLiteral("Components"))
                                   .where(Condition::eq(QStringLiteral("Component ID"), 7)));
        EXPECT_EQ(rs.whole(QStringLiteral("Crop ID")), c.stored);
    }
}

TEST_F(CompManTest, SaveWritesNameCategoryAndLevel) {
    // Taken out of the structure first: it stood under Farm energy, which made it secondary.
    db.exec(QStringLiteral("DELETE FROM [Component Structure] WHERE [Child ID] = 4"));
    CompMan editor(state, dialogs);
    select(editor.List1, QStringLiteral("Diesel use"));
    editor.Text2 = QStringLiteral("Diesel (50% bio_blend)");
    select(editor.Combo2, QStringLiteral("Livestock"));
    editor.Option1 = true;
    ASSERT_TRUE(editor.Command2_click());
    EXPECT_EQ(rows(QStringLiteral("Components"),
                   {QStringLiteral("Component ID"), QStringLiteral("Component Name"),
                    QStringLiteral("Component Category"), QStringLiteral("Type")})[3],
              QStringLiteral("4|Diesel (50% bio_blend)|1|1"));
    EXPECT_TRUE(dialogs.asked().empty());
}

TEST_F(CompManTest, RenamesToANameInUseAreRefusedWhateverTheLetterCase) {
    db.exec(QStringLiteral("INSERT INTO [Components] VALUES (20, 'ås', 1, 2, 0)"));
    for (const char* name : {"dairy cows", "Winter Wheat", "ÅS"}) {
        CompMan editor(state, dialogs);
        select(editor.List1, QStringLiteral("Dairy cows"));
        editor.Text2 = QString::fromUtf8(name);
        dialogs.answer_msgbox(msgbox::OK);
        EXPECT_FALSE(editor.Command2_click()) << name;
        EXPECT_EQ(editor.focus, QStringLiteral("Text2"));
        EXPECT_EQ(messages().back(),
                  std::make_pair(QStringLiteral("A component with name already exists. Please "
                                                "amend the name."),
                                 QStringLiteral("Component Name")));
    }
    EXPECT_EQ(name_of(5), QStringLiteral("Dairy cows"));
}

TEST_F(CompManTest, SaveListsEveryCategoryByTheSearchTextAndReselectsByPosition) {
    CompMan editor(state, dialogs);
    select(editor.Combo1, QStringLiteral("Livestock"));
    editor.Text1 = QStringLiteral("a");
    select(editor.Combo1, QStringLiteral("Livestock"));
    EXPECT_EQ(texts(editor.List1),
              (std::vector<std::string>{"Dairy cows", "Dairy herd", "Grassland"}));
    select(editor.List1, QStringLiteral("Dairy herd"));
    editor.Text2 = QStringLiteral("Zebra herd");
    ASSERT_TRUE(editor.Command2_click());
    EXPECT_EQ(texts(editor.List1),
              (std::vector<std::string>{"Arable land", "Dairy cows", "Farm energy", "Grassland",
                                        "Winter wheat", "Zebra herd"}));
    EXPECT_EQ(editor.List1.ListIndex(), 1);
    EXPECT_EQ(editor.Text2, QStringLiteral("Dairy cows"));
}

// A change of level that the structure contradicts is refused whole, the new name and links
// included, naming the links that make the other level; the option that was chosen takes the
// focus. A level the structure does not contradict is written, and so is a component whose
// stored label already disagrees with the structure, when its level is not changed.
TEST_F(CompManTest, ALevelChangeTheStructureContradictsIsRefusedNamingItsLinks) {
    const auto refusal = [](const char* name, const char* level, const char* links,
                            const char* made) {
        return QStringLiteral(
                   "The core's structure makes \"%1\" a %2 component: %3. Delete "
                   "those links before making it %4. Nothing was saved.")
            .arg(QLatin1String(name), QLatin1String(level), QLatin1String(links),
                 QLatin1String(made));
    };
    const struct {
        const char* core_change;  // SQL run on the fixture first
        const char* component;
        bool primary;
        QString refused;  // empty: written
    } cases[] = {
        {"", "Dairy cows", true,
         refusal("Dairy cows", "secondary", "the Component Structure lists it under \"Dairy herd\"",
                 "primary")},
        {"", "Grassland", true,
         refusal("Grassland", "secondary",
                 "the Component Structure lists it under \"Dairy herd\", \"Arable land\"",
                 "primary")},
        {"", "Dairy herd", false,
         refusal("Dairy herd", "primary",
                 "the Enterprise Component Structure lists it under \"Dairy\", and the "
                 "Component Structure lists \"Dairy cows\", \"Slurry store\", \"Grassland\" "
                 "under it",
                 "secondary")},
        {"DELETE FROM [Enterprise Stucture] WHERE [Child ID] = 3", "Farm energy", false,
         refusal("Farm energy", "primary", "the Component Structure lists \"Diesel use\" under it",
                 "secondary")},
        {"DELETE FROM [Component Structure] WHERE [Parent ID] = 3", "Farm energy", false,
         refusal("Farm energy", "primary",
                 "the Enterprise Component Structure lists it under \"Dairy\"", "secondary")},
        {"DELETE FROM [Component Structure] WHERE [Child ID] = 5", "Dairy cows", true, {}},
        {"DELETE FROM [Enterprise Stucture] WHERE [Child ID] = 3;"
         "DELETE FROM [Component Structure] WHERE [Parent ID] = 3",
         "Farm energy",
         false,
         {}},
        // Labelled primary by hand while the structure lists it under Dairy herd.
        {"UPDATE [Components] SET [Type] = 1 WHERE [Component ID] = 5", "Dairy cows", true, {}},
    };
    const QStringList fields{QStringLiteral("Component ID"), QStringLiteral("Component Name"),
                             QStringLiteral("Type")};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.component) + " " + c.core_change);
        const TempCoreDatabase core;
        core.exec(QString::fromLatin1(c.core_change));
        state = state_on(core);
        dialogs = ScriptedDialogService();
        const std::vector<QString> before = rows(QStringLiteral("Components"), fields);
        CompMan editor(state, dialogs);
        select(editor.List1, QString::fromLatin1(c.component));
        editor.Text2 = QStringLiteral("Renamed");
        editor.Option1 = c.primary;
        tick(editor.List3, 9);
        const QString id = editor.Label6;
        if (!c.refused.isEmpty()) dialogs.answer_msgbox(msgbox::OK);
        EXPECT_EQ(editor.Command2_click(), c.refused.isEmpty());
        if (c.refused.isEmpty()) {
            EXPECT_TRUE(dialogs.asked().empty());
            const std::vector<QString> after = rows(QStringLiteral("Components"), fields);
            EXPECT_NE(std::find(after.begin(), after.end(),
                                id + QStringLiteral("|Renamed|") + (c.primary ? '1' : '2')),
                      after.end());
            EXPECT_EQ(links(),
                      (std::vector<QString>{id + QStringLiteral("|9"), QStringLiteral("8|9")}));
            continue;
        }
        EXPECT_EQ(messages(), (std::vector<std::pair<QString, QString>>{
                                  {c.refused, QStringLiteral("Component level")}}));
        EXPECT_EQ(dialogs.asked()[0].style, msgbox::OKOnly + msgbox::Exclamation);
        EXPECT_EQ(editor.focus, c.primary ? QStringLiteral("Option1") : QStringLiteral("Option2"));
        EXPECT_EQ(rows(QStringLiteral("Components"), fields), before);
        EXPECT_EQ(links(), std::vector<QString>{QStringLiteral("8|9")});
    }
}

TEST_F(CompManTest, AFailedSaveChangesNothingAndSaysSoOnce) {
    fail_writes_to(QStringLiteral("Component Links"));
    CompMan editor(state, dialogs);
    select(editor.List1, QStringLiteral("Dairy cows"));
    editor.Text2 = QStringLiteral("Cows");
    tick(editor.List3, 8);
    dialogs.answer_msgbox(msgbox::OK);
    EXPECT_FALSE(editor.Command2_click());
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].title, QStringLiteral("Saving the component"));
    EXPECT_EQ(name_of(5), QStringLiteral("Dairy cows"));
    EXPECT_EQ(links(), std::vector<QString>{QStringLiteral("8|9")});
}

TEST_F(CompManTest, DeleteIsRefusedWhileDataOrStructureNameTheComponent) {
    db.exec(
        QStringLiteral("DELETE FROM [Component Structure] WHERE [Child ID] = 9;"
                       "DELETE FROM [Calculations] WHERE [Component ID] = 9;"
                       "DELETE FROM [Sequestration] WHERE [Component ID] = 9;"));
    for (const char* name : {"Diesel use", "Farm energy", "Dairy cows"}) {
        CompMan editor(state, dialogs);
        select(editor.List1, QString::fromUtf8(name));
        dialogs.answer_msgbox(msgbox::OK);
        EXPECT_FALSE(editor.Command4_click()) << name;
        EXPECT_EQ(messages().back().second, QStringLiteral("Cannot delete"));
    }
    EXPECT_EQ(count(QStringLiteral("Components")), 9);

    // Hedgerows has only link rows now: it goes, its links stay.
    CompMan editor(state, dialogs);
    select(editor.List1, QStringLiteral("Hedgerows"));
    EXPECT_TRUE(editor.Command4_click());
    EXPECT_EQ(count(QStringLiteral("Components")), 8);
    EXPECT_EQ(links(), std::vector<QString>{QStringLiteral("8|9")});
    EXPECT_EQ(editor.List1.ListCount(), 8);
}

TEST_F(CompManTest, NewCropCopiesEachAnsweredComponentUnderTheNewText) {
    db.exec(
        QStringLiteral("INSERT INTO [Components] VALUES (10, 'winter wheat straw', 2, 2, 1), "
                       "(11, 'WHEAT mix', 3, 1, 0)"));
    CompMan editor(state, dialogs);
    const auto listed = entries(editor.List1);
    editor.Text3 = QStringLiteral("wheat");
    editor.Text4 = QStringLiteral("barley");
    dialogs.answer_msgbox(msgbox::Yes);
    dialogs.answer_msgbox(msgbox::No);
    dialogs.answer_msgbox(msgbox::Yes);
    EXPECT_EQ(editor.Command7_click(), 2);
    EXPECT_EQ(
        messages(),
        (std::vector<std::pair<QString, QString>>{
            {QStringLiteral("Create Winter barley?"), QStringLiteral("Create new component")},
            {QStringLiteral("Create winter barley straw?"), QStringLiteral("Create new component")},
            {QStringLiteral("Create barley mix?"), QStringLiteral("Create new component")}}));
    EXPECT_EQ(name_of(12), QStringLiteral("Winter barley"));
    EXPECT_EQ(name_of(13), QStringLiteral("barley mix"));
    EXPECT_EQ(count(QStringLiteral("Components")), 13);
    const std::vector<QString> copied =
        rows(QStringLiteral("Components"),
             {QStringLiteral("Component Name"), QStringLiteral("Component Category"),
              QStringLiteral("Type"), QStringLiteral("Crop ID")});
    EXPECT_EQ(std::count(copied.begin(), copied.end(), QStringLiteral("Winter barley|2|2|")), 1);
    EXPECT_EQ(std::count(copied.begin(), copied.end(), QStringLiteral("barley mix|3|1|")), 1);
    EXPECT_EQ(entries(editor.List1), listed);
}

TEST_F(CompManTest, NewCropPassesOverANameInUseAndReportsAMissingMatch) {
    CompMan editor(state, dialogs);
    editor.Text3 = QStringLiteral("herd");
    editor.Text4 = QStringLiteral("cows");
    dialogs.answer_msgbox(msgbox::Yes);
    dialogs.answer_msgbox(msgbox::OK);
    EXPECT_EQ(editor.Command7_click(), 0);
    EXPECT_EQ(messages().back(),
              std::make_pair(QStringLiteral("Dairy cows already exists and was not created."),
                             QStringLiteral("Component Name")));
    editor.Text3 = QStringLiteral("rye%");
    dialogs.answer_msgbox(msgbox::OK);
    EXPECT_EQ(editor.Command7_click(), 0);
    EXPECT_EQ(messages().back(), std::make_pair(QStringLiteral("No crops found to copy"),
                                                QStringLiteral("Cannot Proceed")));
    EXPECT_EQ(count(QStringLiteral("Components")), 9);
}

TEST_F(CompManTest, NewCropWithAnEmptyOldTextOffersEveryComponent) {
    CompMan editor(state, dialogs);
    editor.Text3.clear();
    editor.Text4 = QStringLiteral("Organic ");
    for (int i = 0; i < 9; ++i) dialogs.answer_msgbox(msgbox::No);
    EXPECT_EQ(editor.Command7_click(), 0);
    EXPECT_EQ(messages().front().first, QStringLiteral("Create Organic Dairy herd?"));
}

TEST_F(CompManTest, AddNewRefillsTheLinkListThenTheFilteredComponentList) {
    CompManOpeners openers;
    openers.comp_add = [this] {
        CompAdd dialog(state, dialogs);
        dialog.Text1 = QStringLiteral("Silage clamp");
        dialog.Option1 = false;
        select(dialog.Combo1, QStringLiteral("Livestock"));
        dialog.Command1_click();
    };
    CompMan editor(state, dialogs, openers);
    ASSERT_TRUE(editor.Command1_enabled());
    EXPECT_FALSE(editor.List1_dblclick_enabled());
    editor.Text1 = QStringLiteral("s");
    select(editor.Combo1, QStringLiteral("Livestock"));
    editor.Command1_click();
    EXPECT_EQ(editor.List3.ListCount(), 7);
    EXPECT_EQ(texts(editor.List1), (std::vector<std::string>{"Dairy cows", "Grassland",
                                                             "Silage clamp", "Slurry store"}));
    EXPECT_EQ(editor.Label4, QStringLiteral("9"));
}

TEST_F(CompManTest, SearchListsEveryCategoryAndCountsThem) {
    CompMan editor(state, dialogs);
    select(editor.Combo1, QStringLiteral("Energy"));
    editor.Text1 = QStringLiteral("ER");
    editor.Command6_click();
    EXPECT_EQ(texts(editor.List1),
              (std::vector<std::string>{"Dairy herd", "Farm energy", "Hedgerows", "Winter wheat"}));
    EXPECT_EQ(editor.Label4, QStringLiteral("4"));
}

TEST_F(CompManTest, DoubleClickOpensTheDataEditorOnTheComponentsName) {
    QString opened;
    CompManOpeners openers;
    openers.data_editor = [&](const QString& name) { opened = name; };
    CompMan editor(state, dialogs, openers);
    select(editor.List1, QStringLiteral("Slurry store"));
    editor.List1_dblclick();
    EXPECT_EQ(opened, QStringLiteral("Slurry store"));
}

TEST_F(CompManTest, AComponentBeyondTheLookupTablesIsShownAndSaved) {
    db.exec(QStringLiteral("INSERT INTO [Components] VALUES (1001, 'Far field', 2, 2, 0)"));
    state = state_on(db);
    CompMan editor(state, dialogs);
    select(editor.List1, QStringLiteral("Far field"));
    EXPECT_EQ(editor.Label6, QStringLiteral("1001"));
    tick(editor.List3, 8);
    ASSERT_TRUE(editor.Command2_click());
    EXPECT_EQ(links(), (std::vector<QString>{QStringLiteral("1001|8"), QStringLiteral("8|9")}));
}

// Every write of a component holds its name as stored from then on, for every reader of the
// names read at the start: the name lookup, and the Component Structure tree that links it.
TEST_F(CompManTest, EveryWriteOfAComponentHoldsItsNameAsStoredAtOnce) {
    const auto held = [&](long long id) {
        return get_component_name(*state.core_lookup_tables(), id);
    };
    CompAdd add(state, dialogs);
    add.Text1 = QStringLiteral("Orchard");
    add.Option1 = false;
    ASSERT_TRUE(add.Command1_click());
    ASSERT_EQ(add.added_id, 10);
    EXPECT_EQ(held(10), QStringLiteral("Orchard"));
    {
        CompStructure structure(state, dialogs);
        structure.TreeView1.setSelectedItem(1);  // Arable land
        for (int i = 0; i < structure.List1.ListCount(); ++i)
            if (structure.List1.List(i) == QStringLiteral("Orchard"))
                structure.List1.setListIndex(i);
        ASSERT_EQ(structure.List1.Text(), QStringLiteral("Orchard"));
        ASSERT_TRUE(structure.Command2_click());
        bool shown = false;
        for (int i = 1; i <= structure.TreeView1.Count(); ++i)
            if (structure.TreeView1.node(i).Key == QStringLiteral("D10"))
                shown = structure.TreeView1.node(i).Text == QStringLiteral("Orchard");
        EXPECT_TRUE(shown);
    }

    CompMan editor(state, dialogs);
    select(editor.List1, QStringLiteral("Orchard"));
    editor.Text2 = QStringLiteral("Apple orchard");
    ASSERT_TRUE(editor.Command2_click());
    EXPECT_EQ(held(10), QStringLiteral("Apple orchard"));

    editor.Text3 = QStringLiteral("wheat");
    editor.Text4 = QStringLiteral("barley");
    dialogs.answer_msgbox(msgbox::Yes);
    ASSERT_EQ(editor.Command7_click(), 1);
    EXPECT_EQ(held(11), QStringLiteral("Winter barley"));

    CompMan reopened(state, dialogs);
    select(reopened.List1, QStringLiteral("Winter barley"));
    ASSERT_TRUE(reopened.Command4_click());
    EXPECT_EQ(held(11), QString());
    EXPECT_EQ(held(10), QStringLiteral("Apple orchard"));
}

}  // namespace
}  // namespace kestran::test
