/*
 * Exercises SplitReport, a two-pane form that shows a baseline and a future farm assessment and
 * works out which fixed-modifier variations to run for components whose saved total changes. The
 * fixture builds a temporary core database and writes two farm files from kBaselineFarm and
 * kFutureFarm. It wires the form to a scripted dialog service, a PageWriter with a fixed stamp,
 * and a RecordingView that logs pages and button states. Tests follow the form's own order of
 * steps: open_scenario_file for both panes, get_data, compare, then data_items, fixed_mod_1 or
 * fixed_mod_2. They then check the grids, the summary pages written to the folder, the view's
 * events and the dialogs asked.
 */
#include "split_report.h"

#include <gtest/gtest.h>

#include "core_test_db.h"
#include "database.h"
#include "dialog_service.h"
#include "file_bytes.h"
#include "lookup_tables.h"
#include "page_writer.h"
#include "program_state.h"
#include "split_report_layout.h"
#include "user_database_files.h"
#include "variation_limits.h"

namespace kestran {
namespace {

// The baseline chooses Housing 9, Breed 12, additive 70 and grazing 80 and 81; the future
// moves to Housing 16, additive 71 and grazing 82. Suckler herd's total changes, Pasture's
// does not, Barley has an empty total in the baseline and none in the future.
const QString kBaselineFarm = QStringLiteral(R"(
INSERT INTO [XSave Farm] VALUES ('Baseline farm');
INSERT INTO [XSave Items] VALUES ('E1'), ('S30'), ('N9'), ('N12'), ('N70'), ('S31'), ('N80'),
    ('N81'), ('S32'), ('Sx');
INSERT INTO [XSave Data] VALUES (3, 40);
INSERT INTO [XSave Results Data] VALUES (6, 1, 0, '30'), (6, 1, 6, '100'), (6, 2, 0, '31'),
    (6, 2, 6, '50'), (6, 3, 0, '32'), (6, 3, 6, '');
)");
// Suckler herd's future total '80,5' uses a comma and is read as 80.5. Barley (32) has no result
// rows at all here, and 'Sx' is not listed.
const QString kFutureFarm = QStringLiteral(R"(
INSERT INTO [XSave Farm] VALUES ('Future farm');
INSERT INTO [XSave Items] VALUES ('E1'), ('S30'), ('N16'), ('N12'), ('N71'), ('S31'), ('N82'),
    ('S32');
INSERT INTO [XSave Data] VALUES (3, 38);
INSERT INTO [XSave Results Data] VALUES (6, 1, 0, '30'), (6, 1, 6, '80,5'), (6, 2, 0, '31'),
    (6, 2, 6, '50');
)");

// Keeps, in order and as text, every page shown and every button toggle, and the last path shown
// for each scenario. Tests can then check what the form asked of the view without a real window.
class RecordingView : public SplitReportView {
  public:
    void show_page(int scenario, const QString& path) override {
        events << QStringLiteral("page %1").arg(scenario);
        shown[scenario] = path;
    }
    void set_buttons_enabled(bool enabled) override {
        events << (enabled ? QStringLiteral("enable") : QStringLiteral("disable"));
    }
    QStringList events;
    std::map<int, QString> shown;
};

// Copies every column of one row so tests can compare rows whole, or a slice of them with mid().
QStringList row_of(const Grid& grid, int row) {
    QStringList cells;
    for (int col = 0; col < grid.Cols(); ++col) cells << grid.TextMatrix(row, col);
    return cells;
}

class SplitReportTest : public ::testing::Test {
  protected:
    // The page stamp's date source always returns the same date and uses the C locale, so written
    // pages read the same on every run. The tables callback writes one line naming the assessment
    // path, so a page shows which file it was made for. The wizard callback records the path the
    // wizard would run on instead of opening it.
    SplitReportTest()
        : core(QStringLiteral("split_report_fixture.sql")),
          state(test::state_on(core)),
          writer(PageStamp{QStringLiteral("KESTRAN: Beta Version 1.2.3"),
                           [] { return QDate(2026, 3, 4); }, QLocale::c()}),
          form({state, dialogs, writer, view, folder.path(),
                [](const ProgramState& s) {
                    // The path is copied when the form asks for a writer, so a later change to
                    // current_assessment_path does not alter that page.
                    const QString path = s.current_assessment_path;
                    return [path](PageWriter& page) {
                        page.line(QStringLiteral("<p>tables of ") + path + QStringLiteral("</p>"));
                    };
                },
                [this] { wizard_paths << state.current_assessment_path; }}) {
        // Members are built in declaration order. form takes only members declared above it, and
        // baseline and future hold their paths before this body writes the files.
        make_farm(baseline, kBaselineFarm);
        make_farm(future, kFutureFarm);
    }
    // Creates an empty farm-save schema, then runs the script into it. Tests also use this to
    // rewrite the baseline file.
    static void make_farm(const QString& path, const QString& sql) {
        create_farm_save_db(path);
        Database::open(path).exec_script(sql);
    }
    void open_both() {
        // Both panes need a file before get_data and compare have anything to read.
        ASSERT_TRUE(form.open_scenario_file(1, baseline));
        ASSERT_TRUE(form.open_scenario_file(2, future));
    }
    // Runs the steps in the form's order: open both files, get_data, then compare. The data_items
    // and fixed_mod tests start from this state.
    void compared() {
        open_both();
        form.get_data();
        form.compare();
    }
    // Reads the summary page the form wrote for pane 1, or for pane 2 when given any other number.
    QString page(int scenario) const {
        return QString::fromUtf8(
            test::read_all(QDir(folder.path())
                               .filePath(scenario == 1 ? QStringLiteral("scene1_summary.htm")
                                                       : QStringLiteral("scene2_summary.htm"))));
    }
    // Adds `modifiers` fixed modifiers of `classes` classes each, every class bearing on Barley
    // (32), and makes Barley's class list hold the first class of each.
    void many_fixed_modifiers(int modifiers, int classes) {
        QStringList rows;
        QStringList links;
        QString list = QStringLiteral("-");
        for (int m = 0; m < modifiers; ++m) {
            // Modifier ids start at 100 and class ids at 200, numbered modifier by modifier. For
            // example, 2 modifiers of 3 classes give classes 200 to 202 under modifier 100 and 203
            // to 205 under modifier 101.
            const int modifier = 100 + m;
            rows << QStringLiteral("INSERT INTO [Modifiers] VALUES (%1, 'M%1', 1, 2);")
                        .arg(modifier);
            for (int c = 0; c < classes; ++c) {
                const int id = 200 + m * classes + c;
                rows << QStringLiteral(
                            "INSERT INTO [Modifier Classes] VALUES (%1, 'C%1', %2, 1, '0', '0');")
                            .arg(id)
                            .arg(modifier);
                // Every class is linked to Barley's Emissions table, so each modifier bears on the
                // one component under test.
                links << QStringLiteral(
                             "INSERT INTO [Class-Comp-Tab] VALUES (%1, 32, 'Emissions');")
                             .arg(id);
            }
            // Adds each modifier's first class to the list. With the example above the list
            // becomes "-200-203-".
            list += QString::number(200 + m * classes) + u'-';
        }
        // The link rows run after all modifier and class rows, in one script.
        core.exec((rows + links).join(u'\n'));
        // Replaces the grid with a header and one 11-column row: Barley with totals 1 and 2 in
        // columns 2 and 3, so its total changes and it qualifies for variation.
        form.CompGridID = Grid(2, 11);
        form.CompGridID.setTextMatrix(1, 0, QStringLiteral("32"));
        form.CompGridID.setTextMatrix(1, 1, list);
        form.CompGridID.setTextMatrix(1, 2, QStringLiteral("1"));
        form.CompGridID.setTextMatrix(1, 3, QStringLiteral("2"));
    }

    test::TempCoreDatabase core;
    ProgramState state;
    ScriptedDialogService dialogs;
    QTemporaryDir folder;
    PageWriter writer;
    RecordingView view;
    QStringList wizard_paths;
    SplitReport form;
    QString baseline = core.file_path(QStringLiteral("Baseline herd.kmd"));
    QString future = core.file_path(QStringLiteral("future.kmd"));
};

// "function." links ending in xx1 open and those ending in xx2 create, whatever the case of the
// ending. A link counts as a web address only when its scheme is written "http" in lower case;
// "HTTP" falls back to its ending and opens. Anything else navigates.
TEST(SplitReportLinks, SchemeAndEndingDecide) {
    const struct {
        const char* url;
        SplitReportLink link;
    } cases[] = {
        {"function.xx1", SplitReportLink::Open},
        {"FUNCTION.XX1", SplitReportLink::Open},
        {"function.xX2", SplitReportLink::Create},
        {"http://example.org/page.xx1", SplitReportLink::WebAddress},
        {"HTTP://example.org/page.xx1", SplitReportLink::Open},
        {"file:///opt/kestran/scene1_summary.htm", SplitReportLink::Navigate},
        {"xx", SplitReportLink::Navigate},
    };
    for (const auto& c : cases)
        EXPECT_EQ(split_report_link(QString::fromLatin1(c.url)), c.link) << c.url;
}

// A pointer between 3250 and 8750 gives the pointer minus the grab offset; for example, 6000 gives
// 5970. A pointer outside that range gives the nearer edge itself: 100 gives 3250 and 11900 gives
// 8750.
TEST(SplitReportLayout, SplitterStopsNearTheEdges) {
    // A form 12,000 twips wide, grabbed 30 twips into the splitter.
    const struct {
        int pointer;
        int left;
    } cases[] = {{100, 3250},  {3249, 3250}, {3250, 3220}, {6000, 5970},
                 {8750, 8720}, {8751, 8750}, {11900, 8750}};
    for (const auto& c : cases)
        EXPECT_EQ(splitter_left_after_drag(12000, c.pointer, 30), c.left) << c.pointer;
    // The splitter's centre ends 100 twips left of the form's centre line.
    EXPECT_EQ(centred_splitter_left(12000, 72) + 36, 5900);
}

TEST_F(SplitReportTest, IntroPagesOfferOpenAndCreate) {
    // Writes both intro pages and shows them in pane order. The version stamp appears only on
    // pages showing an assessment, as the next test checks.
    form.intro_html();
    EXPECT_EQ(view.events, (QStringList{"page 1", "page 2"}));
    for (int scenario : {1, 2}) {
        const QString html = page(scenario);
        EXPECT_TRUE(html.contains(scenario == 1 ? QStringLiteral("Baseline Scenario")
                                                : QStringLiteral("Future Scenario")));
        EXPECT_TRUE(html.contains(QStringLiteral(
            "<p><font face=Verdana><small><a href=function.xx1>Open</a></small></font></p>")));
        EXPECT_TRUE(html.contains(QStringLiteral("<a href=function.xx2>Create</a>")));
        EXPECT_TRUE(html.endsWith(QStringLiteral("</body>\r\n</html>\r\n")));
        EXPECT_FALSE(html.contains(QStringLiteral("Beta Version")));
    }
}

TEST_F(SplitReportTest, OpenShowsTheFileInItsPane) {
    form.intro_html();
    // An empty answer from the file dialog is a cancel: the pane and the current assessment path
    // stay empty.
    dialogs.answer_file(QString());
    form.open_scenario(1);
    EXPECT_TRUE(form.panel(1).isEmpty());
    EXPECT_TRUE(state.current_assessment_path.isEmpty());

    dialogs.answer_file(baseline);
    // Returning false tells the browser not to follow the link, because the form handles it
    // itself. "XX1" in capitals still opens.
    EXPECT_FALSE(form.before_navigate(1, QStringLiteral("function.XX1")));
    EXPECT_EQ(form.panel(1), baseline);
    EXPECT_EQ(state.current_assessment_path, baseline);
    EXPECT_EQ(dialogs.asked().back().title, QStringLiteral("Open Farm Assessment"));
    const QString html = page(1);
    EXPECT_TRUE(html.contains(
        QStringLiteral("<p><font face=Verdana><small><strong>Assessment: </strong>Baseline "
                       "herd</small></font></p>\r\n<p>tables of ") +
        baseline));
    // The assessment page replaces this pane's intro, so its Open link is gone, while pane 2 keeps
    // its intro.
    EXPECT_FALSE(html.contains(QStringLiteral("function.xx1")));
    EXPECT_TRUE(html.contains(QStringLiteral("KESTRAN: Beta Version 1.2.3")));
    EXPECT_TRUE(page(2).contains(QStringLiteral("function.xx1")));
    EXPECT_TRUE(form.panel(2).isEmpty());
}

TEST_F(SplitReportTest, FilesThatAreNoFarmAssessmentChangeNothing) {
    ASSERT_TRUE(form.open_scenario_file(1, baseline));
    const QString text_file = core.file_path(QStringLiteral("notes.kmd"));
    {
        QFile file(text_file);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a database");
    }
    const QString project = core.file_path(QStringLiteral("project.kmd"));
    create_policy_project_db(project);
    // A text file, a policy project database and a missing path each fail to open as a farm
    // assessment.
    for (const QString& path : {text_file, project, core.file_path(QStringLiteral("gone.kmd"))}) {
        // Taking the count before each pass makes every pass check for exactly one new message.
        const auto asked = dialogs.asked().size();
        view.events.clear();
        dialogs.answer_msgbox(msgbox::OK);
        EXPECT_FALSE(form.open_scenario_file(1, path));
        ASSERT_EQ(dialogs.asked().size(), asked + 1) << path.toStdString();
        EXPECT_TRUE(dialogs.asked().back().prompt.contains(path));
        EXPECT_EQ(form.panel(1), baseline);
        EXPECT_EQ(state.current_assessment_path, baseline);
        // A refused file neither shows a page nor toggles the buttons.
        EXPECT_TRUE(view.events.isEmpty());
    }
}

TEST_F(SplitReportTest, CreateOnlySaysSo) {
    dialogs.answer_msgbox(msgbox::OK);
    // Create does no more than show an OK-only message.
    EXPECT_FALSE(form.before_navigate(2, QStringLiteral("function.xx2")));
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].prompt, QStringLiteral("create"));
    EXPECT_EQ(dialogs.asked()[0].style, msgbox::OKOnly);
    // A web address returns true, so the browser follows it, and the form shows no page.
    EXPECT_TRUE(form.before_navigate(2, QStringLiteral("http://example.org/a.xx1")));
    EXPECT_TRUE(view.events.isEmpty());
}

TEST_F(SplitReportTest, EditRunsTheWizardOnThePanesFile) {
    dialogs.answer_msgbox(msgbox::OK);
    // With no file in pane 2, Edit shows the cannot-proceed message and never reaches the wizard.
    form.edit_scenario(2);
    EXPECT_TRUE(wizard_paths.isEmpty());
    EXPECT_EQ(dialogs.asked().back().title, kCannotProceedTitle);

    open_both();
    form.edit_scenario(2);
    // With both panes open, the wizard runs once on the future's file in mode 1.
    EXPECT_EQ(wizard_paths, QStringList{future});
    EXPECT_EQ(state.wizard_mode, 1);
}

TEST_F(SplitReportTest, StepsWithoutTheirFilesChangeNothing) {
    ASSERT_TRUE(form.open_scenario_file(1, baseline));
    const Grid before = form.CompGridID;
    dialogs.answer_msgbox(msgbox::OK);
    // compare without a future file asks one message and leaves row 1 as it was. The buttons are
    // still disabled and re-enabled around the attempt.
    form.compare();
    EXPECT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(row_of(form.CompGridID, 1), row_of(before, 1));
    // The difference grid stays at two rows.
    EXPECT_EQ(form.ModGridDiff.Rows(), 2);
    EXPECT_EQ(view.events, (QStringList{"page 1", "disable", "enable"}));

    // The baseline's file is replaced by something else after it was opened.
    QFile::remove(baseline);
    // A policy project database now stands at the baseline's path, so get_data is refused with a
    // message and the grid keeps its two rows.
    create_policy_project_db(baseline);
    dialogs.answer_msgbox(msgbox::OK);
    form.get_data();
    EXPECT_EQ(dialogs.asked().size(), 2u);
    EXPECT_EQ(form.CompGridID.Rows(), 2);
}

TEST_F(SplitReportTest, GetDataListsComponentsWithTheirFixedClasses) {
    open_both();
    form.get_data();
    ASSERT_EQ(form.CompGridID.Rows(), 4);
    // Each component row has 11 columns; the class list in column 1 is ids between dashes, in core
    // order.
    EXPECT_EQ(form.CompGridID.Cols(), 11);
    // Variable classes (70, 80, 81) are left out; class 12 of two tables is listed once; the
    // item "Sx" names no component.
    EXPECT_EQ(row_of(form.CompGridID, 1).mid(0, 2), (QStringList{"30", "-9-12-"}));
    EXPECT_EQ(row_of(form.CompGridID, 2).mid(0, 2), (QStringList{"31", ""}));
    EXPECT_EQ(row_of(form.CompGridID, 3).mid(0, 2), (QStringList{"32", ""}));
    EXPECT_TRUE(dialogs.asked().empty());
}

// A code spelt otherwise than the core database's, or written with the other level's letter, is
// not one the farm chose, as every reader of a farm file takes it: Pasture (31) is not listed,
// and without class 9 the herd keeps class 12 alone.
TEST_F(SplitReportTest, GetDataTakesOnlyCodesWrittenAsTheProgramWritesThem) {
    const struct {
        const char* code;
        const char* stored;
        QStringList rows;  // column 0 and 1 of each component row
    } cases[] = {
        {"S31", "s31", {"30", "-9-12-", "32", ""}},
        {"S31", "S031", {"30", "-9-12-", "32", ""}},
        {"S31", " S31", {"30", "-9-12-", "32", ""}},
        {"S31", "C31", {"30", "-9-12-", "32", ""}},
        {"N9", "n9", {"30", "-12-", "31", "", "32", ""}},
        {"N9", "N09", {"30", "-12-", "31", "", "32", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Rewrites one stored code in the baseline for this case only.
        Database::open(baseline).execute(
            QStringLiteral("UPDATE [XSave Items] SET [Numbers] = ? WHERE [Numbers] = ?"),
            {QString::fromLatin1(c.stored), QString::fromLatin1(c.code)});
        open_both();
        form.get_data();
        QStringList rows;
        for (int r = 1; r < form.CompGridID.Rows(); ++r)
            rows << row_of(form.CompGridID, r).mid(0, 2);
        EXPECT_EQ(rows, c.rows);
        // Puts the code back so the next case starts from the fixture's farm.
        Database::open(baseline).execute(
            QStringLiteral("UPDATE [XSave Items] SET [Numbers] = ? WHERE [Numbers] = ?"),
            {QString::fromLatin1(c.code), QString::fromLatin1(c.stored)});
    }
}

TEST_F(SplitReportTest, CompareReadsTotalsAndDroppedClasses) {
    open_both();
    // Before Get Data the design row 1 names no component; it is left alone.
    form.CompGridID.setTextMatrix(1, 2, QStringLiteral("kept"));
    // compare reads totals only for rows that get_data filled.
    form.compare();
    EXPECT_EQ(form.CompGridID.TextMatrix(1, 2), QStringLiteral("kept"));
    view.events.clear();
    form.get_data();
    form.compare();
    // get_data and compare each disable the buttons while they run and enable them after; compare
    // also shows pane 2's page. The first compare's events were cleared above.
    EXPECT_EQ(view.events, (QStringList{"disable", "enable", "disable", "page 2", "enable"}));
    // Suckler herd: 100 in the baseline against the future's '80,5' read as 80.5.
    EXPECT_EQ(row_of(form.CompGridID, 1).mid(2, 2), (QStringList{"100", "80.5"}));
    EXPECT_EQ(row_of(form.CompGridID, 2).mid(2, 2), (QStringList{"50", "50"}));
    // A blank total reads 0; a component the future has no result for gets none.
    EXPECT_EQ(row_of(form.CompGridID, 3).mid(2, 2), (QStringList{"0", ""}));

    // A header plus one row per dropped class. Breed 12 is kept, so it gives no row.
    ASSERT_EQ(form.ModGridDiff.Rows(), 5);
    EXPECT_EQ(row_of(form.ModGridDiff, 0), (QStringList{"Modifier", "Baseline", "Future"}));
    EXPECT_EQ(row_of(form.ModGridDiff, 1), (QStringList{"Housing", "Cubicle house", "Straw yard"}));
    EXPECT_EQ(row_of(form.ModGridDiff, 2),
              (QStringList{"Feed additive", "No additive", "Seaweed"}));
    // Two grazing classes dropped for one give two rows.
    EXPECT_EQ(row_of(form.ModGridDiff, 3),
              (QStringList{"Grazing", "Set stocking", "Zero grazing"}));
    EXPECT_EQ(row_of(form.ModGridDiff, 4), (QStringList{"Grazing", "Paddock", "Zero grazing"}));

    const QString html = page(2);
    // Exactly two tables are written to page 2. Header cells are bold, and an empty header cell is
    // written as &nbsp;.
    EXPECT_EQ(html.count(QStringLiteral("<table ")), 2);
    EXPECT_TRUE(html.contains(QStringLiteral(
        "<table border=1 cellpadding=3 cellspacing=0 width=100% bordercolor=#808080>")));
    EXPECT_TRUE(html.contains(
        QStringLiteral("<td valign=top><font face=Verdana><small><strong>Modifier</strong>")));
    EXPECT_TRUE(html.contains(
        QStringLiteral("<td valign=top><font face=Verdana><small><strong>&nbsp;</strong>")));
}

TEST_F(SplitReportTest, DataItemsOfChangingComponentsAppendColumnsEachRun) {
    compared();
    form.data_items();
    // Column 4 joins the data items' names with "; ", and only for components whose total changes.
    // Suckler herd goes from 100 to 80.5; Pasture stays at 50, and Barley has no future total.
    EXPECT_EQ(form.CompGridID.TextMatrix(1, 4), QStringLiteral("Herd size; Additive dose"));
    EXPECT_EQ(form.CompGridID.TextMatrix(2, 4), QString());
    EXPECT_EQ(form.CompGridID.TextMatrix(3, 4), QString());
    ASSERT_EQ(form.DataItemList.ListCount(), 2);
    EXPECT_EQ(form.DataItemList.List(0), QStringLiteral("3"));
    EXPECT_EQ(form.DataItemList.List(1), QStringLiteral("4"));
    // The first run adds two columns, one per data item, after the grid's existing ones.
    ASSERT_EQ(form.FixedModsData.Cols(), 13);
    EXPECT_EQ(form.FixedModsData.TextMatrix(0, 11), QStringLiteral("Herd size"));

    form.data_items();
    // Each run appends again rather than replacing: 13 columns become 15, and page 2 now names
    // Additive dose three times.
    ASSERT_EQ(form.FixedModsData.Cols(), 15);
    EXPECT_EQ(form.FixedModsData.TextMatrix(0, 14), QStringLiteral("Additive dose"));
    EXPECT_EQ(page(2).count(QStringLiteral("Additive dose")), 3);
}

// A baseline of the earlier treated-urea form (the inhibitor's class 38 ticked, its fertiliser N
// given as mineral N and no urea N) is read in today's form, as a farm run and the policy
// window read it: Get Data lists the urea N components (47 and 48) beside the others, and the
// changing suckler herd's fertiliser N is asked for as urea N. A baseline of today's form, with
// urea N of its own, keeps its mineral N.
TEST_F(SplitReportTest, ABaselineOfTheEarlierTreatedUreaFormIsShownInTodaysForm) {
    // Adds mineral N (9) and urea N (36) as data items and links item 9 to Suckler herd (30).
    core.exec(QStringLiteral(
        "INSERT INTO [Data Items] VALUES"
        " (9, 'Mineral fertiliser N', 'N', 'kg N', 'kg N', 0, 1, 0, NULL, NULL, NULL),"
        " (36, 'Urea fertiliser N', 'Urea N', 'kg N', 'kg N', 0, 1, 0, NULL, NULL, NULL);"
        "INSERT INTO [Data-Comp-Calcs] VALUES (30, 9);"));
    const struct {
        const char* form;
        const char* urea_row;
        QStringList components;
        const char* items;
    } cases[] = {
        {"earlier",
         "",
         {"30", "31", "32", "47", "48"},
         "Herd size; Additive dose; Urea fertiliser N"},
        {"today's",
         "INSERT INTO [XSave Data] VALUES (36, 0);",
         {"30", "31", "32"},
         "Herd size; Additive dose; Mineral fertiliser N"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        // Each case rewrites the baseline with the inhibitor's class 38 ticked and 10000 given as
        // item 9. Only today's form adds a urea N row of its own.
        make_farm(baseline, kBaselineFarm +
                                QStringLiteral("INSERT INTO [XSave Items] VALUES "
                                               "('N38'); INSERT INTO [XSave Data] "
                                               "VALUES (9, 10000);") +
                                QString::fromLatin1(c.urea_row));
        compared();
        QStringList components;
        for (int r = 1; r < form.CompGridID.Rows(); ++r)
            components << form.CompGridID.TextMatrix(r, 0);
        EXPECT_EQ(components, c.components);
        // Resetting to one column makes the last column the one this run appended.
        form.FixedModsData = Grid(1, 1);
        form.data_items();
        EXPECT_EQ(form.CompGridID.TextMatrix(1, 4), QLatin1String(c.items));
        EXPECT_EQ(form.FixedModsData.TextMatrix(0, form.FixedModsData.Cols() - 1),
                  QString::fromLatin1(c.items).section(QStringLiteral("; "), -1));
    }
}

TEST_F(SplitReportTest, FixedMod1VariesEachChangingComponent) {
    compared();
    form.fixed_mod_1();
    const Grid& listing = form.MSFlexGrid2;
    // A header plus 12 variations. Progress runs to 12, and the second run replaces the listing
    // instead of adding to it.
    ASSERT_EQ(listing.Rows(), 13);
    EXPECT_EQ(row_of(listing, 0), (QStringList{"", ""}));
    // Keys in ascending class order: 12 before 15, but 9 before 14.
    EXPECT_EQ(row_of(listing, 1),
              (QStringList{"Suckler herd", " Breed: Hereford Housing: Slatted shed"}));
    EXPECT_EQ(row_of(listing, 9),
              (QStringList{"Suckler herd", " Housing: Cubicle house Breed: Limousin"}));
    // Outwintered bears on no factor table of the herd.
    EXPECT_EQ(row_of(listing, 10), (QStringList{"Suckler herd", " Breed: Hereford"}));
    EXPECT_EQ(form.ProgressBar2.Max, 12);
    EXPECT_EQ(form.ProgressBar2.Value, 12);
    EXPECT_EQ(form.ProgressBar_Mit1.Value, 3);
    EXPECT_EQ(form.Modcentral.ListCount(), 2);
    // SortGrid1's first row starts with 14.
    EXPECT_EQ(form.SortGrid1.TextMatrix(1, 0), QStringLiteral("14"));
    EXPECT_TRUE(page(2).contains(QStringLiteral("Housing: Cubicle house Breed: Limousin")));

    form.fixed_mod_1();
    // A second run gives the same row count.
    EXPECT_EQ(form.MSFlexGrid2.Rows(), 13);
}

// Every class stored a second time as it stood is one class, as the runs read it: the comparison
// finds the same dropped classes (four rows), the last modifier's class list holds each class
// once, and the suckler herd still gets 4 housings x 3 breeds = 12 variations, not 8 x 6 = 48.
TEST_F(SplitReportTest, EveryClassStoredAgainIsComparedAndVariedOnce) {
    core.exec(QStringLiteral("INSERT INTO [Modifier Classes] SELECT * FROM [Modifier Classes];"));
    compared();
    ASSERT_EQ(form.ModGridDiff.Rows(), 5);
    QStringList classes;
    for (int i = 0; i < form.List4.ListCount(); ++i) classes << form.List4.List(i);
    // The last modifier's class list holds each grazing class once.
    EXPECT_EQ(classes, (QStringList{"80", "81", "82"}));
    form.fixed_mod_1();
    EXPECT_EQ(form.MSFlexGrid2.Rows(), 13);
    EXPECT_EQ(form.ProgressBar2.Max, 12);
}

TEST_F(SplitReportTest, FixedMod2BuildsTheVariationGridInListOrder) {
    compared();
    form.fixed_mod_2();
    const Grid& grid = form.FixedModsData;
    // One column per varied modifier, Housing then Breed, with one row per variation. Here Housing
    // comes first in each listing line, while fixed_mod_1 orders the line by class key.
    ASSERT_EQ(grid.Rows(), 13);
    ASSERT_EQ(grid.Cols(), 2);
    EXPECT_EQ(row_of(grid, 0), (QStringList{"Housing", "Breed"}));
    EXPECT_EQ(row_of(grid, 1), (QStringList{"Slatted shed", "Hereford"}));
    // The variation without a housing class leaves that cell empty.
    EXPECT_EQ(row_of(grid, 10), (QStringList{"", "Hereford"}));
    EXPECT_EQ(row_of(form.MSFlexGrid2, 1),
              (QStringList{"Suckler herd", " Housing: Slatted shed Breed: Hereford"}));
    EXPECT_EQ(form.ProgressBar2.Max, 12);
    const QString html = page(2);
    // On page 2 the variation table comes before the listing of components.
    EXPECT_LT(html.indexOf(QStringLiteral("Slatted shed</small>")),
              html.indexOf(QStringLiteral("Suckler herd")));
}

TEST_F(SplitReportTest, NothingToVaryLeavesHeaderRows) {
    // Before any step the design row 1 holds no component.
    form.fixed_mod_1();
    EXPECT_EQ(form.MSFlexGrid2.Rows(), 1);
    form.fixed_mod_2();
    EXPECT_EQ(form.MSFlexGrid2.Rows(), 1);
    EXPECT_EQ(form.FixedModsData.Rows(), 1);

    compared();
    form.fixed_mod_2();
    ASSERT_EQ(form.FixedModsData.Rows(), 13);
    // The herd's total no longer changes: no component qualifies, the old class set is unused.
    form.CompGridID.setTextMatrix(1, 3, QStringLiteral("100"));
    // With equal totals no component qualifies: FixedModsData drops back to a 1-row, 2-column
    // header and the listing to its header row.
    form.fixed_mod_2();
    EXPECT_EQ(form.FixedModsData.Rows(), 1);
    EXPECT_EQ(form.FixedModsData.Cols(), 2);
    EXPECT_EQ(form.MSFlexGrid2.Rows(), 1);
    form.fixed_mod_1();
    EXPECT_EQ(form.MSFlexGrid2.Rows(), 1);

    // A grid with only its header row also gives nothing, and no message is asked.
    form.CompGridID = Grid(1, 11);
    form.fixed_mod_1();
    form.fixed_mod_2();
    EXPECT_EQ(form.MSFlexGrid2.Rows(), 1);
    EXPECT_TRUE(dialogs.asked().empty());
}

TEST_F(SplitReportTest, VariationLimits) {
    const struct {
        int modifiers;
        int classes;
        int answer;  // 0: no question
        int rows;    // listing rows after the step; 1 when refused
        QString message;
    } cases[] = {
        {13, 1, 0, 1, kTooManyModifiersText},
        {12, 1, 0, 2, QString()},
        {6, 6, 0, 1, kTooManyRowsText},
        {1, 100, 0, 101, QString()},
        {12, 2, msgbox::No, 1, kManyRowsQuestion},
        {12, 2, msgbox::Yes, 4097, kManyRowsQuestion},
    };
    for (const auto& c : cases) {
        for (const bool first : {true, false}) {
            SCOPED_TRACE(::testing::Message() << c.modifiers << "x" << c.classes << " "
                                              << (first ? "Fixed mod 1" : "Fixed mod 2"));
            core.exec(
                QStringLiteral("DELETE FROM [Modifiers] WHERE [Modifier ID] >= 100; "
                               "DELETE FROM [Modifier Classes] WHERE [Class ID] >= 200; "
                               "DELETE FROM [Class-Comp-Tab] WHERE [Class ID] >= 200;"));
            many_fixed_modifiers(c.modifiers, c.classes);
            // The listing is reset to its header so each step's row count starts from nothing.
            form.MSFlexGrid2 = Grid(1, 2);
            const auto asked = dialogs.asked().size();
            // A refusal needs only an OK; a question gets the case's answer.
            const bool refused = c.answer == 0 && !c.message.isEmpty();
            if (refused) dialogs.answer_msgbox(msgbox::OK);
            if (c.answer != 0) dialogs.answer_msgbox(c.answer);
            // Both steps must keep the same limits with the same messages.
            first ? form.fixed_mod_1() : form.fixed_mod_2();
            EXPECT_EQ(form.MSFlexGrid2.Rows(), c.rows);
            if (c.message.isEmpty()) {
                EXPECT_EQ(dialogs.asked().size(), asked);
            } else {
                ASSERT_EQ(dialogs.asked().size(), asked + 1);
                EXPECT_EQ(dialogs.asked().back().prompt, c.message);
            }
        }
    }
}

}  // namespace
}  // namespace kestran
