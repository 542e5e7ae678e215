/*
 * Tests how the main page area's HTML pages are made: the welcome page for each update outcome,
 * the assessment summary page, the items table at each size, and the MainPages show routines. Each
 * page test writes into a test::PageFolder and then reads the text back. It either compares the
 * whole page with a golden file under kGolden or looks for the fragments the page must hold. The
 * ShowPages fixture builds MainPages over a temporary program folder, a core database and
 * recording fakes, so a test can check which pages reached the windows fake and what the opener
 * logged.
 */
#include "main_pages.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "core_test_db.h"
#include "report_test_pages.h"
#include "shell_fakes.h"
#include "summary_page.h"
#include "user_database_files.h"
#include "welcome_page.h"

namespace kestran {
namespace {

// Folder of the golden pages, passed as the last argument of every expect_golden call in this
// file.
const QString kGolden = QStringLiteral("tests/shell/golden/");

TEST(WelcomePage, ByTheUpdateOutcome) {
    // Outcome 1 must give the page with the update line and 2 the page without it; each pass pairs
    // the outcome with its own golden file.
    for (const auto& [available, name] :
         {std::pair{1, "welcome_update.htm"}, std::pair{2, "welcome_no_update.htm"}}) {
        // A fresh folder on each pass, so a page left by the first outcome cannot be read for the
        // second.
        test::PageFolder folder;
        ASSERT_TRUE(write_welcome_page(folder.writer, folder.path("welcome.htm"), available));
        test::expect_golden(folder.read("welcome.htm"), name, kGolden);
    }
}

// The first enterprise holds <, > and &, so the golden page shows how list text is escaped.
AssessmentItems sample_items() {
    AssessmentItems items;
    items.List1.AddItem("Dairy <milk> & cheese");
    items.List1.AddItem("Arable");
    items.List2.AddItem("Winter wheat");
    items.List3.AddItem("Tillage: Ploughed, Min-till");
    // Rows of three cells: item, value and unit, under a header row. The units differ from row to
    // row, and the last row has a quantity with no item name, so each kind of row reaches the
    // page.
    items.MSFlexGrid1 =
        test::grid_of(3, {{"Item", "Value", ""},
                          {"Share of clover", "0.25", "Percentage (as a fraction 0 to 1)"},
                          {"Share grazed", "0.07", "Percentage (as a fraction 0 to 1)"},
                          {"Wheat area", "12", "Hectares"},
                          {"Cows", "40", "Number"},
                          {"Diesel", "1500.5", "Litres"},
                          {"", "3", "Tonnes"}});
    return items;
}

TEST(SummaryPage, ItemsQuantitiesAndUnits) {
    test::PageFolder folder;
    // The path and farm name also carry & and <>, and the decimal point is '.'.
    ASSERT_TRUE(write_summary_page(folder.writer, folder.path("summary.htm"),
                                   "/home/u/My KESTRAN Files/Hill & Dale.kmd", "Hill <Farm>",
                                   sample_items(), QLatin1Char('.')));
    test::expect_golden(folder.read("summary.htm"), "summary.htm", kGolden);
}

TEST(SummaryPage, EmptyListsNoFarmNameAndADecimalComma) {
    AssessmentItems items;
    items.List2.AddItem("Barley");
    items.MSFlexGrid1 = test::grid_of(3, {{"Item", "Value", ""}, {"Straw", "2.5", "Tonnes"}});
    test::PageFolder folder;
    // Only the second list is filled and the farm name is empty. The ',' separator should change
    // how 2.5 is written.
    ASSERT_TRUE(write_summary_page(folder.writer, folder.path("summary.htm"), "/data/Plain.kmd", "",
                                   items, QLatin1Char(',')));
    test::expect_golden(folder.read("summary.htm"), "summary_sparse.htm", kGolden);
}

// A file of the earlier treated-urea form, listed in today's form, says what was moved.
TEST(SummaryPage, AnEarlierTreatedUreaFormSaysWhatWasMoved) {
    // The first write, before urea_moved is set, must not mention urea at all.
    AssessmentItems items = sample_items();
    test::PageFolder folder;
    ASSERT_TRUE(write_summary_page(folder.writer, folder.path("summary.htm"), "/data/Urea.kmd", "",
                                   items, QLatin1Char(',')));
    EXPECT_FALSE(folder.read("summary.htm").contains("urea"));
    // With a moved quantity of 12500.5 and ',' as the separator, the sentence must show it as
    // "12500,5".
    items.urea_moved = 12500.5;
    ASSERT_TRUE(write_summary_page(folder.writer, folder.path("summary.htm"), "/data/Urea.kmd", "",
                                   items, QLatin1Char(',')));
    EXPECT_TRUE(folder.read("summary.htm")
                    .contains("Its 12500,5 kg N of mineral fertiliser N, which was then taken as "
                              "urea, has been moved to urea fertiliser N"));
}

// What the file names that the program does not use is listed above the items, each escaped,
// under a heading that does not say the core database lacks it: a code of the other level's
// letter names a component the core holds.
TEST(SummaryPage, WhatIsNotUsedIsNamed) {
    AssessmentItems items = sample_items();
    test::PageFolder folder;
    ASSERT_TRUE(write_summary_page(folder.writer, folder.path("summary.htm"), "/data/Old.kmd", "",
                                   items, QLatin1Char('.')));
    // With not_in_core empty, the page carries no such heading.
    EXPECT_FALSE(folder.read("summary.htm").contains("could not be used"));
    // The double quotes in these lines must come out as &quot;, and each line must become its own
    // list entry in the order given.
    items.not_in_core = QStringList{
        "the ticked component code \"S99\" names no component of the core database; it is not "
        "used",
        "the ticked code \"C12\" is a first-level component code, but component 12 of the core "
        "database is a sub-component (\"S12\"); it is not used",
        "data item 601 is not in the core database; its quantity (2.5) is not used"};
    ASSERT_TRUE(write_summary_page(folder.writer, folder.path("summary.htm"), "/data/Old.kmd", "",
                                   items, QLatin1Char('.')));
    EXPECT_TRUE(folder.read("summary.htm")
                    .contains("<p><font face=Verdana><small><strong>These items of the "
                              "assessment could not be used and were left out:"
                              "</strong></small></font></p>\n<ul>\n"
                              "<li><font face=Verdana><small>the ticked component code "
                              "&quot;S99&quot; names no component of the core database; it is not "
                              "used</small></font></li>\n"
                              "<li><font face=Verdana><small>the ticked code &quot;C12&quot; is a "
                              "first-level component code, but component 12 of the core database "
                              "is a sub-component (&quot;S12&quot;); it is not used"
                              "</small></font></li>\n"
                              "<li><font face=Verdana><small>data item 601 is not in the core "
                              "database; its quantity (2.5) is not used</small></font></li>\n"
                              "</ul>"));
}

// The last argument of write_assessment_items_table picks the text size. 0 wraps the labels in two
// <small> tags, 1 in one, and 2 in none.
TEST(SummaryPage, ItemsTableSizes) {
    AssessmentItems items;
    items.List1.AddItem("A");
    items.List1.AddItem("B");
    test::PageFolder folder;
    // body_of returns only what the lambda wrote through the page writer.
    const QString small =
        folder.body_of([&](PageWriter& page) { write_assessment_items_table(page, items, 1); });
    EXPECT_TRUE(small.contains(
        "<td valign=top><font face=Verdana><strong><small>Enterprises:</small></strong></td>\n"
        "<td valign=top><font face=Verdana><small><ul><li>A</li><li>B</li></small></ul></font>"
        "</td></tr>\n"));
    const QString normal =
        folder.body_of([&](PageWriter& page) { write_assessment_items_table(page, items, 2); });
    EXPECT_TRUE(normal.contains("<strong>Components:</strong>"));
    const QString smallest =
        folder.body_of([&](PageWriter& page) { write_assessment_items_table(page, items, 0); });
    EXPECT_TRUE(smallest.contains("<strong><small><small>Modifiers:</small></small></strong>"));
}

// The show routines over a program folder: which page ends in the page area, and the update
// check made once per run.
class ShowPages : public testing::Test {
  protected:
    // MainPages keeps references to these members. pages_ is declared last so that every member it
    // is given is built before it.
    ShowPages()
        : pages_(state_, opener_, dialogs_, windows_, program_.path(), test::fixed_stamp()) {}

    test::TempCoreDatabase core_;
    // state_on reads core_, which is declared above it and so is built first.
    ProgramState state_ = test::state_on(core_);
    QTemporaryDir program_;
    QStringList log_;
    // The windows and opener fakes both append to log_, so one list records the order of
    // everything they were asked to do.
    test::RecordingWindows windows_{log_};
    test::RecordingOpener opener_{log_};
    ScriptedDialogService dialogs_;
    MainPages pages_;
};

TEST_F(ShowPages, TheUpdateCheckRunsOnceAndSetsTheLine) {
    // The first show runs the update check. UpdateListed sets update_available to 1 and
    // silent_update_check to 0. The summary page shows "Opening file..." and then gives way to the
    // welcome page with the update line.
    opener_.outcome = UpdateCheckResult::UpdateListed;
    pages_.show_assessment_summary();
    EXPECT_EQ(windows_.pages, QStringList({"summary.htm", "welcome.htm"}));
    EXPECT_EQ(state_.update_available, 1);
    EXPECT_EQ(state_.silent_update_check, 0);
    EXPECT_TRUE(
        test::page_text(program_.filePath("welcome.htm")).contains("Updates are available"));
    EXPECT_TRUE(test::page_text(program_.filePath("summary.htm")).contains("Opening file..."));

    // A second show with NoUpdate still leaves one "update check" in the log and update_available
    // at 1, which proves the check ran only once.
    opener_.outcome = UpdateCheckResult::NoUpdate;
    pages_.show_welcome_page();
    EXPECT_EQ(log_, QStringList({"update check"}));
    EXPECT_EQ(state_.update_available, 1);
}

TEST_F(ShowPages, AnOpenAssessmentShowsItsSummary) {
    QTemporaryDir files;
    // With an assessment file open, the summary is shown twice and no update check is logged. The
    // page names the assessment by the file's base name, "Lea".
    state_.current_assessment_path = files.filePath("Lea.kmd");
    create_farm_save_db(state_.current_assessment_path);
    state_.current_farm_name = "Lea Farm";
    pages_.show_assessment_summary();
    EXPECT_EQ(windows_.pages, QStringList({"summary.htm", "summary.htm"}));
    const QString page = test::page_text(program_.filePath("summary.htm"));
    EXPECT_TRUE(page.contains("<strong>Assessment: </strong>Lea</small>"));
    EXPECT_TRUE(page.contains("<strong>Farm name: </strong>Lea Farm</small>"));
    EXPECT_TRUE(log_.isEmpty());
}

TEST_F(ShowPages, AnUnreadableAssessmentIsNamedAndClosed) {
    QTemporaryDir files;
    state_.current_assessment_path = files.filePath("Broken.kmd");
    QFile broken(state_.current_assessment_path);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // Bytes that are not a database make opening the file fail.
    broken.write("not a database at all");
    broken.close();
    // The answer is scripted before the show because the message box is asked during it. Its
    // prompt must name the path; then the path is cleared and the welcome page is the last one
    // shown.
    dialogs_.answer_msgbox(msgbox::OK);
    pages_.show_assessment_summary();
    ASSERT_EQ(dialogs_.asked().size(), 1u);
    EXPECT_TRUE(dialogs_.asked()[0].prompt.contains(files.filePath("Broken.kmd")));
    EXPECT_TRUE(state_.current_assessment_path.isEmpty());
    EXPECT_EQ(windows_.pages.last(), "welcome.htm");
}

}  // namespace
}  // namespace kestran
