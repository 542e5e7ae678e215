#include "comp_add.h"

#include "editors_test_fixture.h"

namespace kestran::test {
namespace {

class CompAddTest : public EditorsTest {};

TEST_F(CompAddTest, OpensWithTheCategoriesAndPrimaryChosen) {
    CompAdd dialog(state, dialogs);
    EXPECT_EQ(dialog.Combo1.ListCount(), 3);
    EXPECT_EQ(dialog.Combo1.Text(), QStringLiteral("Crops"));
    EXPECT_EQ(dialog.Combo2.Text(), QStringLiteral("N/A"));
    EXPECT_TRUE(dialog.Option1);
}

TEST_F(CompAddTest, TakesTheLowestFreeId) {
    struct Case {
        const char* sql;
        long long expected;
    };
    for (const Case& c :
         {Case{"", 10}, Case{"DELETE FROM [Components] WHERE [Component ID] = 6", 6},
          Case{"DELETE FROM [Components]", 1}}) {
        TempCoreDatabase fresh;
        if (*c.sql) fresh.exec(QString::fromLatin1(c.sql));
        ProgramState fresh_state = state_on(fresh);
        CompAdd dialog(fresh_state, dialogs);
        dialog.Text1 = QStringLiteral("Orchard");
        dialog.Option1 = false;
        EXPECT_TRUE(dialog.Command1_click()) << c.sql;
        EXPECT_EQ(dialog.added_id, c.expected) << c.sql;
        EXPECT_TRUE(dialog.closed);
        Recordset rs = Database::open_for_reading(fresh.path())
                           .OpenRecordset(Select(QStringLiteral("Components"))
                                              .where(Condition::eq(QStringLiteral("Component ID"),
                                                                   c.expected)));
        ASSERT_FALSE(rs.Eof());
        EXPECT_EQ(rs.text(QStringLiteral("Component Name")), QStringLiteral("Orchard"));
        EXPECT_EQ(rs.whole(QStringLiteral("Component Category")), 2);
        EXPECT_EQ(rs.whole(QStringLiteral("Type")), 2);
    }
}

TEST_F(CompAddTest, RefusesANameInUseWhateverItsLetterCase) {
    db.exec(
        QStringLiteral("INSERT INTO [Components] VALUES (20, 'Ås', 1, 1, 0), "
                       "(21, 'O''Brien', 1, 1, 0)"));
    for (const char* name : {"dairy HERD", "ås", "O'Brien"}) {
        CompAdd dialog(state, dialogs);
        dialog.Text1 = QString::fromUtf8(name);
        dialogs.answer_msgbox(msgbox::OK);
        EXPECT_FALSE(dialog.Command1_click()) << name;
        EXPECT_FALSE(dialog.closed);
        EXPECT_EQ(dialog.focus, QStringLiteral("Text1"));
        EXPECT_EQ(messages().back(),
                  std::make_pair(QStringLiteral("A component with name already exists. Please "
                                                "amend the name."),
                                 QStringLiteral("Component Name")));
    }
    EXPECT_EQ(count(QStringLiteral("Components")), 11);
}

TEST_F(CompAddTest, StoresNamesWithQuotesAndWildcardsAsTyped) {
    for (const char* name : {"O'Brien", "50% cover", "dairy_herd", "Dairy*"}) {
        CompAdd dialog(state, dialogs);
        dialog.Text1 = QString::fromUtf8(name);
        EXPECT_TRUE(dialog.Command1_click()) << name;
    }
    EXPECT_EQ(count(QStringLiteral("Components")), 13);
    EXPECT_EQ(rows(QStringLiteral("Components"), {QStringLiteral("Component Name")}).front(),
              QStringLiteral("50% cover"));
}

TEST_F(CompAddTest, EnterLeavesNoLineBreakInTheName) {
    CompAdd dialog(state, dialogs);
    dialog.Text1 = QStringLiteral("Orchard\r\n");
    EXPECT_TRUE(dialog.Command1_click());
    EXPECT_EQ(count(QStringLiteral("Components")), 10);
    Recordset rs =
        Database::open_for_reading(state.core_db_path)
            .OpenRecordset(Select(QStringLiteral("Components"))
                               .where(Condition::eq(QStringLiteral("Component ID"), 10)));
    EXPECT_EQ(rs.text(QStringLiteral("Component Name")), QStringLiteral("Orchard"));
}

// A deleted component leaves its link rows; the next component under its ID starts without them.
TEST_F(CompAddTest, ClearsTheRowsLeftUnderAReusedId) {
    db.exec(
        QStringLiteral("DELETE FROM [Components] WHERE [Component ID] = 6;"
                       "INSERT INTO [Component Links] VALUES (6, 8), (5, 6);"
                       "INSERT INTO [Enterprise Stucture] VALUES (3, 6);"
                       "INSERT INTO [Data-Comp Links] VALUES (3, 6), (3, 5);"));
    CompAdd dialog(state, dialogs);
    dialog.Text1 = QStringLiteral("Orchard");
    ASSERT_TRUE(dialog.Command1_click());
    EXPECT_EQ(dialog.added_id, 6);
    EXPECT_EQ(rows(QStringLiteral("Component Links"),
                   {QStringLiteral("Component ID1"), QStringLiteral("Component ID2")}),
              std::vector<QString>{QStringLiteral("8|9")});
    EXPECT_EQ(rows(QStringLiteral("Enterprise Stucture"),
                   {QStringLiteral("Parent ID"), QStringLiteral("Child ID")}),
              (std::vector<QString>{QStringLiteral("1|1"), QStringLiteral("1|3"),
                                    QStringLiteral("2|2")}));
    const std::vector<QString> data_links =
        rows(QStringLiteral("Data-Comp Links"),
             {QStringLiteral("Data ID"), QStringLiteral("Component ID")});
    EXPECT_EQ(std::count(data_links.begin(), data_links.end(), QStringLiteral("3|6")), 0);
    EXPECT_EQ(std::count(data_links.begin(), data_links.end(), QStringLiteral("3|5")), 1);
}

// The warning comes after the insert once the table holds 1000 components; the component is
// always added.
TEST_F(CompAddTest, WarnsFromTheThousandthComponentAndAlwaysAdds) {
    struct Case {
        int held;
        bool warned;
    };
    for (const Case& c : {Case{998, false}, Case{999, true}, Case{1000, true}}) {
        TempCoreDatabase fresh;
        fresh.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 10 UNION ALL SELECT i + 1 FROM "
                                  "n WHERE i < %1) INSERT INTO [Components] SELECT i, 'C' || i, "
                                  "1, 2, 0 FROM n;")
                       .arg(c.held));
        ProgramState fresh_state = state_on(fresh);
        ScriptedDialogService script;
        if (c.warned) script.answer_msgbox(msgbox::OK);
        CompAdd dialog(fresh_state, script);
        dialog.Text1 = QStringLiteral("Orchard");
        EXPECT_TRUE(dialog.Command1_click()) << c.held;
        EXPECT_EQ(dialog.added_id, c.held + 1);
        ASSERT_EQ(script.asked().size(), c.warned ? 1u : 0u) << c.held;
        if (c.warned) {
            EXPECT_EQ(script.asked()[0].prompt,
                      QStringLiteral("Number of components has exceeded 1000. Variable arrays "
                                     "will need to be increased."));
            EXPECT_EQ(script.asked()[0].title, QStringLiteral("Variable array size limit"));
            EXPECT_EQ(script.asked()[0].style, msgbox::Critical);
        }
        EXPECT_EQ(Database::open_for_reading(fresh.path())
                      .OpenRecordset(Select(QStringLiteral("Components")))
                      .RecordCount(),
                  c.held + 1);
    }
}

TEST_F(CompAddTest, AFailedAddLeavesNothingAndSaysSoOnce) {
    db.exec(
        QStringLiteral("DELETE FROM [Components] WHERE [Component ID] = 6;"
                       "INSERT INTO [Component Links] VALUES (6, 8);"));
    fail_writes_to(QStringLiteral("Components"));
    CompAdd dialog(state, dialogs);
    dialog.Text1 = QStringLiteral("Orchard");
    dialogs.answer_msgbox(msgbox::OK);
    EXPECT_FALSE(dialog.Command1_click());
    EXPECT_FALSE(dialog.closed);
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].title, QStringLiteral("Adding the component"));
    EXPECT_TRUE(dialogs.asked()[0].prompt.contains(QStringLiteral("refused by the test")));
    EXPECT_EQ(count(QStringLiteral("Components")), 8);
    EXPECT_EQ(count(QStringLiteral("Component Links")), 2);
}

TEST_F(CompAddTest, CancelWritesNothing) {
    CompAdd dialog(state, dialogs);
    dialog.Text1 = QStringLiteral("Orchard");
    dialog.Command2_click();
    EXPECT_TRUE(dialog.closed);
    EXPECT_EQ(count(QStringLiteral("Components")), 9);
}

}  // namespace
}  // namespace kestran::test
