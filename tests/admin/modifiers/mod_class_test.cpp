#include <gtest/gtest.h>

#include "core_table_keys.h"
#include "list_entries.h"
#include "modifier_editor_fixture.h"

namespace kestran::test {
namespace {

using Strings = std::vector<std::string>;

TEST_F(ModClassTest, OpensOnTheFirstModifierAndItsFirstClass) {
    ModClass& e = open();
    EXPECT_EQ(texts(e.List2), (Strings{"Feed additive", "Fertiliser rate", "Grazing practices",
                                       "Slurry cover", "Soil type", "Tractor power"}));
    EXPECT_EQ(e.Label5, QStringLiteral("6"));
    EXPECT_EQ(e.List2.ListIndex(), 0);
    EXPECT_EQ(e.Text2, QStringLiteral("Feed additive"));
    EXPECT_FALSE(e.Option1);  // variable
    EXPECT_FALSE(e.Option3);  // single
    EXPECT_EQ(entries(e.List1),
              (Entries{{"Nitrate additive", 11}, {"No additive", 10}, {"Seaweed additive", 12}}));
    EXPECT_EQ(e.Text3, QStringLiteral("Nitrate additive"));
    EXPECT_EQ(e.Label4, QStringLiteral("11"));
    EXPECT_EQ(e.Combo1.Text(), QStringLiteral("1"));
    EXPECT_EQ(e.Combo2.Text(), QStringLiteral("3"));
    EXPECT_EQ(e.phrases.phrases(), (QStringList{QStringLiteral("Daily dosing in the ration"),
                                                QStringLiteral("Licensed product")}));
    EXPECT_EQ(e.phrases.MSFlexGrid1.TextMatrix(0, 0), QStringLiteral("Economic info"));
}

TEST_F(ModClassTest, ChoosingEntriesLoadsTypesScoresAndPhrases) {
    ModClass& e = open();
    choose(e.List2, QStringLiteral("Grazing practices"));
    EXPECT_FALSE(e.Option1);
    EXPECT_TRUE(e.Option3);  // several classes together
    choose(e.List2, QStringLiteral("Slurry cover"));
    EXPECT_TRUE(e.Option1);
    EXPECT_FALSE(e.Option3);
    EXPECT_EQ(e.Text3, QStringLiteral("Covered store"));
    EXPECT_EQ(e.Combo1.Text(), QStringLiteral("4"));
    // An empty first phrase is an empty row.
    EXPECT_EQ(e.phrases.phrases(), (QStringList{QString(), QStringLiteral("Grant may apply")}));

    // Scores never saved show "0"; a class without phrases shows the header alone.
    choose(e.List2, QStringLiteral("Feed additive"));
    choose(e.List1, QStringLiteral("Seaweed additive"));
    EXPECT_EQ(e.Combo1.Text(), QStringLiteral("0"));
    EXPECT_EQ(e.Combo2.Text(), QStringLiteral("0"));
    EXPECT_EQ(e.phrases.MSFlexGrid1.Rows(), 1);
    EXPECT_EQ(e.phrases.MSFlexGrid1.TextMatrix(0, 0), QStringLiteral("Economic info"));
}

TEST_F(ModClassTest, AModifierTypeNeitherFixedNorVariableLeavesTheButtonsAsTheyWere) {
    db.exec(QStringLiteral("INSERT INTO [Modifiers] VALUES (7, 'Awaiting type', NULL, NULL)"));
    ModClass& e = open();
    choose(e.List2, QStringLiteral("Slurry cover"));
    choose(e.List2, QStringLiteral("Awaiting type"));
    EXPECT_TRUE(e.Option1);
    EXPECT_FALSE(e.Option3);
    // Without classes the class list is empty and the class fields keep the last class.
    EXPECT_EQ(e.List1.ListCount(), 0);
    EXPECT_FALSE(e.class_selected());
    EXPECT_EQ(e.Label4, QStringLiteral("21"));
    EXPECT_EQ(e.Text3, QStringLiteral("Covered store"));
}

TEST_F(ModClassTest, TheTypeFilterAndSearchListWithoutChangingTheCount) {
    db.exec(QStringLiteral("INSERT INTO [Modifiers] VALUES (7, 'Untyped 50% o''clock', NULL, 2)"));
    ModClass& e = open();
    e.set_type_filter(1);
    EXPECT_EQ(texts(e.List2), (Strings{"Slurry cover", "Soil type"}));
    EXPECT_EQ(e.Text2, QStringLiteral("Slurry cover"));
    e.set_type_filter(2);
    EXPECT_EQ(texts(e.List2),
              (Strings{"Feed additive", "Fertiliser rate", "Grazing practices", "Tractor power"}));
    e.set_type_filter(0);
    EXPECT_EQ(e.List2.ListCount(), 7);
    // The search text is literal: "%" and "'" are no wildcards or quotes.
    for (const auto& [text, expected] : std::vector<std::pair<QString, Strings>>{
             {QStringLiteral("50%"), {"Untyped 50% o'clock"}},
             {QStringLiteral("o'c"), {"Untyped 50% o'clock"}},
             {QStringLiteral("%"), {"Untyped 50% o'clock"}},
             {QStringLiteral("*"), {}},
             {QStringLiteral("ER"), {"Fertiliser rate", "Slurry cover", "Tractor power"}}}) {
        e.Text5 = text;
        e.search();
        EXPECT_EQ(texts(e.List2), expected) << text.toStdString();
    }
    EXPECT_EQ(e.Label5, QStringLiteral("7"));
    e.Text5.clear();
    e.set_type_filter(2);
    EXPECT_EQ(e.List2.ListCount(), 4) << "a type never saved is listed only under Both";
}

TEST_F(ModClassTest, WithoutASelectionNoActionWritesOrAsks) {
    ModClass& e = open();
    e.Text5 = QStringLiteral("no such modifier");
    e.search();
    ASSERT_EQ(e.List2.ListCount(), 0);
    EXPECT_FALSE(e.modifier_selected());
    EXPECT_FALSE(e.class_selected());
    const QStringList before = classes_of(1) + modifier_row(1);
    e.Text2 = QStringLiteral("Renamed");
    e.Text1 = QStringLiteral("New class");
    e.Text3 = QStringLiteral("Renamed class");
    EXPECT_FALSE(e.Command6_click());
    e.Command3_click();
    e.Command1_click();
    EXPECT_FALSE(e.Command7_click());
    e.Command4_click();
    EXPECT_TRUE(dialogs.asked().empty());
    EXPECT_EQ(classes_of(1) + modifier_row(1), before);
}

TEST_F(ModClassTest, SavingAVariableModifierReachesEveryClassWithScoresAndPhrasesKept) {
    // A score outside "0".."5" is shown as it is and kept by the save.
    db.exec(QStringLiteral(
        "UPDATE [Modifier Classes] SET [Capital costs] = '7' WHERE [Class ID] = 20"));
    ModClass& e = open();
    choose(e.List2, QStringLiteral("Slurry cover"));
    choose(e.List1, QStringLiteral("Open store"));
    EXPECT_EQ(e.Combo1.Text(), QStringLiteral("7"));
    const QStringList phrases = phrases_of(21);
    e.Option1 = false;
    e.Option3 = true;
    EXPECT_TRUE(e.Command6_click());
    EXPECT_EQ(modifier_row(2), QStringList{QStringLiteral("Slurry cover|2|1")});
    EXPECT_EQ(classes_of(2), (QStringList{QStringLiteral("20|Open store|2|7|0"),
                                          QStringLiteral("21|Covered store|2|4|1")}));
    EXPECT_EQ(phrases_of(21), phrases);
    // Afterwards the first modifier is selected again.
    EXPECT_EQ(e.Text2, QStringLiteral("Feed additive"));
    EXPECT_EQ(e.Label5, QStringLiteral("6"));

    // Every class takes the new Mod Type; scores never saved are written as the "0" the lists
    // show for them; the phrases keep their order and name their class.
    db.exec(QStringLiteral("UPDATE [Mod Class Economics] SET [Mod ID] = 9 WHERE [Class ID] = 11"));
    e.Option1 = true;
    EXPECT_TRUE(e.Command6_click());
    EXPECT_EQ(classes_of(1), (QStringList{QStringLiteral("10|No additive|1|0|0"),
                                          QStringLiteral("11|Nitrate additive|1|1|3"),
                                          QStringLiteral("12|Seaweed additive|1|0|0")}));
    EXPECT_EQ(phrases_of(11),
              (QStringList{QStringLiteral("1|Nitrate additive|Daily dosing in the ration"),
                           QStringLiteral("1|Nitrate additive|Licensed product")}));
    EXPECT_TRUE(dialogs.asked().empty());
}

TEST_F(ModClassTest, AModifierSaveThatFailsMidwayWritesNothing) {
    db.exec(QStringLiteral(
        "CREATE TRIGGER refuse_class BEFORE UPDATE ON [Modifier Classes] WHEN OLD.[Class ID] = 21 "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    ModClass& e = open();
    choose(e.List2, QStringLiteral("Slurry cover"));
    e.Text2 = QStringLiteral("Slurry covering");
    e.Option1 = false;
    acknowledge();
    EXPECT_FALSE(e.Command6_click());
    EXPECT_EQ(titles(), QStringList{QStringLiteral("Database error")});
    EXPECT_EQ(modifier_row(2), QStringList{QStringLiteral("Slurry cover|1|2")});
    EXPECT_EQ(classes_of(2), (QStringList{QStringLiteral("20|Open store|1|0|0"),
                                          QStringLiteral("21|Covered store|1|4|1")}));
    // The editor goes on working.
    choose(e.List2, QStringLiteral("Soil type"));
    EXPECT_EQ(e.Text3, QStringLiteral("Clay soil"));
}

TEST_F(ModClassTest, RenamesAreRefusedWhenTheNameIsTakenInAnyLetterCase) {
    ModClass& e = open();
    struct Case {
        QString name;
        bool refused;
    };
    for (const Case& c :
         {Case{QStringLiteral("feed additive"), true}, Case{QStringLiteral("SLURRY COVER"), true},
          Case{QStringLiteral("Feed additive"), false},
          Case{QStringLiteral("Farmer's feed"), false}}) {
        choose(e.List2, QStringLiteral("Feed additive"));
        e.Text2 = c.name;
        if (c.refused) acknowledge();
        EXPECT_EQ(e.Command6_click(), !c.refused) << c.name.toStdString();
        EXPECT_EQ(e.focus, c.refused ? ModClassFocus::Text2 : ModClassFocus::None);
    }
    EXPECT_EQ(titles(),
              (QStringList{QStringLiteral("Modifier Name"), QStringLiteral("Modifier Name")}));
    EXPECT_EQ(dialogs.asked().front().prompt,
              QStringLiteral("A modifier with name already exists. Please amend the name."));
    EXPECT_EQ(modifier_row(1), QStringList{QStringLiteral("Farmer's feed|2|2")});

    choose(e.List2, QStringLiteral("Farmer's feed"));
    for (const Case& c :
         {Case{QStringLiteral("nitrate ADDITIVE"), true}, Case{QStringLiteral("No Additive"), true},
          Case{QStringLiteral("Covered store"), false}}) {
        choose(e.List1, QStringLiteral("Nitrate additive"));
        e.Text3 = c.name;
        if (c.refused) acknowledge();
        EXPECT_EQ(e.Command7_click(), !c.refused) << c.name.toStdString();
        EXPECT_EQ(e.focus, c.refused ? ModClassFocus::Text3 : ModClassFocus::None);
        if (!c.refused) break;
    }
    EXPECT_EQ(titles().mid(2),
              (QStringList{QStringLiteral("Class Name"), QStringLiteral("Class Name")}));
    EXPECT_EQ(classes_of(1)[1], QStringLiteral("11|Covered store|2|1|3"));
}

TEST_F(ModClassTest, AClassSaveWritesTheShownChoicesIntoThatClassOnly) {
    ModClass& e = open();
    choose(e.List1, QStringLiteral("No additive"));
    e.Option1 = true;  // not saved for the modifier
    choose(e.Combo1, QStringLiteral("5"));
    choose(e.Combo2, QStringLiteral("2"));
    e.phrases.append(QStringLiteral("First"));
    e.phrases.Command8_click();  // left empty
    e.phrases.append(QStringLiteral("Third"));
    e.Text3 = QStringLiteral("Without additive");
    EXPECT_TRUE(e.Command7_click());
    EXPECT_EQ(modifier_row(1), QStringList{QStringLiteral("Feed additive|2|2")});
    EXPECT_EQ(classes_of(1), (QStringList{QStringLiteral("10|Without additive|1|5|2"),
                                          QStringLiteral("11|Nitrate additive|2|1|3"),
                                          QStringLiteral("12|Seaweed additive|2|<null>|<null>")}));
    EXPECT_EQ(phrases_of(10), (QStringList{QStringLiteral("1|Without additive|First"),
                                           QStringLiteral("1|Without additive|"),
                                           QStringLiteral("1|Without additive|Third")}));
    // The list is refilled and its first class chosen.
    EXPECT_EQ(e.Text3, QStringLiteral("Nitrate additive"));

    // A class without phrases writes none. The Fixed choice still shown is written, and the
    // empty scores as the "0" the lists show.
    choose(e.List1, QStringLiteral("Seaweed additive"));
    EXPECT_TRUE(e.Command7_click());
    EXPECT_TRUE(phrases_of(12).isEmpty());
    EXPECT_EQ(classes_of(1)[2], QStringLiteral("12|Seaweed additive|1|0|0"));
}

TEST_F(ModClassTest, AScoreOutsideTheListIsKeptUnlessAnotherIsChosen) {
    db.exec(QStringLiteral(
        "UPDATE [Modifier Classes] SET [Capital costs] = 'high', [Annual costs] = '12' "
        "WHERE [Class ID] = 12"));
    ModClass& e = open();
    choose(e.List1, QStringLiteral("Seaweed additive"));
    EXPECT_EQ(e.Combo1.Text(), QStringLiteral("high"));
    EXPECT_EQ(e.Combo2.Text(), QStringLiteral("12"));
    choose(e.Combo2, QStringLiteral("2"));
    EXPECT_TRUE(e.Command7_click());
    EXPECT_EQ(classes_of(1)[2], QStringLiteral("12|Seaweed additive|2|high|2"));
    // Another class shows the six scores alone.
    EXPECT_EQ(e.Combo1.ListCount(), 6);
}

TEST_F(ModClassTest, AClassSaveThatFailsKeepsTheOldRowAndPhrases) {
    db.exec(
        QStringLiteral("CREATE TRIGGER refuse_phrase BEFORE INSERT ON [Mod Class Economics] WHEN "
                       "NEW.[Economic info] = 'bad' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    ModClass& e = open();
    const QStringList classes = classes_of(1);
    const QStringList phrases = phrases_of(11);
    e.Text3 = QStringLiteral("Nitrate product");
    e.phrases.append(QStringLiteral("bad"));
    acknowledge();
    EXPECT_FALSE(e.Command7_click());
    EXPECT_EQ(classes_of(1), classes);
    EXPECT_EQ(phrases_of(11), phrases);
}

TEST_F(ModClassTest, AddingAClassTakesTheLowestFreeIdAndRefusesAKnownName) {
    ModClass& e = open();
    e.Text1 = QStringLiteral("no ADDITIVE");
    acknowledge();
    e.Command1_click();
    EXPECT_EQ(dialogs.asked().back().prompt,
              QStringLiteral("That class already exists for the selected modifier."));
    EXPECT_EQ(dialogs.asked().back().title, QStringLiteral("Already exists"));
    EXPECT_EQ(e.Text1, QStringLiteral("no ADDITIVE"));
    EXPECT_EQ(classes_of(1).size(), 3);

    // The same name under another modifier is no clash; the lowest free ID is 1.
    e.Text1 = QStringLiteral("Open store");
    e.Command1_click();
    EXPECT_TRUE(e.Text1.isEmpty());
    EXPECT_EQ(classes_of(1).back(), QStringLiteral("1|Open store|<null>|<null>|<null>"));
    EXPECT_EQ(e.Text3, QStringLiteral("Nitrate additive")) << "the first class is chosen";
    EXPECT_EQ(dialogs.asked().size(), 1u);
}

TEST_F(ModClassTest, DeletesAreGuardedAndAClassTakesItsPhrasesWithIt) {
    db.exec(QStringLiteral(
        "INSERT INTO [Mod Class Economics] VALUES (12, 1, 'Seaweed additive', 'Costly')"));
    ModClass& e = open();
    acknowledge(2);
    e.Command3_click();  // Feed additive has classes
    e.Command4_click();  // Nitrate additive is in factor rows
    EXPECT_EQ(titles(),
              (QStringList{QStringLiteral("Cannot delete"), QStringLiteral("Cannot delete")}));
    EXPECT_EQ(dialogs.asked()[0].prompt,
              QStringLiteral("Modifier classes exists for this modifier. It cannot be deleted "
                             "until these classes have been deleted."));
    EXPECT_EQ(dialogs.asked()[1].prompt,
              QStringLiteral("Data exists for this modifier class. It cannot be deleted until "
                             "this data has been deleted."));
    EXPECT_EQ(classes_of(1).size(), 3);

    choose(e.List1, QStringLiteral("Seaweed additive"));
    e.Command4_click();
    EXPECT_EQ(classes_of(1).size(), 2);
    EXPECT_TRUE(phrases_of(12).isEmpty());
    EXPECT_EQ(e.Text3, QStringLiteral("Nitrate additive"));

    // A class given the freed ID starts without phrases.
    db.exec(QStringLiteral("DELETE FROM [Modifier Classes] WHERE [Class ID] <> 12"));
    db.exec(
        QStringLiteral("INSERT INTO [Modifier Classes] ([Class ID], [Class Name], [Mod ID]) "
                       "VALUES (1, 'One', 1)"));
    e.Text1 = QStringLiteral("Reborn");
    e.Command1_click();
    EXPECT_EQ(classes_of(1).back(), QStringLiteral("2|Reborn|<null>|<null>|<null>"));
    EXPECT_TRUE(phrases_of(2).isEmpty());
}

TEST_F(ModClassTest, DeletingAModifierWithoutClassesSelectsTheFirstAndKeepsTheCount) {
    db.exec(QStringLiteral("INSERT INTO [Modifiers] VALUES (7, 'Aardvark', 2, 2)"));
    ModClass& e = open();
    EXPECT_EQ(e.Text2, QStringLiteral("Aardvark"));
    e.Command3_click();
    EXPECT_TRUE(modifier_row(7).isEmpty());
    EXPECT_EQ(e.Text2, QStringLiteral("Feed additive"));
    EXPECT_EQ(e.Label5, QStringLiteral("7")) << "the count changes only on opening and New";
}

TEST_F(ModClassTest, NewModifierListsEveryModifierWhateverTheFilter) {
    ModClass& e = open();
    e.set_type_filter(1);
    e.Text5 = QStringLiteral("soil");
    e.search();
    ASSERT_EQ(e.List2.ListCount(), 1);
    mod_add = [this] {
        db.exec(
            QStringLiteral("INSERT INTO [Modifiers] ([Modifier ID], [Modifier Name]) VALUES "
                           "(7, 'Zero tillage')"));
    };
    e.Command2_click();
    EXPECT_EQ(mod_add_shown, 1);
    EXPECT_EQ(e.List2.ListCount(), 7);
    EXPECT_EQ(e.Text2, QStringLiteral("Feed additive"));
    EXPECT_EQ(e.Label5, QStringLiteral("7"));

    mod_add = nullptr;  // cancelled: the list is refilled all the same
    e.Command2_click();
    EXPECT_EQ(mod_add_shown, 2);
    EXPECT_EQ(e.List2.ListCount(), 7);
}

TEST_F(ModClassTest, TheClassLimitIsWarnedAboutAfterTheAdd) {
    ModClass& e = open();
    struct Case {
        int existing;
        bool warned;
    };
    // `existing` class rows (IDs from 2, so the added class takes 1), then one class added.
    for (const Case& c : {Case{998, false}, Case{999, true}, Case{1000, true}}) {
        db.exec(QStringLiteral("DELETE FROM [Modifier Classes]"));
        db.exec(QStringLiteral(
                    "WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                    "INSERT INTO [Modifier Classes] ([Class ID], [Class Name], [Mod ID]) "
                    "SELECT i, 'Filler ' || i, 99 FROM n")
                    .arg(c.existing + 1));
        const std::size_t asked = dialogs.asked().size();
        if (c.warned) acknowledge();
        e.Text1 = QStringLiteral("Added %1").arg(c.existing);
        e.Command1_click();
        EXPECT_EQ(dialogs.asked().size(), asked + (c.warned ? 1 : 0)) << c.existing;
        if (c.warned) {
            EXPECT_EQ(dialogs.asked().back().title, QStringLiteral("Variable array size limit"));
            EXPECT_EQ(dialogs.asked().back().prompt,
                      QStringLiteral("Number of modifier classes has exceeded 1000. Variable "
                                     "arrays will need to be increased."));
            EXPECT_EQ(dialogs.asked().back().style, msgbox::OKOnly + msgbox::Critical);
        }
        EXPECT_EQ(classes_of(1),
                  QStringList{QStringLiteral("1|Added %1|<null>|<null>|<null>").arg(c.existing)})
            << "the class stays added";
    }
}

TEST_F(ModClassTest, ThePhraseEditorFollowsEnterDownTheRows) {
    ModClass& e = open();
    PhraseEditor& p = e.phrases;
    p.click(0);
    EXPECT_FALSE(p.Text4_visible) << "the header row is not edited";
    p.click(1);
    EXPECT_TRUE(p.Text4_visible);
    EXPECT_EQ(p.Text4, QStringLiteral("Daily dosing in the ration"));
    p.Text4_change(QStringLiteral("Weekly dosing"));
    EXPECT_EQ(p.MSFlexGrid1.TextMatrix(1, 0), QStringLiteral("Weekly dosing"));
    p.Text4_enter();
    EXPECT_TRUE(p.Text4_visible);
    EXPECT_EQ(p.MSFlexGrid1.Row(), 2);
    EXPECT_EQ(p.Text4, QStringLiteral("Licensed product"));
    p.Text4_enter();
    EXPECT_FALSE(p.Text4_visible) << "on the last row Enter only closes the editor";
    EXPECT_EQ(p.MSFlexGrid1.Row(), 2);
    p.Command8_click();
    EXPECT_EQ(p.phrases(), (QStringList{QStringLiteral("Weekly dosing"),
                                        QStringLiteral("Licensed product"), QString()}));

    // Choosing another class closes the editor and keeps the header.
    p.click(3);
    choose(e.List1, QStringLiteral("No additive"));
    EXPECT_FALSE(p.Text4_visible);
    EXPECT_TRUE(p.Text4.isEmpty());
    EXPECT_EQ(p.MSFlexGrid1.Rows(), 1);
    EXPECT_EQ(p.MSFlexGrid1.TextMatrix(0, 0), QStringLiteral("Economic info"));
}

// "Nitrate additive" (11) stored a second time with other annual costs (5 for 3), the row every
// run refuses the core for: the editor lists each stored row, shows the selected row's own
// scores, and "Delete Class" on the copy removes that row alone, without the guard of the
// factor rows (the class stays in the row kept) and with the class's phrases kept. The core is
// then read again; the last row of the class is still guarded. Before, the list showed the
// class once and the delete would have taken both rows.
TEST_F(ModClassTest, AClassStoredTwiceIsListedForEachRowAndDeleteRemovesTheSelectedOneOnly) {
    const QStringList before = classes_of(1);
    const QStringList phrases = phrases_of(11);
    ASSERT_EQ(phrases.size(), 2);
    db.exec(QStringLiteral(
        "INSERT INTO [Modifier Classes] SELECT [Class ID], [Class Name], [Mod ID], [Mod Type], "
        "[Capital costs], '5' FROM [Modifier Classes] WHERE [Class ID] = 11"));
    {
        Database core = Database::open_for_reading(state.core_db_path);
        EXPECT_THROW(refuse_differing_core_rows(core), DatabaseError);
    }
    ModClass& e = open();
    EXPECT_EQ(entries(e.List1), (Entries{{"Nitrate additive", 11},
                                         {"Nitrate additive", 11},
                                         {"No additive", 10},
                                         {"Seaweed additive", 12}}));
    EXPECT_EQ(e.Combo2.Text(), QStringLiteral("3"));
    e.List1.setListIndex(1);
    EXPECT_EQ(e.Label4, QStringLiteral("11"));
    EXPECT_EQ(e.Combo2.Text(), QStringLiteral("5"));
    e.Command4_click();
    EXPECT_TRUE(dialogs.asked().empty());
    EXPECT_EQ(classes_of(1), before);
    EXPECT_EQ(phrases_of(11), phrases);
    EXPECT_EQ(entries(e.List1),
              (Entries{{"Nitrate additive", 11}, {"No additive", 10}, {"Seaweed additive", 12}}));
    {
        Database core = Database::open_for_reading(state.core_db_path);
        EXPECT_NO_THROW(refuse_differing_core_rows(core));
    }
    acknowledge();
    e.Command4_click();
    EXPECT_EQ(titles(), QStringList{QStringLiteral("Cannot delete")});
    EXPECT_EQ(classes_of(1), before);
}

}  // namespace
}  // namespace kestran::test
