/*
 * Tests for saving an edited section's grids to the database. Each test builds grids through the
 * fixture, either by showing a component's stored rows as known or by running load_section. It
 * then queues dialog answers, calls save_section, and checks three things: the rows stored() reads
 * back, the grids afterwards and the questions asked. A save ends as Saved, Declined or Refused,
 * or throws DatabaseError. Answers are queued before the call that asks for them, in the order the
 * questions come.
 */
#include "database_error.h"
#include "editor_test_fixture.h"
#include "grid_cells.h"
#include "section_loader.h"
#include "section_saver.h"

namespace kestran {
namespace {

using test::row_cells;

class SectionSave : public test::EditorTest {
  protected:
    // Emissions grid of a component with the modifier columns Tillage (1), Fertiliser (2) and
    // Breed (3) and one empty row, shown over the component's rows as a load leaves them known.
    void emissions_grid(long long component_id) {
        // Section 1 is the one whose rows the tests read from the Emissions table.
        grids.grid_set(1, component_id);
        Database core = Database::open_for_reading(state.core_db_path);
        // Marks the component's stored rows as known, as a load would leave them. A section whose
        // rows were not loaded is refused at save, as
        // ASectionWhoseRowsWereNotLoadedIsNeverSavedOverThem shows.
        grids.set_known_rows(rowids_of(read_stored_rows(core, grids.layout(), component_id)));
        grids.add_modifier_column("Tillage", 1);
        grids.add_modifier_column("Fertiliser", 2);
        grids.add_modifier_column("Breed", 3);
        grids.set_data_rows(1);
    }
    void set_classes(const QStringList& ids) {
        // Columns 10, 11 and 12 of the ID grid hold the Tillage, Fertiliser and Breed class IDs of
        // data row 1.
        for (int i = 0; i < ids.size(); ++i) grids.ids.setTextMatrix(1, 10 + i, ids[i]);
    }
};

// Empty and "0" classes are dropped, and the rest are sorted as numbers and joined by dashes. For
// example, {"12","3",""} sorts to 3, 12 and gives "-3-12-", so "12" does not come before "3" as it
// would as text. No classes at all gives an empty key.
TEST_F(SectionSave, RowKeyHoldsTheNonZeroClassesInNumericOrder) {
    emissions_grid(14);
    const struct {
        QStringList classes;
        QString key;
    } cases[] = {
        {{"12", "3", ""}, "-3-12-"},
        {{"5", "", "2"}, "-2-5-"},
        {{"", "0", ""}, ""},
        {{"", "", ""}, ""},
    };
    for (const auto& c : cases) {
        set_classes(c.classes);
        EXPECT_EQ(row_modifier_key(grids, 1), c.key) << c.classes.join(",").toStdString();
    }
}

// The key "-2-5-" is stored in the row's second column after its row number 1. The save also
// writes back into the grids: the empty Fertiliser class becomes "0" and the first five display
// cells become "0". Component 14 puts no question.
TEST_F(SectionSave, SavedKeyIsStoredAndEmptyModifierCellsThenRead0) {
    emissions_grid(14);
    set_classes({"5", "", "2"});
    ASSERT_EQ(save_section(state, grids, dialogs), SaveResult::Saved);
    EXPECT_EQ(stored("Emissions", 14), (std::vector<QStringList>{{"1", "-2-5-", "0", "0", "0", "0",
                                                                  "0", "<null>", "", "", "", ""}}));
    EXPECT_EQ(row_cells(grids.ids, 1).mid(10), (QStringList{"5", "0", "2"}));
    EXPECT_EQ(row_cells(grids.display, 1).mid(0, 5), QStringList(5, "0"));
    EXPECT_TRUE(dialogs.asked().empty());
}

// Component 12's first row carries class 999, which the load reports with a message. The save
// keeps 999 in the stored key "-3-999-", and a reload gives grids equal to the first load's.
TEST_F(SectionSave, LoadSaveLoadGivesTheSameGridsAndKeepsUnknownClasses) {
    dialogs.answer_msgbox(msgbox::OK);   // the carried class named after the load
    dialogs.answer_msgbox(msgbox::Yes);  // linked components
    ASSERT_TRUE(load_section(state, grids, 1, 12, modifiers, dialogs));
    const SectionGrids loaded = grids;
    ASSERT_EQ(save_section(state, grids, dialogs), SaveResult::Saved);
    EXPECT_EQ(stored("Emissions", 12)[0][1], "-3-999-");
    EXPECT_EQ(stored("Emissions", 12)[1][1], "");
    dialogs.answer_msgbox(msgbox::OK);
    ASSERT_TRUE(load_section(state, grids, 1, 12, modifiers, dialogs));
    for (int r = 0; r < grids.display.Rows(); ++r) {
        EXPECT_EQ(row_cells(grids.display, r), row_cells(loaded.display, r)) << r;
        EXPECT_EQ(row_cells(grids.ids, r), row_cells(loaded.ids, r)) << r;
    }
    EXPECT_EQ(grids.carried_classes(1), (std::vector<long long>{999}));
}

// linked_components lists the component itself among the others, in order of first mention. Even a
// component linked only to itself is named in the Linked Components question. Display column 9 is
// stored as the row's last column.
TEST_F(SectionSave, LinkedComponentsAreNamedAndWrittenInOrderOfFirstMention) {
    const struct {
        long long component;
        std::vector<long long> written;
        QString names;
    } cases[] = {
        {11, {10, 11, 12}, "Alpha herd, Beta herd, Gamma herd"},
        {10, {10, 11}, "Alpha herd, Beta herd"},
        {16, {16}, "Self linked"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(linked_components(state, c.component), c.written);
        emissions_grid(c.component);
        grids.display.setTextMatrix(1, 9, "linked save");
        dialogs.answer_msgbox(msgbox::Yes);
        ASSERT_EQ(save_section(state, grids, dialogs), SaveResult::Saved);
        EXPECT_EQ(dialogs.asked().back().title, "Linked Components");
        EXPECT_TRUE(dialogs.asked().back().prompt.contains(
            "saved for the following components: " + c.names + ". Are you sure"));
        for (long long id : c.written) {
            ASSERT_EQ(stored("Emissions", id).size(), 1u) << id;
            EXPECT_EQ(stored("Emissions", id)[0].last(), "linked save");
        }
    }
}

// Answering No returns Declined before anything is written. The grid keeps its empty cell instead
// of the "0" a save would put there.
TEST_F(SectionSave, NoToTheLinkQuestionWritesNothing) {
    const auto before = stored("Emissions", 10);
    emissions_grid(10);
    dialogs.answer_msgbox(msgbox::No);
    EXPECT_EQ(save_section(state, grids, dialogs), SaveResult::Declined);
    EXPECT_EQ(stored("Emissions", 10), before);
    EXPECT_EQ(grids.display.TextMatrix(1, 0), "");
}

// Each case checks three things. Cell validation runs before any write and before the link
// question, so every case asks exactly one message box. That box names the grid row, the column
// header and the text. No linked component changes.
TEST_F(SectionSave, ACellThatIsNoNumberRefusesTheWholeSaveBeforeAnythingIsWritten) {
    ASSERT_TRUE(load_section(state, grids, 1, 10, modifiers, dialogs));
    const auto alpha = stored("Emissions", 10);
    const auto beta = stored("Emissions", 11);
    const SectionGrids before = grids;
    const struct {
        int row, col;
        bool id_grid;
        QString text, header;
    } cases[] = {
        {2, 0, false, "12k", "tCO2"},
        {3, 4, false, "1.5.1", "MJ"},
        {1, 5, true, "kg", "Unit"},
        {1, 11, true, "3.5", "Fertiliser"},
    };
    for (const auto& c : cases) {
        // Restores the loaded grids so each case has only its own bad cell.
        grids = before;
        (c.id_grid ? grids.ids : grids.display).setTextMatrix(c.row, c.col, c.text);
        dialogs.answer_msgbox(msgbox::OK);
        EXPECT_EQ(save_section(state, grids, dialogs), SaveResult::Refused);
        const auto& asked = dialogs.asked().back();
        EXPECT_EQ(asked.title, "Save Error");
        EXPECT_TRUE(asked.prompt.startsWith(
            QString("Row %1, column \"%2\": \"%3\"").arg(c.row).arg(c.header, c.text)))
            << asked.prompt.toStdString();
        EXPECT_EQ(stored("Emissions", 10), alpha);
        EXPECT_EQ(stored("Emissions", 11), beta);
        // None of the save's visible effects: the empty CH4 cell stays empty.
        EXPECT_EQ(grids.display.TextMatrix(1, 1), "");
    }
    EXPECT_EQ(dialogs.asked().size(), 4u);  // no link question was put
}

// Every cell that cannot be saved is counted and the first few are named with why not, so a
// sheet of many such cells does not hide all but one of them, nor fill the screen.
TEST_F(SectionSave, EveryRefusedCellIsCountedAndTheFirstFewNamedWithWhy) {
    // With "," as the decimal mark, "0.1" to "0.7" are refused, and so is "x" in row 2. That makes
    // 8 cells. The message names the first five in row order, then "... and 3 more.", and nothing
    // is stored.
    state.decimal_separator = QStringLiteral(",");
    emissions_grid(14);
    grids.set_data_rows(7);
    for (int r = 1; r <= 7; ++r) grids.display.setTextMatrix(r, 1, QStringLiteral("0.%1").arg(r));
    grids.display.setTextMatrix(2, 4, QStringLiteral("x"));
    dialogs.answer_msgbox(msgbox::OK);
    EXPECT_EQ(save_section(state, grids, dialogs), SaveResult::Refused);
    const QString mark = QStringLiteral(
        " is not a number: this computer's decimal mark is \",\", and \".\" may only "
        "part the whole digits into groups of three.");
    EXPECT_EQ(dialogs.asked().back().prompt,
              QStringLiteral("8 cells cannot be saved:\n") +
                  QStringLiteral("Row 1, column \"tCH4\": \"0.1\"") + mark + "\n" +
                  QStringLiteral("Row 2, column \"tCH4\": \"0.2\"") + mark + "\n" +
                  QStringLiteral("Row 2, column \"MJ\": \"x\" is not a number.\n") +
                  QStringLiteral("Row 3, column \"tCH4\": \"0.3\"") + mark + "\n" +
                  QStringLiteral("Row 4, column \"tCH4\": \"0.4\"") + mark + "\n" +
                  QStringLiteral("... and 3 more.\nNothing has been saved."));
    EXPECT_TRUE(stored("Emissions", 14).empty());
}

// Under a comma locale the point is not a decimal mark, so "1.5" is refused. "1,5" is accepted and
// stored in the database's form, "1.5".
TEST_F(SectionSave, NumbersAreReadInTheLocalesForm) {
    state.decimal_separator = QStringLiteral(",");
    emissions_grid(14);
    grids.display.setTextMatrix(1, 0, "1.5");
    dialogs.answer_msgbox(msgbox::OK);
    EXPECT_EQ(save_section(state, grids, dialogs), SaveResult::Refused);
    EXPECT_TRUE(stored("Emissions", 14).empty());
    grids.display.setTextMatrix(1, 0, "1,5");
    ASSERT_EQ(save_section(state, grids, dialogs), SaveResult::Saved);
    EXPECT_EQ(stored("Emissions", 14)[0][2], "1.5");
}

// Each section stores an empty row by its own rules. Where a rule puts "0", the grid cell shows
// that "0" afterwards. "<null>" is how stored() shows a null column.
TEST_F(SectionSave, EachSectionsEmptyCellsAreStoredByItsRules) {
    const struct {
        int section;
        QString table;
        QStringList stored;
        QStringList display_after;
        QStringList ids_after;
    } cases[] = {
        // Amount stays empty; the unit is left unassigned.
        {3,
         "Economic",
         {"1", "", "<null>", "", "<null>", "", "", "", ""},
         {"", "", "", "", "", "", ""},
         {"", "", "", "", "", "", ""}},
        // Score becomes 0, the impact category 0, the unit unassigned.
        {4,
         "Other impacts",
         {"1", "", "", "0", "0", "<null>", "", "", "", ""},
         {"", "0", "", "", "", "", "", ""},
         {"", "", "0", "", "", "", "", ""}},
        // MJ stays empty; the unit is always written.
        {5,
         "Energy",
         {"1", "", "<null>", "0", "", "", "", ""},
         {"", "", "", "", "", ""},
         {"", "0", "", "", "", ""}},
    };
    for (const auto& c : cases) {
        grids.grid_set(c.section, 14);
        grids.set_data_rows(1);
        ASSERT_EQ(save_section(state, grids, dialogs), SaveResult::Saved);
        EXPECT_EQ(stored(c.table, 14), (std::vector<QStringList>{c.stored})) << c.section;
        EXPECT_EQ(row_cells(grids.display, 1), c.display_after) << c.section;
        EXPECT_EQ(row_cells(grids.ids, 1), c.ids_after) << c.section;
    }
}

// Removing the first loaded row renumbers the rest from 1. Linked component 11 gets identical
// rows. Saving zero data rows deletes every stored row of the component.
TEST_F(SectionSave, SavingRenumbersAndAnEmptyGridRemovesTheRows) {
    dialogs.answer_msgbox(msgbox::Yes);
    ASSERT_TRUE(load_section(state, grids, 1, 10, modifiers, dialogs));
    grids.remove_row(1);
    ASSERT_EQ(save_section(state, grids, dialogs), SaveResult::Saved);
    const auto rows = stored("Emissions", 10);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].mid(0, 3), (QStringList{"1", "-12-40-", "-99999"}));
    EXPECT_EQ(rows[1].mid(0, 3), (QStringList{"2", "-5-", "3.5"}));
    EXPECT_EQ(stored("Emissions", 11), rows);

    grids.set_data_rows(0);
    dialogs.answer_msgbox(msgbox::Yes);
    ASSERT_EQ(save_section(state, grids, dialogs), SaveResult::Saved);
    EXPECT_TRUE(stored("Emissions", 10).empty());
}

// A large section whose load the user declined shows none of its rows: a save, with or without
// rows typed in since, would have deleted every one of them, and is refused.
TEST_F(SectionSave, ASectionWhoseRowsWereNotLoadedIsNeverSavedOverThem) {
    const auto before = stored("Emissions", 13);
    ASSERT_EQ(before.size(), 101u);
    for (const int typed_rows : {0, 1}) {
        SCOPED_TRACE(typed_rows);
        dialogs.answer_msgbox(msgbox::No);
        ASSERT_FALSE(load_section(state, grids, 1, 13, modifiers, dialogs));
        grids.set_data_rows(typed_rows);
        if (typed_rows) grids.display.setTextMatrix(1, 0, "7");
        const auto asked = dialogs.asked().size();
        dialogs.answer_msgbox(msgbox::OK);
        EXPECT_EQ(save_section(state, grids, dialogs), SaveResult::Refused);
        ASSERT_EQ(dialogs.asked().size(), asked + 1);
        EXPECT_EQ(dialogs.asked().back().title, "Save Error");
        EXPECT_TRUE(dialogs.asked().back().prompt.contains("were not loaded"));
        EXPECT_EQ(stored("Emissions", 13), before);
    }
    // Loaded after all, the rows save as any others do.
    dialogs.answer_msgbox(msgbox::Yes);
    // Once the load is accepted, the same save writes the 101 rows back.
    ASSERT_TRUE(load_section(state, grids, 1, 13, modifiers, dialogs));
    EXPECT_EQ(save_section(state, grids, dialogs), SaveResult::Saved);
    EXPECT_EQ(stored("Emissions", 13).size(), 101u);
}

// Each component written gets its own show, value and hide sequence. Component 10 with 2 rows is
// written along with its linked component, so the bar runs twice, counting to 2 each time. A grid
// of 0 rows still shows a bar of 1 and hides it.
TEST_F(SectionSave, EachComponentWrittenMovesTheProgressBarOncePerRow) {
    const struct {
        long long component;
        int rows;
        QStringList events;
    } cases[] = {
        {10, 2, {"show 2", "value 1", "value 2", "hide", "show 2", "value 1", "value 2", "hide"}},
        {16, 0, {"show 1", "hide"}},
    };
    for (const auto& c : cases) {
        emissions_grid(c.component);
        grids.set_data_rows(c.rows);
        test::RecordedProgress progress;
        dialogs.answer_msgbox(msgbox::Yes);
        ASSERT_EQ(save_section(state, grids, dialogs, &progress), SaveResult::Saved);
        EXPECT_EQ(progress.events, c.events) << c.component;
    }
}

// The triggers make the database refuse any insert or update of component 12. The save of 11
// writes components 10, 11 and 12 in that order and fails at 12.
TEST_F(SectionSave, AFailedWriteLeavesEveryLinkedComponentAsItWas) {
    // Gamma herd's rows are written in place: its first row's update is refused, as a new row
    // would be.
    db.exec(
        "CREATE TRIGGER refuse_gamma BEFORE INSERT ON [Emissions] "
        "WHEN NEW.[Component ID] = 12 BEGIN SELECT RAISE(ABORT, 'refused'); END;"
        "CREATE TRIGGER refuse_gamma_update BEFORE UPDATE ON [Emissions] "
        "WHEN NEW.[Component ID] = 12 BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    const auto alpha = stored("Emissions", 10);
    const auto gamma = stored("Emissions", 12);
    emissions_grid(11);
    dialogs.answer_msgbox(msgbox::Yes);
    test::RecordedProgress progress;
    // The progress events prove 10 and 11 were written before the throw. Even so, every
    // component's stored rows are unchanged afterwards, and the grid keeps its empty cell.
    EXPECT_THROW(save_section(state, grids, dialogs, &progress), DatabaseError);
    // Alpha and Beta herd's rows were written before Gamma herd's was refused; the bar is gone
    // all the same.
    EXPECT_EQ(progress.events, (QStringList{"show 1", "value 1", "hide", "show 1", "value 1",
                                            "hide", "show 1", "hide"}));
    EXPECT_EQ(stored("Emissions", 10), alpha);
    EXPECT_TRUE(stored("Emissions", 11).empty());
    EXPECT_EQ(stored("Emissions", 12), gamma);
    EXPECT_EQ(grids.display.TextMatrix(1, 0), "");
}

}  // namespace
}  // namespace kestran
