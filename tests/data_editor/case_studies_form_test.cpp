#include "case_studies_form.h"

#include "editor_test_fixture.h"
#include "list_entries.h"

namespace kestran {
namespace {

class Case1FormTest : public test::EditorTest {
  protected:
    std::vector<CreateByNameRequest> requests;
    // The create dialog's stand-in: adds a record of the asked kind.
    Case1Form form{state, dialogs, [this](const CreateByNameRequest& request) {
                       requests.push_back(request);
                       if (request.mode == "4")
                           db.exec(
                               "INSERT INTO [Case Studies] ([CS ID], [CS Name], [Country]) "
                               "VALUES (3, 'New study', 'Italy')");
                       else
                           db.exec(QString("INSERT INTO [Case Studies Mitigation] ([MO ID], "
                                           "[CS ID], [MO Name], [Description]) VALUES (3, %1, "
                                           "'Added option', '')")
                                       .arg(request.owner_id));
                       return CreateByNameResult{true, false, 3};
                   }};

    void SetUp() override {
        EditorTest::SetUp();
        form.open();
    }
    QString stored(const QString& table, const QString& key, long long id, const QString& field) {
        Database core = Database::open_for_reading(state.core_db_path);
        Recordset rs = core.OpenRecordset(Select(table).where(Condition::eq(key, id)));
        return rs.Eof() ? QString() : rs.text(field);
    }
    QString value(int row) const { return form.record.MSFlexGrid1.TextMatrix(row, 1); }
};

TEST_F(Case1FormTest, OpeningShowsTheFirstCaseStudysFirstOptionAndSaveWritesIt) {
    EXPECT_EQ(test::entries(form.List1),
              (test::Entries{{"IE: Other farm", 2}, {"UK: Trial farm", 1}}));
    EXPECT_EQ(test::entries(form.List2), (test::Entries{{"Slurry lid", 2}}));
    EXPECT_EQ(value(0), "Slurry lid");
    form.set_current_cell(1, 1);
    form.key_press("!");
    EXPECT_EQ(value(1), "Cover the store!");
    ASSERT_TRUE(form.save());
    EXPECT_EQ(stored("Case Studies Mitigation", "MO ID", 2, "Description"), "Cover the store!");
    EXPECT_EQ(stored("Case Studies Mitigation", "MO ID", 1, "Description"), "Sow covers");
}

TEST_F(Case1FormTest, AnOptionClickedUnderCaseStudyShowsItsOwnCaseStudyReadOnly) {
    form.choose_table(CaseTable::CaseStudy);
    EXPECT_EQ(value(0), "Other farm");
    EXPECT_EQ(form.List2.ListCount(), 0);
    form.check1_click(true);  // every option: "Cover crops" (of Trial farm) comes first
    EXPECT_FALSE(form.list1_enabled());
    EXPECT_EQ(form.List2.Text(), "Cover crops");
    EXPECT_EQ(value(0), "Trial farm");
    EXPECT_TRUE(form.record.read_only());
    form.set_current_cell(0, 1);
    form.set_editor_text("Overwritten");
    EXPECT_FALSE(form.save());
    EXPECT_EQ(stored("Case Studies", "CS ID", 1, "CS Name"), "Trial farm");
    EXPECT_EQ(stored("Case Studies", "CS ID", 2, "CS Name"), "Other farm");
    EXPECT_EQ(stored("Case Studies", "CS ID", 1, "CS ID"), "1");
}

TEST_F(Case1FormTest, APastedBadNameIsRefusedNamingItsRowAndTheRecordStays) {
    form.set_current_cell(0, 1);
    form.paste(" edited");
    form.set_current_cell(1, 0);
    form.paste("pasted");
    dialogs.answer_msgbox(msgbox::OK);
    EXPECT_FALSE(form.save());
    EXPECT_TRUE(dialogs.asked().back().prompt.startsWith("Row 2: \"Descriptionpasted\""));
    EXPECT_EQ(stored("Case Studies Mitigation", "MO ID", 2, "MO Name"), "Slurry lid");
}

TEST_F(Case1FormTest, TheInPlaceEditorTakesThePendingKeyOnlyOnTheValueColumn) {
    form.set_current_cell(0, 1);
    form.key_press("x");
    EXPECT_TRUE(form.editor_open());
    EXPECT_FALSE(form.clipboard_enabled());
    EXPECT_EQ(form.editor_text(), "Slurry lidx");
    EXPECT_EQ(value(0), "Slurry lidx");
    form.set_current_cell(0, 1);
    form.double_click();
    EXPECT_EQ(form.editor_text(), "Slurry lidx");
    for (const QString& key : {QString(QChar(13)), QString(QChar(8))}) {
        form.set_current_cell(0, 1);
        form.key_press(key);
        EXPECT_EQ(form.editor_text(), "Slurry lidx");
    }
    form.set_current_cell(0, 0);
    form.key_press("y");
    form.double_click();
    EXPECT_FALSE(form.editor_open());
    EXPECT_EQ(form.copy(), "MO Name");
}

TEST_F(Case1FormTest, ThePickerSortsTheCellsIDsByNameAndDoneWritesThemInListOrder) {
    db.exec(
        "INSERT INTO [Case Studies Mitigation] ([MO ID], [CS ID], [MO Name], [Description]) "
        "VALUES (5, 2, 'Anaerobic digester', 'x'), (12, 2, 'Zero grazing', 'y')");
    state.id_list_buffer = "12, 5, 12";
    form.start_picker();
    EXPECT_TRUE(form.Frame1_visible);
    EXPECT_EQ(
        test::entries(form.List3),
        (test::Entries{{"Anaerobic digester", 5}, {"Zero grazing", 12}, {"Zero grazing", 12}}));
    EXPECT_EQ(form.done(), "5, 12, 12");
    // "Add" of an option already selected changes nothing.
    form.check1_click(true);
    for (int i = 0; i < form.List2.ListCount(); ++i)
        if (form.List2.ItemData(i) == 12) form.List2.setListIndex(i);
    form.add();
    EXPECT_EQ(form.List3.ListCount(), 3);
    for (int i = 0; i < form.List2.ListCount(); ++i)
        if (form.List2.ItemData(i) == 1) form.List2.setListIndex(i);
    form.add();
    EXPECT_EQ(form.done(), "5, 1, 12, 12");
    // Removing the first selects the new first; removing the last selects the one before.
    form.List3.setListIndex(0);
    form.remove();
    EXPECT_EQ(form.List3.ListIndex(), 0);
    form.List3.setListIndex(2);
    form.remove();
    EXPECT_EQ(form.List3.ListIndex(), 1);
    EXPECT_EQ(form.done(), "1, 12");
}

TEST_F(Case1FormTest, CreatingAsksTheDialogAndRefillsTheLists) {
    form.new_case_study();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].mode, "4");
    EXPECT_EQ(requests[0].label3, "Country");
    EXPECT_EQ(requests[0].choices.size(), 7);
    EXPECT_EQ(form.List1.ListCount(), 3);
    EXPECT_EQ(form.List1.Text(), "IE: Other farm");  // the first, not the new one
    form.Text2 = "store";
    form.check1_click(true);
    form.new_mitigation_option();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].mode, "5");
    EXPECT_EQ(requests[1].owner_id, 2);
    // Only the selected case study's options, unfiltered; the box stays ticked.
    EXPECT_EQ(test::entries(form.List2), (test::Entries{{"Added option", 3}, {"Slurry lid", 2}}));
    EXPECT_TRUE(form.Check1);
    EXPECT_EQ(value(0), "Added option");
}

}  // namespace
}  // namespace kestran
