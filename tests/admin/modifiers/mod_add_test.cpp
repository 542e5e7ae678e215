#include "mod_add.h"

#include <gtest/gtest.h>

#include "modifier_editor_fixture.h"

namespace kestran::test {
namespace {

using ModAddTest = ModClassTest;

TEST_F(ModAddTest, ANewModifierTakesTheLowestFreeId) {
    struct Case {
        const char* kept;  // the Modifier IDs left in the table
        QString expected;
    };
    for (const Case& c : {Case{"1, 2, 4", "3"}, Case{"1, 2, 3", "4"}, Case{"", "1"}}) {
        db.exec(QStringLiteral("DELETE FROM [Modifiers]"));
        for (const QString& id :
             QString::fromUtf8(c.kept).split(QStringLiteral(", "), Qt::SkipEmptyParts))
            db.exec(QStringLiteral("INSERT INTO [Modifiers] ([Modifier ID], [Modifier Name]) "
                                   "VALUES (%1, 'Kept %1')")
                        .arg(id));
        ModAdd dialog(state, dialogs);
        dialog.Text1 = QStringLiteral("Added");
        EXPECT_TRUE(dialog.Command1_click()) << c.kept;
        EXPECT_EQ(stored(Select(QStringLiteral("Modifiers"))
                             .where(Condition::eq(QStringLiteral("Modifier Name"),
                                                  QStringLiteral("Added"))),
                         {QStringLiteral("Modifier ID"), QStringLiteral("Mod Type"),
                          QStringLiteral("Classes Type")}),
                  QStringList{c.expected + QStringLiteral("|<null>|<null>")})
            << c.kept;
    }
    EXPECT_TRUE(dialogs.asked().empty());
}

TEST_F(ModAddTest, ANameTakenInAnyLetterCaseIsRefusedAndTheDialogStaysOpen) {
    ModAdd dialog(state, dialogs);
    dialog.Text1 = QStringLiteral("SOIL type");
    acknowledge();
    EXPECT_FALSE(dialog.Command1_click());
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].prompt,
              QStringLiteral("A modifier with name already exists. Please amend the name."));
    EXPECT_EQ(dialogs.asked()[0].title, QStringLiteral("Modifier Name"));
    EXPECT_EQ(dialogs.asked()[0].style, msgbox::OKOnly + msgbox::Exclamation);
    EXPECT_EQ(dialog.Text1, QStringLiteral("SOIL type"));
    EXPECT_EQ(stored(Select(QStringLiteral("Modifiers")), {QStringLiteral("Modifier ID")}).size(),
              6);
    // Amended, the same opening adds it; a quote is only a character of the name.
    dialog.Text1 = QStringLiteral("Soil type's depth");
    EXPECT_TRUE(dialog.Command1_click());
    EXPECT_EQ(modifier_row(7), QStringList{QStringLiteral("Soil type's depth|<null>|<null>")});
}

TEST_F(ModAddTest, TheModifierLimitIsWarnedAboutAfterTheAdd) {
    struct Case {
        int existing;
        bool warned;
    };
    for (const Case& c : {Case{198, false}, Case{199, true}, Case{200, true}}) {
        db.exec(QStringLiteral("DELETE FROM [Modifiers]"));
        db.exec(QStringLiteral(
                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                    "INSERT INTO [Modifiers] ([Modifier ID], [Modifier Name]) "
                    "SELECT i, 'Filler ' || i FROM n")
                    .arg(c.existing));
        const std::size_t asked = dialogs.asked().size();
        if (c.warned) acknowledge();
        ModAdd dialog(state, dialogs);
        dialog.Text1 = QStringLiteral("Added");
        EXPECT_TRUE(dialog.Command1_click()) << "the dialog closes after the warning";
        EXPECT_EQ(dialogs.asked().size(), asked + (c.warned ? 1 : 0)) << c.existing;
        if (c.warned) {
            EXPECT_EQ(dialogs.asked().back().title, QStringLiteral("Variable array size limit"));
            EXPECT_EQ(dialogs.asked().back().style, msgbox::OKOnly + msgbox::Critical);
        }
        EXPECT_EQ(modifier_row(c.existing + 1), QStringList{QStringLiteral("Added|<null>|<null>")});
    }
}

TEST_F(ModAddTest, ADatabaseThatCannotBeWrittenIsReportedAndLeavesNoRow) {
    db.exec(
        QStringLiteral("CREATE TRIGGER refuse_modifier BEFORE INSERT ON [Modifiers] BEGIN "
                       "SELECT RAISE(ABORT, 'refused'); END"));
    ModAdd dialog(state, dialogs);
    dialog.Text1 = QStringLiteral("Added");
    acknowledge();
    EXPECT_FALSE(dialog.Command1_click());
    EXPECT_EQ(dialogs.asked().back().title, QStringLiteral("Database error"));
    EXPECT_EQ(stored(Select(QStringLiteral("Modifiers")), {QStringLiteral("Modifier ID")}).size(),
              6);
}

}  // namespace
}  // namespace kestran::test
