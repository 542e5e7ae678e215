#include <QTemporaryDir>
#include <functional>

#include "copy_paste.h"
#include "core_changes.h"
#include "editor_test_fixture.h"
#include "file_stamps.h"
#include "section_loader.h"
#include "section_saver.h"
#include "section_workbook.h"

namespace kestran {
namespace {

// Each field of the Emissions table, in its order.
const QStringList kFields{"Component ID", "Sequence", "Modifiers", "CO2",   "CH4",
                          "N2O",          "CO2e",     "MJ",        "Unit_ID", "Refs",
                          "Case studies", "Quality",  "Notes"};

int field(const char* name) { return static_cast<int>(kFields.indexOf(QString::fromLatin1(name))); }

using Rows = std::vector<QStringList>;

// A save from the data editor writes the cells edited and leaves every other stored value as it
// is: an empty one empty, a text as it was, a number to its last bit, the rows in their place.
// Straw/chaff (15, linked with nothing) holds three Emissions rows stored in the order
// Sequence 2, 1, 3, so the grid shows them as rows 2, 1, 3: most figures and some texts empty, a
// real number of more digits than the grid shows, and a text where a number belongs.
class SectionSaveEdits : public test::EditorTest {
  protected:
    void SetUp() override {
        EditorTest::SetUp();
        store_straw_rows();
    }
    void store_straw_rows() {
        db.exec(
            "INSERT INTO [Emissions] VALUES "
            "(15, 2, '-3-', 1.5, 0.117, NULL, NULL, NULL, 1, '1, 2', 'cs', 'A', 'note two'),"
            "(15, 1, '', 0.1, NULL, NULL, NULL, NULL, NULL, NULL, '', 'B', NULL),"
            "(15, 3, '-5-', 0.12345678901234568, NULL, NULL, 'n/a', NULL, 2, '', NULL, '',"
            " 'Ünïcode – \"quoted\"');");
    }

    // The Emissions rows in stored order, each value with its kind: Straw/chaff's and the others'.
    std::pair<Rows, Rows> table() const {
        Rows straw, others;
        for (const QStringList& row : stored_kinds("Emissions"))
            (row.front() == "whole 15" ? straw : others).push_back(row);
        return {straw, others};
    }
    void load() { ASSERT_TRUE(load_section(state, grids, 1, 15, modifiers, dialogs)); }
};

// Every way the editor changes the grid before a Save, with what the table then holds: the
// change `expect` makes to Straw/chaff's rows as stored before, in stored order (rows 0, 1, 2
// are grid rows 2, 1, 3), and whether the core's identity stays.
struct GridEdit {
    const char* label;
    std::function<void(SectionGrids&, const ProgramState&, const ListModel&)> edit;
    std::function<void(Rows&)> expect;
    bool identity_kept;
};

std::vector<GridEdit> grid_edits() {
    const auto set = [](Rows& rows, int stored, const char* name, const QString& value) {
        rows[static_cast<std::size_t>(stored)][field(name)] = value;
    };
    // What a new row holds after the rows there were: its Sequence, and 0 for each empty figure
    // and the empty text for each empty text, as the save writes a new row.
    const auto new_row = [](const QString& sequence, const QString& co2, const QString& quality) {
        return QStringList{"whole 15",    "whole " + sequence, "text ", co2,       "real 0",
                           "real 0",      "real 0",            "real 0", "null",   "text ",
                           "text ",       "text " + quality,   "text "};
    };
    return {
        {"a note typed into a row whose figures are empty",
         [](SectionGrids& g, const ProgramState&, const ListModel&) {
             g.display.setTextMatrix(1, 9, "a word");
         },
         [=](Rows& rows) { set(rows, 1, "Notes", "text a word"); }, true},
        {"a case study chosen",
         [](SectionGrids& g, const ProgramState&, const ListModel&) {
             g.display.setTextMatrix(3, 7, "2");
         },
         [=](Rows& rows) { set(rows, 2, "Case studies", "text 2"); }, true},
        {"a unit chosen",
         [](SectionGrids& g, const ProgramState&, const ListModel&) {
             g.display.setTextMatrix(1, 5, "hectare");
             g.ids.setTextMatrix(1, 5, "2");
         },
         [=](Rows& rows) { set(rows, 1, "Unit_ID", "whole 2"); }, true},
        {"a factor changed",
         [](SectionGrids& g, const ProgramState&, const ListModel&) {
             g.display.setTextMatrix(2, 1, "0.2");
         },
         [=](Rows& rows) { set(rows, 0, "CH4", "real 0.20000000000000001"); }, false},
        // An emptied figure is stored as 0, as a figure left empty in a new row is.
        {"a figure emptied",
         [](SectionGrids& g, const ProgramState&, const ListModel&) {
             g.display.setTextMatrix(2, 0, "");
         },
         [=](Rows& rows) { set(rows, 0, "CO2", "real 0"); }, false},
        {"a class taken out",
         [](SectionGrids& g, const ProgramState&, const ListModel&) {
             const int tillage = g.column_of("Tillage");
             g.display.setTextMatrix(2, tillage, "");
             g.ids.setTextMatrix(2, tillage, "");
         },
         [=](Rows& rows) { set(rows, 0, "Modifiers", "text "); }, false},
        // "Delete Modifier" on Tillage: the rows that held a Tillage class lose it from their key.
        {"a modifier column deleted",
         [](SectionGrids& g, const ProgramState&, const ListModel&) {
             g.remove_column(g.column_of("Tillage"));
         },
         [=](Rows& rows) { set(rows, 0, "Modifiers", "text "); }, false},
        // The rows below move up a Sequence; the deleted row goes, nothing else changes.
        {"a row deleted",
         [](SectionGrids& g, const ProgramState&, const ListModel&) { g.remove_row(1); },
         [=](Rows& rows) {
             rows.erase(rows.begin() + 1);
             set(rows, 0, "Sequence", "whole 1");
             set(rows, 1, "Sequence", "whole 2");
         },
         false},
        {"a row added",
         [](SectionGrids& g, const ProgramState&, const ListModel&) {
             g.set_data_rows(4);
             g.display.setTextMatrix(4, 0, "4");
         },
         [=](Rows& rows) { rows.push_back(new_row("4", "real 4", "")); }, false},
        {"a row pasted",
         [](SectionGrids& g, const ProgramState&, const ListModel& modifiers) {
             GridClipboard clipboard;
             g.display.setRow(1);
             clipboard.copy(g, GridClipboard::Row);
             clipboard.paste(g, modifiers);
         },
         [=](Rows& rows) { rows.push_back(new_row("4", "real 0.10000000000000001", "B")); },
         false},
        {"the grid deleted",
         [](SectionGrids& g, const ProgramState&, const ListModel&) { g.set_data_rows(0); },
         [](Rows& rows) { rows.clear(); }, false},
        // The section exported, a note changed in the workbook and the workbook imported: the
        // rows come back as texts, and only the one the workbook changed is written.
        {"a workbook imported with a note changed",
         [](SectionGrids& g, const ProgramState& state, const ListModel&) {
             QTemporaryDir dir;
             const QString path = dir.filePath("Straw-chaff.xlsx");
             SectionGrids exported = g;
             exported.display.setTextMatrix(3, 9, "changed in the workbook");
             ASSERT_EQ(write_section_workbook(exported, path, state.decimal_char()), "");
             fill_section_from_sheet(g, read_first_sheet(path, state.decimal_char()));
         },
         [=](Rows& rows) { set(rows, 2, "Notes", "text changed in the workbook"); }, true},
    };
}

TEST_F(SectionSaveEdits, EachSaveWritesTheCellsEditedAndNothingElse) {
    const auto [straw, others] = table();
    const QString identity_before = core_identity();
    for (const GridEdit& edit : grid_edits()) {
        SCOPED_TRACE(edit.label);
        load();
        grids.mark_unedited();
        edit.edit(grids, state, modifiers);
        ASSERT_TRUE(grids.edited());
        ASSERT_EQ(save_section(state, grids, dialogs), SaveResult::Saved)
            << (dialogs.asked().empty() ? "" : dialogs.asked().back().prompt.toStdString());
        Rows expected = straw;
        edit.expect(expected);
        const auto [straw_now, others_now] = table();
        EXPECT_EQ(straw_now, expected);
        EXPECT_EQ(others_now, others);
        EXPECT_EQ(core_identity() == identity_before, edit.identity_kept);

        // What the grid shows after the save is what a load of the rows shows.
        const SectionGrids saved = grids;
        load_section(state, grids, 1, 15, modifiers, dialogs);
        EXPECT_EQ(grids.display.Rows(), saved.display.Rows());
        for (int r = 1; r < grids.display.Rows(); ++r)
            for (int c = 0; c < section_layout(1).fixed_count(); ++c)
                EXPECT_EQ(grids.display.TextMatrix(r, c), saved.display.TextMatrix(r, c))
                    << r << "," << c;

        // The saved grid stands for the rows as now stored: a note typed into its last row and
        // saved is written into the row stored with that Sequence, and nothing else.
        grids = saved;
        grids.mark_unedited();
        if (const int last = grids.data_rows(); last > 0) {
            grids.display.setTextMatrix(last, 9, "typed after the save");
            ASSERT_EQ(save_section(state, grids, dialogs), SaveResult::Saved);
            for (QStringList& row : expected)
                if (row[field("Sequence")] == QStringLiteral("whole %1").arg(last))
                    row[field("Notes")] = "text typed after the save";
            EXPECT_EQ(table().first, expected);
        }

        // Back to the rows as they were stored, for the next edit.
        db.exec("DELETE FROM [Emissions] WHERE [Component ID] = 15;");
        store_straw_rows();
        ASSERT_EQ(table().first, straw);
    }
}

// A linked save gives each linked component the rows the grid shows with the values they were
// loaded with: Alpha herd's empty CH4 and Notes stay empty in its rows and are empty in Beta
// herd's, which had none; only the note typed is new.
TEST_F(SectionSaveEdits, ALinkedSaveWritesTheLoadedValuesUnchangedForEveryLinkedComponent) {
    const QString identity_before = core_identity();
    ASSERT_TRUE(load_section(state, grids, 1, 10, modifiers, dialogs));
    grids.mark_unedited();
    // A component's rows in stored order, without the component.
    const auto alpha_rows = [&](long long component) {
        Rows rows;
        for (const QStringList& row : stored_kinds("Emissions"))
            if (row.front() == QStringLiteral("whole %1").arg(component)) rows.push_back(row.mid(1));
        return rows;
    };
    Rows expected = alpha_rows(10);
    grids.display.setTextMatrix(3, 9, "a third note");  // stored first, with Sequence 3
    expected[0][field("Notes") - 1] = "text a third note";
    dialogs.answer_msgbox(msgbox::Yes);
    ASSERT_EQ(save_section(state, grids, dialogs), SaveResult::Saved);
    EXPECT_EQ(alpha_rows(10), expected);
    // Sequence 1's CH4 and Notes are empty.
    EXPECT_EQ(expected[1][field("CH4") - 1], "null");
    EXPECT_EQ(expected[1][field("Notes") - 1], "null");
    // Beta herd's rows are new, in grid order: Alpha herd's in Sequence order.
    const Rows beta = alpha_rows(11);
    ASSERT_EQ(beta.size(), 3u);
    EXPECT_EQ(beta[0], expected[1]);
    EXPECT_EQ(beta[1], expected[2]);
    EXPECT_EQ(beta[2], expected[0]);
    EXPECT_NE(core_identity(), identity_before);  // Beta herd has rows now
}

// Another connection changes Alpha herd's rows after the load: Sequence 2's CO2 made 42. A linked
// save of a note typed into Sequence 1 keeps the 42 (the user left that cell), and every linked
// component gets Alpha herd's rows as they now stand, the 42 and the note alike.
TEST_F(SectionSaveEdits, ALinkedSaveKeepsAndPassesOnWhatAnotherConnectionCommittedSinceTheLoad) {
    ASSERT_TRUE(load_section(state, grids, 1, 10, modifiers, dialogs));
    db.exec("UPDATE [Emissions] SET [CO2] = 42 WHERE [Component ID] = 10 AND [Sequence] = 2");
    grids.display.setTextMatrix(1, 9, "first note");
    dialogs.answer_msgbox(msgbox::Yes);
    ASSERT_EQ(save_section(state, grids, dialogs), SaveResult::Saved);
    EXPECT_EQ(dialogs.asked().size(), 1u);  // the linked components' question alone
    const auto alpha = stored("Emissions", 10);
    ASSERT_EQ(alpha.size(), 3u);
    EXPECT_EQ(alpha[1][field("CO2") - 1], "42");
    EXPECT_EQ(alpha[0][field("Notes") - 1], "first note");
    EXPECT_EQ(stored("Emissions", 11), alpha);
}

// A field of Straw/chaff's Sequence 2 (grid row 2: CH4 0.117, Notes "note two") edited in the
// grid while another program, a process of its own, commits a change to that row between the
// load and the Save. Values are compared as the readers read them, a number whatever its form.
struct BothWriters {
    const char* label;
    const char* separator;
    int col;  // the grid column typed into
    const char* typed;
    const char* theirs;  // what the other program sets in Sequence 2
    const char* field;   // the field typed into
    bool asked;
    const char* saved;  // the field's kind and value after the Save (after Yes where asked)
};

const BothWriters kBothWriters[] = {
    {"a figure changed to other values on both sides, the other changing the quality too", ".", 1,
     "0.5", "[CH4] = 0.3, [Quality] = 'C'", "CH4", true, "real 0.5"},
    {"a note changed to other texts on both sides", ".", 9, "mine", "[Notes] = 'theirs'", "Notes",
     true, "text mine"},
    {"a figure the other emptied and the user changed", ".", 1, "0.5", "[CH4] = NULL", "CH4",
     true, "real 0.5"},
    {"a figure both made 0.5, typed with the comma", ",", 1, "0,5", "[CH4] = 0.5", "CH4", false,
     "real 0.5"},
    {"a figure both made 0.5, typed as 0.50", ".", 1, "0.50", "[CH4] = 0.5", "CH4", false,
     "real 0.5"},
    {"a figure the user typed again as loaded and the other changed", ".", 1, "0.1170",
     "[CH4] = 0.3", "CH4", false, "real 0.29999999999999999"},
    {"a figure only the user changed, the other changing the row's note", ".", 1, "0.5",
     "[Notes] = 'theirs'", "CH4", false, "real 0.5"},
};

// Where both changed the field to different values the Save asks "File changed": Yes writes the
// user's value over the other's and keeps the other's other changes, No writes nothing and the
// next Save asks again. Otherwise nothing is asked, and the field holds the value that changed
// (the user's where both agree), every other field what the other left.
TEST_F(SectionSaveEdits, AFieldBothWritersChangedIsAskedAbout) {
    for (const BothWriters& c : kBothWriters) {
        for (const int answer : {msgbox::Yes, msgbox::No}) {
            if (!c.asked && answer == msgbox::No) continue;
            SCOPED_TRACE(std::string(c.label) + (answer == msgbox::Yes ? ", Yes" : ", No"));
            db.exec("DELETE FROM [Emissions] WHERE [Component ID] = 15;");
            store_straw_rows();
            state.decimal_separator = QString::fromLatin1(c.separator);
            load();
            grids.mark_unedited();
            grids.display.setTextMatrix(2, c.col, QString::fromLatin1(c.typed));
            test::changed_by_another_program(
                state.core_db_path,
                QStringLiteral("UPDATE [Emissions] SET %1 WHERE [Component ID] = 15 AND "
                               "[Sequence] = 2")
                    .arg(QString::fromLatin1(c.theirs)));
            const auto [left, others] = table();
            Rows expected = left;
            expected[0][field(c.field)] = QString::fromLatin1(c.saved);  // Sequence 2, stored first

            // A service of the case's own, answering a question asked where none is due, so
            // every case is told.
            ScriptedDialogService questions;
            questions.answer_msgbox(answer);
            const SaveResult result = save_section(state, grids, questions);
            EXPECT_EQ(questions.asked().size(), c.asked ? 1u : 0u);
            if (c.asked && !questions.asked().empty()) {
                EXPECT_EQ(questions.asked().back().title, kFileChangedTitle);
                EXPECT_TRUE(questions.asked().back().prompt.startsWith(
                    "The rows of Emissions of Straw/chaff were changed by another window or "
                    "program"))
                    << questions.asked().back().prompt.toStdString();
            }
            if (answer == msgbox::No) {
                EXPECT_EQ(result, SaveResult::Declined);
                EXPECT_EQ(table().first, left);
                // The edit is still there to save, and asked about again.
                questions.answer_msgbox(msgbox::Yes);
                EXPECT_EQ(save_section(state, grids, questions), SaveResult::Saved);
                EXPECT_EQ(questions.asked().size(), 2u);
            } else {
                EXPECT_EQ(result, SaveResult::Saved);
            }
            EXPECT_EQ(table().first, expected);
            EXPECT_EQ(table().second, others);
            // Saved, the rows are the pair's: a Save again asks nothing and writes nothing.
            const std::size_t asked = questions.asked().size();
            EXPECT_EQ(save_section(state, grids, questions), SaveResult::Saved);
            EXPECT_EQ(questions.asked().size(), asked);
            EXPECT_EQ(table().first, expected);
        }
    }
}

// Every other section on a row stored with no figure, no unit and no impact category: a note
// typed and saved writes the note alone, every empty value stays empty (not 0) and the identity
// stays.
TEST_F(SectionSaveEdits, ANoteSavedInEachOtherSectionLeavesItsEmptyValuesEmpty) {
    const struct {
        int section;
        const char* table;
        const char* row;
        int notes;  // the grid column, and the field after Component ID, Sequence and Modifiers
    } cases[] = {
        {2, "Sequestration", "(15, 1, '', NULL, NULL, NULL, NULL, NULL, '', '', '', 'n')", 8},
        {3, "Economic", "(15, 1, '', NULL, NULL, NULL, '', '', '', 'n')", 6},
        {4, "Other impacts", "(15, 1, '', NULL, NULL, NULL, NULL, '', '', '', 'n')", 7},
        {5, "Energy", "(15, 1, '', NULL, NULL, '', '', '', 'n')", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        db.exec(QStringLiteral("INSERT INTO [%1] VALUES %2;").arg(c.table, c.row));
        auto expected = stored_kinds(c.table);
        const QString identity_before = core_identity();
        ASSERT_TRUE(load_section(state, grids, c.section, 15, modifiers, dialogs));
        grids.mark_unedited();
        grids.display.setTextMatrix(1, c.notes, "n, checked");
        ASSERT_EQ(save_section(state, grids, dialogs), SaveResult::Saved);
        for (QStringList& row : expected)
            if (row.front() == "whole 15") row.last() = "text n, checked";
        EXPECT_EQ(stored_kinds(c.table), expected);
        EXPECT_EQ(core_identity(), identity_before);
    }
}

}  // namespace
}  // namespace kestran
