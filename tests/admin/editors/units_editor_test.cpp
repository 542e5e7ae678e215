#include "units_editor.h"

#include "editors_test_fixture.h"
#include "list_entries.h"

namespace kestran::test {
namespace {

class UnitsTest : public EditorsTest {
  protected:
    void SetUp() override {
        db.exec(QStringLiteral(
            "INSERT INTO [Units] VALUES (5, 'Tonnes', 't'), (6, 'Kilograms', ''), (8, 'Ås', 'å');"
            "INSERT INTO [Energy] ([Component ID], [Unit_ID]) VALUES (4, 5);"
            "INSERT INTO [Economic] ([Component ID], [Unit_ID]) VALUES (4, 6);"
            "INSERT INTO [Other impacts] ([Component ID], [Unit_ID]) VALUES (4, 6);"));
    }
    std::vector<QString> units() const {
        return rows(
            QStringLiteral("Units"),
            {QStringLiteral("Unit_ID"), QStringLiteral("Unit_text"), QStringLiteral("Unit_short")});
    }
};

TEST_F(UnitsTest, OpensOnTheFirstUnitInStoredOrder) {
    Units editor(state, dialogs);
    EXPECT_EQ(texts(editor.List1),
              (std::vector<std::string>{"Head of livestock", "Hectares", "Litres", "Cubic metres",
                                        "Tonnes", "Kilograms", "Ås"}));
    EXPECT_EQ(editor.List1.ListIndex(), 0);
    EXPECT_EQ(editor.Text1, QStringLiteral("Head of livestock"));
    EXPECT_EQ(editor.Text2, QStringLiteral("head"));
    editor.List1.setListIndex(5);
    EXPECT_EQ(editor.Text1, QStringLiteral("Kilograms"));
    EXPECT_EQ(editor.Text2, QString());
}

TEST_F(UnitsTest, SaveWritesBothNamesAndShowsTheSamePosition) {
    Units editor(state, dialogs);
    editor.List1.setListIndex(2);
    editor.Text2 = QStringLiteral("L");
    ASSERT_TRUE(editor.Command2_click());
    editor.List1.setListIndex(4);
    editor.Text1 = QStringLiteral("Tonnes (50% dry_matter) O'Neill");
    ASSERT_TRUE(editor.Command2_click());
    EXPECT_TRUE(dialogs.asked().empty());
    EXPECT_EQ(units()[2], QStringLiteral("3|Litres|L"));
    EXPECT_EQ(units()[4], QStringLiteral("5|Tonnes (50% dry_matter) O'Neill|t"));
    EXPECT_EQ(editor.List1.ListIndex(), 4);
    EXPECT_EQ(editor.Text1, QStringLiteral("Tonnes (50% dry_matter) O'Neill"));
}

TEST_F(UnitsTest, RenamesToALongNameInUseAreRefusedWhateverTheLetterCase) {
    for (const char* name : {"Hectares", "litres", "TONNES", "ås"}) {
        Units editor(state, dialogs);
        editor.List1.setListIndex(2);
        editor.Text1 = QString::fromUtf8(name);
        dialogs.answer_msgbox(msgbox::OK);
        EXPECT_FALSE(editor.Command2_click()) << name;
        EXPECT_EQ(editor.focus, QStringLiteral("Text1"));
        EXPECT_EQ(messages().back(),
                  std::make_pair(QStringLiteral("A unit with that name already exists. Please "
                                                "amend the name."),
                                 QStringLiteral("Unit Name")));
        EXPECT_EQ(dialogs.asked().back().style, msgbox::Exclamation);
    }
    EXPECT_EQ(units()[2], QStringLiteral("3|Litres|l"));
}

TEST_F(UnitsTest, DeleteIsRefusedOnlyForUnitsOfEmissionsEnergyOrSequestration) {
    Units editor(state, dialogs);
    editor.List1.setListIndex(4);
    dialogs.answer_msgbox(msgbox::OK);
    EXPECT_FALSE(editor.Command4_click());
    EXPECT_EQ(messages().back(),
              std::make_pair(QStringLiteral("Data exists for this unit. It cannot be deleted "
                                            "until this data has been deleted."),
                             QStringLiteral("Cannot delete")));
    EXPECT_EQ(editor.List1.ListIndex(), 4);

    editor.List1.setListIndex(5);
    EXPECT_TRUE(editor.Command4_click());
    EXPECT_EQ(editor.List1.ListCount(), 6);
    EXPECT_EQ(editor.List1.ListIndex(), 0);
    EXPECT_EQ(editor.Text1, QStringLiteral("Head of livestock"));
    EXPECT_EQ(count(QStringLiteral("Units")), 6);
}

TEST_F(UnitsTest, WithoutAUnitSaveAndDeleteAreNotOffered) {
    db.exec(QStringLiteral("DELETE FROM [Units]"));
    Units editor(state, dialogs);
    EXPECT_FALSE(editor.Command2_enabled());
    EXPECT_FALSE(editor.Command4_enabled());
    editor.Text1 = QStringLiteral("Acres");
    EXPECT_FALSE(editor.Command2_click());
    EXPECT_FALSE(editor.Command4_click());
    EXPECT_TRUE(dialogs.asked().empty());
    EXPECT_EQ(count(QStringLiteral("Units")), 0);
}

TEST_F(UnitsTest, NewUnitRefillsTheListWhateverTheDialogDid) {
    bool create = false;
    Units editor(state, dialogs, [&] {
        if (create) db.exec(QStringLiteral("INSERT INTO [Units] VALUES (7, 'Acres', 'ac')"));
    });
    ASSERT_TRUE(editor.Command1_enabled());
    editor.List1.setListIndex(3);
    editor.Command1_click();
    EXPECT_EQ(editor.List1.ListIndex(), 0);
    EXPECT_EQ(editor.Text1, QStringLiteral("Head of livestock"));
    create = true;
    editor.Command1_click();
    EXPECT_EQ(editor.List1.ListCount(), 8);
    EXPECT_EQ(editor.List1.ListIndex(), 0);
    EXPECT_FALSE(Units(state, dialogs).Command1_enabled());
}

TEST_F(UnitsTest, AFailedSaveChangesNothingAndSaysSoOnce) {
    fail_writes_to(QStringLiteral("Units"), QStringLiteral("UPDATE"));
    Units editor(state, dialogs);
    editor.Text1 = QStringLiteral("Livestock units");
    dialogs.answer_msgbox(msgbox::OK);
    EXPECT_FALSE(editor.Command2_click());
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].title, QStringLiteral("Saving the unit"));
    EXPECT_EQ(units()[0], QStringLiteral("1|Head of livestock|head"));
}

}  // namespace
}  // namespace kestran::test
