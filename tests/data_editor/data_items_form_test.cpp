/*
 * Tests the data items form against the fixture database: listing and search on open, refused and
 * accepted saves, delete, new items through a create callback, and crop copies. The fixture builds
 * the form with a callback that records each request and inserts item 9, "Added", and SetUp opens
 * the form once the base setup is done. Each test queues its dialog answers before the action that
 * asks, then checks the titles recorded in dialogs.asked().
 */
#include "data_items_form.h"

#include "editor_test_fixture.h"
#include "list_entries.h"

namespace kestran {
namespace {

class DataItemsFormTest : public test::EditorTest {
  protected:
    // Every request the form passed to the create callback, in call order.
    std::vector<CreateByNameRequest> requests;
    // The create dialog's stand-in: adds an item as "Create" would.
    DataItemsForm form{state, dialogs, [this](const CreateByNameRequest& request) {
                           requests.push_back(request);
                           db.exec(
                               "INSERT INTO [Data Items] ([Data ID], [Description], [Units], "
                               "[Enterprise ID]) VALUES (9, 'Added', 'kg', 0)");
                           // Reports the row just inserted, Data ID 9, so the form can list and
                           // show it.
                           return CreateByNameResult{true, false, 9};
                       }};

    void SetUp() override {
        EditorTest::SetUp();
        // Opening reads the fixture's data, so it must follow the base setup.
        form.open();
    }
    // Selects the first row whose text matches exactly; a missing row fails the test rather than
    // leaving the old selection.
    void select(const QString& description) {
        for (int i = 0; i < form.List1.ListCount(); ++i)
            if (form.List1.List(i) == description) return form.List1.setListIndex(i);
        FAIL() << "no item " << description.toStdString();
    }
    static QStringList texts(const ListModel& list) {
        QStringList t;
        for (int i = 0; i < list.ListCount(); ++i) t << list.List(i);
        return t;
    }
    // Reads the crop back from storage, not from the form, so the test sees what save wrote.
    long long stored_crop(long long id) { return read_data_item(state, id).crop_id; }
};

TEST_F(DataItemsFormTest, OpeningListsEveryItemAndShowsTheFirst) {
    // "ås" counts as "as" in the alphabetical order, so it comes first.
    EXPECT_EQ(texts(form.List1), (QStringList{"ås", "Late item", "WHEAT straw", "Winter wheat"}));
    EXPECT_EQ(form.Label11, "4");
    EXPECT_EQ(form.Label13, 3);
    EXPECT_EQ(form.Text2, "ås");
    EXPECT_EQ(form.Combo2.Text(), "");  // no class: the blank entry
    EXPECT_EQ(form.Combo4.Text(), "None");
    EXPECT_EQ(form.Text6, "Unknown");
    select("Winter wheat");
    EXPECT_EQ(form.Text3, "ha");
    EXPECT_TRUE(form.Check1);
    EXPECT_EQ(test::entries(form.List3), (test::Entries{{"Grass", 2}, {"Wheat", 1}}));
    EXPECT_TRUE(form.List3.Selected(1));
    // The last List2 row is selected.
    EXPECT_TRUE(form.List2.Selected(form.List2.ListCount() - 1));  // Winter wheat, 14
    form.Text1 = "zzz";
    form.search();
    EXPECT_EQ(form.List1.ListCount(), 0);
    EXPECT_EQ(form.Label11, "0");
    // A search that matches nothing empties the list but leaves the fields, and save then reports
    // NoItem.
    EXPECT_EQ(form.Text2, "Winter wheat");  // the fields stay
    EXPECT_EQ(form.save(), DataItemSave::NoItem);
}

// "ÅS" equals "ås" once case is ignored, so save refuses and the stored description stays as it
// was.
TEST_F(DataItemsFormTest, SaveRefusesADescriptionAnotherItemHasInAnyLetterCase) {
    select("WHEAT straw");
    form.Text2 = "ÅS";
    dialogs.answer_msgbox(msgbox::OK);
    EXPECT_EQ(form.save(), DataItemSave::NameTaken);
    EXPECT_EQ(dialogs.asked().back().title, "Data Item Name");
    EXPECT_EQ(read_data_item(state, 2).description, "WHEAT straw");
}

// With no crop ticked, save keeps the stored crop 1; ticking Grass, whose entry id is 2, stores 2.
TEST_F(DataItemsFormTest, SaveWithNoCropTickedKeepsTheStoredCropAndReselectsTheItem) {
    select("Winter wheat");
    form.List3.setSelected(1, false);
    form.Text5 = "edited";
    ASSERT_EQ(form.save(), DataItemSave::Saved);
    EXPECT_EQ(stored_crop(1), 1);
    EXPECT_EQ(read_data_item(state, 1).short_text, "edited");
    EXPECT_EQ(form.List1.Text(), "Winter wheat");
    form.List3.setSelected(1, false);
    form.List3.setSelected(0, true);  // Grass
    ASSERT_EQ(form.save(), DataItemSave::Saved);
    EXPECT_EQ(stored_crop(1), 2);
}

// Late item: Yes confirms, OK acknowledges the refusal, and all 4 rows stay. Deleting "ås" then
// shows the new first row, "Late item".
TEST_F(DataItemsFormTest, DeleteIsRefusedForAnItemACalculationNamesSinceTheLastRebuild) {
    select("Late item");
    dialogs.answer_msgbox(msgbox::Yes);
    dialogs.answer_msgbox(msgbox::OK);
    EXPECT_FALSE(form.delete_item());
    EXPECT_EQ(dialogs.asked().back().title, "Cannot delete");
    EXPECT_EQ(form.List1.ListCount(), 4);
    select("ås");
    dialogs.answer_msgbox(msgbox::Yes);
    EXPECT_TRUE(form.delete_item());
    EXPECT_EQ(texts(form.List1), (QStringList{"Late item", "WHEAT straw", "Winter wheat"}));
    EXPECT_EQ(form.Text2, "Late item");
}

// Answering No to "Save changes" leaves the stored units at "ha", yet the request still carries
// "unsaved units". The list then holds the 4 fixture items plus "Added", although the search was
// "wheat".
TEST_F(DataItemsFormTest, NewItemHandsTheShownItemToTheDialogAndListsEveryItemAgain) {
    form.Text1 = "wheat";
    form.search();
    select("Winter wheat");
    form.Text3 = "unsaved units";
    form.List2.setSelected(0, true);
    // Not stored in Winter wheat, the edits still reach "Duplicate".
    dialogs.answer_msgbox(msgbox::No);
    form.new_item();
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked().back().title, "Save changes");
    EXPECT_EQ(read_data_item(state, 1).units, "ha");
    ASSERT_EQ(requests.size(), 1u);
    const CreateByNameRequest& r = requests[0];
    EXPECT_EQ(r.mode, "2");
    EXPECT_EQ(r.label2, "Description");
    EXPECT_EQ(r.label3, "Units");
    EXPECT_TRUE(r.duplicate_visible);
    ASSERT_TRUE(r.shown_item);
    EXPECT_EQ(r.shown_item->units, "unsaved units");
    EXPECT_EQ(r.shown_item->output, 1);
    EXPECT_EQ(r.shown_item->component_ids.size(), 2u);
    EXPECT_EQ(form.List1.ListCount(), 5);  // the search text is passed over
    EXPECT_EQ(form.Label11, "2");          // and the counter is not refreshed
    EXPECT_EQ(form.Text2, "Added");
}

// "wheat" matches "WHEAT straw" and "Winter wheat". Each copy swaps the word, so two Yes answers
// return 2 and list "Oats straw" and "Winter Oats".
TEST_F(DataItemsFormTest, NewCropMatchesTheWordInAnyCaseAndListsTheCopies) {
    form.Text8 = "wheat";
    form.Text7 = "Oats";
    dialogs.answer_msgbox(msgbox::Yes);
    dialogs.answer_msgbox(msgbox::Yes);
    EXPECT_EQ(form.add_crop_copies(), 2);
    EXPECT_EQ(texts(form.List1), (QStringList{"Oats straw", "Winter Oats"}));
    // Every copy declined still lists the new word's items; a word nothing holds lists nothing.
    form.Text7 = "wheat";
    dialogs.answer_msgbox(msgbox::No);
    dialogs.answer_msgbox(msgbox::No);
    EXPECT_EQ(form.add_crop_copies(), 0);
    EXPECT_EQ(texts(form.List1), (QStringList{"WHEAT straw", "Winter wheat"}));
    // "rye" matches no item, so one OK answer closes its message, the call returns -1 and the list
    // is unchanged.
    form.Text8 = "rye";
    dialogs.answer_msgbox(msgbox::OK);
    EXPECT_EQ(form.add_crop_copies(), -1);
    EXPECT_EQ(texts(form.List1), (QStringList{"WHEAT straw", "Winter wheat"}));
}

TEST_F(DataItemsFormTest, TheSixHundredAndFirstItemFromNewCropBringsNoWarning) {
    // Adds ids 5 to 600, making 600 items, so the copy gets id 601. Only the copy prompt is asked.
    db.exec(
        "WITH RECURSIVE n(i) AS (SELECT 5 UNION ALL SELECT i + 1 FROM n WHERE i < 600) "
        "INSERT INTO [Data Items] ([Data ID], [Description], [Enterprise ID]) "
        "SELECT i, 'Item ' || i, 0 FROM n");
    form.Text8 = "Late";
    form.Text7 = "Later";
    dialogs.answer_msgbox(msgbox::Yes);
    EXPECT_EQ(form.add_crop_copies(), 1);
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].title, "Create new data item");
    EXPECT_EQ(read_data_item(state, 601).description, "Later item");
}

}  // namespace
}  // namespace kestran
