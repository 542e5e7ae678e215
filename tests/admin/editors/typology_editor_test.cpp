#include "typology_editor.h"

#include "editors_test_fixture.h"
#include "list_entries.h"
#include "list_fillers.h"

namespace kestran::test {
namespace {

class TypologyTest : public EditorsTest {
  protected:
    static void choose_level(Typology& editor, const QString& level) {
        for (int i = 0; i < editor.Combo1.ListCount(); ++i)
            if (editor.Combo1.List(i) == level) return editor.Combo1.setListIndex(i);
        FAIL() << "no level " << level.toStdString();
    }
    std::vector<QString> types() const {
        return rows(QStringLiteral("Typology"),
                    {QStringLiteral("Type ID"), QStringLiteral("Level"),
                     QStringLiteral("Description"), QStringLiteral("Level ID")});
    }
};

TEST_F(TypologyTest, OpensOnTheFirstLevelWithEveryTypeSorted) {
    Typology editor(state, dialogs);
    EXPECT_EQ(
        texts(editor.Combo1),
        (std::vector<std::string>{"General Type (GT)", "Principal Type (PrT)",
                                  "Particular Type (PaT)", "Sub-groups (SG)", "Enterprise (EID)"}));
    EXPECT_EQ(editor.Combo1.ListIndex(), 0);
    EXPECT_EQ(texts(editor.List1),
              (std::vector<std::string>{"Enterprise (EID): Arable", "Enterprise (EID): Dairy",
                                        "Enterprise (EID): Forestry",
                                        "General Type (GT): Mixed farming"}));
    EXPECT_EQ(editor.List1.ListIndex(), 0);
}

TEST_F(TypologyTest, ANameMayRepeatAcrossLevelsButNotWithinOne) {
    Typology editor(state, dialogs);
    editor.Text1 = QStringLiteral("Dairy");
    editor.Text2 = QStringLiteral("11");
    ASSERT_TRUE(editor.Command1_click());
    EXPECT_EQ(types().back(), QStringLiteral("5|General Type (GT)|Dairy|11"));
    EXPECT_EQ(editor.List1.ListCount(), 5);
    EXPECT_EQ(editor.Text1, QStringLiteral("Dairy"));
    for (const char* name : {"Dairy", "dAIRY"}) {
        editor.Text1 = QString::fromLatin1(name);
        dialogs.answer_msgbox(msgbox::OK);
        EXPECT_FALSE(editor.Command1_click()) << name;
        EXPECT_EQ(editor.focus, QStringLiteral("Text1"));
        EXPECT_EQ(messages().back(),
                  std::make_pair(QStringLiteral("A type with that name already exists. Please "
                                                "amend the name."),
                                 QStringLiteral("Type Name")));
    }
    db.exec(QStringLiteral("INSERT INTO [Typology] VALUES (9, 'Sub-groups (SG)', 'Ås', 1)"));
    choose_level(editor, QStringLiteral("Sub-groups (SG)"));
    editor.Text1 = QStringLiteral("ås");
    dialogs.answer_msgbox(msgbox::OK);
    EXPECT_FALSE(editor.Command1_click());
    EXPECT_EQ(count(QStringLiteral("Typology")), 6);
}

TEST_F(TypologyTest, TakesTheLowestFreeTypeId) {
    struct Case {
        const char* sql;
        const char* expected;
    };
    for (const Case& c : {Case{"DELETE FROM [Typology] WHERE [Type ID] = 3", "3"},
                          Case{"DELETE FROM [Typology]", "1"}}) {
        TempCoreDatabase fresh;
        fresh.exec(QString::fromLatin1(c.sql));
        ProgramState fresh_state = state_on(fresh);
        Typology editor(fresh_state, dialogs);
        editor.Text1 = QStringLiteral("Upland");
        editor.Text2 = QStringLiteral("4");
        ASSERT_TRUE(editor.Command1_click()) << c.sql;
        Recordset rs = Database::open_for_reading(fresh.path())
                           .OpenRecordset(Select(QStringLiteral("Typology"))
                                              .where(Condition::eq(QStringLiteral("Description"),
                                                                   QStringLiteral("Upland"))));
        EXPECT_EQ(rs.text(QStringLiteral("Type ID")), QString::fromLatin1(c.expected));
    }
}

TEST_F(TypologyTest, ANewEnterpriseReachesTheEnterpriseLists) {
    Typology editor(state, dialogs);
    choose_level(editor, QStringLiteral("Enterprise (EID)"));
    editor.Text1 = QStringLiteral("O'Brien's orchards");
    editor.Text2 = QStringLiteral("7");
    ASSERT_TRUE(editor.Command1_click());
    EXPECT_EQ(editor.List1.List(3), QStringLiteral("Enterprise (EID): O'Brien's orchards"));
    ListModel enterprises;
    fill_enterprise_types_list(state, enterprises, 1);
    EXPECT_EQ(entries(enterprises).back(), std::make_pair(std::string("O'Brien's orchards"), 7L));

    // A second enterprise under the same level ID: nothing else about the ID is checked.
    editor.Text1 = QStringLiteral("Vineyards");
    ASSERT_TRUE(editor.Command1_click());
    fill_enterprise_types_list(state, enterprises, 1);
    EXPECT_EQ(entries(enterprises).back(), std::make_pair(std::string("Vineyards"), 7L));
    EXPECT_EQ(count(QStringLiteral("Typology")), 6);
}

TEST_F(TypologyTest, ALevelIdThatIsNoWholeNumberIsRefused) {
    for (const char* level_id : {"7x", "", "1.5", "seven"}) {
        Typology editor(state, dialogs);
        editor.Text1 = QStringLiteral("Upland");
        editor.Text2 = QString::fromLatin1(level_id);
        dialogs.answer_msgbox(msgbox::OK);
        EXPECT_FALSE(editor.Command1_click()) << level_id;
        EXPECT_EQ(editor.focus, QStringLiteral("Text2"));
        EXPECT_EQ(messages().back(),
                  std::make_pair(QStringLiteral("The level ID must be a whole number."),
                                 QStringLiteral("Level ID")));
    }
    EXPECT_EQ(count(QStringLiteral("Typology")), 4);
}

TEST_F(TypologyTest, AFailedAddWritesNothingAndSaysSoOnce) {
    fail_writes_to(QStringLiteral("Typology"));
    Typology editor(state, dialogs);
    editor.Text1 = QStringLiteral("Upland");
    editor.Text2 = QStringLiteral("4");
    dialogs.answer_msgbox(msgbox::OK);
    EXPECT_FALSE(editor.Command1_click());
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].title, QStringLiteral("Adding the type"));
    EXPECT_EQ(count(QStringLiteral("Typology")), 4);
}

}  // namespace
}  // namespace kestran::test
