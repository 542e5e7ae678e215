#include "data_items.h"

#include "editor_test_fixture.h"

namespace kestran {
namespace {

class DataItems : public test::EditorTest {
  protected:
    QStringList descriptions() const {
        QStringList names;
        Database core = Database::open_for_reading(state.core_db_path);
        for (Recordset rs = core.OpenRecordset(Select("Data Items")); !rs.Eof(); rs.MoveNext())
            names << rs.text("Description");
        return names;
    }
};

TEST_F(DataItems, AnItemShowsItsFieldsWithTheDefaultsOfEmptyEconomics) {
    const DataItemFields f = read_data_item(state, 1);
    EXPECT_EQ(f.description, "Winter wheat");
    EXPECT_EQ(f.economic_impact, "None");
    EXPECT_EQ(f.economic_text, "Unknown");
    EXPECT_EQ(f.crop_id, 1);
    EXPECT_EQ(f.component_ids, (std::vector<long long>{14}));
}

TEST_F(DataItems, SaveRefusesADescriptionThatDiffersOnlyInLetterCase) {
    DataItemFields f = read_data_item(state, 2);
    f.description = "ÅS";
    dialogs.answer_msgbox(msgbox::OK);
    EXPECT_EQ(save_data_item(state, 2, read_data_item(state, 2), f, {}, dialogs),
              DataItemSave::NameTaken);
    EXPECT_EQ(dialogs.asked().back().title, "Data Item Name");
    EXPECT_EQ(read_data_item(state, 2).description, "WHEAT straw");
    f.description = "WHEAT straw";  // its own description passes
    EXPECT_EQ(save_data_item(state, 2, read_data_item(state, 2), f, {}, dialogs),
              DataItemSave::Saved);
}

TEST_F(DataItems, SaveKeepsTheStoredCropWhenNoneIsTickedAndRewritesTheLinks) {
    DataItemFields f = read_data_item(state, 1);
    f.component_ids = {15, 13};
    f.units = "t";
    ASSERT_EQ(save_data_item(state, 1, read_data_item(state, 1), f, {}, dialogs),
              DataItemSave::Saved);
    DataItemFields saved = read_data_item(state, 1);
    EXPECT_EQ(saved.crop_id, 1);
    EXPECT_EQ(saved.units, "t");
    EXPECT_EQ(saved.economic_text, "Unknown");
    EXPECT_EQ(saved.component_ids, (std::vector<long long>{15, 13}));
    f.component_ids.clear();
    ASSERT_EQ(save_data_item(state, 1, read_data_item(state, 1), f, {1, 2}, dialogs),
              DataItemSave::Saved);
    saved = read_data_item(state, 1);
    EXPECT_EQ(saved.crop_id, 2);
    EXPECT_TRUE(saved.component_ids.empty());
}

TEST_F(DataItems, DeleteIsRefusedForAnItemAnyCalculationUses) {
    const struct {
        long long id;
        bool in_use;
    } cases[] = {{1, true}, {4, true}, {2, false}};
    for (const auto& c : cases) EXPECT_EQ(data_item_in_use(state, c.id), c.in_use) << c.id;
    db.exec("DELETE FROM [Calculations Details]");
    EXPECT_TRUE(data_item_in_use(state, 4));  // still named in the equation
    dialogs.answer_msgbox(msgbox::Yes);
    dialogs.answer_msgbox(msgbox::OK);
    EXPECT_FALSE(delete_data_item(state, 4, dialogs));
    EXPECT_EQ(dialogs.asked().back().title, "Cannot delete");
    dialogs.answer_msgbox(msgbox::No);
    EXPECT_FALSE(delete_data_item(state, 2, dialogs));
    dialogs.answer_msgbox(msgbox::Yes);
    EXPECT_TRUE(delete_data_item(state, 2, dialogs));
    EXPECT_FALSE(descriptions().contains("WHEAT straw"));
    EXPECT_TRUE(read_data_item(state, 2).component_ids.empty());
}

TEST_F(DataItems, NewCropFindsTheCropWordInAnyLetterCaseAndTestsNoUniqueness) {
    dialogs.answer_msgbox(msgbox::Yes);
    dialogs.answer_msgbox(msgbox::Yes);
    EXPECT_EQ(new_crop_copies(state, "wheat", "barley", dialogs), 2);
    EXPECT_EQ(dialogs.asked()[0].prompt, "Create Winter barley?");
    EXPECT_EQ(dialogs.asked()[1].prompt, "Create barley straw?");
    EXPECT_TRUE(descriptions().contains("Winter barley"));
    const DataItemFields copy = read_data_item(state, 5);
    EXPECT_EQ(copy.description, "Winter barley");
    EXPECT_EQ(copy.units, "ha");
    EXPECT_EQ(copy.output, 1);
    EXPECT_EQ(copy.crop_id, 0);
    EXPECT_TRUE(copy.component_ids.empty());
    // A clash with an existing description is still offered.
    dialogs.answer_msgbox(msgbox::Yes);
    dialogs.answer_msgbox(msgbox::No);
    EXPECT_EQ(new_crop_copies(state, "Barley", "barley", dialogs), 1);
    EXPECT_EQ(descriptions().count("Winter barley"), 2);
    dialogs.answer_msgbox(msgbox::OK);
    EXPECT_EQ(new_crop_copies(state, "rye", "oats", dialogs), -1);
    EXPECT_EQ(dialogs.asked().back().prompt, "No crops found to copy");
}

}  // namespace
}  // namespace kestran
