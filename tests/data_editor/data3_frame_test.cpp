#include "data3_frame.h"

#include "editor_test_fixture.h"
#include "list_entries.h"

namespace kestran {
namespace {

class Data3FrameTest : public test::EditorTest {
  protected:
    Data3Memory memory;
    Data3Frame frame{state, memory, dialogs};

    // The tree as "key text picture" lines, children indented.
    QStringList tree() const {
        QStringList lines;
        for (int i = 1; i <= frame.TreeView1.Count(); ++i) {
            const TreeModel::Node& n = frame.TreeView1.node(i);
            lines << QString("%1%2 %3 %4").arg(n.Parent ? "  " : "", n.Key, n.Text).arg(n.Image);
        }
        return lines;
    }
    int node(const QString& key) const { return frame.TreeView1.index_of_key(key); }
    void choose(ListModel& list, const QString& text) {
        for (int i = 0; i < list.ListCount(); ++i)
            if (list.List(i) == text) return list.setListIndex(i);
        FAIL() << "no entry " << text.toStdString();
    }
};

TEST_F(Data3FrameTest, OpeningListsFirstLevelComponentsAndLoadsTheFirst) {
    frame.open();
    EXPECT_EQ(tree(), (QStringList{"C10 Alpha herd 3", "  S13 Bulk store 2", "  S14 Winter wheat 2",
                                   "C11 Beta herd 3", "  S15 Straw/chaff 2", "C12 Gamma herd 3"}));
    EXPECT_EQ(frame.selected_component(), 10);
    EXPECT_EQ(frame.grids.component_id(), 10);
    EXPECT_EQ(frame.grids.data_rows(), 3);
    EXPECT_EQ(frame.tab_captions(),
              (std::array<QString, 5>{"Emissions [DATA]", "Sequestration", "Economics [DATA]",
                                      "Other impacts [DATA]", "Energy [DATA]"}));
    EXPECT_FALSE(frame.section_filters_enabled());
    EXPECT_EQ(memory.data3_tab_index, 1);
}

TEST_F(Data3FrameTest, ReopeningShowsTheLastTabAndComponent) {
    frame.open();
    frame.node_click(node("S14"));
    frame.tab_click(3);
    Data3Frame again{state, memory, dialogs};
    again.open();
    const int selected = again.TreeView1.SelectedItem();
    EXPECT_EQ(again.TreeView1.node(selected).Key, "S14");
    EXPECT_TRUE(again.TreeView1.node(again.TreeView1.node(selected).Parent).Expanded);
    EXPECT_EQ(again.selected_tab(), 3);
    EXPECT_EQ(again.grids.section(), 3);
    EXPECT_EQ(again.status_panel1(), "Winter wheat");
}

TEST_F(Data3FrameTest, TheFilterTableDecidesWhichSecondLevelComponentsAreListed) {
    frame.open();
    choose(frame.Combo3, "2nd");
    EXPECT_TRUE(frame.section_filters_enabled());
    EXPECT_EQ(frame.TreeView1.Count(), 4);
    dialogs.answer_msgbox(msgbox::No);  // Bulk store's 101 rows, loaded by the section choice
    choose(frame.Combo1, "Emissions");
    EXPECT_EQ(test::texts(frame.Combo5),
              (std::vector<std::string>{"All", "CH4", "CO2", "CO2e", "N2O"}));
    const struct {
        const char* data;
        const char* field;
        QStringList listed;
    } cases[] = {
        {"Data", "CO2", {"C13 Bulk store 1"}},
        {"No Data", "All", {"C16 Self linked 3", "C15 Straw/chaff 1", "C14 Winter wheat 1"}},
        {"All",
         "All",
         {"C13 Bulk store 1", "C16 Self linked 3", "C15 Straw/chaff 1", "C14 Winter wheat 1"}},
    };
    for (const auto& c : cases) {
        choose(frame.Combo4, c.data);
        choose(frame.Combo5, c.field);
        EXPECT_EQ(tree(), c.listed) << c.data << " " << c.field;
    }
    choose(frame.Combo3, "1st");
    EXPECT_EQ(frame.Combo1.Text(), "All");
    EXPECT_EQ(frame.Combo4.Text(), "All");
    EXPECT_EQ(frame.Combo5.ListCount(), 0);
    EXPECT_EQ(frame.TreeView1.Count(), 6);
}

TEST_F(Data3FrameTest, SaveWritesTheComponentTheGridWasLoadedForAfterASearchMovedTheTree) {
    frame.open();
    dialogs.answer_msgbox(msgbox::OK);  // Gamma herd's carried class
    frame.node_click(node("C12"));
    frame.node_click(node("C10"));
    const auto gamma = stored("Emissions", 12);
    frame.Text1 = "Gamma";
    frame.search();
    EXPECT_EQ(frame.selected_component(), 12);
    frame.grids.display.setTextMatrix(1, 9, "edited");
    dialogs.answer_msgbox(msgbox::Yes);
    ASSERT_EQ(frame.save(), SaveResult::Saved);
    EXPECT_TRUE(dialogs.asked().back().prompt.contains("Alpha herd, Beta herd."));
    EXPECT_EQ(stored("Emissions", 10)[0].last(), "edited");
    EXPECT_EQ(stored("Emissions", 12), gamma);
}

// The grid stays hidden while it fills and the wait pointer is up around loads and saves.
TEST_F(Data3FrameTest, LoadsHideTheGridAndShowTheBarUnderTheWaitPointer) {
    test::RecordedProgress progress;
    frame.set_progress(&progress);
    frame.open();
    EXPECT_EQ(progress.events, (QStringList{"busy", "grid hidden", "show 3", "value 1", "value 2",
                                            "value 3", "hide", "grid shown", "not busy"}));
    progress.events.clear();
    frame.tab_click(2);  // no rows: no bar
    EXPECT_EQ(progress.events, (QStringList{"busy", "grid hidden", "grid shown", "not busy"}));
    progress.events.clear();
    dialogs.answer_msgbox(msgbox::Yes);
    ASSERT_EQ(frame.save(), SaveResult::Saved);
    EXPECT_EQ(progress.events.first(), "busy");
    EXPECT_EQ(progress.events.last(), "not busy");
    EXPECT_TRUE(progress.events.contains("show 1"));
}

TEST_F(Data3FrameTest, ASearchThatMatchesNothingKeepsTheGrid) {
    frame.open();
    frame.Text1 = "no such thing";
    frame.search();
    EXPECT_EQ(frame.TreeView1.Count(), 0);
    frame.tab_click(2);
    EXPECT_EQ(frame.grids.section(), 1);
    EXPECT_EQ(frame.grids.data_rows(), 3);
    EXPECT_EQ(memory.data3_tab_index, 2);
}

// An edited grid is never dropped without a word: a switch of component or tab, and the close,
// ask first; Cancel keeps the grid and the selection, No reloads, Yes saves as Save does.
TEST_F(Data3FrameTest, ASwitchAfterAnEditAsksWhetherToSaveIt) {
    const QString question = "Save changes to Emissions of Alpha herd?";
    frame.open();
    frame.grids.display.setTextMatrix(1, 9, "typed");
    const std::size_t before = dialogs.asked().size();

    dialogs.answer_msgbox(msgbox::Cancel);
    EXPECT_FALSE(frame.node_click(node("C11")));
    ASSERT_EQ(dialogs.asked().size(), before + 1);
    EXPECT_EQ(dialogs.asked().back().prompt, question);
    EXPECT_EQ(dialogs.asked().back().style, msgbox::YesNoCancel + msgbox::Question);
    EXPECT_EQ(frame.selected_component(), 10);
    EXPECT_EQ(frame.grids.display.TextMatrix(1, 9), "typed");
    dialogs.answer_msgbox(msgbox::Cancel);
    EXPECT_FALSE(frame.tab_click(3));
    EXPECT_EQ(frame.grids.section(), 1);
    dialogs.answer_msgbox(msgbox::Cancel);
    EXPECT_FALSE(frame.may_drop_grid());

    // No: the tab's rows as stored; that grid is unedited, so the next switch asks nothing.
    dialogs.answer_msgbox(msgbox::No);
    EXPECT_TRUE(frame.tab_click(3));
    EXPECT_EQ(frame.grids.section(), 3);
    EXPECT_TRUE(frame.tab_click(1));
    EXPECT_NE(frame.grids.display.TextMatrix(1, 9), "typed");
    EXPECT_NE(stored("Emissions", 10)[0].last(), "typed");
    EXPECT_EQ(dialogs.asked().size(), before + 4);

    // Yes: saved (after the linked components' own question), then the other component loads.
    frame.grids.display.setTextMatrix(1, 9, "typed");
    dialogs.answer_msgbox(msgbox::Yes);
    dialogs.answer_msgbox(msgbox::Yes);
    EXPECT_TRUE(frame.node_click(node("C11")));
    EXPECT_EQ(dialogs.asked()[before + 4].prompt, question);
    EXPECT_EQ(dialogs.asked()[before + 5].title, "Linked Components");
    EXPECT_EQ(stored("Emissions", 10)[0].last(), "typed");
    EXPECT_EQ(frame.grids.component_id(), 11);
    EXPECT_TRUE(frame.may_drop_grid());
}

TEST_F(Data3FrameTest, AfterASaveOrAnUnchangedGridNothingIsAsked) {
    frame.open();
    const std::size_t before = dialogs.asked().size();
    EXPECT_TRUE(frame.tab_click(2));
    EXPECT_TRUE(frame.tab_click(1));
    frame.grids.set_data_rows(frame.grids.data_rows() + 1);  // "Add rows" is an edit too
    dialogs.answer_msgbox(msgbox::Yes);
    ASSERT_EQ(frame.save(), SaveResult::Saved);
    EXPECT_TRUE(frame.may_drop_grid());
    EXPECT_EQ(dialogs.asked().size(), before + 1);  // the linked components' question alone

    // A Yes whose save is refused stays on the grid.
    frame.grids.display.setTextMatrix(1, 0, "not a number");
    dialogs.answer_msgbox(msgbox::Yes);
    dialogs.answer_msgbox(msgbox::OK);
    EXPECT_FALSE(frame.tab_click(2));
    EXPECT_EQ(dialogs.asked().back().title, "Save Error");
    EXPECT_EQ(frame.grids.section(), 1);
}

}  // namespace
}  // namespace kestran
