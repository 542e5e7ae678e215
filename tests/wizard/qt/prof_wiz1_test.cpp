// The wizard window offscreen on the shipped core database: a dairy farm built, run, saved and
// opened again, as a user does it.

#include "prof_wiz1.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>
#include <algorithm>
#include <optional>
#include <set>

#include "assess_hub.h"
#include "assessment_run.h"
#include "box_note.h"
#include "build_paths.h"
#include "database.h"
#include "database_rows.h"
#include "enter_in_boxes.h"
#include "event_waits.h"
#include "farm_report.h"
#include "file_bytes.h"
#include "grid_cells.h"
#include "held_key.h"
#include "line_edit_pastes.h"
#include "lookup_tables.h"
#include "printed_pdf.h"
#include "program_windows.h"
#include "qt_dialog_service.h"
#include "report_window.h"
#include "report_window_display.h"
#include "saved_farm_files.h"
#include "selection_builder.h"
#include "selection_tree_nodes.h"
#include "shipped_core_db.h"
#include "shipped_run.h"
#include "shown_icons.h"
#include "text_compare.h"
#include "tree_pictures.h"
#include "typed_words.h"
#include "user_database_files.h"
#include "user_double_click.h"
#include "web_page_script.h"
#include "wizard_session.h"

namespace kestran {
namespace {

// Records each report the wizard hands over: the parent totals it would show.
class RecordingReport : public ReportDisplay {
  public:
    void html_report(ProgramState&, RunContext& ctx, const CarbonCharts& charts, TreeModel&,
                     RunProgress&) override {
        parent_totals.push_back(ctx.comp.ParentGridDisplay);
        emission_bars = charts.MSChart1.series.size();
    }
    int ask_miti_calc_options() override { return 0; }
    std::vector<Grid> parent_totals;
    std::size_t emission_bars = 0;
};

QTreeWidgetItem* item_of_code(QTreeWidget* view, const TreeModel& model, const QString& code) {
    for (QTreeWidgetItemIterator it(view); *it; ++it) {
        const int index = (*it)->data(0, Qt::UserRole).toInt();
        if (item_code(model, index) == code) return *it;
    }
    return nullptr;
}

// Ticks a node's box as a click on it would.
void tick(ProfWiz1& wizard, const char* tree_name, const TreeModel& model, const QString& code) {
    auto* view = wizard.findChild<QTreeWidget*>(QString::fromLatin1(tree_name));
    ASSERT_NE(view, nullptr);
    QTreeWidgetItem* item = item_of_code(view, model, code);
    ASSERT_NE(item, nullptr) << code.toStdString();
    view->scrollToItem(item);
    item->setCheckState(0, Qt::Checked);
}

void click(ProfWiz1& wizard, const char* button) {
    auto* b = wizard.findChild<QPushButton*>(QString::fromLatin1(button));
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->isEnabled()) << button;
    b->click();
}

// Types a quantity into the "Data" cell of a data item: the first digit on the grid opens the
// editor, the rest goes into it, Enter closes it.
void type_quantity(ProfWiz1& wizard, long long data_id, const QString& digits) {
    auto* grid = wizard.findChild<QuantitiesGridView*>(QStringLiteral("MSFlexGrid2"));
    const Grid& model = wizard.session().MSFlexGrid2;
    int row = 0;
    for (int r = 1; r < model.Rows(); ++r)
        if (model.TextMatrix(r, 3) == QString::number(data_id)) row = r;
    ASSERT_GT(row, 0) << data_id;
    grid->setCurrentCell(row - 1, 1);
    QTest::keyClick(grid, digits.at(0).toLatin1());
    ASSERT_TRUE(grid->editor()->isVisible());
    QTest::keyClicks(grid->editor(), digits.mid(1));
    QTest::keyClick(grid->editor(), Qt::Key_Return);
    EXPECT_EQ(model.TextMatrix(row, 1), digits);
    // Enter moved one row down in the same column, unless on the last row.
    EXPECT_EQ(model.Row(), std::min(row + 1, model.Rows() - 1));
    EXPECT_EQ(model.Col(), 1);
    EXPECT_EQ(grid->currentColumn(), 1);
}

QStringList ticked_codes(const TreeModel& tree) {
    QStringList codes;
    for (int i = 1; i <= tree.Count(); ++i)
        if (tree.node(i).Checked) codes << item_code(tree, i);
    return codes;
}

QStringList grid_rows(const Grid& grid) {
    QStringList rows;
    for (int r = 0; r < grid.Rows(); ++r) rows << test::row_cells(grid, r).join(QLatin1Char('|'));
    return rows;
}

QAction* action(ProfWiz1& wizard, const char* menu_item) {
    for (QAction* action : wizard.findChildren<QAction*>())
        if (action->text() == QString::fromLatin1(menu_item)) return action;
    ADD_FAILURE() << menu_item;
    return nullptr;
}

void trigger(ProfWiz1& wizard, const char* menu_item) {
    if (QAction* found = action(wizard, menu_item)) found->trigger();
}

class WizardWindow : public testing::Test {
  protected:
    WizardWindow() {
        QDir(dir.path()).mkdir("dbases");
        state.files_db_path = dir.filePath("dbases/KESTRAN_Files.mdb");
        state.documents_folder = dir.filePath("documents");
    }

    // The reference dairy farm through the window, up to step 5, with the share of the year at
    // pasture typed as given.
    void build_farm(ProfWiz1& wizard, const QString& pasture = QStringLiteral("50")) {
        to_quantities(wizard);
        if (HasFatalFailure()) return;
        type_quantity(wizard, 1, "100");
        type_quantity(wizard, 45, pasture);
        click(wizard, "Command16");
        ASSERT_EQ(wizard.session().steps().step(), 5);
    }
    // The reference dairy farm's trees ticked, up to the quantities of step 4.
    void to_quantities(ProfWiz1& wizard) {
        WizardSession& s = wizard.session();
        tick(wizard, "TreeView1", s.TreeView1, "E1");
        click(wizard, "Command16");
        ASSERT_EQ(s.steps().step(), 2);
        for (const char* code : {"S12", "S13", "S7"}) tick(wizard, "TreeView2", s.TreeView2, code);
        // Only the three sub-components of the reference farm stay ticked.
        for (int i = 1; i <= s.TreeView2.Count(); ++i) {
            const QString code = item_code(s.TreeView2, i);
            if (item_kind(s.TreeView2, i) == kSubComponentKind && s.TreeView2.node(i).Checked &&
                code != "S12" && code != "S13" && code != "S7")
                item_of_code(wizard.findChild<QTreeWidget*>("TreeView2"), s.TreeView2, code)
                    ->setCheckState(0, Qt::Unchecked);
        }
        click(wizard, "Command16");
        ASSERT_EQ(s.steps().step(), 3);
        for (const char* code : {"N1", "N7", "N27"}) tick(wizard, "TreeView3", s.TreeView3, code);
        click(wizard, "Command16");
        ASSERT_EQ(s.steps().step(), 4);
    }

    // Opens the saved file and waits for the unattended load to end.
    void open_saved(ProfWiz1& wizard) {
        wizard.show();
        QTRY_VERIFY_WITH_TIMEOUT(!wizard.session().busy() && wizard.session().steps().step() > 1,
                                 20000);
    }

    QTemporaryDir dir;
    ProgramState state = test::shipped_run_state(dir);
    ScriptedDialogService dialogs;
    SettingsStore settings;
    RecordingReport report;
};

// Where the decimal separator is a comma, a quantity typed with it is read with it: half the
// year at pasture typed "37,5" is 37.5 %, not 375.
TEST_F(WizardWindow, AQuantityTypedWithTheDecimalCommaIsReadWithIt) {
    state.decimal_separator = QStringLiteral(",");
    ProfWiz1 wizard(state, dialogs, settings, &report);
    wizard.show();
    build_farm(wizard, QStringLiteral("37,5"));
    if (HasFatalFailure()) return;
    EXPECT_DOUBLE_EQ(state.data_values[45], 37.5);
    EXPECT_TRUE(dialogs.asked().empty());
}

// A quantity pasted or dropped into the cell's editor is read as typing reads it: on a "," machine
// "1.000" is a thousand cows, held as the "1000" its keys type, and "1.5" is refused in words; the
// "." key is said at the editor.
TEST_F(WizardWindow, APastedQuantityIsReadAsTypingReadsIt) {
    state.decimal_separator = QStringLiteral(",");
    ProfWiz1 wizard(state, dialogs, settings, &report);
    wizard.show();
    to_quantities(wizard);
    if (HasFatalFailure()) return;
    auto* grid = wizard.findChild<QuantitiesGridView*>(QStringLiteral("MSFlexGrid2"));
    const Grid& model = wizard.session().MSFlexGrid2;
    int row = 0;
    for (int r = 1; r < model.Rows(); ++r)
        if (model.TextMatrix(r, 3) == QStringLiteral("1")) row = r;
    ASSERT_GT(row, 0);
    for (const test::LineEditPaste& path : test::line_edit_pastes()) {
        SCOPED_TRACE(path.name);
        grid->setCurrentCell(row - 1, 1);
        QTest::keyClick(grid, '7');
        ASSERT_TRUE(grid->editor()->isVisible());
        path.paste(*grid->editor(), QStringLiteral("1.000"));
        EXPECT_EQ(model.TextMatrix(row, 1), QStringLiteral("1000"));
        const std::size_t asked = dialogs.asked().size();
        dialogs.answer_msgbox(msgbox::OK);
        path.paste(*grid->editor(), QStringLiteral("1.5"));
        QCoreApplication::processEvents();
        EXPECT_EQ(grid->editor()->text(), path.empties_first ? QString() : QStringLiteral("1000"));
        if (!path.empties_first) {
            EXPECT_EQ(model.TextMatrix(row, 1), QStringLiteral("1000"));
        }
        ASSERT_EQ(dialogs.asked().size(), asked + 1);
        EXPECT_EQ(dialogs.asked().back().prompt,
                  QStringLiteral("The quantity must be a number, not \"1.5\": this computer's "
                                 "decimal mark is \",\", and \".\" may only part the whole digits "
                                 "into groups of three. The cell keeps the value it had before."));
        // A key that is neither a digit nor the separator does nothing to the figure, and says
        // so at the editor without a window to close.
        const QString before = grid->editor()->text();
        QTest::keyClick(grid->editor(), '.');
        QCoreApplication::processEvents();
        EXPECT_EQ(grid->editor()->text(), before);
        EXPECT_EQ(dialogs.asked().size(), asked + 1);
        EXPECT_EQ(test::box_note(*grid->editor()),
                  QStringLiteral("\".\" is not taken: this computer's decimal mark is \",\"."));
        QTest::keyClick(grid->editor(), Qt::Key_Return);
    }
}

TEST_F(WizardWindow, BuildsRunsSavesAndReopensADairyFarm) {
    const QString path = dir.filePath(QStringLiteral("dairy.kmd"));
    QStringList trees1, trees2, trees3, quantities;
    Grid totals;
    {
        ProfWiz1 wizard(state, dialogs, settings, &report);
        wizard.show();
        QTest::keyClicks(wizard.findChild<QLineEdit*>("Text1"), "Hill farm");
        EXPECT_EQ(state.current_farm_name, "Hill farm");
        build_farm(wizard);
        if (HasFatalFailure()) return;
        click(wizard, "Command16");
        ASSERT_EQ(report.parent_totals.size(), 1u);
        totals = report.parent_totals.back();
        EXPECT_GT(report.emission_bars, 0u);
        EXPECT_EQ(wizard.session().steps().step(), 5);
        EXPECT_TRUE(wizard.findChild<QPushButton*>("Command16")->isEnabled());

        // The same farm without the window.
        QTemporaryDir other;
        ProgramState headless_state = test::shipped_run_state(other);
        InMemorySelection selection;
        test::select_reference_dairy(selection, headless_state);
        RunContext ctx;
        SilentProgress progress;
        ScriptedDialogService quiet;
        SettingsStore store;
        AssessmentRun headless{headless_state, ctx, selection, progress, quiet, store, nullptr, {}};
        ASSERT_TRUE(assess_hub(headless));
        EXPECT_EQ(grid_rows(totals), grid_rows(ctx.comp.ParentGridDisplay));
        EXPECT_EQ(totals.TextMatrix(totals.Rows() - 1, 6), "429.38");

        dialogs.answer_file(path);
        trigger(wizard, "&Save");
        ASSERT_EQ(state.current_assessment_path, path);
        EXPECT_EQ(wizard.session().flags().unsaved_changes, 0);
        trees1 = ticked_codes(wizard.session().TreeView1);
        trees2 = ticked_codes(wizard.session().TreeView2);
        trees3 = ticked_codes(wizard.session().TreeView3);
        quantities = grid_rows(wizard.session().MSFlexGrid2);
        wizard.reject();
        EXPECT_FALSE(wizard.isVisible());
    }
    const std::size_t asked_before = dialogs.asked().size();

    // Edit mode: the saved farm back on step 5, nothing asked, nothing calculated.
    state.wizard_mode = 1;
    {
        ProfWiz1 wizard(state, dialogs, settings, &report);
        open_saved(wizard);
        WizardSession& s = wizard.session();
        EXPECT_EQ(s.steps().step(), 5);
        EXPECT_EQ(s.steps().status_panel1(), "Mitigation options");
        EXPECT_TRUE(wizard.findChild<QPushButton*>("Command15")->isEnabled());
        EXPECT_EQ(ticked_codes(s.TreeView1), trees1);
        EXPECT_EQ(ticked_codes(s.TreeView2), trees2);
        EXPECT_EQ(ticked_codes(s.TreeView3), trees3);
        EXPECT_EQ(grid_rows(s.MSFlexGrid2), quantities);
        EXPECT_EQ(s.flags().unsaved_changes, 0);
        EXPECT_EQ(wizard.findChild<QLineEdit*>("Text1")->text(), "Hill farm");
        EXPECT_EQ(report.parent_totals.size(), 1u);
        EXPECT_EQ(dialogs.asked().size(), asked_before);
        wizard.reject();
    }
    EXPECT_EQ(state.wizard_mode, 0);

    // Run mode: the saved results are offered and shown without calculating.
    state.wizard_mode = 0;
    dialogs.answer_msgbox(msgbox::Yes);
    {
        ProfWiz1 wizard(state, dialogs, settings, &report);
        open_saved(wizard);
        ASSERT_EQ(dialogs.asked().size(), asked_before + 1);
        EXPECT_EQ(dialogs.asked().back().title, "Display previous results");
        ASSERT_EQ(report.parent_totals.size(), 2u);
        EXPECT_EQ(grid_rows(report.parent_totals.back()), grid_rows(totals));
        EXPECT_DOUBLE_EQ(state.current_total_emissions, -99);
        EXPECT_EQ(wizard.session().steps().step(), 5);
        EXPECT_EQ(state.wizard_mode, 0);
        wizard.reject();
    }
}

// Closes every report window shown, then, once `reports_before_wizard` reports were seen, the
// wizard too: the user reading the report and leaving.
class ClosingUser {
  public:
    explicit ClosingUser(int reports_before_wizard)
        : reports_before_wizard_(reports_before_wizard) {
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (!window->isVisible()) continue;
                if (auto* report = qobject_cast<Report1*>(window)) {
                    ++reports_seen;
                    for (QWidget* other : QApplication::topLevelWidgets())
                        if (auto* wizard = dynamic_cast<ProfWiz1*>(other)) see_progress(*wizard);
                    report->reject();
                } else if (auto* wizard = dynamic_cast<ProfWiz1*>(window);
                           wizard && reports_seen >= reports_before_wizard_ &&
                           !wizard->session().busy()) {
                    wizard->reject();
                }
            }
        });
        poll_.start(50);
    }
    int reports_seen = 0;
    // The report bar and the progress page as the last report window showed.
    QString pages_written;
    bool progress_page_shown = true;

  private:
    void see_progress(const ProfWiz1& wizard) {
        const auto* bar = wizard.findChild<QProgressBar*>(QStringLiteral("ProgressBar_Rep2"));
        if (bar) pages_written = QStringLiteral("%1 of %2").arg(bar->value()).arg(bar->maximum());
        progress_page_shown = wizard.findChild<QWidget*>(QStringLiteral("Frame2"))->isVisible();
    }

    int reports_before_wizard_;
    QTimer poll_;
};

// The run ends in the report window: the pages written into the program folder and Report1
// shown over the wizard until the user closes it. The saved farm then runs again from the main
// window's opener: its saved results shown in the report window.
TEST_F(WizardWindow, ARunEndsInTheReportWindowAlsoFromTheMainWindow) {
    const QString program = dir.filePath(QStringLiteral("program"));
    ASSERT_TRUE(QDir().mkpath(program));
    const QString path = dir.filePath(QStringLiteral("dairy.kmd"));
    {
        ReportZoom zoom;
        ReportWindowDisplay shown(
            zoom, settings, dialogs, program, [] { return 0; }, nullptr);
        ProfWiz1 wizard(state, dialogs, settings, &shown);
        wizard.show();
        build_farm(wizard);
        if (HasFatalFailure()) return;
        ClosingUser user(2);
        click(wizard, "Command16");
        EXPECT_EQ(user.reports_seen, 1);
        // The report pages moved the progress page's last bar to its end before it was hidden.
        EXPECT_EQ(user.pages_written, "4 of 4");
        EXPECT_FALSE(user.progress_page_shown);
        EXPECT_TRUE(QFile::exists(QDir(program).filePath(QStringLiteral("report1.htm"))));
        EXPECT_EQ(wizard.session().steps().step(), 5);
        EXPECT_TRUE(wizard.isVisible());
        dialogs.answer_file(path);
        trigger(wizard, "&Save");
        ASSERT_EQ(state.current_assessment_path, path);
        wizard.reject();
    }
    ASSERT_TRUE(QFile::remove(QDir(program).filePath(QStringLiteral("report1.htm"))));

    ProgramWindows windows(state, dialogs, settings, program);
    state.wizard_mode = 0;
    dialogs.answer_msgbox(msgbox::Yes);
    ClosingUser user(1);
    windows.open_wizard(WizardOpening::Run, path);
    EXPECT_EQ(user.reports_seen, 1);
    EXPECT_EQ(dialogs.asked().back().title, "Display previous results");
    EXPECT_TRUE(QFile::exists(QDir(program).filePath(QStringLiteral("report1.htm"))));
}

// Reads the overview the first report window shows, on the screen and printed to a PDF file on A4
// paper, then closes the window: a user checking the figures and printing them.
class PrintingUser {
  public:
    explicit PrintingUser(QString pdf) : pdf_(std::move(pdf)) {
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                auto* report = qobject_cast<Report1*>(window);
                if (!report || !report->isVisible()) continue;
                poll_.stop();
                read_and_print(*report);
                report->reject();
                return;
            }
        });
        poll_.start(50);
    }
    QString screen;
    QStringList printed;  // the PDF's pages

  private:
    void read_and_print(Report1& report) {
        QWebEngineView& view = *report.WebBrowser1();
        if (!test::wait_until([&] {
                return view.url().fileName() == QLatin1String("report1.htm") &&
                       test::run_script(view, QStringLiteral("document.readyState")).toString() ==
                           QLatin1String("complete");
            }))
            return;
        screen = test::page_text(view);
        QPrinter& printer = report.printer();
        if (!test::set_up(printer, test::kA4Upright)) return;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf_);
        if (report.print_shown_page()) printed = test::PdfText(pdf_).page_texts;
    }

    QString pdf_;
    QTimer poll_;
};

// A farm of 145 cows saved where the core lacked the enteric fermentation's factor rows holds
// 145 x (0.734526896 + 0.63428333) = 198.47748277 t CO2e. Run in the window where the core is
// whole it totals 198.47748277 + 145 x 0.117 x 25 = 622.60248277, shown 622.6; the saved 198.48
// stands below as the emissions prior to mitigation, with what it lacks beside it, on the screen
// and on paper.
TEST_F(WizardWindow, WhatASavedTotalLacksIsSaidOnTheOverviewAndInPrint) {
    const QString program = dir.filePath(QStringLiteral("program"));
    ASSERT_TRUE(QDir().mkpath(program));
    for (const char* assets : {"graphics", "javascript"})
        ASSERT_TRUE(QFile::link(QDir(kestran::build_paths::program_dir()).filePath(assets),
                                QDir(program).filePath(assets)));
    const QString shipped_core = state.core_db_path;
    QTemporaryDir core_dir;
    state.core_db_path = test::copy_of_shipped_core_db(core_dir).path();
    Database::open(state.core_db_path)
        .exec_script(
            "DELETE FROM [Emissions] WHERE [Component ID] = 12;"
            "DELETE FROM [Emissions_processed] WHERE [Comp ID] = 12;");
    state.current_assessment_path = test::save_dairy_farm(dir, 145);
    {
        SilentProgress progress;
        WizardSession lacking{state, dialogs, progress, settings, nullptr};
        dialogs.answer_msgbox(msgbox::OK);  // Missing data
        ASSERT_TRUE(lacking.form_load());
        lacking.Start();
        EXPECT_NEAR(state.current_total_emissions, 198.47748277, 1e-7);
        ASSERT_TRUE(lacking.file().mnuFileSave());
        lacking.closed();
    }

    state.core_db_path = shipped_core;
    ReportZoom zoom;
    ReportWindowDisplay shown(
        zoom, settings, dialogs, program, [] { return 0; }, nullptr);
    ProfWiz1 wizard(state, dialogs, settings, &shown);
    dialogs.answer_msgbox(msgbox::No);  // Display previous results: no, calculate again
    PrintingUser user(dir.filePath(QStringLiteral("overview.pdf")));
    open_saved(wizard);
    EXPECT_NEAR(state.current_total_emissions, 622.60248277, 1e-7);
    ASSERT_FALSE(user.screen.isEmpty());
    ASSERT_FALSE(user.printed.isEmpty());
    const QString lacks = QStringLiteral("Dairy cows: enteric fermentation");
    const QString screen = user.screen;
    EXPECT_TRUE(screen.contains(QStringLiteral("622.6")));
    const qsizetype prior = screen.indexOf(QStringLiteral("198.48"));
    EXPECT_GT(prior, screen.indexOf(QStringLiteral("Emissions (prior to mitigation) (tCO2e)")));
    EXPECT_GT(screen.indexOf(kPriorTotalsLackText), prior);
    EXPECT_GT(screen.indexOf(lacks), screen.indexOf(kPriorTotalsLackText));
    const QString paper = test::without_spaces(user.printed.join(QString()));
    const qsizetype printed_prior = paper.indexOf(QStringLiteral("198.48"));
    EXPECT_GT(printed_prior, paper.indexOf(test::without_spaces(
                                 QStringLiteral("Emissions (prior to mitigation) (tCO2e)"))));
    EXPECT_GT(paper.indexOf(test::without_spaces(kPriorTotalsLackText)), printed_prior);
    EXPECT_GT(paper.indexOf(test::without_spaces(lacks)), printed_prior);
    wizard.reject();
}

// The picture of a node's kind, as the tree draws it.
QImage shown_picture(const QTreeWidgetItem* item) { return item->icon(0).pixmap(16, 16).toImage(); }

// Every node shows the picture its model holds; a class of a single-choice modifier (S) looks
// unlike a class of a multiple-choice modifier (M). Each picture is drawn once for the window's
// three trees, and every node of its kind shows that one.
TEST_F(WizardWindow, TreeNodesShowThePicturesOfTheirKinds) {
    ProfWiz1 wizard(state, dialogs, settings, &report);
    wizard.show();
    WizardSession& s = wizard.session();
    tick(wizard, "TreeView1", s.TreeView1, "E1");
    click(wizard, "Command16");
    // S30 brings a modifier of multiple choice, the others modifiers of single choice.
    for (const char* code : {"S12", "S13", "S7", "S30"})
        tick(wizard, "TreeView2", s.TreeView2, code);
    click(wizard, "Command16");
    ASSERT_EQ(s.steps().step(), 3);

    std::set<int> kinds;
    std::set<qint64> icons;
    const std::pair<const char*, const TreeModel*> trees[] = {
        {"TreeView1", &s.TreeView1}, {"TreeView2", &s.TreeView2}, {"TreeView3", &s.TreeView3}};
    for (const auto& [name, model] : trees) {
        auto* view = wizard.findChild<QTreeWidget*>(QString::fromLatin1(name));
        test::add_shown_icons(*view->model(), icons);
        for (QTreeWidgetItemIterator it(view); *it; ++it) {
            const int image = model->node((*it)->data(0, Qt::UserRole).toInt()).Image;
            SCOPED_TRACE(std::string(name) + " picture " + std::to_string(image));
            ASSERT_FALSE((*it)->icon(0).isNull());
            EXPECT_EQ(shown_picture(*it), tree_picture(image).pixmap(16, 16).toImage());
            kinds.insert(image);
        }
    }
    // The trees hold every kind of node.
    EXPECT_EQ(kinds, (std::set<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(icons.size(), kinds.size());
    const auto picture = [](int image) { return tree_picture(image).pixmap(16, 16).toImage(); };
    for (int a = 1; a <= 7; ++a)
        for (int b = a + 1; b <= 7; ++b) EXPECT_NE(picture(a), picture(b)) << a << " " << b;
    dialogs.answer_msgbox(msgbox::No);  // "Do you want to save changes to your data?"
    wizard.reject();
}

// A saved farm opened for editing and looked through (back to the quantities and on again)
// without a change: no way of closing asks. The farm name typed into, each asks.
TEST_F(WizardWindow, NoWayOfClosingAsksAboutAFarmJustOpenedAndLeftAsItWas) {
    const QString path = test::save_dairy_farm(dir);
    const struct {
        const char* label;
        std::function<void(ProfWiz1&)> close;
    } ways[] = {
        {"Close", [](ProfWiz1& w) { click(w, "Command8"); }},
        {"File > Close", [](ProfWiz1& w) { trigger(w, "Close"); }},
        {"the close box", [](ProfWiz1& w) { w.close(); }},
        {"Escape", [](ProfWiz1& w) { QTest::keyClick(&w, Qt::Key_Escape); }},
    };
    for (const bool edit : {false, true}) {
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(way.label) + (edit ? ", edited" : ""));
            state.current_assessment_path = path;
            state.wizard_mode = 1;
            ProfWiz1 wizard(state, dialogs, settings, &report);
            open_saved(wizard);
            ASSERT_EQ(wizard.session().steps().step(), 5);
            click(wizard, "Command15");
            click(wizard, "Command16");
            ASSERT_EQ(wizard.session().steps().step(), 5);
            if (edit) {
                QTest::keyClicks(wizard.findChild<QLineEdit*>("Text1"), "x");
                dialogs.answer_msgbox(msgbox::Cancel);
            }
            const std::size_t asked = dialogs.asked().size();
            way.close(wizard);
            ASSERT_EQ(dialogs.asked().size(), asked + (edit ? 1 : 0));
            EXPECT_EQ(wizard.isVisible(), edit);
            if (!edit) continue;
            EXPECT_EQ(dialogs.asked().back().prompt, "Do you want to save changes to your data?");
            dialogs.answer_msgbox(msgbox::No);
            wizard.reject();
        }
    }
}

// Closes the wizard, the question about unsaved changes answered No if it is asked.
void close_unsaved(ProfWiz1& wizard) {
    QTimer answer;
    answer.callOnTimeout([] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->button(QMessageBox::No)->click();
    });
    answer.start(0);
    wizard.reject();
}

// Each key held, as X sends it, on Close with a quantity changed (145 cows to 150): the question
// about the changes opens once and stays open however the repeats came; a press given after it
// showed answers it (Cancel), and the wizard stays open with its file as it was.
TEST_F(WizardWindow, AKeyHeldOnCloseWithAChangeLeavesItsQuestionOpen) {
    const QString path = test::save_dairy_farm(dir, 145);
    for (const test::ButtonKey& key : test::kButtonKeys) {
        SCOPED_TRACE(key.name);
        QtDialogService asking;
        state.current_assessment_path = path;
        state.wizard_mode = 1;
        ProfWiz1 wizard(state, asking, settings, &report);
        open_saved(wizard);
        ASSERT_EQ(wizard.session().steps().step(), 5);
        click(wizard, "Command15");
        type_quantity(wizard, 1, "150");
        const auto before = test::database_rows(path);
        test::Hold hold;
        hold.modifiers = key.modifiers;
        const test::HeldKey held =
            test::hold_key(*wizard.findChild<QPushButton*>("Command8"), key.key, hold);
        EXPECT_EQ(held.questions, QStringList{"Do you want to save changes to your data?"});
        EXPECT_TRUE(held.open_after_release);
        EXPECT_TRUE(held.answered_by_press);
        EXPECT_EQ(held.left_open, QStringList());
        EXPECT_TRUE(wizard.isVisible());
        EXPECT_EQ(test::database_rows(path), before);
        close_unsaved(wizard);
    }
}

// Each key held, as X sends it, on "Next >" of a saved farm whose results were read with it:
// "Display previous results" opens once and stays open however the repeats came, and a press
// given after it showed answers it (Yes: the results read are shown, once, and nothing is
// calculated or written).
TEST_F(WizardWindow, AKeyHeldOnNextLeavesDisplayPreviousResultsOpen) {
    const QString path = dir.filePath(QStringLiteral("dairy.kmd"));
    {
        ProfWiz1 wizard(state, dialogs, settings, &report);
        wizard.show();
        build_farm(wizard);
        if (HasFatalFailure()) return;
        click(wizard, "Command16");
        dialogs.answer_file(path);
        trigger(wizard, "&Save");
        ASSERT_EQ(state.current_assessment_path, path);
        wizard.reject();
    }
    for (const test::ButtonKey& key : test::kButtonKeys) {
        SCOPED_TRACE(key.name);
        QtDialogService asking;
        state.current_assessment_path = path;
        state.wizard_mode = 1;
        ProfWiz1 wizard(state, asking, settings, &report);
        open_saved(wizard);
        ASSERT_EQ(wizard.session().steps().step(), 5);
        const std::size_t reports = report.parent_totals.size();
        const auto before = test::database_rows(path);
        test::Hold hold;
        hold.modifiers = key.modifiers;
        hold.answer = QMessageBox::Yes;
        const test::HeldKey held =
            test::hold_key(*wizard.findChild<QPushButton*>("Command16"), key.key, hold);
        EXPECT_EQ(held.questions,
                  QStringList{"Would you like to load the results previously calculated and "
                              "saved (Yes) or recalculate the results (No)?"});
        EXPECT_TRUE(held.open_after_release);
        EXPECT_TRUE(held.answered_by_press);
        EXPECT_EQ(held.left_open, QStringList());
        EXPECT_EQ(report.parent_totals.size(), reports + 1);
        EXPECT_EQ(test::database_rows(path), before);
        close_unsaved(wizard);
    }
}

// Each key held, as X sends it, on the report window's Close after a run: the report closes
// and the wizard under it, active again, gives the focus back to its farm name box, where the
// name was typed; the rest of the hold reaches it not, so the name stays as typed.
TEST_F(WizardWindow, AKeyHeldOnTheReportsCloseLeavesTheFarmNameAsTyped) {
    const QString program = dir.filePath(QStringLiteral("program"));
    ASSERT_TRUE(QDir().mkpath(program));
    ReportZoom zoom;
    ReportWindowDisplay shown(
        zoom, settings, dialogs, program, [] { return 0; }, nullptr);
    ProfWiz1 wizard(state, dialogs, settings, &shown);
    wizard.show();
    auto* name = wizard.findChild<QLineEdit*>("Text1");
    QTest::keyClicks(name, "Hill farm");
    build_farm(wizard);
    if (HasFatalFailure()) return;
    for (const test::ButtonKey& key : test::kButtonKeys) {
        SCOPED_TRACE(key.name);
        // The name typed last: the box the wizard gives the focus back to.
        name->setFocus(Qt::TabFocusReason);
        // The key goes down once the report shows, and goes on after the report has closed.
        std::optional<test::KeyHold> holding;
        QTimer user;
        user.callOnTimeout([&] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                auto* report = qobject_cast<Report1*>(window);
                if (!report || !report->isVisible()) continue;
                user.stop();
                test::Hold hold;
                hold.modifiers = key.modifiers;
                holding = test::start_holding_key(*report->findChild<QPushButton*>("Command1"),
                                                  key.key, hold);
                return;
            }
        });
        user.start(50);
        click(wizard, "Command16");
        ASSERT_TRUE(holding.has_value());
        const test::HeldKey held = holding->wait();
        for (QWidget* window : QApplication::topLevelWidgets())
            EXPECT_FALSE(qobject_cast<Report1*>(window) && window->isVisible());
        EXPECT_EQ(held.questions, QStringList());
        EXPECT_EQ(held.left_open, QStringList());
        EXPECT_EQ(name->text().toStdString(), "Hill farm");
        EXPECT_EQ(state.current_farm_name.toStdString(), "Hill farm");
        EXPECT_TRUE(wizard.isVisible());
    }
    dialogs.answer_msgbox(msgbox::No);
    wizard.reject();
}

// The controls no step shows are built, stay hidden, and do their work when reached.
TEST_F(WizardWindow, HiddenControlsAreBuiltAndStayHidden) {
    ProfWiz1 wizard(state, dialogs, settings, &report);
    wizard.show();
    for (const char* name : {"FR3", "MSFlexGrid1", "Combo1", "Command12"}) {
        auto* control = wizard.findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(control, nullptr) << name;
        EXPECT_FALSE(control->isVisible()) << name;
    }
    auto* open = wizard.findChild<QAction*>(QStringLiteral("mnuFileOpen"));
    ASSERT_NE(open, nullptr);
    EXPECT_FALSE(open->isVisible());
    EXPECT_EQ(open->text(), "&Open");
    EXPECT_EQ(open->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));

    // File > Open ticks the enterprises a saved farm lists, and nothing else.
    const QString farm = dir.filePath(QStringLiteral("enterprises.kmd"));
    create_farm_save_db(farm);
    Database::open_user_file(farm).exec_script(
        "INSERT INTO [XSave Items] (Numbers) VALUES ('E1');");
    dialogs.answer_file(farm);
    open->trigger();
    ASSERT_FALSE(dialogs.asked().empty());
    EXPECT_EQ(dialogs.asked().back().title, "Open Farm Assessment");
    auto* view = wizard.findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
    EXPECT_EQ(item_of_code(view, wizard.session().TreeView1, "E1")->checkState(0), Qt::Checked);
    EXPECT_EQ(wizard.session().flags().pending_run_kind, 2);
    EXPECT_EQ(wizard.session().steps().step(), 1);
    dialogs.answer_msgbox(msgbox::No);  // "Do you want to save changes to your data?"
    wizard.reject();
}

TEST_F(WizardWindow, CloseWaitsWhileTheChangesAreNotSaved) {
    ProfWiz1 wizard(state, dialogs, settings, &report);
    wizard.show();
    tick(wizard, "TreeView1", wizard.session().TreeView1, "E1");
    // "Save changes?" Yes, then the file dialog cancelled: the wizard stays open.
    dialogs.answer_msgbox(msgbox::Yes);
    dialogs.answer_file(QString());
    QTest::keyClick(&wizard, Qt::Key_Escape);
    EXPECT_TRUE(wizard.isVisible());
    EXPECT_EQ(dialogs.asked().back().kind, "save_file");
    // No: it closes.
    dialogs.answer_msgbox(msgbox::No);
    click(wizard, "Command8");
    EXPECT_FALSE(wizard.isVisible());
}

// Escape in the quantities grid or in its editor changes nothing and asks nothing: the farm not
// yet saved stays in the open wizard, the 7 typed after the cell's figure in the open editor and in
// the cell. Escape elsewhere in the window is its close, which asks about the farm.
TEST_F(WizardWindow, EscapeInTheQuantitiesGridOrItsEditorChangesNothing) {
    ProfWiz1 wizard(state, dialogs, settings, &report);
    wizard.show();
    wizard.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wizard));
    to_quantities(wizard);
    if (HasFatalFailure()) return;
    auto* grid = wizard.findChild<QuantitiesGridView*>(QStringLiteral("MSFlexGrid2"));
    const Grid& model = wizard.session().MSFlexGrid2;
    test::user_double_click(*grid, grid->model()->index(0, 1));
    ASSERT_TRUE(grid->editor()->isVisible());
    QTest::keyClicks(grid->editor(), QStringLiteral("7"));
    const QString typed = grid->editor()->text();
    ASSERT_TRUE(typed.endsWith(u'7'));
    const struct {
        const char* where;
        QWidget* receiver;
    } ways[] = {{"in the editor", grid->editor()}, {"on the grid", grid}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.where);
        QTest::keyClick(way.receiver, Qt::Key_Escape);
        EXPECT_TRUE(wizard.isVisible());
        EXPECT_TRUE(dialogs.asked().empty());
        EXPECT_TRUE(grid->editor()->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), grid->editor());
        EXPECT_EQ(grid->editor()->text(), typed);
        EXPECT_EQ(model.TextMatrix(1, 1), typed);
        EXPECT_EQ(grid->item(0, 1)->text(), typed);
        EXPECT_EQ(wizard.session().steps().step(), 4);
    }
    dialogs.answer_msgbox(msgbox::Cancel);
    QTest::keyClick(&wizard, Qt::Key_Escape);
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked().back().prompt, "Do you want to save changes to your data?");
    EXPECT_TRUE(wizard.isVisible());
    EXPECT_EQ(model.TextMatrix(1, 1), typed);
    dialogs.answer_msgbox(msgbox::No);
    wizard.reject();
}

// Tab and Shift+Tab leave the quantities grid for the wizard's controls around it, as they leave
// the trees of the steps before; from its open editor Tab goes on past the grid and Shift+Tab
// back to the grid. A figure typed stays in its cell and the current cell stays where it was.
TEST_F(WizardWindow, TabLeavesTheQuantitiesGridAndItsEditor) {
    ProfWiz1 wizard(state, dialogs, settings, &report);
    wizard.show();
    wizard.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wizard));
    test::expect_tab_leaves_boxes_and_grids(wizard);
    to_quantities(wizard);
    if (HasFatalFailure()) return;
    auto* grid = wizard.findChild<QuantitiesGridView*>(QStringLiteral("MSFlexGrid2"));
    const std::vector<QWidget*> shown = test::boxes_and_grids(wizard);
    EXPECT_NE(std::find(shown.begin(), shown.end(), grid), shown.end());
    test::expect_tab_leaves_boxes_and_grids(wizard);
    const Grid& model = wizard.session().MSFlexGrid2;
    // From the editor Tab goes on past the grid, Shift+Tab back to the grid it lies in.
    const struct {
        const char* key;
        Qt::Key code;
        Qt::KeyboardModifiers modifiers;
        bool to_grid;
    } keys[] = {{"Tab", Qt::Key_Tab, Qt::NoModifier, false},
                {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, true}};
    for (const auto& tab : keys) {
        SCOPED_TRACE(tab.key);
        grid->setCurrentCell(0, 1);
        grid->setFocus(Qt::TabFocusReason);
        QTest::keyClick(grid, Qt::Key_7);
        ASSERT_TRUE(grid->editor()->isVisible());
        QTest::keyClick(grid->editor(), tab.code, tab.modifiers);
        QWidget* focus = wizard.focusWidget();
        ASSERT_NE(focus, nullptr);
        if (tab.to_grid)
            EXPECT_EQ(focus, grid) << focus->objectName().toStdString();
        else
            EXPECT_FALSE(focus == grid || grid->isAncestorOf(focus))
                << focus->objectName().toStdString();
        EXPECT_EQ(model.TextMatrix(1, 1), QStringLiteral("7"));
        EXPECT_EQ(grid->currentRow(), 0);
        EXPECT_EQ(grid->currentColumn(), 1);
    }
    EXPECT_TRUE(dialogs.asked().empty());
    dialogs.answer_msgbox(msgbox::No);
    wizard.reject();
}

// A saved farm opened for editing, from the main window or as a project's baseline from the
// policy window's Edit, is read a moment after the window shows. A typist's name, Ctrl+S, Save As
// and Escape before then: Save and Save As are greyed, nothing is asked or closed, and the file is
// as it was (no empty farm written over it). Once read, Ctrl+S saves the farm whole.
TEST_F(WizardWindow, ASaveTypedAheadOfTheLoadWritesNothing) {
    for (const int scenario : {0, 1}) {
        SCOPED_TRACE(scenario);
        const QString path = dir.filePath(scenario == 0 ? "typed_ahead.kmd" : "typed_ahead.kpp");
        const QString suffix = scenario == 0 ? QString() : QStringLiteral(" Baseline");
        if (scenario == 0) {
            create_farm_save_db(path);
            state.current_assessment_path = path;
        } else {
            create_policy_project_db(path);
            state.policy_project_path = path;
        }
        state.xsave_scenario = scenario;
        test::write_dairy_farm(path, suffix, QStringLiteral("Hill Farm"));
        // The project as the policy window read it.
        if (scenario != 0) state.file_stamps.record(path);
        const QByteArray before = test::read_all(path);
        const std::size_t asked_before = dialogs.asked().size();
        state.wizard_mode = 1;
        ProfWiz1 wizard(state, dialogs, settings, &report);
        QAction* save = action(wizard, "&Save");
        QAction* save_as = action(wizard, "Save &As...");
        auto* name = wizard.findChild<QLineEdit*>("Text1");
        wizard.show();
        QApplication::setActiveWindow(&wizard);
        // No event has been handled since the window showed: its file is not read yet.
        ASSERT_TRUE(wizard.session().busy());
        ASSERT_EQ(wizard.session().steps().step(), 1);
        EXPECT_FALSE(save->isEnabled());
        EXPECT_FALSE(save_as->isEnabled());
        QTest::keyClicks(name, "Typed ahead");
        QTest::keyClick(name, Qt::Key_S, Qt::ControlModifier);
        save_as->trigger();
        QTest::keyClick(name, Qt::Key_Escape);
        EXPECT_TRUE(wizard.isVisible());
        EXPECT_EQ(dialogs.asked().size(), asked_before);
        EXPECT_TRUE(test::read_all(path) == before) << "the file was written";

        open_saved(wizard);
        EXPECT_EQ(wizard.session().steps().step(), 5);
        EXPECT_TRUE(save->isEnabled());
        EXPECT_TRUE(save_as->isEnabled());
        EXPECT_EQ(name->text(), "Hill Farm");
        name->selectAll();
        QTest::keyClicks(name, "Renamed");
        QTest::keyClick(name, Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(wizard.session().flags().unsaved_changes, 0);
        EXPECT_EQ(dialogs.asked().size(), asked_before);
        Database saved = Database::open(path);
        EXPECT_EQ(saved.OpenRecordset(Select("XSave Farm" + suffix)).text("Farm"), "Renamed");
        QStringList codes;
        for (Recordset rs = saved.OpenRecordset(Select("XSave Items" + suffix)); !rs.Eof();
             rs.MoveNext())
            codes << rs.text("Numbers");
        EXPECT_EQ(codes.size(), static_cast<int>(test::kDairyFarmItems.size()));
        wizard.reject();
        EXPECT_FALSE(wizard.isVisible());
        state.current_assessment_path.clear();
    }
}

// Closing a new farm of the open policy project while its name is blank asks for one; Yes keeps
// the wizard and gives the farm name box the focus, so that the name is typed straight in.
TEST_F(WizardWindow, ABlankFarmNameForAPolicyProjectGetsTheFocusOnClosing) {
    state.policy_project_path = dir.filePath("project.kpp");
    state.policy_mode = 1;
    ProfWiz1 wizard(state, dialogs, settings, &report);
    wizard.show();
    wizard.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wizard));
    dialogs.answer_msgbox(msgbox::Yes);
    QTest::mouseClick(wizard.findChild<QPushButton*>("Command8"), Qt::LeftButton);
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked().back().title, "Farm name blank");
    EXPECT_TRUE(wizard.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), wizard.findChild<QLineEdit*>("Text1"));
    dialogs.answer_msgbox(msgbox::No);
    wizard.reject();
    EXPECT_FALSE(wizard.isVisible());
}

// Enter in the farm name box or on a tree is no "Next >": the wizard stays on its step with the
// name as typed. (Enter in the quantities grid's editor closes the editor: `type_quantity`.) On a
// button with the focus it presses that button.
TEST_F(WizardWindow, EnterInTheFarmNameOrATreeStaysOnTheStepAndPressesAFocusedButton) {
    ProfWiz1 wizard(state, dialogs, settings, &report);
    wizard.show();
    tick(wizard, "TreeView1", wizard.session().TreeView1, "E1");
    test::expect_enter_does_nothing(wizard, {"Text1", "TreeView1"});
    EXPECT_EQ(wizard.session().steps().step(), 1);
    EXPECT_EQ(wizard.findChild<QLineEdit*>("Text1")->text(), "12");
    EXPECT_EQ(state.current_farm_name, "12");
    EXPECT_TRUE(dialogs.asked().empty());
    test::expect_focused_buttons_take_enter(wizard);
    dialogs.answer_msgbox(msgbox::No);
    wizard.reject();
}

// One Tab from the enterprise list of step 1 reaches the farm name before the buttons beside
// it: a name typed there at a user's pace lands in the box, its space pressing no Close, and
// nothing is asked.
TEST_F(WizardWindow, AFarmNameTypedAfterOneTabFromTheListLandsInTheNameBox) {
    ProfWiz1 wizard(state, dialogs, settings, &report);
    wizard.show();
    wizard.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&wizard));
    auto* list = wizard.findChild<QWidget*>("TreeView1");
    list->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list, Qt::Key_Tab);
    auto* name = wizard.findChild<QLineEdit*>("Text1");
    EXPECT_EQ(QApplication::focusWidget(), name);
    test::send_keys(wizard, test::word_keys(QStringLiteral("Hill farm")), [] { return true; });
    EXPECT_EQ(name->text().toStdString(), "Hill farm");
    EXPECT_EQ(state.current_farm_name.toStdString(), "Hill farm");
    EXPECT_TRUE(wizard.isVisible());
    EXPECT_TRUE(dialogs.asked().empty());
    dialogs.answer_msgbox(msgbox::No);
    wizard.reject();
}

// Tabbed to, "Next >" takes Enter, the main key's or the keypad's, as its click: the wizard goes
// on to the next step; and "< Back" likewise goes back.
TEST_F(WizardWindow, EnterOnNextOrBackWithTheFocusMovesTheStep) {
    for (const test::EnterKey& enter : test::kEnterKeys) {
        SCOPED_TRACE(enter.name);
        const std::size_t asked = dialogs.asked().size();
        ProfWiz1 wizard(state, dialogs, settings, &report);
        wizard.show();
        wizard.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&wizard));
        tick(wizard, "TreeView1", wizard.session().TreeView1, "E1");
        ASSERT_TRUE(test::tab_to(wizard, "Command16"));
        QTest::keyClick(QApplication::focusWidget(), enter.key, enter.modifiers);
        EXPECT_EQ(wizard.session().steps().step(), 2);
        ASSERT_TRUE(test::tab_to(wizard, "Command15"));
        QTest::keyClick(QApplication::focusWidget(), enter.key, enter.modifiers);
        EXPECT_EQ(wizard.session().steps().step(), 1);
        EXPECT_EQ(dialogs.asked().size(), asked);
        dialogs.answer_msgbox(msgbox::No);
        wizard.reject();
    }
}

TEST_F(WizardWindow, AClickOnTheTextOrOnTheBoxTogglesOnce) {
    ProfWiz1 wizard(state, dialogs, settings, &report);
    wizard.show();
    WizardSession& s = wizard.session();
    auto* view = wizard.findChild<QTreeWidget*>("TreeView1");
    QTreeWidgetItem* item = item_of_code(view, s.TreeView1, "E1");
    const int node = item->data(0, Qt::UserRole).toInt();
    const QRect rect = view->visualItemRect(item);
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.rect = rect;
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QPoint box = view->style()
                           ->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view)
                           .center();
    const QPoint text(rect.right() - 5, rect.center().y());

    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, text);
    EXPECT_TRUE(s.TreeView1.node(node).Checked);
    EXPECT_EQ(s.flags().unsaved_changes, 1);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, box);
    EXPECT_FALSE(s.TreeView1.node(node).Checked);
    EXPECT_EQ(item->checkState(0), Qt::Unchecked);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, text);
    EXPECT_TRUE(s.TreeView1.node(node).Checked);
    s.flags().unsaved_changes = 0;
}

// The arrow keys move the highlight through a tree, each node reached becoming the selected one,
// and change no tick; a click on a node's text ticks it.
TEST_F(WizardWindow, TheArrowKeysMoveThroughATreeAndChangeNoTick) {
    ProfWiz1 wizard(state, dialogs, settings, &report);
    wizard.show();
    WizardSession& s = wizard.session();
    auto* view = wizard.findChild<QTreeWidget*>("TreeView1");
    QTreeWidgetItem* first = view->topLevelItem(0);
    const QRect rect = view->visualItemRect(first);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      QPoint(rect.right() - 5, rect.center().y()));
    const QStringList ticks = ticked_codes(s.TreeView1);
    ASSERT_EQ(ticks.size(), 1);
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Up, Qt::Key_Left,
                        Qt::Key_Down}) {
        SCOPED_TRACE(key);
        const QTreeWidgetItem* before = view->currentItem();
        QTest::keyClick(view, key);
        if (key == Qt::Key_Down || key == Qt::Key_Up) EXPECT_NE(view->currentItem(), before);
        EXPECT_EQ(s.TreeView1.SelectedItem(), view->currentItem()->data(0, Qt::UserRole).toInt());
        EXPECT_EQ(ticked_codes(s.TreeView1), ticks);
    }
    s.flags().unsaved_changes = 0;
}

TEST_F(WizardWindow, ComponentListSortTurnsWithEveryHeaderClickAndSurvivesRebuilds) {
    ProfWiz1 wizard(state, dialogs, settings, &report);
    wizard.show();
    build_farm(wizard);
    if (HasFatalFailure()) return;
    auto* list = wizard.findChild<QTreeWidget*>("ListView1");
    ASSERT_GE(list->topLevelItemCount(), 2);
    auto column = [&](int c) {
        QStringList texts;
        for (int i = 0; i < list->topLevelItemCount(); ++i) texts << list->topLevelItem(i)->text(c);
        return texts;
    };
    // The one alphabetical order of the program's lists.
    auto sorted = [](QStringList texts, bool descending) {
        std::sort(texts.begin(), texts.end(), [](const QString& a, const QString& b) {
            return compare_alphabetically(a, b) < 0;
        });
        if (descending) std::reverse(texts.begin(), texts.end());
        return texts;
    };
    emit list->header()->sectionClicked(0);
    EXPECT_EQ(column(0), sorted(column(0), true));
    emit list->header()->sectionClicked(0);
    EXPECT_EQ(column(0), sorted(column(0), false));
    emit list->header()->sectionClicked(1);
    EXPECT_EQ(column(1), sorted(column(1), true));
    // Back to step 4 and on again: the rows are rebuilt in the same order.
    click(wizard, "Command15");
    click(wizard, "Command16");
    EXPECT_EQ(column(1), sorted(column(1), true));
    // Unticking a row is an option change: the run kind becomes 1, nothing is unsaved.
    wizard.session().flags().pending_run_kind = 0;
    wizard.session().flags().unsaved_changes = 0;
    list->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(wizard.session().flags().pending_run_kind, 1);
    EXPECT_EQ(wizard.session().flags().unsaved_changes, 0);
    EXPECT_EQ(column(1), sorted(column(1), true));
}

// The codes of a tree's nodes with their ticks, as the model holds them and as its view shows
// them.
QStringList tree_codes(const TreeModel& tree) {
    QStringList codes;
    for (int i = 1; i <= tree.Count(); ++i)
        codes << item_code(tree, i) + (tree.node(i).Checked ? "+" : "-");
    return codes;
}
QStringList shown_codes(ProfWiz1& wizard, const char* tree_name, const TreeModel& tree) {
    QStringList codes;
    for (QTreeWidgetItemIterator it(wizard.findChild<QTreeWidget*>(tree_name)); *it; ++it) {
        const int index = (*it)->data(0, Qt::UserRole).toInt();
        codes << item_code(tree, index) + ((*it)->checkState(0) == Qt::Checked ? "+" : "-");
    }
    return codes;
}

QStringList status_texts(ProfWiz1& wizard) {
    QStringList texts;
    for (QLabel* label : wizard.findChild<QStatusBar*>("sbStatusBar")->findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

// "Next >" on step 2 whose modifier tree cannot be read (the core database gone from under the
// wizard after step 3 was seen once): the message says why, and step 2 stays shown with its
// status, rather than step 3 with a tree half built or left from the last visit, from which the
// next "Next >" would build the quantities. With the core back, "Next >" shows step 3 with the
// tree of the components ticked now, and step 4 follows from it.
TEST_F(WizardWindow, ANextWhoseStepCannotBeReadStaysOnTheStepBefore) {
    ProfWiz1 wizard(state, dialogs, settings, &report);
    wizard.show();
    WizardSession& s = wizard.session();
    to_quantities(wizard);
    if (HasFatalFailure()) return;
    click(wizard, "Command15");
    ASSERT_EQ(s.steps().step(), 3);
    const QStringList earlier_tree = tree_codes(s.TreeView3);
    click(wizard, "Command15");
    ASSERT_EQ(s.steps().step(), 2);
    // Housed slurry no longer ticked: its modifiers leave step 3's tree.
    item_of_code(wizard.findChild<QTreeWidget*>("TreeView2"), s.TreeView2, "S13")
        ->setCheckState(0, Qt::Unchecked);

    const QString core = state.core_db_path;
    state.core_db_path = dir.filePath("moved away/kestran1.mdb");
    dialogs.answer_msgbox(msgbox::OK);
    click(wizard, "Command16");
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].title, "Cannot proceed");
    EXPECT_TRUE(dialogs.asked()[0].prompt.contains(state.core_db_path))
        << dialogs.asked()[0].prompt.toStdString();
    EXPECT_EQ(s.steps().step(), 2);
    EXPECT_TRUE(wizard.findChild<QWidget*>("FR2")->isVisible());
    EXPECT_FALSE(wizard.findChild<QWidget*>("FR4")->isVisible());
    EXPECT_EQ(status_texts(wizard), (QStringList{"Farm components", "2/5"}));
    EXPECT_TRUE(wizard.findChild<QPushButton*>("Command16")->isEnabled());
    EXPECT_TRUE(wizard.findChild<QPushButton*>("Command15")->isEnabled());

    state.core_db_path = core;
    click(wizard, "Command16");
    EXPECT_EQ(dialogs.asked().size(), 1u);
    ASSERT_EQ(s.steps().step(), 3);
    EXPECT_TRUE(wizard.findChild<QWidget*>("FR4")->isVisible());
    EXPECT_EQ(status_texts(wizard), (QStringList{"Modifying variables", "3/5"}));
    const QStringList tree = tree_codes(s.TreeView3);
    EXPECT_NE(tree, earlier_tree);
    EXPECT_EQ(shown_codes(wizard, "TreeView3", s.TreeView3), tree);
    click(wizard, "Command16");
    EXPECT_EQ(s.steps().step(), 4);
}

}  // namespace
}  // namespace kestran
