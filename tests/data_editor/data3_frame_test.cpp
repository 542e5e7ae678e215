#include "data3_frame.h"

#include <sqlite3.h>

#include "core_data_identity.h"
#include "editor_test_fixture.h"
#include "file_bytes.h"
#include "grid_cells.h"
#include "list_entries.h"
#include "lookup_tables.h"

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
    QString identity() const {
        Database core = Database::open_for_reading(state.core_db_path);
        return core_data_identity(core);
    }
    // Each row of the component in a factor table as "rowid:Sequence", in stored order.
    QStringList places(const char* table, long long component_id) const {
        Database core = Database::open_for_reading(state.core_db_path);
        sqlite3_stmt* stmt = nullptr;
        const QByteArray sql = QStringLiteral(
                                   "SELECT rowid, [Sequence] FROM [%1] WHERE "
                                   "[Component ID] = %2 ORDER BY rowid")
                                   .arg(QLatin1String(table))
                                   .arg(component_id)
                                   .toUtf8();
        sqlite3_prepare_v2(core.handle(), sql.constData(), -1, &stmt, nullptr);
        QStringList rows;
        while (sqlite3_step(stmt) == SQLITE_ROW)
            rows << QStringLiteral("%1:%2")
                        .arg(sqlite3_column_int64(stmt, 0))
                        .arg(sqlite3_column_int64(stmt, 1));
        sqlite3_finalize(stmt);
        return rows;
    }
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

// The tree asks for the core's lookup tables once however many components it names, and so
// does a grid's load however many rows name classes.
TEST_F(Data3FrameTest, TheTreeAndAGridLoadEachAskForTheLookupsOnce) {
    frame.open();
    long long asked = core_lookup_tables_asks();
    frame.search();
    EXPECT_EQ(core_lookup_tables_asks() - asked, 1);
    EXPECT_EQ(frame.TreeView1.Count(), 6);
    asked = core_lookup_tables_asks();
    frame.node_click(node("C10"));
    EXPECT_EQ(core_lookup_tables_asks() - asked, 1);
    EXPECT_EQ(frame.grids.data_rows(), 3);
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
    frame.grids.set_data_rows(1);  // a grid unedited is saved without writing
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

// Save with nothing edited, on every tab of Alpha herd (its emission rows stored in the order
// Sequence 3, 1, 2, an empty tCH4, an empty Amount and an empty MJ among them): its own rows are
// stored as a save stores them, so nothing of them is written. Linked to Beta herd, the save asks
// about the linked components, and No writes nothing at all; without the link nothing is asked.
// Either way the core's bytes and identity stay, and every farm's saved options with them, and the
// empty cells stay empty on the screen.
TEST_F(Data3FrameTest, ASaveWithNothingEditedWritesNothingOfItsOwnRows) {
    const auto save_every_tab = [&](bool linked) {
        frame.open();
        const QByteArray bytes = test::read_all(state.core_db_path);
        const QString before = identity();
        for (int tab = 1; tab <= 5; ++tab) {
            SCOPED_TRACE(tab);
            ASSERT_TRUE(frame.tab_click(tab));
            const Grid shown = frame.grids.display;
            const std::size_t asked = dialogs.asked().size();
            if (linked) dialogs.answer_msgbox(msgbox::No);
            ASSERT_EQ(frame.save(), linked ? SaveResult::Declined : SaveResult::Saved);
            ASSERT_EQ(dialogs.asked().size(), asked + (linked ? 1 : 0));
            if (linked) EXPECT_EQ(dialogs.asked().back().title, "Linked Components");
            EXPECT_EQ(test::read_all(state.core_db_path), bytes);
            EXPECT_EQ(identity(), before);
            for (int r = 0; r < shown.Rows(); ++r)
                EXPECT_EQ(test::row_cells(frame.grids.display, r), test::row_cells(shown, r)) << r;
        }
        EXPECT_EQ(frame.grids.display.TextMatrix(1, 0), "");  // Energy's empty MJ
        ASSERT_TRUE(frame.tab_click(1));
        EXPECT_EQ(frame.grids.display.TextMatrix(1, 1), "");  // Sequence 1's empty tCH4
    };
    {
        SCOPED_TRACE("linked to Beta herd, answered No");
        save_every_tab(true);
    }
    db.exec("DELETE FROM [Component Links] WHERE [Component ID1] = 10");
    {
        SCOPED_TRACE("linked to nothing");
        save_every_tab(false);
    }
}

// Save with nothing edited is how an administrator gives a linked component the rows of the one
// shown: on every tab of Alpha herd, the linked components' question names both, and Yes gives
// Beta herd, which held no rows, Alpha herd's rows value for value (an empty tCH4 empty), while
// Alpha herd's own rows stay as stored, in their places. Saved again, both hold what the grid
// shows, and the core stays byte for byte.
TEST_F(Data3FrameTest, ASaveWithNothingEditedGivesItsLinkedComponentsItsRows) {
    frame.open();
    const char* const tables[] = {"Emissions", "Sequestration", "Economic", "Other impacts",
                                  "Energy"};
    for (int tab = 1; tab <= 5; ++tab) {
        const QString table = QString::fromLatin1(tables[tab - 1]);
        SCOPED_TRACE(table.toStdString());
        ASSERT_TRUE(frame.tab_click(tab));
        ASSERT_TRUE(stored(table, 11).empty());
        const auto alpha = stored(table, 10);
        const QStringList alpha_places = places(tables[tab - 1], 10);
        const std::size_t asked = dialogs.asked().size();
        dialogs.answer_msgbox(msgbox::Yes);
        ASSERT_EQ(frame.save(), SaveResult::Saved);
        ASSERT_EQ(dialogs.asked().size(), asked + 1);
        EXPECT_EQ(dialogs.asked().back().title, "Linked Components");
        EXPECT_EQ(dialogs.asked().back().prompt,
                  "This is a linked component, the data currently displayed will be saved for the "
                  "following components: Alpha herd, Beta herd. Are you sure you wish to proceed?");
        EXPECT_EQ(stored(table, 10), alpha);
        EXPECT_EQ(places(tables[tab - 1], 10), alpha_places);
        EXPECT_EQ(stored(table, 11), alpha);

        const QByteArray bytes = test::read_all(state.core_db_path);
        dialogs.answer_msgbox(msgbox::Yes);
        ASSERT_EQ(frame.save(), SaveResult::Saved);
        EXPECT_EQ(test::read_all(state.core_db_path), bytes);
    }
    EXPECT_EQ(stored("Emissions", 11)[0].mid(3, 2), (QStringList{"<null>", "0.25"}));
}

// A save brings the component's rows in step with the grid whether or not anything was edited:
// Gamma herd's rows, stored with Sequence 5, 2, 2 and one key as "--", are numbered 1 to 3 in
// the grid's order and the key stored as the empty text a row without classes has, each row in
// its place.
TEST_F(Data3FrameTest, ASaveWithNothingEditedNumbersTheRowsAfreshAndWritesEachKeyInItsForm) {
    frame.open();
    dialogs.answer_msgbox(msgbox::OK);  // Gamma herd's carried class
    frame.node_click(node("C12"));
    ASSERT_EQ(frame.grids.component_id(), 12);
    const QStringList before = places("Emissions", 12);
    ASSERT_EQ(before.size(), 3);
    EXPECT_TRUE(before[0].endsWith(":5") && before[1].endsWith(":2") && before[2].endsWith(":2"));
    dialogs.answer_msgbox(msgbox::Yes);  // Beta herd, Gamma herd
    ASSERT_EQ(frame.save(), SaveResult::Saved);
    const QStringList after = places("Emissions", 12);
    ASSERT_EQ(after.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(after[i].section(':', 0, 0), before[i].section(':', 0, 0)) << i;
    EXPECT_TRUE(after[0].endsWith(":3") && after[1].endsWith(":1") && after[2].endsWith(":2"));
    QStringList keys;
    for (const QStringList& row : stored("Emissions", 12)) keys << row[1];
    EXPECT_EQ(keys, (QStringList{"-3-999-", "", ""}));
}

// An edited save writes the component's rows (and its linked component's) in place: each keeps
// its row ID and its place among the table's rows. A note changed leaves every other value as
// stored, Sequence 1's empty tCH4 empty (a factor a run finds empty stays so). The first save
// gives Beta herd, linked and without rows, Alpha herd's rows: another identity. A note changed
// after that leaves the identity as it was; a factor changed gives another.
TEST_F(Data3FrameTest, AnEditedSaveKeepsEachRowInItsPlaceAndANoteLeavesTheIdentity) {
    frame.open();
    const QStringList alpha = places("Emissions", 10);
    ASSERT_EQ(alpha.size(), 3);
    EXPECT_TRUE(alpha[0].endsWith(":3") && alpha[1].endsWith(":1") && alpha[2].endsWith(":2"));
    const QString before = identity();

    frame.grids.display.setTextMatrix(1, 9, "checked");
    dialogs.answer_msgbox(msgbox::Yes);  // linked components: Alpha herd, Beta herd
    ASSERT_EQ(frame.save(), SaveResult::Saved);
    EXPECT_EQ(places("Emissions", 10), alpha);
    EXPECT_EQ(stored("Emissions", 10)[0].mid(3, 2), (QStringList{"<null>", "0.25"}));
    const QStringList beta = places("Emissions", 11);
    ASSERT_EQ(beta.size(), 3);
    const QString normalised = identity();
    EXPECT_NE(normalised, before);

    frame.grids.display.setTextMatrix(2, 9, "checked again");
    dialogs.answer_msgbox(msgbox::Yes);
    ASSERT_EQ(frame.save(), SaveResult::Saved);
    EXPECT_EQ(stored("Emissions", 10)[1].last(), "checked again");
    EXPECT_EQ(places("Emissions", 10), alpha);
    EXPECT_EQ(places("Emissions", 11), beta);
    EXPECT_EQ(identity(), normalised);

    frame.grids.display.setTextMatrix(1, 1, "0.5");
    dialogs.answer_msgbox(msgbox::Yes);
    ASSERT_EQ(frame.save(), SaveResult::Saved);
    EXPECT_EQ(stored("Emissions", 10)[0][3], "0.5");
    EXPECT_EQ(places("Emissions", 10), alpha);
    EXPECT_NE(identity(), normalised);
}

}  // namespace
}  // namespace kestran
