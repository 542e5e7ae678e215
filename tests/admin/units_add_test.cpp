/*
 * Drives the UnitsAdd dialog against a temporary core database. Each test builds a request with
 * one of the new_*_request openers and fills Text1, Text2 and sometimes Combo1. It then clicks
 * Command1 (create), Command3 (duplicate) or Command2 (cancel) and checks closed(), focus_name(),
 * result() and the rows read back from the file. ScriptedDialogService records every message box
 * in asked(), and the tests prime it with answer_msgbox before each box they expect. BookmarkMode
 * adds a bookmark file, made beside the core database and set as the current bookmark path before
 * any dialog opens.
 */
#include "units_add.h"

#include <gtest/gtest.h>

#include "admin_test_db.h"
#include "core_test_db.h"
#include "database.h"
#include "qt_print.h"
#include "user_database_files.h"

namespace kestran {
namespace {

using test::rows_of;

// Shared fixture: gtest builds a new one for each test, so every test starts from the unaltered
// core fixture.
class UnitsAddTest : public testing::Test {
  protected:
    test::TempCoreDatabase core;
    // Declared after `core` because members initialise in declaration order, and state_on needs
    // the database to exist already.
    ProgramState state = test::state_on(core);
    // Records each message box the dialog shows, so a test can check its prompt, title and style.
    ScriptedDialogService dialogs;

    // Opens a new connection on each call, so the rows read are those the dialog has written to
    // the file.
    std::vector<QStringList> rows(const QString& table, const QStringList& fields) {
        Database db = Database::open(core.path());
        return rows_of(db, table, fields);
    }
    // An empty field list is enough here because only the number of rows returned is used.
    int count(const QString& table) { return static_cast<int>(rows(table, {}).size()); }

    // Creates `name` through a fresh dialog; the dialog is returned for its state.
    UnitsAdd create(UnitsAddRequest request, const QString& name, const QString& second = {}) {
        UnitsAdd dialog(state, dialogs, std::move(request));
        dialog.Text1 = name;
        dialog.Text2 = second;
        // Command1 is the create button; the dialog is returned by value so callers can still
        // inspect closed(), focus_name() and result().
        dialog.Command1_click();
        return dialog;
    }
};

// Every mode refuses a name its table already holds in its scope, whatever the letter case of
// any letter, and stays open with the focus in the name box and nothing written.
TEST_F(UnitsAddTest, RefusesNamesThatExistInAnyLetterCase) {
    // A unit with a non-ASCII first letter tests case folding beyond ASCII, and a name with an
    // apostrophe tests that quotes in names are matched as text.
    core.exec(
        QStringLiteral("INSERT INTO [Units] VALUES (9, 'Ås per day', 'ås');"
                       "INSERT INTO [Case Studies] ([CS ID], [CS Name]) VALUES (3, 'O''Brien');"));
    // One refusal case: the mode's request, the clashing name, the table that must stay unchanged,
    // and the box's expected prompt and title.
    struct Case {
        const char* label;
        UnitsAddRequest request;
        QString name;
        QString table;
        QString message;
        QString title;
    };
    // The calculation cases use request classes 0 and 21 with the same description, and both must
    // be refused. The mitigation case uses case study 1, the scope that holds "Slurry cover".
    const std::vector<Case> cases = {
        {"unit", new_unit_request(), "HECTARES", "Units",
         "A unit with that name already exists. Please amend the name.", "Unit Name"},
        {"unit, non-ASCII", new_unit_request(), "ås PER DAY", "Units",
         "A unit with that name already exists. Please amend the name.", "Unit Name"},
        {"data item", new_data_item_request({}), "milk PRODUCED", "Data Items",
         "A data item with that description already exists. Please amend the name.",
         "Data Item Name"},
        {"calculation, class 0 against class 21", new_calculation_request(6, 0),
         "COVER nitrous oxide", "Calculations",
         "A calculation with that description already exists. Please amend the name.",
         "Calculation Name"},
        {"calculation, class 21 against class 21", new_calculation_request(6, 21),
         "cover nitrous OXIDE", "Calculations",
         "A calculation with that description already exists. Please amend the name.",
         "Calculation Name"},
        {"case study with a quote", new_case_study_request(), "o'brien", "Case Studies",
         "A case study with that name already exists. Please amend the name.", "Name"},
        {"mitigation option", new_mitigation_option_request(1), "SLURRY cover",
         "Case Studies Mitigation",
         "A mitigation option with that name already exists. Please amend the name.", "Name"},
    };
    // SCOPED_TRACE labels any failure with the case it came from.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const int before = count(c.table);
        // Each refusal shows exactly one box, so one OK answer is primed per case.
        dialogs.answer_msgbox(msgbox::OK);
        // The count is taken first so the test can assert that this case, and only this case,
        // added one box.
        const std::size_t asked = dialogs.asked().size();
        UnitsAdd dialog = create(c.request, c.name);
        EXPECT_FALSE(dialog.closed());
        EXPECT_TRUE(dialog.focus_name());
        EXPECT_FALSE(dialog.result().created);
        ASSERT_EQ(dialogs.asked().size(), asked + 1);
        EXPECT_EQ(dialogs.asked().back().prompt, c.message);
        EXPECT_EQ(dialogs.asked().back().title, c.title);
        EXPECT_EQ(dialogs.asked().back().style, msgbox::Exclamation);
        // Nothing is written, so the table's row count stays as it was before the click.
        EXPECT_EQ(count(c.table), before);
    }
}

// The dialog does not ask for a name: an empty one is created like any other, and refused only
// once a row holds it.
TEST_F(UnitsAddTest, AnEmptyNameIsCreatedLikeAnyOther) {
    // One case per mode whose empty name must be accepted once and then refused.
    const struct {
        const char* label;
        UnitsAddRequest request;
        QString table;
    } cases[] = {
        {"unit", new_unit_request(), "Units"},
        {"data item", new_data_item_request({}), "Data Items"},
        {"calculation", new_calculation_request(6, 0), "Calculations"},
        {"case study", new_case_study_request(), "Case Studies"},
        {"mitigation option", new_mitigation_option_request(1), "Case Studies Mitigation"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const int before = count(c.table);
        const std::size_t asked = dialogs.asked().size();
        // The first empty name is created without any box, adding one row.
        EXPECT_TRUE(create(c.request, QString()).closed());
        EXPECT_EQ(count(c.table), before + 1);
        EXPECT_EQ(dialogs.asked().size(), asked);
        // The second try clashes with the empty name just stored, so one Exclamation box is primed
        // and shown, and the count stays at before + 1.
        dialogs.answer_msgbox(msgbox::OK);
        EXPECT_FALSE(create(c.request, QString()).closed());
        EXPECT_EQ(count(c.table), before + 1);
        EXPECT_EQ(dialogs.asked().back().style, msgbox::Exclamation);
    }
}

// After a refusal the amended name is created by the same opening of the dialog, under the
// lowest free ID, with quotes and wildcard characters stored as typed.
TEST_F(UnitsAddTest, AmendedNameIsCreatedUnderTheLowestFreeId) {
    // Removing unit 3 leaves a gap, so the lowest free ID is 3 rather than one past the highest.
    core.exec(QStringLiteral("DELETE FROM [Units] WHERE [Unit_ID] = 3;"));
    UnitsAdd dialog(state, dialogs, new_unit_request());
    dialog.Text1 = QStringLiteral("hectares");
    dialog.Text2 = QStringLiteral("ha");
    // "hectares" already exists (see the first test), so this first click is refused with one box.
    dialogs.answer_msgbox(msgbox::OK);
    dialog.Command1_click();
    ASSERT_FALSE(dialog.closed());
    // The apostrophe, %, _ and * would be special in SQL text or LIKE patterns. Storing them
    // unchanged shows the name is passed as a value.
    dialog.Text1 = QStringLiteral("O'Brien's 50%_* units");
    dialog.Command1_click();
    EXPECT_TRUE(dialog.closed());
    EXPECT_EQ(dialog.result().id, 3);
    // Text2 "ha", typed before the refusal, is still used and stored as Unit_short by the second
    // click.
    EXPECT_EQ(rows(QStringLiteral("Units"), {"Unit_ID", "Unit_text", "Unit_short"}).back(),
              QStringList({"3", "O'Brien's 50%_* units", "ha"}));
    // The wildcard characters match only themselves.
    EXPECT_TRUE(create(new_unit_request(), QStringLiteral("O'Brien's 5")).closed());
}

// Each mode writes its row with the fields its opener gives.
TEST_F(UnitsAddTest, EachModeWritesItsRow) {
    // ID 6 is the lowest free Data ID in the fixture. Text2 "t" goes into Units, and the empty
    // template leaves Enterprise ID 0 and Short empty.
    EXPECT_EQ(
        create(new_data_item_request({}), QStringLiteral("Bales"), QStringLiteral("t")).result().id,
        6);
    EXPECT_EQ(
        rows("Data Items", {"Data ID", "Description", "Units", "Enterprise ID", "Short"}).back(),
        QStringList({"6", "Bales", "t", "0", ""}));

    // Component 5 and class 7 from the opener appear as Component ID and Mod Class in the stored
    // row.
    UnitsAddRequest calc = new_calculation_request(5, 7);
    UnitsAdd calc_dialog(state, dialogs, calc);
    calc_dialog.Text1 = QStringLiteral("Enteric methane");  // exists under class 0 only
    // List index 4 is stored as Type 5.
    calc_dialog.Combo1.setListIndex(4);
    calc_dialog.Command1_click();
    // The name clashes only under class 0, so under class 7 it is created; ASSERT stops the test
    // before reading a row that would not exist.
    ASSERT_TRUE(calc_dialog.result().created);
    EXPECT_EQ(rows("Calculations", {"Description", "Component ID", "Mod Class", "Type"}).back(),
              QStringList({"Enteric methane", "5", "7", "5"}));

    // With no country chosen, Country is stored empty and the study takes CS ID 3.
    UnitsAdd study(state, dialogs, new_case_study_request());
    study.Text1 = QStringLiteral("South Farm");
    study.Command1_click();
    EXPECT_EQ(rows("Case Studies", {"CS ID", "CS Name", "Country"}).back(),
              QStringList({"3", "South Farm", ""}));
    UnitsAdd study2(state, dialogs, new_case_study_request());
    study2.Text1 = QStringLiteral("East Farm");
    // List index 6 stores the entry's text, "United Kingdom", not the index.
    study2.Combo1.setListIndex(6);
    study2.Command1_click();
    EXPECT_EQ(rows("Case Studies", {"CS Name", "Country"}).back(),
              QStringList({"East Farm", "United Kingdom"}));

    // The name of an option under case study 1 is free under case study 2.
    EXPECT_TRUE(
        create(new_mitigation_option_request(2), QStringLiteral("Slurry cover")).result().created);
    // The option takes MO ID 4 under case study 2, with an empty Description.
    EXPECT_EQ(rows("Case Studies Mitigation", {"MO ID", "CS ID", "MO Name", "Description"}).back(),
              QStringList({"4", "2", "Slurry cover", ""}));
    // None of these creates showed a box, which also means no limit warning for the data item.
    EXPECT_TRUE(dialogs.asked().empty());
}

// A calculation or option without its component or case study, and an unknown mode, close
// the dialog having written nothing; Cancel writes nothing in any mode.
TEST_F(UnitsAddTest, NothingWrittenWithoutParentUnknownModeOrCancel) {
    // Every table any mode writes to, so a stray insert in any of them would be caught.
    const QStringList tables = {"Units", "Data Items", "Calculations", "Case Studies",
                                "Case Studies Mitigation"};
    std::map<QString, int> before;
    for (const QString& t : tables) before[t] = count(t);

    // Two answers are primed, one for each of the two parentless requests that follow.
    dialogs.answer_msgbox(msgbox::OK);
    dialogs.answer_msgbox(msgbox::OK);
    // std::nullopt gives the calculation no component; the option on the next line likewise gets
    // no case study.
    EXPECT_TRUE(create(new_calculation_request(std::nullopt, 0), QStringLiteral("x")).closed());
    EXPECT_TRUE(create(new_mitigation_option_request(std::nullopt), QStringLiteral("x")).closed());
    UnitsAddRequest unknown = new_unit_request();
    // Modes 0 and 7 are values none of the openers sets.
    for (int mode : {0, 7}) {
        unknown.mode = mode;
        UnitsAdd dialog = create(unknown, QStringLiteral("Unknown"));
        EXPECT_TRUE(dialog.closed());
        EXPECT_FALSE(dialog.result().created);
    }
    for (const UnitsAddRequest& r :
         {new_unit_request(), new_data_item_request({}), new_calculation_request(5, 0),
          new_case_study_request(), new_mitigation_option_request(1)}) {
        UnitsAdd dialog(state, dialogs, r);
        dialog.Text1 = QStringLiteral("Cancelled");
        // Command2 is Cancel: the dialog closes with created false in every mode.
        dialog.Command2_click();
        EXPECT_TRUE(dialog.closed());
        EXPECT_FALSE(dialog.result().created);
    }
    // The table name is streamed so a failing count says which table changed.
    for (const QString& t : tables) EXPECT_EQ(count(t), before[t]) << t.toStdString();
}

// The data-item limit is warned about after the insert, from the 600th item on; the item is
// always added.
TEST_F(UnitsAddTest, DataItemLimitIsAWarningNeverARefusal) {
    // held is the item count before the insert; warned says whether the limit box is expected.
    struct Case {
        int held;
        bool warned;
    };
    // After the insert, 598 gives 599 items with no box, while 599 gives 600 and 600 gives 601,
    // both with a box.
    for (const Case c : {Case{598, false}, Case{599, true}, Case{600, true}}) {
        SCOPED_TRACE(c.held);
        test::TempCoreDatabase db;
        // Inserts IDs 100 to 90 + held, i.e. held - 9 rows (589 for held 598). Together with the
        // count check below, this expects the fixture to hold 9 items.
        db.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 100 UNION ALL SELECT i + 1 FROM n "
                               "WHERE i < %1) INSERT INTO [Data Items] ([Data ID], [Description]) "
                               "SELECT i, 'Item ' || i FROM n;")
                    .arg(100 + c.held - 9 - 1));
        // Each case has its own database, so it gets its own program state and dialog service.
        ProgramState s = test::state_on(db);
        ScriptedDialogService d;
        // Priming only when a box is expected lets the size check below catch an unexpected
        // warning.
        if (c.warned) d.answer_msgbox(msgbox::OK);
        UnitsAdd dialog(s, d, new_data_item_request({}));
        dialog.Text1 = QStringLiteral("One more");
        dialog.Command1_click();
        EXPECT_TRUE(dialog.result().created);
        Database check = Database::open(db.path());
        EXPECT_EQ(check.OpenRecordset(Select(QStringLiteral("Data Items"))).RecordCount(),
                  c.held + 1);
        ASSERT_EQ(d.asked().size(), c.warned ? 1u : 0u);
        if (c.warned) {
            EXPECT_EQ(d.asked()[0].prompt,
                      QStringLiteral("Number of data items has exceeded 600. Variable arrays will "
                                     "need to be increased."));
            EXPECT_EQ(d.asked()[0].title, QStringLiteral("Variable array size limit"));
            // The warning uses Critical, unlike the Exclamation of name refusals.
            EXPECT_EQ(d.asked()[0].style, msgbox::Critical);
        }
    }
}

// A template with every copied field set to a non-default value, so the duplicate's row shows each
// one was taken. Components 5, 6 and 7 are its ticked links.
DataItemTemplate shown_item() {
    DataItemTemplate item;
    item.short_text = QStringLiteral("Cows");
    item.units = QStringLiteral("head");
    item.units_singular = QStringLiteral("animal");
    item.mod_class = 21;
    item.enterprise_id = 2;
    item.output = 1;
    item.component_ids = {5, 6, 7};
    return item;
}

// Duplicate copies the shown item's fields and ticked links under the lowest free ID, clears
// links left under that ID, takes the units from the item rather than the dialog, copies no
// economics or crop, and warns of no limit.
TEST_F(UnitsAddTest, DuplicateCopiesTheShownItemWithFreshLinks) {
    // Stale links under ID 6, the ID the duplicate will take, which it must remove.
    core.exec(QStringLiteral("INSERT INTO [Data-Comp Links] VALUES (6, 8), (6, 9);"));
    UnitsAdd dialog(state, dialogs, new_data_item_request(shown_item()));
    dialog.Text1 = QStringLiteral("Number of beef cows");
    dialog.Text2 = QStringLiteral("typed units");
    // Command3 is the duplicate button.
    dialog.Command3_click();
    ASSERT_TRUE(dialog.closed());
    EXPECT_EQ(dialog.result().id, 6);
    // Units come out as "head" from the template, not the typed "typed units". Economic Impact,
    // Economic text and Crop ID come out empty.
    EXPECT_EQ(rows("Data Items",
                   {"Data ID", "Description", "Short", "Units", "Units_singular", "Mod Class",
                    "Enterprise ID", "Output", "Economic Impact", "Economic text", "Crop ID"})
                  .back(),
              QStringList({"6", "Number of beef cows", "Cows", "head", "animal", "21", "2", "1", "",
                           "", ""}));
    // Keeps only the links under the new ID, so the fixture's other links do not affect the check.
    std::vector<QStringList> links;
    for (const QStringList& row : rows("Data-Comp Links", {"Data ID", "Component ID"}))
        if (row[0] == "6") links.push_back(row);
    EXPECT_EQ(links, (std::vector<QStringList>{{"6", "5"}, {"6", "6"}, {"6", "7"}}));
    // The duplicate adds a data item yet shows no limit warning.
    EXPECT_TRUE(dialogs.asked().empty());

    // A description that exists is refused as Create refuses it.
    dialogs.answer_msgbox(msgbox::OK);
    UnitsAdd again(state, dialogs, new_data_item_request(shown_item()));
    // It differs from the stored description only in letter case, so it is refused with the Data
    // Item Name box.
    again.Text1 = QStringLiteral("NUMBER of beef cows");
    again.Command3_click();
    EXPECT_FALSE(again.closed());
    EXPECT_EQ(dialogs.asked().back().title, QStringLiteral("Data Item Name"));
}

// A write that fails midway leaves no row of the record: the dialog says why and stays open.
TEST_F(UnitsAddTest, FailedDuplicateLeavesNoRow) {
    // Component 7 is the last of shown_item's links, so the abort comes after other rows of the
    // record could already have been written.
    core.exec(
        QStringLiteral("CREATE TRIGGER refuse_links BEFORE INSERT ON [Data-Comp Links] "
                       "WHEN NEW.[Component ID] = 7 BEGIN SELECT RAISE(ABORT, 'no link'); END;"));
    const int items = count("Data Items");
    const int links = count("Data-Comp Links");
    dialogs.answer_msgbox(msgbox::OK);
    UnitsAdd dialog(state, dialogs, new_data_item_request(shown_item()));
    dialog.Text1 = QStringLiteral("Number of beef cows");
    dialog.Command3_click();
    EXPECT_FALSE(dialog.closed());
    EXPECT_FALSE(dialog.result().created);
    EXPECT_EQ(count("Data Items"), items);
    EXPECT_EQ(count("Data-Comp Links"), links);
    // Exactly one box, the Save Error, so no refusal or limit box came first.
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].title, QStringLiteral("Save Error"));
    // The prompt carries the database's own message from RAISE.
    EXPECT_TRUE(dialogs.asked()[0].prompt.contains(QStringLiteral("no link")));
}

class BookmarkMode : public UnitsAddTest {
  protected:
    // This runs after UnitsAddTest's members are built, so `state` exists and gets its bookmark
    // path before any dialog reads it.
    BookmarkMode() {
        state.current_bookmark_path = core.file_path(QStringLiteral("marks.kbf"));
        // Starts each test with a new, empty bookmark file.
        create_bookmark_db(state.current_bookmark_path);
    }
    // Reads from the bookmark file, not the core database, through a new connection each call.
    std::vector<QStringList> bookmark_rows(const QString& table, const QStringList& fields) {
        Database db = Database::open(state.current_bookmark_path);
        return rows_of(db, table, fields);
    }
};

// A bookmark and its parameter rows land in the bookmark file; a bookmark without parameters has
// its Bookmarks row and no others.
TEST_F(BookmarkMode, StoresTheBookmarkAndItsRows) {
    // The data is component 7 with (Mod ID, Class ID) pairs (3, 30) and (6, 60). Each pair becomes
    // one Bookmark Data row under the new bookmark.
    const UnitsAdd first =
        create(new_bookmark_request(QStringLiteral("Dairy"), {7, {{3, 30}, {6, 60}}}),
               QStringLiteral("Dairy"));
    // In an empty file the first bookmark gets ID 1.
    EXPECT_EQ(first.result().id, 1);
    const UnitsAdd second =
        create(new_bookmark_request(QStringLiteral("Wheat"), {8, {}}), QStringLiteral("Wheat"));
    EXPECT_EQ(second.result().id, 2);
    EXPECT_EQ(bookmark_rows("Bookmarks", {"Bookmark ID", "Bookmark Name"}),
              (std::vector<QStringList>{{"1", "Dairy"}, {"2", "Wheat"}}));
    EXPECT_EQ(bookmark_rows("Bookmark Data", {"Bookmark ID", "Comp ID", "Mod ID", "Class ID"}),
              (std::vector<QStringList>{{"1", "7", "3", "30"}, {"1", "7", "6", "60"}}));

    // The request's name pre-fills Text1 and sets the caption; clicking create with it clashes
    // with "Dairy" stored above.
    UnitsAdd dialog(state, dialogs, new_bookmark_request(QStringLiteral("Dairy"), {7, {}}));
    EXPECT_EQ(dialog.request().caption, QStringLiteral("Create Data Bookmark..."));
    EXPECT_EQ(dialog.Text1, QStringLiteral("Dairy"));
    dialogs.answer_msgbox(msgbox::OK);
    dialog.Command1_click();
    EXPECT_FALSE(dialog.closed());
    EXPECT_EQ(dialogs.asked().back().prompt,
              QStringLiteral("A bookmark with that name already exists. Please amend the name."));
}

// A name the bookmark file cannot hold, or one of blanks only, is refused in words with the
// focus back in the name box and nothing written; the longest name the field takes, counted in
// characters, is stored.
TEST_F(BookmarkMode, NamesTheFileCannotHoldAreRefusedInWords) {
    // The two refusal prompts: one for an empty or blank-only name, one for a name too long.
    const QString ask = QStringLiteral("Please enter a name for the bookmark.");
    const QString shorten =
        QStringLiteral("A bookmark name can be at most 255 characters long. Please shorten the "
                       "name.");
    // A character outside the Basic Multilingual Plane is one character in two UTF-16 units.
    const QString clef = QString::fromUcs4(U"\U0001D11E");
    // Empty, blank-only and tab names get the "enter a name" prompt. 256 characters, whether 256
    // or 512 UTF-16 units, gets the "shorten" prompt.
    const struct {
        const char* label;
        QString name;
        QString refusal;
    } refused[] = {
        {"empty", QString(), ask},
        {"one blank", QStringLiteral(" "), ask},
        {"blanks and a tab", QStringLiteral("  \t "), ask},
        {"256 letters", QString(256, u'a'), shorten},
        {"256 characters in 512 units", clef.repeated(256), shorten},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.label);
        dialogs.answer_msgbox(msgbox::OK);
        // An empty name in the request leaves Text1 to be set by create.
        const UnitsAdd dialog = create(new_bookmark_request({}, {7, {{3, 30}}}), c.name);
        EXPECT_FALSE(dialog.closed());
        EXPECT_TRUE(dialog.focus_name());
        EXPECT_EQ(dialogs.asked().back().prompt, c.refusal);
        EXPECT_EQ(dialogs.asked().back().title, QStringLiteral("Name"));
        // The style combines OKOnly and Exclamation, unlike the plain Exclamation of
        // duplicate-name refusals.
        EXPECT_EQ(dialogs.asked().back().style, msgbox::OKOnly + msgbox::Exclamation);
        EXPECT_TRUE(bookmark_rows("Bookmarks", {"Bookmark ID"}).empty());
        EXPECT_TRUE(bookmark_rows("Bookmark Data", {"Bookmark ID"}).empty());
    }
    // The three names below must be stored without any box.
    const std::size_t asked = dialogs.asked().size();
    EXPECT_TRUE(create(new_bookmark_request({}, {7, {{3, 30}}}), QString(255, u'a')).closed());
    // 255 clefs are 510 UTF-16 units, yet they are accepted, because the limit counts characters.
    EXPECT_TRUE(create(new_bookmark_request({}, {7, {{3, 30}}}), clef.repeated(255)).closed());
    // Leading and trailing blanks are kept as typed; only a name of blanks alone is refused.
    EXPECT_TRUE(create(new_bookmark_request({}, {7, {{3, 30}}}), QStringLiteral(" heap ")).closed());
    EXPECT_EQ(dialogs.asked().size(), asked);
    EXPECT_EQ(bookmark_rows("Bookmarks", {"Bookmark Name"}),
              (std::vector<QStringList>{
                  {QString(255, u'a')}, {clef.repeated(255)}, {QStringLiteral(" heap ")}}));
}

// A bookmark whose rows cannot all be written leaves the file without it.
TEST_F(BookmarkMode, FailedStoreLeavesTheFileUnchanged) {
    {
        // The block lets this connection go out of scope before the dialog writes to the file.
        Database db = Database::open(state.current_bookmark_path);
        // The trigger refuses the second pair (class 60), after the Bookmarks row and the first
        // data row could have been written.
        db.exec_script(QStringLiteral(
            "CREATE TRIGGER refuse BEFORE INSERT ON [Bookmark Data] WHEN NEW.[Class ID] = 60 "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    }
    dialogs.answer_msgbox(msgbox::OK);
    const UnitsAdd dialog =
        create(new_bookmark_request({}, {7, {{3, 30}, {6, 60}}}), QStringLiteral("Dairy"));
    EXPECT_FALSE(dialog.closed());
    // Neither the bookmark row nor its first data row remains after the failure.
    EXPECT_TRUE(bookmark_rows("Bookmarks", {"Bookmark ID"}).empty());
    EXPECT_TRUE(bookmark_rows("Bookmark Data", {"Bookmark ID"}).empty());
    EXPECT_EQ(dialogs.asked().back().title, QStringLiteral("Save Error"));
}

}  // namespace
}  // namespace kestran
