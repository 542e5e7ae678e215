#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QFile>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <algorithm>
#include <atomic>
#include <csignal>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "../../policy_calc/window_and_tool.h"
#include "box_note.h"
#include "build_paths.h"
#include "busy_indicator.h"
#include "core_test_db.h"
#include "cores_copied_in_place.h"
#include "dialog_service.h"
#include "enter_in_boxes.h"
#include "file_bytes.h"
#include "held_key.h"
#include "line_edit_pastes.h"
#include "main_window.h"
#include "norm_factors.h"
#include "page_cover.h"
#include "policy_central.h"
#include "policy_test_files.h"
#include "policy_window_calculation.h"
#include "policy_window_fakes.h"
#include "print_onto_full_disk.h"
#include "printed_pdf.h"
#include "program_state.h"
#include "program_windows.h"
#include "qt_print.h"
#include "qt_startup_windows.h"
#include "results_pages.h"
#include "run_progress.h"
#include "settings_keys.h"
#include "settings_store.h"
#include "shown_icons.h"
#include "small_disk.h"
#include "typed_words.h"
#include "x_screen_watch.h"

namespace kestran {
namespace {

// The limit is one only a fault reaches: a page loads in a second on a quiet machine, and many
// times that beside other work, which must not decide a test's answer.
bool wait_until(const std::function<bool()>& done, int ms = 120000) {
    const QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// The policy window offscreen over the policy fixture's core database, its pages written into
// the test's folder, with scripted dialogs and a calculation whose data grid has two
// circumstances.
class PolicyCentralWindowTest : public ::testing::Test {
  protected:
    explicit PolicyCentralWindowTest(const QString& fixture = QStringLiteral("policy_fixture.sql"))
        : core(fixture), state(test::state_on(core)) {
        state.decimal_separator = QStringLiteral(".");
        state.documents_folder = core.file_path(QString());
        project_path = core.file_path(QStringLiteral("dairy.kpp"));
    }
    // The window, or a subclass of it that a test needs.
    template <typename Window = PolicyCentral>
    std::unique_ptr<Window> open(PolicyCalculationFactory calculation = [](PolicyPageView&,
                                                                           RunProgress&) {
        return std::make_unique<test::FakePolicyCalculation>();
    }) {
        PolicyOpeners openers;
        openers.run_wizard = [](ProgramState&) {};
        openers.show_search = [] {};
        openers.open_document = [](const QString&) {};
        auto window = std::make_unique<Window>(PolicyCentralSetup{
            state, dialogs, settings, openers, core.file_path(QString()), std::move(calculation)});
        window->show();
        return window;
    }
    template <typename T>
    T* control(PolicyCentral& window, const char* name) {
        T* found = window.findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
    bool shows_page(PolicyCentral& window, const char* page) {
        auto* browser = control<QWebEngineView>(window, "WebBrowser1");
        return wait_until([&] {
            if (browser->url().fileName() != QLatin1String(page)) return false;
            return js(*browser, QStringLiteral("document.readyState")).toString() == "complete";
        });
    }
    // The script's value, or nothing after 10 s; a renderer that stops or is slow may answer
    // later, up to the page's end, so the answer goes where it outlives this call.
    QVariant js(QWebEngineView& browser, const QString& script) {
        auto answer = std::make_shared<std::optional<QVariant>>();
        browser.page()->runJavaScript(script, [answer](const QVariant& value) { *answer = value; });
        wait_until([&] { return answer->has_value(); }, 10000);
        return answer->value_or(QVariant());
    }
    // The text of the page `WebBrowser1` shows.
    QString page_text(PolicyCentral& window) {
        return js(*control<QWebEngineView>(window, "WebBrowser1"),
                  QStringLiteral("document.body.innerText"))
            .toString();
    }
    void click_link(PolicyCentral& window, const char* command) {
        auto* browser = control<QWebEngineView>(window, "WebBrowser1");
        js(*browser, QStringLiteral("document.querySelector('a[href$=\"%1\"]').click()")
                         .arg(QLatin1String(command)));
    }
    void trigger(PolicyCentral& window, const char* action) {
        control<QAction>(window, action)->trigger();
    }
    void select(QTableView* grid, int row, int col, int far_row, int far_col) {
        QAbstractItemModel* m = grid->model();
        grid->setCurrentIndex(m->index(row, col));
        grid->selectionModel()->select(
            QItemSelection(m->index(row, col), m->index(far_row, far_col)),
            QItemSelectionModel::ClearAndSelect);
    }

    test::TempCoreDatabase core;
    ProgramState state;
    ScriptedDialogService dialogs;
    SettingsStore settings;
    QString project_path;
};

// What a table view shows: its column headers, then each row, the cells joined by "|".
QStringList shown_rows(const QTableView& view) {
    const QAbstractItemModel& m = *view.model();
    QStringList rows;
    QStringList cells;
    for (int c = 0; c < m.columnCount(); ++c) cells << m.headerData(c, Qt::Horizontal).toString();
    rows << cells.join(u'|');
    for (int r = 0; r < m.rowCount(); ++r) {
        cells.clear();
        for (int c = 0; c < m.columnCount(); ++c) cells << m.index(r, c).data().toString();
        rows << cells.join(u'|');
    }
    return rows;
}

// One run of the program as its main starts it: the start-up with the command line's arguments,
// the main window it shows, and the program's own windows behind it. The main window goes before
// the model it shows; the instance lock goes last, as when the program ends.
struct RunningProgram {
    RunningProgram(ProgramState& state, DialogService& dialogs, SettingsStore& settings,
                   const QString& program_folder, const QString& runtime_folder,
                   const QStringList& arguments)
        : windows(state, dialogs, settings, program_folder),
          startup_windows(program_folder, dialogs) {
        StartupParts parts{startup_windows, windows, dialogs, settings, [](const QString&) {}};
        StartupOptions options;
        options.arguments = arguments;
        options.program_folder = program_folder;
        options.program_path = QDir(program_folder).filePath(kProductName);
        options.runtime_folder = runtime_folder;
        started = run_startup(state, parts, options);
    }
    MainWindow* main_window() const { return startup_windows.main_window(); }

    ProgramWindows windows;
    StartupResult started;
    QtStartupWindows startup_windows;
};

// The policy window as a user reaches it, with its calculation: from the main window of the
// started program, or by starting the program on a project file. The program folder holds the
// shipped core database and pictures; the farm and project files lie in a folder of their own.
class ShippedPolicyWindowTest : public PolicyCentralWindowTest {
  protected:
    ShippedPolicyWindowTest() {
        const QDir shipped(kestran::build_paths::program_dir());
        const QDir program_dir(program.path());
        EXPECT_TRUE(program_dir.mkpath(QStringLiteral("dbases")));
        EXPECT_TRUE(QFile::copy(shipped.filePath(QStringLiteral("dbases/kestran1.mdb")),
                                program_dir.filePath(QStringLiteral("dbases/kestran1.mdb"))));
        EXPECT_TRUE(QFile::link(shipped.filePath(QStringLiteral("graphics")),
                                program_dir.filePath(QStringLiteral("graphics"))));
        // A user who has turned the about box off, with the settings of a fresh install besides:
        // no update server, so the first welcome page's update check asks nobody.
        QFile::remove(
            QSettings(QSettings::IniFormat, QSettings::UserScope, "KESTRAN", settings::kMainApp)
                .fileName());
        settings.SaveSetting(settings::kMainApp, settings::kSettings, settings::kShowSplash.name,
                             QStringLiteral("0"));
        project_path = folder.filePath(QStringLiteral("dairy.kpp"));
    }
    // Starts the program afresh with `arguments` after its name.
    std::unique_ptr<RunningProgram> start_program(const QStringList& arguments) {
        state = ProgramState();
        return std::make_unique<RunningProgram>(state, dialogs, settings, program.path(),
                                                runtime.path(), arguments);
    }
    // Runs `open`, then `steps` once the policy window shows modally, and makes sure the window is
    // gone afterwards whatever the steps left.
    void with_policy_window(const std::function<void()>& open,
                            const std::function<void(PolicyCentral&)>& steps) {
        QTimer poll;
        bool ran = false;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* window = dynamic_cast<PolicyCentral*>(QApplication::activeModalWidget());
            if (!window || ran) return;
            ran = true;
            poll.stop();
            steps(*window);
            if (window->isVisible()) window->done(0);
        });
        poll.start(20);
        open();
        EXPECT_TRUE(ran);
    }
    // Types `text` into the data cell as a user does: the first key opens the cell's editor.
    void type_into(PolicyCentral& window, int row, int col, const QString& text) {
        auto* grid = control<QTableView>(window, "FixedModsData");
        grid->setFocus();
        select(grid, row - 1, col, row - 1, col);
        QTest::keyClicks(grid, text.left(1));
        // The cell's own editor: the one of an earlier cell may not be deleted yet.
        auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
        ASSERT_TRUE(editor);
        EXPECT_EQ(editor->objectName(), QStringLiteral("Text2"));
        QTest::keyClicks(editor, text.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        // The closed editor's page is written once the event loop runs, as it does before the
        // user's next action.
        QCoreApplication::processEvents();
    }
    // Clicks the project tree's node `key` where it shows.
    void click_node(PolicyCentral& window, const char* key) {
        auto* tree = control<QTreeWidget>(window, "TreeView1");
        const QList<QTreeWidgetItem*> found =
            tree->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive);
        for (QTreeWidgetItem* item : found) {
            if (item->data(0, Qt::UserRole).toString() != QLatin1String(key)) continue;
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                              tree->visualItemRect(item).center());
            return;
        }
        ADD_FAILURE() << "no node " << key;
    }
    static int data_column(const PolicyProject& p, const QString& id) {
        for (int c = 0; c < p.FixedModsDataID.Cols(); ++c)
            if (p.FixedModsDataID.TextMatrix(0, c) == id) return c;
        return -1;
    }

    QTemporaryDir program;
    QTemporaryDir runtime;
    QTemporaryDir folder;
};

TEST_F(ShippedPolicyWindowTest, ProjectMadeFromTheMainWindowReopenedByStartingOnItAndCalculated) {
    const QString farm_a = folder.filePath(QStringLiteral("a.kmd"));
    const QString farm_b = folder.filePath(QStringLiteral("b.kmd"));
    test::make_farm_file(farm_a, QStringLiteral("dairy without additive"),
                         QStringLiteral("policy_dairy_farms.sql"));
    test::make_farm_file(farm_b, QStringLiteral("dairy fed 3-NOP"),
                         QStringLiteral("policy_dairy_farms.sql"));
    QStringList saved_data;
    QStringList saved_factors;
    QString saved_page;
    {
        const auto started = start_program({});
        ASSERT_TRUE(started->started.keep_running);
        MainWindow* main = started->main_window();
        ASSERT_TRUE(main && main->isVisible());
        EXPECT_TRUE(dialogs.asked().empty());
        QAction* policy_command = main->action(QStringLiteral("mnuDatabaseOpen"));
        ASSERT_TRUE(policy_command);
        EXPECT_EQ(policy_command->text(), QStringLiteral("KESTRAN Policy Project"));
        with_policy_window(
            [&] { policy_command->trigger(); },
            [&](PolicyCentral& window) {
                ASSERT_TRUE(shows_page(window, "policy_welcome.htm"));
                dialogs.answer_file(project_path);
                click_link(window, "xx2");
                ASSERT_TRUE(wait_until([&] { return state.policy_project_path == project_path; }));
                EXPECT_TRUE(control<QWidget>(window, "Frame5")->isVisible());

                auto* practices = control<QRadioButton>(window, "Option3");
                EXPECT_EQ(practices->text(), QStringLiteral("Change in practices project"));
                practices->click();
                dialogs.answer_file(farm_a);
                control<QPushButton>(window, "Command16")->click();
                dialogs.answer_file(farm_b);
                ASSERT_TRUE(control<QPushButton>(window, "Command17")->isEnabled());
                control<QPushButton>(window, "Command17")->click();
                const PolicyProject& p = window.model().project;
                EXPECT_EQ(p.Label2, QStringLiteral("Dairy without additive"));
                EXPECT_EQ(p.Label1, QStringLiteral("Dairy fed 3-NOP"));
                const Grid& data = p.FixedModsData;
                ASSERT_GE(data.Rows(), 3);
                EXPECT_EQ(data.TextMatrix(1, 0), QStringLiteral("No additive"));
                EXPECT_EQ(data.TextMatrix(2, 0), QStringLiteral("3-NOP (3-nitrooxypropanol)"));
                const int b1 = data_column(p, QStringLiteral("B1"));
                const int f1 = data_column(p, QStringLiteral("F1"));
                ASSERT_GT(b1, 0);
                ASSERT_EQ(f1, b1 + 1);

                window.model().select_node(QStringLiteral("D1"));
                ASSERT_TRUE(control<QWidget>(window, "Data_Frame")->isVisible());
                // Tab ends the cell and goes on to the next one.
                {
                    auto* grid = control<QTableView>(window, "FixedModsData");
                    grid->setFocus();
                    select(grid, 0, b1, 0, b1);
                    QTest::keyClicks(grid, QStringLiteral("7"));
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                    QCoreApplication::processEvents();
                    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("4"));
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                    QCoreApplication::processEvents();
                    EXPECT_EQ(data.TextMatrix(1, b1), QStringLiteral("7"));
                    EXPECT_EQ(data.TextMatrix(1, f1), QStringLiteral("4"));
                }
                type_into(window, 1, b1, QStringLiteral("100"));
                type_into(window, 1, f1, QStringLiteral("4a0"));
                EXPECT_EQ(data.TextMatrix(1, b1), QStringLiteral("100"));
                EXPECT_EQ(data.TextMatrix(1, f1), QStringLiteral("40"));

                auto* grid = control<QTableView>(window, "FixedModsData");
                select(grid, 0, f1, 0, b1);
                trigger(window, "mnuEditCopy");
                EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("100\t40"));
                select(grid, 1, b1, 1, b1);
                trigger(window, "mnuEditPaste");
                EXPECT_EQ(data.TextMatrix(2, b1), QStringLiteral("100"));
                EXPECT_EQ(data.TextMatrix(2, f1), QStringLiteral("40"));

                trigger(window, "mnuFileSave");
                EXPECT_EQ(p.project_modified, 0);
                saved_data = shown_rows(*grid);
                saved_factors = shown_rows(*control<QTableView>(window, "MSFlexGrid3"));
                click_node(window, "P1");
                ASSERT_TRUE(shows_page(window, "policy_project.htm"));
                saved_page = page_text(window);
                EXPECT_TRUE(saved_page.contains(QStringLiteral("Edit data")))
                    << saved_page.toStdString();
                window.close();
                EXPECT_FALSE(window.isVisible());
            });
        EXPECT_TRUE(state.policy_project_path.isEmpty());
        EXPECT_TRUE(main->isVisible());
    }

    // The program started again, on the project file.
    std::unique_ptr<RunningProgram> restarted;
    with_policy_window(
        [&] { restarted = start_program({project_path}); },
        [&](PolicyCentral& window) {
            EXPECT_TRUE(shows_page(window, "policy_project.htm"));
            EXPECT_EQ(control<QLabel>(window, "StatusPanel2")->text(), project_path);
            EXPECT_TRUE(control<QRadioButton>(window, "Option3")->isChecked());
            EXPECT_FALSE(control<QRadioButton>(window, "Option3")->isEnabled());
            EXPECT_EQ(page_text(window), saved_page);
            EXPECT_EQ(shown_rows(*control<QTableView>(window, "FixedModsData")), saved_data);
            EXPECT_EQ(shown_rows(*control<QTableView>(window, "MSFlexGrid3")), saved_factors);
            EXPECT_EQ(control<QLabel>(window, "Label2")->text(),
                      QStringLiteral("Dairy without additive"));
            EXPECT_EQ(control<QLabel>(window, "Label1")->text(), QStringLiteral("Dairy fed 3-NOP"));
            auto* browser = control<QWebEngineView>(window, "WebBrowser1");
            EXPECT_EQ(
                js(*browser, QStringLiteral("document.querySelector('a[href$=\"xx4\"]').innerText"))
                    .toString(),
                QStringLiteral("Edit data"));
            click_link(window, "xx4");
            EXPECT_TRUE(
                wait_until([&] { return control<QWidget>(window, "Data_Frame")->isVisible(); }));

            // Baseline: 100 cows without additive, 100 fed 3-NOP; future: 40 and 40.
            control<QAction>(window, "Calc")->trigger();
            ASSERT_TRUE(shows_page(window, "results.htm"));
            ASSERT_TRUE(
                wait_until([&] { return page_text(window).contains(QStringLiteral("Total")); }));
            const QString text = page_text(window);
            const QString mark = state.decimal_separator;
            EXPECT_TRUE(text.contains(QStringLiteral("497.25").replace(u'.', mark)))
                << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("198.9").replace(u'.', mark)))
                << text.toStdString();
            EXPECT_EQ(window.model().project.recalc_needed, 0);
            EXPECT_TRUE(control<QWidget>(window, "TreeView1")->isEnabled());
            EXPECT_TRUE(control<QAction>(window, "mnuFileSave")->isEnabled());
            EXPECT_FALSE(control<QWidget>(window, "ProgressBar2")->isVisible());

            // Loaded and calculated, nothing changed: the window closes without a question.
            const std::size_t asked = dialogs.asked().size();
            window.close();
            EXPECT_FALSE(window.isVisible());
            EXPECT_EQ(dialogs.asked().size(), asked);
        });
    ASSERT_TRUE(restarted);
    EXPECT_TRUE(restarted->started.keep_running);
    EXPECT_TRUE(restarted->main_window()->isVisible());
    EXPECT_TRUE(state.policy_project_path.isEmpty());
}

// A farm file open in the main window, then the policy window opened from it and closed, with a
// project opened in it or none: the policy window leaves no assessment open, so the main window
// shows the welcome page with Edit and Run unavailable, as after New: their menu items disabled
// and their launcher items dimmed.
TEST_F(ShippedPolicyWindowTest, AfterThePolicyWindowClosesEditAndRunAreUnavailable) {
    const QString farm = folder.filePath(QStringLiteral("a.kmd"));
    test::make_farm_file(farm, QStringLiteral("dairy without additive"),
                         QStringLiteral("policy_dairy_farms.sql"));
    test::make_policy_project(project_path, QString());
    const char* const farm_commands[] = {"mnuFarmEdit", "mnuFarmRun", "mnuAllEFA", "mnuAllRFA"};
    for (const bool project_opened : {true, false}) {
        SCOPED_TRACE(project_opened ? "a project opened" : "no project opened");
        const auto started = start_program({});
        ASSERT_TRUE(started->started.keep_running);
        MainWindow* main = started->main_window();
        ASSERT_TRUE(main);
        dialogs.answer_file(farm);
        main->action(QStringLiteral("mnuFileOpen"))->trigger();
        ASSERT_EQ(state.current_assessment_path, farm);
        for (const char* name : farm_commands)
            EXPECT_TRUE(main->action(QString::fromLatin1(name))->isEnabled()) << name;

        with_policy_window([&] { main->action(QStringLiteral("mnuDatabaseOpen"))->trigger(); },
                           [&](PolicyCentral& window) {
                               if (project_opened) {
                                   dialogs.answer_file(project_path);
                                   trigger(window, "mnuFileOpen");
                                   ASSERT_EQ(state.policy_project_path, project_path);
                               }
                               window.close();
                               EXPECT_FALSE(window.isVisible());
                           });
        EXPECT_TRUE(state.current_assessment_path.isEmpty());
        for (const char* name : farm_commands)
            EXPECT_FALSE(main->action(QString::fromLatin1(name))->isEnabled()) << name;
        const QList<QListWidget*> lists = main->findChildren<QListWidget*>();
        int dimmed = 0;
        for (const QListWidget* list : lists)
            for (int i = 0; i < list->count(); ++i)
                if (list->item(i)->foreground().color() ==
                    list->palette().color(QPalette::Disabled, QPalette::Text))
                    ++dimmed;
        EXPECT_EQ(dimmed, 2);
        auto* page = main->findChild<QWebEngineView*>();
        ASSERT_TRUE(page);
        EXPECT_TRUE(wait_until([&] { return page->url().fileName() == u"welcome.htm"; }));
    }
}

// A calculation that shows the wait pointer while a results node runs it, as the policy
// calculation does, and runs the test's checks meanwhile.
class BusyCalculation : public test::FakePolicyCalculation {
  public:
    explicit BusyCalculation(RunProgress& progress) : progress_(progress) {}
    PolicyNodePanel node_click(PolicyProject& project, const QString& key) override {
        if (key.startsWith(u'R')) {
            BusyPointer busy(&progress_);
            running_ = true;
            if (during) during();
            running_ = false;
        }
        return FakePolicyCalculation::node_click(project, key);
    }
    bool running() const override { return running_; }
    std::function<void()> during;

  private:
    RunProgress& progress_;
    bool running_ = false;
};

TEST_F(PolicyCentralWindowTest, WhileTheCalculationRunsTheWindowTakesNoCommandAndStaysOpen) {
    BusyCalculation* calculation = nullptr;
    auto window = open([&](PolicyPageView&, RunProgress& progress) {
        auto made = std::make_unique<BusyCalculation>(progress);
        calculation = made.get();
        return made;
    });
    ASSERT_TRUE(calculation);
    // A project is open: without one there is nothing to calculate.
    state.policy_project_path = project_path;
    bool checked = false;
    calculation->during = [&] {
        for (const char* name : {"TreeView1", "Toolbar1", "Frame5", "Data_Frame"})
            EXPECT_FALSE(control<QWidget>(*window, name)->isEnabled()) << name;
        for (const char* name : {"mnuFileNew", "mnuFileOpen", "mnuFileClose", "Calc", "Save"})
            EXPECT_FALSE(control<QAction>(*window, name)->isEnabled()) << name;
        EXPECT_FALSE(window->layout()->menuBar()->isEnabled());
        window->close();
        QTest::keyClick(window.get(), Qt::Key_Escape);
        EXPECT_TRUE(window->isVisible());
        checked = true;
    };
    trigger(*window, "Calc");
    EXPECT_TRUE(checked);
    const QTreeWidgetItem* selected = control<QTreeWidget>(*window, "TreeView1")->currentItem();
    ASSERT_TRUE(selected);
    EXPECT_EQ(selected->data(0, Qt::UserRole).toString(), QStringLiteral("R1"));
    EXPECT_TRUE(control<QWidget>(*window, "TreeView1")->isEnabled());
    EXPECT_TRUE(control<QAction>(*window, "mnuFileNew")->isEnabled());
    // Copy and Paste follow the panel again: off on a results page.
    EXPECT_FALSE(control<QAction>(*window, "Copy")->isEnabled());
    window->close();
    EXPECT_FALSE(window->isVisible());
}

// The window's progress display, watched: `on_busy` runs when the calculation turns the wait
// pointer on, before it has let any event run.
class WatchedProgress : public RunProgress {
  public:
    explicit WatchedProgress(RunProgress& shown) : shown_(shown) {}
    void set_max(const QString& bar, int max) override { shown_.set_max(bar, max); }
    int max(const QString& bar) const override { return shown_.max(bar); }
    void set_value(const QString& bar, int value) override { shown_.set_value(bar, value); }
    void set_enabled(const QString& c, bool enabled) override { shown_.set_enabled(c, enabled); }
    void set_visible(const QString& c, bool visible) override { shown_.set_visible(c, visible); }
    void set_caption(const QString& label, const QString& text) override {
        shown_.set_caption(label, text);
    }
    QString status_text() const override { return shown_.status_text(); }
    void set_status_text(const QString& text) override { shown_.set_status_text(text); }
    void let_events_run() override { shown_.let_events_run(); }
    void set_busy(bool busy) override {
        if (busy && on_busy) std::exchange(on_busy, nullptr)();
        shown_.set_busy(busy);
    }
    void repaint() override { shown_.repaint(); }

    std::function<void()> on_busy;

  private:
    RunProgress& shown_;
};

// A data grid of three circumstances of 80 cows each.
void lay_out_three_circumstances(PolicyProject& p) {
    p.FixedModsData = Grid(4, 3);
    p.FixedModsDataID = Grid(4, 3);
    const QString titles[3] = {QStringLiteral("Feed additive"),
                               QStringLiteral("Number of cows (Baseline)"),
                               QStringLiteral("Number of cows (Future)")};
    for (int c = 0; c < 3; ++c) p.FixedModsData.setTextMatrix(0, c, titles[c]);
    p.FixedModsDataID.setTextMatrix(0, 1, QStringLiteral("B1"));
    p.FixedModsDataID.setTextMatrix(0, 2, QStringLiteral("F1"));
    for (int r = 1; r < 4; ++r) {
        p.FixedModsData.setTextMatrix(r, 0, QStringLiteral("Class %1").arg(r));
        p.FixedModsDataID.setTextMatrix(r, 0, QStringLiteral("-%1-").arg(r));
        for (int c = 1; c < 3; ++c) p.FixedModsData.setTextMatrix(r, c, QStringLiteral("80"));
    }
}

// The top of `pane`, where a page's title bar and the waiting page's picture are, as the window
// draws it.
QImage drawn_top(QWidget& pane) {
    const QRect top(0, 0, pane.width(), std::min(pane.height(), 160));
    return pane.grab(top).toImage().convertToFormat(QImage::Format_RGB32);
}

// The window on the real calculation, its progress display watched.
class PolicyWaitingPageTest : public PolicyCentralWindowTest {
  protected:
    // The limit for a page to say it is drawn is one no load reaches: these tests check what the
    // pane shows, and a busy machine must not have it uncovered early.
    std::unique_ptr<PolicyCentral> open_watched() {
        // The fixture's core gives the project's components no calculation, which the run would
        // name in a message: suspended ones, left out on purpose, calculate nothing without one.
        core.exec(QStringLiteral(
            "INSERT INTO [Calculations] VALUES (1, 5, 0, 1, 1, '~1~*CH4', 'Enteric methane', 0, 3),"
            " (2, 7, 0, 1, 1, '~1~*CH4', 'Grassland methane', 0, 3);"));
        // The waiting page's picture, from the program's pictures.
        QFile::link(QDir(build_paths::program_dir()).filePath(QStringLiteral("graphics")),
                    core.file_path(QStringLiteral("graphics")));
        auto window = open([this](PolicyPageView& view, RunProgress& progress) {
            watched = std::make_unique<WatchedProgress>(progress);
            return std::make_unique<PolicyWindowCalculation>(state, dialogs, settings, *watched,
                                                             core.file_path(QString()), view);
        });
        window->pages.undrawn_page_limit_ms = 10 * 60 * 1000;
        return window;
    }
    std::unique_ptr<WatchedProgress> watched;
};

// A results node reached by the keys runs the calculation, which disables the tree and takes
// its focus while it runs; the tree has the focus back once the calculation ends, so that the
// next key moves on from the results node, as after a click on it.
TEST_F(PolicyCentralWindowTest, TheTreeKeepsTheFocusThroughACalculationItStarted) {
    const struct {
        const char* reached_by;
        std::function<void(QTreeWidget&)> reach;
    } ways[] = {
        {"Down from Data onto Results",
         [](QTreeWidget& tree) {
             QTreeWidgetItem* data = tree.topLevelItem(0)->child(1);
             QTest::mouseClick(tree.viewport(), Qt::LeftButton, {},
                               tree.visualItemRect(data).center());
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
         }},
        {"a click on Results",
         [](QTreeWidget& tree) {
             QTreeWidgetItem* results = tree.topLevelItem(0)->child(2);
             QTest::mouseClick(tree.viewport(), Qt::LeftButton, {},
                               tree.visualItemRect(results).center());
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.reached_by);
        BusyCalculation* calculation = nullptr;
        auto window = open([&](PolicyPageView&, RunProgress& progress) {
            auto made = std::make_unique<BusyCalculation>(progress);
            calculation = made.get();
            return made;
        });
        ASSERT_TRUE(calculation);
        test::make_policy_project(project_path, QString());
        state.policy_project_path = project_path;
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        auto* tree = control<QTreeWidget>(*window, "TreeView1");
        tree->expandAll();
        tree->setFocus(Qt::MouseFocusReason);
        int runs = 0;
        calculation->during = [&] {
            ++runs;
            EXPECT_FALSE(tree->isEnabled());
            EXPECT_NE(QApplication::focusWidget(), tree);
        };
        way.reach(*tree);
        ASSERT_EQ(runs, 1);
        EXPECT_EQ(window->model().window.selected_node, QStringLiteral("R1"));
        EXPECT_EQ(QApplication::focusWidget(), tree);
        // Down, as X sends it, to the control with the focus: the first results page.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        EXPECT_EQ(runs, 2);
        EXPECT_EQ(tree->currentItem()->data(0, Qt::UserRole).toString(), QStringLiteral("R2"));
        EXPECT_EQ(window->model().window.selected_node, QStringLiteral("R2"));
        EXPECT_EQ(QApplication::focusWidget(), tree);
    }
}

// Results, Data, then Calc with stale results: the pane shows the waiting page when the
// calculation starts, which lets events run too seldom for a page to be drawn meanwhile, and the
// page browser has been asked for it; the results page follows.
TEST_F(PolicyWaitingPageTest, TheWaitingPageIsOnThePaneWhenTheCalculationStarts) {
    auto window = open_watched();
    auto* browser = control<QWebEngineView>(*window, "WebBrowser1");
    QWidget* pane = browser->parentWidget()->parentWidget();
    ASSERT_TRUE(shows_page(*window, "policy_welcome.htm"));
    state.policy_project_path = project_path;
    trigger(*window, "Calc");
    ASSERT_TRUE(shows_page(*window, "results.htm"));
    window->model().select_node(QStringLiteral("D1"));
    ASSERT_TRUE(control<QWidget>(*window, "Data_Frame")->isVisible());
    window->model().project.recalc_needed = 1;

    bool checked = false;
    watched->on_busy = [&] {
        QFile page(core.file_path(QStringLiteral("results.htm")));
        ASSERT_TRUE(page.open(QIODevice::ReadOnly));
        EXPECT_TRUE(page.readAll().contains("Calculating please wait..."));
        EXPECT_EQ(QUrl(window->pages.page_asked(0)).fileName(), QStringLiteral("results.htm"));
        EXPECT_TRUE(pane->isVisible());
        EXPECT_EQ(policy_pane_content(drawn_top(*pane)), QStringLiteral("waiting"));
        checked = true;
    };
    trigger(*window, "Calc");
    EXPECT_TRUE(checked);
    ASSERT_TRUE(shows_page(*window, "results.htm"));
    EXPECT_EQ(window->model().project.recalc_needed, 0);
    EXPECT_TRUE(wait_until([&] { return policy_pane_content(drawn_top(*pane)) == u"page"; }));
}

// Runs `on_event` on every event of the watched object.
class EventWatch : public QObject {
  public:
    EventWatch(QObject& watched, std::function<void(QEvent*)> on_event)
        : on_event_(std::move(on_event)) {
        watched.installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        on_event_(event);
        return false;
    }

  private:
    std::function<void(QEvent*)> on_event_;
};

// Calc with stale results from every page: the pane covers the page browser from the click and
// uncovers it only once it has drawn the results page, never with the page it held before the
// click (the data grid's print page behind the Data panel, the last results behind the builder,
// the project page) nor with the waiting page the cover has drawn meanwhile, so that nothing
// jumps; the calculation starts with the waiting page on the pane and the browser in view under
// the cover, so that it draws.
TEST_F(PolicyWaitingPageTest, FromEveryPageThePaneShowsNoEarlierPageBeforeTheWaitingPage) {
    auto window = open_watched();
    auto* browser = control<QWebEngineView>(*window, "WebBrowser1");
    ASSERT_TRUE(shows_page(*window, "policy_welcome.htm"));
    state.policy_project_path = project_path;
    trigger(*window, "Calc");
    ASSERT_TRUE(shows_page(*window, "results.htm"));
    const QString results = core.file_path(QStringLiteral("results.htm"));
    auto* stack = qobject_cast<QStackedLayout*>(browser->parentWidget()->layout());
    ASSERT_TRUE(stack);
    QStringList shown;
    // The browser comes into view: shown on top of the pane, or brought on top while shown.
    const auto uncovered = [&] {
        if (!browser->isVisible() || stack->currentWidget() != browser) return;
        QFile page(results);
        const bool waiting =
            page.open(QIODevice::ReadOnly) && page.readAll().contains("Calculating please wait");
        shown << browser->url().fileName() + (window->pages.loading(0) ? " loading" : "") +
                     (waiting ? " waiting" : "");
    };
    EventWatch shows(*browser, [&](QEvent* event) {
        if (event->type() == QEvent::Show) uncovered();
    });
    QObject::connect(stack, &QStackedLayout::currentChanged, window.get(), uncovered);
    QWidget* pane = browser->parentWidget()->parentWidget();
    for (const char* node : {"D1", "Y1", "P1", "R3", "D1"}) {
        SCOPED_TRACE(node);
        window->model().select_node(QString::fromLatin1(node));
        ASSERT_TRUE(wait_until([&] { return !window->pages.loading(0); }));
        window->model().project.recalc_needed = 1;
        shown.clear();
        bool checked = false;
        watched->on_busy = [&] {
            checked = true;
            EXPECT_TRUE(browser->isVisible());
            EXPECT_NE(stack->currentWidget(), browser);
            EXPECT_EQ(policy_pane_content(drawn_top(*pane)), QStringLiteral("waiting"));
        };
        trigger(*window, "Calc");
        EXPECT_TRUE(checked);
        ASSERT_TRUE(shows_page(*window, "results.htm"));
        EXPECT_TRUE(wait_until([&] { return stack->currentWidget() == browser; }));
        EXPECT_EQ(shown.join(u'|').toStdString(), "results.htm");
        EXPECT_FALSE(control<PageCover>(*window, "PageCover")->draws_page());
    }
}

// Every processor kept busy for the object's life, as other programs keep a shared machine.
class MachineLoad {
  public:
    MachineLoad() {
        for (unsigned i = 0; i < std::max(1u, std::thread::hardware_concurrency()); ++i)
            threads_.emplace_back([](std::stop_token stop) {
                std::atomic<unsigned long> spin = 0;
                while (!stop.stop_requested()) spin.fetch_add(1, std::memory_order_relaxed);
            });
    }

  private:
    std::vector<std::jthread> threads_;
};

// An edit on the Data page (a value typed into a cell, leaving the results stale), then Calc
// from every page, or a results node chosen, with every processor busy beside the window: from
// the click until the calculation starts, the pane shows what it showed at the click, then at
// most a blank pane, then the waiting page, never an earlier page; at the calculation's start the
// waiting page is on the screen. The program's suite runs this on an X display too (Xvfb), where
// the pane is read from the X server on a connection of the test's own, as the server holds it,
// also while the window's thread is busy.
TEST_F(PolicyWaitingPageTest, AfterAnEditNoEarlierPageIsOnTheScreenBeforeTheWaitingPage) {
    auto window = open_watched();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    auto* browser = control<QWebEngineView>(*window, "WebBrowser1");
    QWidget* pane = browser->parentWidget()->parentWidget();
    ASSERT_TRUE(shows_page(*window, "policy_welcome.htm"));
    lay_out_three_circumstances(window->model().project);
    // A project is open: without one there is nothing to calculate.
    state.policy_project_path = project_path;
    trigger(*window, "Calc");
    ASSERT_TRUE(shows_page(*window, "results.htm"));
    auto* grid = control<QTableView>(*window, "FixedModsData");
    const bool on_x = QGuiApplication::platformName() == u"xcb";
    const struct {
        const char* from;     // the node shown after the edit; "" stays on the Data page
        const char* command;  // "Calc", or the results node clicked
        const char* shown;    // the pane's contents in turn, repeats left out
    } cases[] = {
        {"", "Calc", "other waiting"},         {"P1", "Calc", "page (other )?waiting"},
        {"Y1", "Calc", "other waiting"},       {"", "R1", "other waiting"},
        {"", "R3", "other waiting"},           {"", "R4", "other waiting"},
        {"P1", "R4", "page (other )?waiting"}, {"", "Calc", "other waiting"},
    };
    int typed = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + c.command);
        window->model().select_node(QStringLiteral("D1"));
        ASSERT_TRUE(grid->isVisible());
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, 1));
        // The first key opens the cell's editor, which takes the others.
        const QString keys = QString::number(++typed);
        QTest::keyClicks(grid, keys.left(1));
        QWidget* editor = grid->indexWidget(grid->currentIndex());
        ASSERT_TRUE(editor);
        QTest::keyClicks(editor, keys.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        ASSERT_EQ(window->model().project.FixedModsData.TextMatrix(1, 1), QString::number(typed));
        ASSERT_EQ(window->model().project.recalc_needed, 1);
        if (*c.from) {
            window->model().select_node(QString::fromLatin1(c.from));
            ASSERT_TRUE(wait_until([&] { return !window->pages.loading(0); }));
        }
        // Let the pane settle on the screen as the user sees it before the click.
        QTest::qWait(300);
        QStringList shown;
        const auto look = [&](const QString& now) {
            if (shown.isEmpty() || shown.last() != now) shown << now;
        };
        const QRect top(pane->mapToGlobal(QPoint(0, 0)),
                        QSize(pane->width(), std::min(pane->height(), 160)));
        XScreenWatch screen(top, policy_pane_content);
        ASSERT_TRUE(!on_x || screen.connected());
        // The X server shows what the window drew in its own time: the case starts from the
        // pane as the user sees it.
        const QString before = QString::fromLatin1(c.shown).section(u' ', 0, 0);
        ASSERT_TRUE(!on_x || wait_until([&] { return screen.now() == before; }))
            << screen.now().toStdString();
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout,
                         [&] { look(policy_pane_content(drawn_top(*pane))); });
        bool started = false;
        watched->on_busy = [&] {
            if (started) return;
            started = true;
            watch.stop();
            if (on_x)
                for (const XScreenWatch::Seen& seen : screen.stop()) look(seen.content);
            else
                look(policy_pane_content(drawn_top(*pane)));
        };
        {
            const MachineLoad load;
            if (on_x) {
                screen.start();
            } else {
                look(policy_pane_content(drawn_top(*pane)));
                // Reading the widget draws the page browser anew: read more often, it holds back
                // the browser's own frames.
                watch.start(100);
            }
            if (QLatin1String(c.command) == u"Calc")
                trigger(*window, "Calc");
            else
                window->model().select_node(QString::fromLatin1(c.command));
        }
        EXPECT_TRUE(started);
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^%1$").arg(QLatin1String(c.shown)))
                        .match(shown.join(u' '))
                        .hasMatch())
            << shown.join(u' ').toStdString();
        ASSERT_TRUE(shows_page(*window, "results.htm"));
    }
}

// A page of `rows` table rows in the program folder, long enough to keep the page browser
// loading for a while.
QString write_long_page(const QString& path, int rows) {
    QFile page(path);
    if (!page.open(QIODevice::WriteOnly)) return {};
    page.write("<html><body><table>\n");
    const QByteArray row =
        "<tr><td><font face=Verdana><small><small>Baseline</small></small></font></td>"
        "<td><font face=Verdana><small><small>12345.678</small></small></font></td></tr>\n";
    for (int r = 0; r < rows; ++r) page.write(row);
    page.write("</table></body></html>\n");
    return path;
}

// Calc while the page browser is still loading a long page, and a close request (the window's
// close box) as the calculation starts and as the browser starts loading the waiting page under
// the cover, which comes while it runs: the pane shows the waiting page when the calculation
// starts and the long page is stopped, the window stays open with its project through the
// calculation, and closes once it has ended; a Calc without a close leaves it open.
TEST_F(PolicyWaitingPageTest, TheWaitingPageComesAtOnceAndACloseWaitsForTheResults) {
    auto window = open_watched();
    auto* browser = control<QWebEngineView>(*window, "WebBrowser1");
    QWidget* pane = browser->parentWidget()->parentWidget();
    ASSERT_TRUE(shows_page(*window, "policy_welcome.htm"));
    const QString long_page = write_long_page(core.file_path(QStringLiteral("long.htm")), 400000);
    ASSERT_FALSE(long_page.isEmpty());
    state.policy_project_path = project_path;

    for (const bool close_meanwhile : {false, true}) {
        QStringList loaded;
        QMetaObject::Connection watch =
            QObject::connect(browser, &QWebEngineView::loadFinished, window.get(), [&](bool ok) {
                if (ok) loaded << browser->url().fileName();
            });
        window->show_page(PolicyPageView::Browser::WebBrowser1, long_page);
        ASSERT_TRUE(wait_until([&] { return browser->page()->isLoading(); }));
        QMetaObject::Connection closer;
        // The page asked of the browser tells which load starts: the browser's own address
        // follows a load only once it is under way, later on a busy machine.
        if (close_meanwhile)
            closer = QObject::connect(browser, &QWebEngineView::loadStarted, window.get(), [&] {
                if (!QUrl(window->pages.page_asked(0)).fileName().endsWith(u"results.htm")) return;
                QObject::disconnect(closer);
                window->close();
            });
        bool checked = false;
        watched->on_busy = [&] {
            if (checked) return;
            checked = true;
            EXPECT_EQ(policy_pane_content(drawn_top(*pane)), QStringLiteral("waiting"));
            if (close_meanwhile) window->close();
            EXPECT_TRUE(window->isVisible());
            EXPECT_EQ(state.policy_project_path, project_path);
            EXPECT_FALSE(loaded.contains(QStringLiteral("long.htm")));
        };
        window->model().project.recalc_needed = 1;
        window->model().project.project_modified = 0;
        trigger(*window, "Calc");
        EXPECT_TRUE(checked);
        EXPECT_TRUE(dialogs.asked().empty());
        EXPECT_EQ(window->model().project.recalc_needed, 0);
        EXPECT_EQ(window->isVisible(), !close_meanwhile) << close_meanwhile;
        EXPECT_EQ(state.policy_project_path.isEmpty(), close_meanwhile) << close_meanwhile;
        ASSERT_TRUE(shows_page(*window, "results.htm"));
        EXPECT_FALSE(loaded.contains(QStringLiteral("long.htm")));
        QObject::disconnect(watch);
        QObject::disconnect(closer);
    }
}

// The worked project (tests/fixtures/policy_calc_project.sql) on its core with the enteric factor
// set to 0.2 with sqlite3, opened in the window on the real calculation and calculated: its
// baseline's 100 cows without an additive give 20 t CH4, x 25 = 500, + 10,000 kg N x
// 0.00000974286 = 0.0974286 t N2O, x 298 = 29.0337228, 529.0337228 t CO2e; its future's 40 cows
// without and 60 with 3-NOP (0.0819 t) 8 + 4.914 = 12.914 t CH4, 322.85 + 8,000 kg N's
// 0.07794288 t N2O x 298 = 23.22697824, 346.07697824; a change of -7.086 t and -182.95674456.
// Then another copy of the core, its factor at 0.15, laid over it in place, as a file manager
// copies, and Calc with nothing edited: 15 t, 375 + 29.0337228 = 404.0337228; 6 + 4.914 = 10.914
// t, 272.85 + 23.22697824 = 296.07697824; -4.086 t, -107.95674456, as the headless tool gives
// for the same file. Meanwhile the project page offers to calculate the results rather than
// showing the earlier ones. Before, Calc showed 529.03 again: the results counted as fresh
// until an edit, whatever core they were worked from.
class PolicyResultsCoreTest : public PolicyCentralWindowTest {
  protected:
    PolicyResultsCoreTest() : PolicyCentralWindowTest(QStringLiteral("policy_calc_fixture.sql")) {
        state.ch4_gwp = 25;
        state.n2o_gwp = 298;
    }
    SilentProgress progress;
};

TEST_F(PolicyResultsCoreTest, CalcAfterTheCoreChangedWorksTheResultsAgain) {
    const test::TempCoreDatabase shipped(QStringLiteral("policy_calc_fixture.sql"));
    QFile::remove(core.path());
    ASSERT_TRUE(QFile::copy(shipped.path(), core.path()));
    test::enteric_factor_at_0_2(core.path());
    test::make_policy_project(project_path, QStringLiteral("policy_calc_project.sql"),
                              test::kSavedResults);
    auto window = open([this](PolicyPageView& view, RunProgress&) {
        return std::make_unique<PolicyWindowCalculation>(state, dialogs, settings, progress,
                                                         core.file_path(QString()), view);
    });
    ASSERT_TRUE(shows_page(*window, "policy_welcome.htm"));
    dialogs.answer_file(project_path);
    trigger(*window, "mnuFileOpen");
    ASSERT_EQ(state.policy_project_path, project_path);
    const PolicyProject& project = window->model().project;

    trigger(*window, "Calc");
    ASSERT_TRUE(wait_until([&] { return page_text(*window).contains(QStringLiteral("529.03")); }));
    EXPECT_EQ(test::total_rows(project.PolicyRep1Grid),
              (QStringList{"Baseline 0 20 0.1 529.03", "Future 0 12.91 0.08 346.08",
                           "Change 0 -7.09 -0.02 -182.96"}));

    test::copy_over_in_place(shipped.path(), core.path(), test::kCoresCopiedInPlace[0]);
    const QStringList after{"Baseline 0 15 0.1 404.03", "Future 0 10.91 0.08 296.08",
                            "Change 0 -4.09 -0.02 -107.96"};
    window->model().select_node(QStringLiteral("P1"));
    ASSERT_TRUE(wait_until([&] {
        return page_text(*window).contains(QStringLiteral("Calculate results"));
    })) << page_text(*window).toStdString();
    EXPECT_FALSE(page_text(*window).contains(QStringLiteral("529.03")));

    trigger(*window, "Calc");
    ASSERT_TRUE(wait_until([&] { return page_text(*window).contains(QStringLiteral("404.03")); }))
        << page_text(*window).toStdString();
    EXPECT_EQ(test::total_rows(project.PolicyRep1Grid), after);
    EXPECT_FALSE(page_text(*window).contains(QStringLiteral("529.03")));
    for (const auto& asked : dialogs.asked())
        EXPECT_NE(asked.kind, u"MsgBox") << asked.prompt.toStdString();

    const test::ToolRun tool = test::run_bench_tool(
        QString(),
        {QStringLiteral("--core"), core.path(), QStringLiteral("--policy"), project_path});
    EXPECT_EQ(tool.exit_code, 0) << tool.errors.toStdString();
    EXPECT_EQ(test::tool_total_rows(tool), after);
}

// The policy window whose print dialog is answered with "Print to file" on its printer as the
// test set it up: Print then prints at once, through the window's own printing.
class PrintingToFileWindow : public PolicyCentral {
  public:
    using PolicyCentral::PolicyCentral;
    void print_page(Browser browser, PrintCommand command) override {
        if (command != PrintCommand::Print) return PolicyCentral::print_page(browser, command);
        printed << print_shown_page(browser);
    }
    QList<bool> printed;
};

// A data grid of ten columns with headings as long as the builder's, and two rows.
Grid wide_data_grid() {
    Grid grid(3, 10);
    grid.setTextMatrix(0, 0, QStringLiteral("Circumstance"));
    for (int c = 1; c < grid.Cols(); ++c) {
        grid.setTextMatrix(0, c,
                           QStringLiteral("Dairy cows fed additive %1 (head) baseline").arg(c));
        grid.setTextMatrix(1, c, QStringLiteral("%1").arg(1000 * c + 1));
        grid.setTextMatrix(2, c, QStringLiteral("%1").arg(1000 * c + 2));
    }
    grid.setTextMatrix(1, 0, QStringLiteral("No additive"));
    grid.setTextMatrix(2, 0, QStringLiteral("3-NOP (3-nitrooxypropanol)"));
    return grid;
}

// File, Print on the Data panel with "Print to file", on upright and landscape A4: the data grid's
// print page, written just before and printed once loaded, has every column heading on the first
// page, every word within the margins, and its text as text.
TEST_F(PolicyCentralWindowTest, APrintedDataGridHasEveryColumnOnTheFirstPageWithinTheMargins) {
    const auto opened = open<PrintingToFileWindow>();
    PrintingToFileWindow& window = *opened;
    auto* browser = control<QWebEngineView>(window, "WebBrowser1");
    ASSERT_TRUE(shows_page(window, "policy_welcome.htm"));
    window.model().select_node(QStringLiteral("D1"));
    ASSERT_TRUE(control<QWidget>(window, "Data_Frame")->isVisible());
    const Grid grid = wide_data_grid();
    window.model().project.FixedModsData = grid;

    QTemporaryDir out;
    QPrinter& printer = window.printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    for (const test::Paper& paper : {test::kA4Upright, test::kA4Landscape}) {
        SCOPED_TRACE(paper.name);
        ASSERT_TRUE(test::set_up(printer, paper));
        printer.setOutputFileName(out.filePath(QStringLiteral("data_grid.pdf")));
        window.pages.data_grid_changed();
        window.model().print(PrintCommand::Print);
        ASSERT_EQ(window.printed, QList<bool>{true});
        window.printed.clear();
        EXPECT_EQ(browser->url().fileName(), QStringLiteral("data_grid.htm"));
        const test::PdfText text(printer.outputFileName());
        ASSERT_GT(text.pages, 0);
        const QString first_page = test::without_spaces(text.page_texts.value(0));
        for (int c = 0; c < grid.Cols(); ++c)
            EXPECT_TRUE(first_page.contains(test::without_spaces(grid.TextMatrix(0, c))))
                << grid.TextMatrix(0, c).toStdString() << "\n"
                << text.page_texts.value(0).toStdString();
        EXPECT_TRUE(first_page.contains(QStringLiteral("9002")));
        test::expect_within_margins(text, paper);
    }
}

// File, Print with "Print to file" onto a full disk, over an earlier PDF: the window tells that
// the page could not be printed, naming the file and the system's reason, and the earlier file
// keeps its bytes; it does not close the print as if printed.
TEST_F(PolicyCentralWindowTest, APrintOntoAFullDiskIsToldAndKeepsTheEarlierFile) {
    test::SmallDisk disk(64 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << disk.why_not().toStdString();
    const auto opened = open<PrintingToFileWindow>();
    PrintingToFileWindow& window = *opened;
    ASSERT_TRUE(shows_page(window, "policy_welcome.htm"));
    window.model().select_node(QStringLiteral("D1"));
    window.model().project.FixedModsData = wide_data_grid();
    const QString path = disk.filePath(QStringLiteral("data_grid.pdf"));
    test::write_all(path, "the earlier print");
    disk.fill();
    QPrinter& printer = window.printer();
    ASSERT_TRUE(test::set_up(printer, test::kA4Upright));
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    window.pages.data_grid_changed();
    dialogs.answer_msgbox(msgbox::OK);
    window.model().print(PrintCommand::Print);
    EXPECT_EQ(window.printed, QList<bool>{false});
    ASSERT_EQ(dialogs.asked().size(), 1u);
    const QString said = dialogs.asked()[0].prompt;
    EXPECT_TRUE(said.contains(path)) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("No space left on device"))) << said.toStdString();
    EXPECT_EQ(test::read_all(path), "the earlier print");
}

// Every print path of the policy window onto a full disk, as the user takes it on the Data
// panel: File > Print, and File > Print Preview then the preview's own Print, each to a new PDF
// file and over an earlier one (the table of `expect_print_onto_full_disk_told`).
TEST_F(PolicyCentralWindowTest, EveryPrintPathOntoAFullDiskIsToldAndKeepsTheEarlierFile) {
    const auto window = open();
    ASSERT_TRUE(shows_page(*window, "policy_welcome.htm"));
    window->model().select_node(QStringLiteral("D1"));
    window->model().project.FixedModsData = wide_data_grid();
    window->pages.data_grid_changed();
    const struct {
        const char* item;
        QStringList windows;
    } paths[] = {
        {"mnuFilePrint", {QStringLiteral("print dialog")}},
        {"mnuFilePrintPrev", {QStringLiteral("preview"), QStringLiteral("print dialog")}},
    };
    for (const auto& path : paths) {
        SCOPED_TRACE(path.item);
        test::expect_print_onto_full_disk_told([&] { trigger(*window, path.item); }, dialogs,
                                               path.windows);
    }
}

// A grid of `cols` columns whose first `keys` name the row, as a data grid's modifier columns
// and a result table's name column do, with headings as long as the builders' and two rows whose
// cells tell their column: "Class_<column>_<row>" in a key column, else 1000 × column + row.
Grid grid_wider_than_paper(int cols, int keys) {
    Grid grid(3, cols);
    for (int c = 0; c < cols; ++c) {
        grid.setTextMatrix(
            0, c,
            c < keys ? QStringLiteral("Modifier %1 of the circumstance").arg(c + 1)
                     : QStringLiteral("Share of the year column %1 (%) (Future)").arg(c + 1));
        for (int r = 1; r < 3; ++r)
            grid.setTextMatrix(r, c,
                               c < keys ? QStringLiteral("Class_%1_%2").arg(c + 1).arg(r)
                                        : QString::number(1000 * c + r));
    }
    return grid;
}

// File, Print with "Print to file" on each policy page while its tables are wider than the
// paper (a data grid of 3 modifier and 27 data columns, result tables of 30), on A4 and Letter,
// upright and landscape: every column's heading and values are on paper within the margins, the
// page says the table is printed in parts, and each part begins with the key columns again, or
// with the numbers of the data grid's circumstances where its key columns do not fit.
TEST_F(PolicyCentralWindowTest, EveryPrintedPolicyPageHoldsEveryColumnOnAnyPaper) {
    const auto opened = open<PrintingToFileWindow>();
    PrintingToFileWindow& window = *opened;
    ASSERT_TRUE(shows_page(window, "policy_welcome.htm"));
    // A project is open: without one the results nodes have nothing to show.
    state.policy_project_path = project_path;
    PolicyProject& project = window.model().project;
    project.FixedModsData = grid_wider_than_paper(30, 3);
    project.FixedModsDataID = Grid(3, 30);
    for (int c = 3; c < 30; ++c)
        project.FixedModsDataID.setTextMatrix(0, c, QStringLiteral("B%1").arg(c));
    // The result tables' icon and quality columns stay empty: their cells hold no text.
    const auto results = [] {
        Grid grid = grid_wider_than_paper(30, 1);
        for (int c : {6, 7, 8, 9})
            for (int r = 1; r < 3; ++r) grid.setTextMatrix(r, c, QString());
        return grid;
    };
    project.PolicyRep1Grid = results();
    project.PolicyRep2Grid = results();
    project.PolicyRep3Grid = results();
    project.recalc_needed = 0;

    PageWriter writer;
    const PolicyPageContext context{core.file_path(QString()), writer, window};
    const auto results_page = [&](const char* node) {
        return [&, node] {
            window.model().select_node(QString::fromLatin1(node));
            return write_results_page(project, state, QString::fromLatin1(node), context);
        };
    };
    const struct {
        const char* name;
        std::function<bool()> show;
        const Grid& grid;
        std::vector<int> skipped;  // columns the page leaves out
        int keys;
    } pages[] = {
        {"Data",
         [&] {
             window.model().select_node(QStringLiteral("D1"));
             window.pages.data_grid_changed();
             return true;
         },
         project.FixedModsData,
         {},
         3},
        {"Project",
         [&] {
             window.model().select_node(QStringLiteral("P1"));
             return html_policy_project(project, state, context);
         },
         project.FixedModsData,
         {},
         3},
        {"Results", results_page("R1"), project.PolicyRep2Grid, {7}, 1},
        {"By Circumstances", results_page("R3"), project.PolicyRep2Grid, {7}, 1},
        {"By Components", results_page("R4"), project.PolicyRep3Grid, {7}, 1},
    };

    QTemporaryDir out;
    QPrinter& printer = window.printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    for (const auto& page : pages) {
        ASSERT_TRUE(page.show()) << page.name;
        for (const test::Paper& paper :
             {test::kA4Upright, test::kA4Landscape, test::kLetterUpright, test::kLetterLandscape}) {
            SCOPED_TRACE(std::string(page.name) + ", " + paper.name);
            ASSERT_TRUE(test::set_up(printer, paper));
            printer.setOutputFileName(out.filePath(QStringLiteral("page.pdf")));
            window.model().print(PrintCommand::Print);
            ASSERT_EQ(window.printed, QList<bool>{true});
            window.printed.clear();
            const test::PdfText text(printer.outputFileName());
            QString all;
            for (const QString& part : text.page_texts) all += test::without_spaces(part);
            for (int c = 0; c < page.grid.Cols(); ++c) {
                if (std::find(page.skipped.begin(), page.skipped.end(), c) != page.skipped.end())
                    continue;
                EXPECT_TRUE(all.contains(test::without_spaces(page.grid.TextMatrix(0, c))))
                    << page.grid.TextMatrix(0, c).toStdString();
                const QString value = page.grid.TextMatrix(1, c);
                EXPECT_TRUE(value.isEmpty() || all.contains(value)) << value.toStdString();
            }
            // The table continues on the paper in parts, each led by all its key columns, or,
            // where the data grid's do not fit, by the column that numbers its circumstances.
            const QRegularExpression note(QStringLiteral(
                "printedin(\\d+)parts,oneafteranother,eachbeginningwith(?:thefirst(\\d*)columns?"
                "again|(thecolumnCircumstance),whichnumberstherows)"));
            const QRegularExpressionMatch said = note.match(all);
            ASSERT_TRUE(said.hasMatch()) << text.page_texts.join("\f").toStdString();
            const int parts = said.captured(1).toInt();
            const bool numbered = !said.captured(3).isEmpty();
            const int repeated = numbered                     ? 0
                                 : said.captured(2).isEmpty() ? 1
                                                              : said.captured(2).toInt();
            EXPECT_GE(parts, 2);
            if (numbered)
                EXPECT_GE(all.count(QStringLiteral("Circumstance")), parts);
            else
                EXPECT_EQ(repeated, page.keys);
            EXPECT_TRUE(all.contains(QStringLiteral("Part%1of%1:columns").arg(parts)));
            for (int k = 0; k < repeated; ++k)
                EXPECT_GE(all.count(page.grid.TextMatrix(1, k)), parts)
                    << page.grid.TextMatrix(1, k).toStdString();
            test::expect_within_margins(text, paper);
        }
    }
}

// File, Print with "Print to file" of the Data and Project pages of a project whose 11 modifier
// columns, the classes that name a circumstance, are together wider than half the paper, beside
// 16 data columns: every printed part begins with the column Circumstance, which numbers the
// rows, so each printed value is tied to its circumstance, and the parts hold every class beside
// its number. The By Circumstances page of 130 circumstances, shown a part at a time, prints the
// count of its rows without the links to the others, which lead nowhere on paper.
TEST_F(PolicyCentralWindowTest, EveryPrintedPartSaysWhichCircumstanceEachRowIs) {
    const auto opened = open<PrintingToFileWindow>();
    PrintingToFileWindow& window = *opened;
    ASSERT_TRUE(shows_page(window, "policy_welcome.htm"));
    // A project is open: without one the results nodes have nothing to show.
    state.policy_project_path = project_path;
    PolicyProject& project = window.model().project;
    const int keys = 11;
    project.FixedModsData = grid_wider_than_paper(27, keys);
    project.FixedModsDataID = Grid(3, 27);
    for (int c = keys; c < 27; ++c)
        project.FixedModsDataID.setTextMatrix(0, c, QStringLiteral("B%1").arg(c));
    Grid& circumstances = project.PolicyRep2Grid;
    circumstances = Grid(261, 10);
    for (int c = 0; c < 10; ++c)
        circumstances.setTextMatrix(0, c, QStringLiteral("Heading %1").arg(c));
    for (int r = 1; r < 261; ++r) {
        circumstances.setTextMatrix(r, 0,
                                    QStringLiteral("Feed additive: class %1").arg((r + 1) / 2));
        circumstances.setTextMatrix(r, 1, r % 2 ? QStringLiteral("B") : QStringLiteral("F"));
        circumstances.setTextMatrix(r, 2, QString::number(r));
    }
    project.recalc_needed = 1;

    PageWriter writer;
    const PolicyPageContext context{core.file_path(QString()), writer, window};
    const struct {
        const char* name;
        std::function<bool()> show;
    } pages[] = {
        {"Data",
         [&] {
             window.model().select_node(QStringLiteral("D1"));
             window.pages.data_grid_changed();
             return true;
         }},
        {"Project",
         [&] {
             window.model().select_node(QStringLiteral("P1"));
             return html_policy_project(project, state, context);
         }},
    };
    QTemporaryDir out;
    QPrinter& printer = window.printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    const auto print = [&](const test::Paper& paper) {
        EXPECT_TRUE(test::set_up(printer, paper));
        printer.setOutputFileName(out.filePath(QStringLiteral("page.pdf")));
        window.model().print(PrintCommand::Print);
        EXPECT_EQ(window.printed, QList<bool>{true});
        window.printed.clear();
        return test::PdfText(printer.outputFileName());
    };
    for (const auto& page : pages) {
        ASSERT_TRUE(page.show()) << page.name;
        for (const test::Paper& paper : {test::kA4Upright, test::kA4Landscape}) {
            SCOPED_TRACE(std::string(page.name) + ", " + paper.name);
            const test::PdfText text = print(paper);
            QString all;
            for (const QString& part : text.page_texts) all += test::without_spaces(part);
            const QRegularExpressionMatch said =
                QRegularExpression(
                    QStringLiteral("printedin(\\d+)parts,oneafteranother,eachbeginningwiththe"
                                   "columnCircumstance,whichnumberstherows\\."))
                    .match(all);
            ASSERT_TRUE(said.hasMatch()) << text.page_texts.join("\f").toStdString();
            const int parts = said.captured(1).toInt();
            EXPECT_GE(parts, 3);
            // Each part's sheet: the heading Circumstance and under it, in its column, the
            // numbers of both rows.
            int numbered_parts = 0;
            for (int p = 0; p < text.pages; ++p) {
                const QString sheet = test::without_spaces(text.page_texts[p]);
                if (!QRegularExpression(QStringLiteral("Part\\d+of%1:columns").arg(parts))
                         .match(sheet)
                         .hasMatch())
                    continue;
                ++numbered_parts;
                std::optional<double> column;
                for (const test::PdfWord& word : text.words)
                    if (word.page == p + 1 && word.text == QLatin1String("Circumstance"))
                        column = std::min(column.value_or(word.x_min), word.x_min);
                ASSERT_TRUE(column) << text.page_texts[p].toStdString();
                for (const char* number : {"1", "2"})
                    EXPECT_TRUE(std::any_of(text.words.begin(), text.words.end(),
                                            [&](const test::PdfWord& word) {
                                                return word.page == p + 1 &&
                                                       word.text == QLatin1String(number) &&
                                                       std::abs(word.x_min - *column) < 2;
                                            }))
                        << "row " << number << " on sheet " << p + 1;
            }
            EXPECT_EQ(numbered_parts, parts);
            for (int c = 0; c < project.FixedModsData.Cols(); ++c)
                for (int r = 1; r < 3; ++r)
                    EXPECT_TRUE(all.contains(project.FixedModsData.TextMatrix(r, c)))
                        << project.FixedModsData.TextMatrix(r, c).toStdString();
            test::expect_within_margins(text, paper);
        }
    }

    project.recalc_needed = 0;
    window.model().select_node(QStringLiteral("R3"));
    ASSERT_TRUE(write_results_page(project, state, QStringLiteral("R3"), context));
    ASSERT_TRUE(shows_page(window, "results.htm"));
    auto* browser = control<QWebEngineView>(window, "WebBrowser1");
    EXPECT_TRUE(js(*browser, QStringLiteral("document.querySelector('a[href$=\"xx7\"]') != null"))
                    .toBool());
    const test::PdfText text = print(test::kA4Upright);
    QString all;
    for (const QString& part : text.page_texts) all += test::without_spaces(part);
    EXPECT_TRUE(all.contains(QStringLiteral("Circumstances1to125of130")));
    EXPECT_FALSE(all.contains(QStringLiteral("Nextrows"))) << all.right(400).toStdString();
}

// The page renderer stops (killed here): the page is loaded once more; stopped again, the pane
// says in words that the page could not be shown; a page asked for afterwards shows.
TEST_F(PolicyCentralWindowTest, AStoppedRendererReloadsThePageOnceThenSaysSo) {
    auto window = open();
    auto* browser = control<QWebEngineView>(*window, "WebBrowser1");
    ASSERT_TRUE(shows_page(*window, "policy_welcome.htm"));
    const auto body = [&] {
        return js(*browser, QStringLiteral("document.body ? document.body.innerText : ''"))
            .toString();
    };
    const auto kill_renderer = [&] {
        const qint64 pid = browser->page()->renderProcessPid();
        ASSERT_GT(pid, 0);
        ::kill(static_cast<pid_t>(pid), SIGKILL);
        ASSERT_TRUE(wait_until([&] { return browser->page()->renderProcessPid() != pid; }));
    };
    kill_renderer();
    ASSERT_TRUE(wait_until([&] { return body().contains(QStringLiteral("Open")); }));
    EXPECT_EQ(browser->url().fileName(), QStringLiteral("policy_welcome.htm"));
    kill_renderer();
    ASSERT_TRUE(wait_until([&] { return body().contains(QStringLiteral("could not be shown")); }));

    window->show_page(PolicyPageView::Browser::WebBrowser1,
                      core.file_path(QStringLiteral("policy_welcome.htm")));
    ASSERT_TRUE(shows_page(*window, "policy_welcome.htm"));
    kill_renderer();
    EXPECT_TRUE(wait_until([&] { return body().contains(QStringLiteral("Open")); }));
}

// The policy window on its Data page, the data grid three circumstances of a grey modifier
// column and a baseline and a future column, every data cell holding 80; the window is active,
// so that keys go where the user's would.
class DataGridTypingTest : public PolicyCentralWindowTest {
  protected:
    void SetUp() override {
        window = open();
        lay_out_grid();
    }
    // Three circumstances of 80 cows each, the Data page shown.
    void lay_out_grid() {
        lay_out_three_circumstances(window->model().project);
        window->model().select_node(QStringLiteral("D1"));
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        grid = control<QTableView>(*window, "FixedModsData");
        ASSERT_TRUE(grid->isVisible());
    }
    // Clicks the cell of grid row `row` (1 the first circumstance) and column `col`.
    void click_cell(int row, int col) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row - 1, col)).center());
    }
    // Presses `keys` one after another on whatever holds the focus, the event loop running
    // between them as it does between a user's keystrokes.
    void press(const std::vector<Qt::Key>& keys) {
        for (Qt::Key key : keys) {
            QWidget* focused = QApplication::focusWidget();
            ASSERT_TRUE(focused);
            QTest::keyClick(focused, key);
            QCoreApplication::processEvents();
        }
    }
    QString cell(int row, int col) {
        return window->model().project.FixedModsData.TextMatrix(row, col);
    }

    std::unique_ptr<PolicyCentral> window;
    QTableView* grid = nullptr;
};

TEST_F(DataGridTypingTest, NumbersTypedAfterEnterGoIntoTheCellsBelow) {
    click_cell(1, 1);
    press({Qt::Key_5, Qt::Key_Return, Qt::Key_6, Qt::Key_Return, Qt::Key_4});
    EXPECT_EQ(cell(1, 1), QStringLiteral("5"));
    EXPECT_EQ(cell(2, 1), QStringLiteral("6"));
    EXPECT_EQ(cell(3, 1), QStringLiteral("4"));
    // Enter on the last row closes the editor there; the grid keeps the focus and the cell.
    press({Qt::Key_Return});
    EXPECT_EQ(QApplication::focusWidget(), grid);
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(2, 1));
    EXPECT_EQ(cell(3, 2), QStringLiteral("80"));
}

// The key that starts an edit replaces the cell's 80 however the cell was reached.
TEST_F(DataGridTypingTest, TheFirstKeyReplacesTheTextOfACellReachedAnyWay) {
    const struct {
        const char* reached_by;
        int row;
        int col;
        std::vector<Qt::Key> keys;
    } cases[] = {
        {"a click", 2, 2, {}},
        {"an arrow", 2, 1, {Qt::Key_Right}},
        {"Enter", 1, 2, {Qt::Key_3, Qt::Key_Return}},
        {"Tab", 2, 1, {Qt::Key_3, Qt::Key_Tab}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reached_by);
        window->model().project.FixedModsData.setTextMatrix(2, 2, QStringLiteral("80"));
        click_cell(c.row, c.col);
        press(c.keys);
        press({Qt::Key_7});
        EXPECT_EQ(cell(2, 2), QStringLiteral("7"));
        press({Qt::Key_Return});
        EXPECT_EQ(cell(2, 2), QStringLiteral("7"));
    }
}

// Typing a value and Enter closes the editor and refreshes the window: the tree keeps the
// branches the user folded or unfolded, and the Data node its highlight. Opening a project shows
// every node once, as it does on its own.
TEST_F(DataGridTypingTest, TheTreeKeepsItsBranchesAndTheDataNodeThroughAClosedEditor) {
    auto* tree = control<QTreeWidget>(*window, "TreeView1");
    const auto node = [&](const char* key) {
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toString() == QLatin1String(key)) return *it;
        ADD_FAILURE() << "no node " << key;
        return static_cast<QTreeWidgetItem*>(nullptr);
    };
    const auto type_a_value = [&] {
        click_cell(1, 1);
        press({Qt::Key_5, Qt::Key_Return});
    };
    const auto expect_tree = [&](bool project_open, bool results_open) {
        EXPECT_EQ(node("P1")->isExpanded(), project_open);
        EXPECT_EQ(node("R1")->isExpanded(), results_open);
        EXPECT_EQ(tree->currentItem(), node("D1"));
    };

    // Started without a project: the Data node chosen shows in its branch.
    expect_tree(true, false);
    type_a_value();
    expect_tree(true, false);
    tree->expandItem(node("R1"));
    type_a_value();
    expect_tree(true, true);
    tree->collapseItem(node("P1"));
    type_a_value();
    expect_tree(false, true);

    // After File > Open every node shows; a branch folded then stays folded.
    test::make_policy_project(project_path, QString());
    dialogs.answer_file(project_path);
    window->model().file_open();
    EXPECT_TRUE(node("P1")->isExpanded());
    EXPECT_TRUE(node("R1")->isExpanded());
    lay_out_grid();
    tree->collapseItem(node("R1"));
    for (int i = 0; i < 2; ++i) {
        type_a_value();
        expect_tree(true, false);
    }
    EXPECT_EQ(cell(1, 1), QStringLiteral("5"));
}

// Long numbers typed key by key into a cell: a number the calculation can hold is taken
// however many digits it has; a key that would take it beyond the range is dropped with a
// message in words, the cell keeping what it had; "-" is dropped without a word, as any key the
// editor does not take.
TEST_F(DataGridTypingTest, TypedNumbersOfAnyLengthStayWithinTheCalculationsRange) {
    const auto repeated = [](char first, int count, char rest) {
        std::string keys(1, first);
        keys += std::string(static_cast<std::size_t>(count), rest);
        return keys;
    };
    const struct {
        const char* label;
        std::string keys;
        QString cell;
        int refusals;
    } cases[] = {
        {"1e63", repeated('1', 63, '0'), QStringLiteral("1") + QString(63, u'0'), 0},
        {"1e64", repeated('1', 64, '0'), QStringLiteral("1") + QString(64, u'0'), 0},
        {"-1e64", "-" + repeated('1', 64, '0'), QStringLiteral("1") + QString(64, u'0'), 0},
        {"1e308", repeated('1', 308, '0'), QStringLiteral("1") + QString(308, u'0'), 0},
        {"1e309", repeated('1', 309, '0'), QStringLiteral("1") + QString(308, u'0'), 1},
        // 308 nines are below 1.8E+308; a 309th nine would not be.
        {"320 nines", std::string(320, '9'), QString(308, u'9'), 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::size_t asked = dialogs.asked().size();
        for (int i = 0; i < c.refusals; ++i) dialogs.answer_msgbox(msgbox::OK);
        click_cell(1, 1);
        for (const char key : c.keys) {
            QTest::keyClick(QApplication::focusWidget(), key);
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(cell(1, 1), c.cell);
        ASSERT_EQ(dialogs.asked().size(), asked + static_cast<std::size_t>(c.refusals));
        for (std::size_t i = asked; i < dialogs.asked().size(); ++i) {
            const QString& prompt = dialogs.asked()[i].prompt;
            EXPECT_TRUE(prompt.contains(
                QStringLiteral("for \"Number of cows (Baseline)\" in row 1 (Feed additive: Class "
                               "1) is beyond the range of numbers the program can calculate with")))
                << prompt.toStdString();
            EXPECT_TRUE(prompt.endsWith(QStringLiteral("The cell keeps the value it had before.")));
        }
        press({Qt::Key_Return});
    }
}

// Every way a text reaches the open editor (Ctrl+V, its context menu's Paste, a middle click on
// a system with a selection clipboard, a drop) meets the check typed and stored values meet: a
// value the cell may hold is taken, anything else is refused in words that name the cell and its
// circumstance, the editor and the cell keeping what they held.
TEST_F(DataGridTypingTest, EveryPasteIntoTheEditorMeetsTheOneCheckAndARefusalIsSaid) {
    click_cell(2, 2);
    press({Qt::Key_4});
    auto* editor = window->findChild<QLineEdit*>(QStringLiteral("Text2"));
    ASSERT_TRUE(editor);
    // What the editor holds after each paste; null where it refuses the text. On this "."
    // machine a "," only groups thousands, and the editor holds the figure without it.
    const struct {
        QString pasted;
        QString held;
    } cases[] = {
        {QStringLiteral("7"), QStringLiteral("7")},
        {QStringLiteral("-5"), QString()},
        {QStringLiteral("12abc"), QString()},
        {QStringLiteral("1 000"), QString()},
        {QString(320, u'9'), QString()},
        {QStringLiteral("2,5"), QString()},
        {QStringLiteral("1,000"), QStringLiteral("1000")},
    };
    for (const test::LineEditPaste& path : test::line_edit_pastes()) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(path.name) + " " + c.pasted.left(20).toStdString());
            editor->setText(QStringLiteral("4"));
            const QString before = editor->text();
            const std::size_t asked = dialogs.asked().size();
            const bool taken = !c.held.isNull();
            if (!taken) dialogs.answer_msgbox(msgbox::OK);
            path.paste(*editor, c.pasted);
            QCoreApplication::processEvents();
            EXPECT_EQ(cell(2, 2), editor->text());
            if (taken) {
                EXPECT_TRUE(editor->text().contains(c.held)) << editor->text().toStdString();
                EXPECT_FALSE(editor->text().contains(u',')) << editor->text().toStdString();
                EXPECT_EQ(dialogs.asked().size(), asked);
                continue;
            }
            EXPECT_EQ(editor->text(), path.empties_first ? QString() : before);
            ASSERT_EQ(dialogs.asked().size(), asked + 1);
            const QString& prompt = dialogs.asked().back().prompt;
            EXPECT_TRUE(prompt.startsWith(QStringLiteral("The value \"")));
            EXPECT_TRUE(prompt.contains(QStringLiteral(
                "for \"Number of cows (Future)\" in row 2 (Feed additive: Class 2) is ")))
                << prompt.toStdString();
            EXPECT_TRUE(prompt.endsWith(QStringLiteral("The cell keeps the value it had before.")));
            EXPECT_EQ(dialogs.asked().back().title, QStringLiteral("Cannot proceed"));
        }
    }
}

// A decimal mark, sign or exponent key the data grid does not take is said where it was typed,
// on the grid and in the editor, so that "2,5" on this "." machine never becomes 25 without a
// word; no window opens for a key. Ctrl+A selects the editor's text, and a paste then replaces it.
TEST_F(DataGridTypingTest, AKeyTheGridDoesNotTakeIsSaidWhereItWasTypedAndCtrlASelectsAll) {
    const QString comma =
        QStringLiteral("\",\" is not taken: this computer's decimal mark is \".\".");
    const QString sign =
        QStringLiteral("\"-\" is not taken: figures here are zero or more and take no sign.");
    const QString exponent =
        QStringLiteral("\"e\" is not taken: figures here are typed in full, without an exponent.");
    click_cell(1, 1);
    press({Qt::Key_Minus});
    EXPECT_EQ(test::box_note(*grid), sign);
    EXPECT_EQ(cell(1, 1), QStringLiteral("80"));
    press({Qt::Key_2});
    auto* editor = window->findChild<QLineEdit*>(QStringLiteral("Text2"));
    ASSERT_TRUE(editor);
    ASSERT_TRUE(editor->hasFocus());
    for (const auto& [key, said] : {std::pair{Qt::Key_Comma, comma}, std::pair{Qt::Key_Minus, sign},
                                    std::pair{Qt::Key_E, exponent}}) {
        press({key});
        EXPECT_EQ(editor->text(), QStringLiteral("2"));
        EXPECT_EQ(test::box_note(*editor), said);
    }
    EXPECT_TRUE(dialogs.asked().empty());
    EXPECT_EQ(cell(1, 1), QStringLiteral("2"));

    QGuiApplication::clipboard()->setText(QStringLiteral("1,000"));
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(editor->selectedText(), QStringLiteral("2"));
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(editor->text(), QStringLiteral("1000"));
    EXPECT_EQ(cell(1, 1), QStringLiteral("1000"));
}

// The factor box of "Add normalisation factor" says a key it does not take as the data grid
// does; Ctrl+A selects its text, so a paste replaces it instead of joining it ("1001,000").
// Enter in the normalisation factor's title or value box is not its "Add": the frame stays open
// with both as typed and the factor list gains no row until "Add" is clicked. On a button with
// the focus, the frame's or the page's, Enter presses that button.
TEST_F(DataGridTypingTest, EnterInTheFactorBoxesAddsNothingAndPressesAFocusedButton) {
    window->model().window.panel = PolicyPanel::Builder;
    window->model().add_factor_show();
    auto* title = control<QLineEdit>(*window, "Text4");
    ASSERT_TRUE(title->isVisible());
    QTest::keyClicks(title, QStringLiteral("Herd total"));
    const int factors = window->model().project.MSFlexGrid3.Rows();
    test::expect_enter_does_nothing(*window, {"Text4", "Text5"});
    EXPECT_TRUE(title->isVisible());
    EXPECT_EQ(window->model().window.factor_title, QStringLiteral("Herd total12"));
    EXPECT_EQ(window->model().window.factor_value, QStringLiteral("12"));
    EXPECT_EQ(window->model().project.MSFlexGrid3.Rows(), factors);
    EXPECT_TRUE(dialogs.asked().empty());
    test::expect_focused_buttons_take_enter(*window);
}

// Escape anywhere in "Add normalisation factor" leaves the entry as its Cancel does: the frame
// hides, the boxes keep what was typed, nothing is added and nothing asked, the window stays open
// and the focus goes back to the "Add" that opened the entry. The window's own Escape would ask
// to save and close the whole project.
TEST_F(DataGridTypingTest, EscapeInTheFactorEntryLeavesTheEntryOnly) {
    window->model().window.panel = PolicyPanel::Builder;
    window->refresh();
    const int factors = window->model().project.MSFlexGrid3.Rows();
    const int modified = window->model().project.project_modified;
    for (const char* where : {"Text4", "Text5", "Command8", "Command12"}) {
        SCOPED_TRACE(where);
        QTest::mouseClick(control<QPushButton>(*window, "Command2"), Qt::LeftButton);
        auto* frame = control<QGroupBox>(*window, "Frame1");
        ASSERT_TRUE(frame->isVisible());
        auto* title = control<QLineEdit>(*window, "Text4");
        auto* value = control<QLineEdit>(*window, "Text5");
        title->setText(QStringLiteral("Herd total"));
        value->setText(QStringLiteral("250"));
        auto* receiver = control<QWidget>(*window, where);
        receiver->setFocus(Qt::TabFocusReason);
        QTest::keyClick(receiver, Qt::Key_Escape);
        EXPECT_FALSE(frame->isVisible());
        EXPECT_FALSE(window->model().window.add_factor_visible);
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(dialogs.asked().empty());
        EXPECT_EQ(window->model().project.MSFlexGrid3.Rows(), factors);
        EXPECT_EQ(window->model().project.project_modified, modified);
        EXPECT_EQ(title->text(), QStringLiteral("Herd total"));
        EXPECT_EQ(value->text(), QStringLiteral("250"));
        EXPECT_EQ(QApplication::focusWidget(), control<QPushButton>(*window, "Command2"));
    }
}

TEST_F(DataGridTypingTest, TheFactorBoxSaysAKeyItDoesNotTakeAndCtrlASelectsAll) {
    // The scenario builder's page, where "Add" of the factors shows the box.
    window->model().window.panel = PolicyPanel::Builder;
    window->model().add_factor_show();
    auto* box = control<QLineEdit>(*window, "Text5");
    ASSERT_TRUE(box->isVisible());
    box->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(box, QStringLiteral("1e"));
    EXPECT_EQ(box->text(), QStringLiteral("1"));
    EXPECT_EQ(
        test::box_note(*box),
        QStringLiteral("\"e\" is not taken: figures here are typed in full, without an exponent."));
    QGuiApplication::clipboard()->setText(QStringLiteral("1,000"));
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QStringLiteral("1,000"));
    EXPECT_EQ(window->model().window.factor_value, QStringLiteral("1,000"));
    EXPECT_TRUE(dialogs.asked().empty());
}

// Ctrl+V on the grid: values beyond the range are refused in words, each named, and nothing is
// pasted; one written with an exponent is refused as typing refuses it; a long one within it,
// typed in full, is pasted.
TEST_F(DataGridTypingTest, APasteOnTheGridRefusesValuesBeyondTheRangeInWords) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    click_cell(1, 1);
    clipboard->setText(QStringLiteral("1e309\t") + QString(320, u'9'));
    dialogs.answer_msgbox(msgbox::OK);
    window->model().paste();
    ASSERT_EQ(dialogs.asked().size(), 1u);
    // Both cells are named, with their count.
    EXPECT_EQ(
        dialogs.asked()[0].prompt,
        QStringLiteral("2 values of the data grid cannot be calculated with:\n"
                       "The value \"1e309\" for \"Number of cows (Baseline)\" in row 1 "
                       "(Feed additive: Class 1) is beyond the range of numbers the program "
                       "can calculate with (about 1.8E+308 at most).\n"
                       "The value \"9999999999999999...\" (320 characters) for \"Number of "
                       "cows (Future)\" in row 1 (Feed additive: Class 1) is beyond the range "
                       "of numbers the program can calculate with (about 1.8E+308 at most).\n"
                       "Nothing was changed."));
    EXPECT_EQ(dialogs.asked()[0].title, QStringLiteral("Cannot proceed"));
    EXPECT_EQ(cell(1, 1), QStringLiteral("80"));
    EXPECT_EQ(cell(1, 2), QStringLiteral("80"));
    // Within the range but with an exponent, which no key of the grid types: refused in words.
    clipboard->setText(QStringLiteral("1e64\t") + QString(308, u'9'));
    dialogs.answer_msgbox(msgbox::OK);
    window->model().paste();
    ASSERT_EQ(dialogs.asked().size(), 2u);
    EXPECT_EQ(dialogs.asked()[1].prompt,
              QStringLiteral("The value \"1e64\" for \"Number of cows (Baseline)\" in row 1 "
                             "(Feed additive: Class 1) is not taken: figures here are typed in "
                             "full, without an exponent. Nothing was changed."));
    EXPECT_EQ(cell(1, 1), QStringLiteral("80"));
    // Long ones within the range, typed in full, are pasted.
    const QString ten_to_64 = QStringLiteral("1") + QString(64, u'0');
    clipboard->setText(ten_to_64 + QStringLiteral("\t") + QString(308, u'9'));
    window->model().paste();
    EXPECT_EQ(dialogs.asked().size(), 2u);
    EXPECT_EQ(cell(1, 1), ten_to_64);
    EXPECT_EQ(cell(1, 2), QString(308, u'9'));
}

// Ctrl+V on the grid, one value over a selection or a block of lines: minus five cows or a text
// that is no number is refused in words naming the first such cell, and nothing is pasted, so
// that the calculation never meets negative emissions.
TEST_F(DataGridTypingTest, APasteOnTheGridRefusesNegativeValuesAndTextsInWords) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    const struct {
        const char* label;
        QString pasted;
        QString said;
    } cases[] = {
        {"-5 over the selection", QStringLiteral("-5"),
         QStringLiteral("The value \"-5\" for \"Number of cows (Baseline)\" in row 1 (Feed "
                        "additive: Class 1) is negative; data values are numbers of zero or more. "
                        "Nothing was changed.")},
        {"-5 in a block", QStringLiteral("5\t6\n-5\t6"),
         QStringLiteral("The value \"-5\" for \"Number of cows (Baseline)\" in row 2 (Feed "
                        "additive: Class 2) is negative; data values are numbers of zero or more. "
                        "Nothing was changed.")},
        {"12abc", QStringLiteral("12abc"),
         QStringLiteral("The value \"12abc\" for \"Number of cows (Baseline)\" in row 1 (Feed "
                        "additive: Class 1) is not a number; data values are numbers or nothing. "
                        "Nothing was changed.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        click_cell(1, 1);
        clipboard->setText(c.pasted);
        const std::size_t asked = dialogs.asked().size();
        dialogs.answer_msgbox(msgbox::OK);
        QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::processEvents();
        ASSERT_EQ(dialogs.asked().size(), asked + 1);
        EXPECT_EQ(dialogs.asked().back().prompt, c.said);
        for (int r = 1; r < 4; ++r)
            for (int col = 1; col < 3; ++col) EXPECT_EQ(cell(r, col), QStringLiteral("80"));
    }
    clipboard->setText(QStringLiteral("0"));
    QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(cell(1, 1), QStringLiteral("0"));
    // A thousand cows copied from a spreadsheet that groups thousands count as a thousand.
    clipboard->setText(QStringLiteral("1,000"));
    QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(cell(1, 1), QStringLiteral("1000"));
}

// The message boxes asked so far.
int message_boxes(const ScriptedDialogService& dialogs) {
    return static_cast<int>(std::count_if(dialogs.asked().begin(), dialogs.asked().end(),
                                          [](const auto& a) { return a.kind == u"MsgBox"; }));
}

// Runs the File menu's recent entry of `path`.
void open_recent_entry(PolicyCentral& w, const ProgramState& state, const QString& path) {
    for (int i = 1; i <= 4; ++i)
        if (state.recent_policy_files[i] == path)
            return w.findChild<QAction*>(QStringLiteral("mnuFileTemp%1").arg(i))->trigger();
    ADD_FAILURE() << "no recent entry " << path.toStdString();
}

// Goes through the project without changing it: the builder, the notes, and the data panel,
// where a cell's editor is opened and closed by Enter on the text it showed.
void look_through(PolicyCentral& w) {
    PolicyCentralModel& m = w.model();
    m.select_node(QStringLiteral("Y1"));
    m.show_notes();
    m.select_node(QStringLiteral("D1"));
    auto* grid = w.findChild<QTableView*>(QStringLiteral("FixedModsData"));
    const PolicyProject& p = m.project;
    for (int col = 0; col < p.FixedModsData.Cols() && p.FixedModsData.Rows() > 1; ++col) {
        if (!data_cell_editable(p.FixedModsDataID, col)) continue;
        const QModelIndex cell = grid->model()->index(0, col);
        grid->setCurrentIndex(cell);
        grid->edit(cell);
        auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(cell));
        ASSERT_TRUE(editor);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        return;
    }
}

// The commands that ask about unsaved changes before they drop the project, each run as a user
// runs it. A file dialog they show is cancelled. One that reads the project again marks it as
// opened, as every opening does, when it was not marked yet (a project just made by New).
struct DroppingCommand {
    const char* label;
    std::function<void(PolicyCentral&, ScriptedDialogService&, const ProgramState&)> run;
    bool closes;
    bool reads_again = false;
};
std::vector<DroppingCommand> dropping_commands() {
    const auto action = [](const char* name, bool file_dialog) {
        return [name, file_dialog](PolicyCentral& w, ScriptedDialogService& d,
                                   const ProgramState&) {
            if (file_dialog) d.answer_file(QString());
            w.findChild<QAction*>(QString::fromLatin1(name))->trigger();
        };
    };
    return {
        {"File > New", action("mnuFileNew", true), false},
        {"the toolbar's New", action("New", true), false},
        {"File > Open", action("mnuFileOpen", true), false},
        {"the toolbar's Open", action("Open", true), false},
        // The open project's own entry: it is read again.
        {"a recent entry",
         [](PolicyCentral& w, ScriptedDialogService&, const ProgramState& state) {
             open_recent_entry(w, state, state.policy_project_path);
         },
         false, true},
        {"File > Close", action("mnuFileClose", false), true},
        {"the close box",
         [](PolicyCentral& w, ScriptedDialogService&, const ProgramState&) { w.close(); }, true},
    };
}

// A project just opened, whichever way, and looked through without a change: no command asks
// about unsaved changes, and the file stays as it was. The notes typed into, each of them asks.
TEST_F(PolicyCentralWindowTest, NoCommandAsksToSaveAProjectJustOpenedAndLeftAsItWas) {
    test::make_policy_project(project_path, QStringLiteral("policy_project.sql"));
    const QString other = core.file_path(QStringLiteral("other.kpp"));
    test::make_policy_project(other, QString());
    const QString made = core.file_path(QStringLiteral("made.kpp"));
    const struct {
        const char* label;
        std::function<void(PolicyCentral&)> open;  // in a window shown without a project
        bool start_on_project;
    } ways[] = {
        {"the program started on it", [](PolicyCentral&) {}, true},
        {"File > Open",
         [&](PolicyCentral& w) {
             dialogs.answer_file(project_path);
             trigger(w, "mnuFileOpen");
         },
         false},
        {"a recent entry",
         [&](PolicyCentral& w) {
             dialogs.answer_file(other);
             trigger(w, "mnuFileOpen");
             open_recent_entry(w, state, project_path);
         },
         false},
        {"File > New",
         [&](PolicyCentral& w) {
             QFile::remove(made);
             dialogs.answer_file(made);
             trigger(w, "mnuFileNew");
         },
         false},
    };
    for (const auto& way : ways) {
        for (const DroppingCommand& command : dropping_commands()) {
            SCOPED_TRACE(QStringLiteral("opened by %1, then %2")
                             .arg(QLatin1String(way.label), QLatin1String(command.label))
                             .toStdString());
            dialogs = ScriptedDialogService();
            state.policy_project_path = way.start_on_project ? project_path : QString();
            auto window = open();
            way.open(*window);
            const QString opened = state.policy_project_path;
            ASSERT_FALSE(opened.isEmpty());
            look_through(*window);
            const QByteArray bytes = test::read_all(opened);
            command.run(*window, dialogs, state);
            EXPECT_EQ(message_boxes(dialogs), 0);
            EXPECT_EQ(window->isVisible(), !command.closes);
            if (!command.reads_again) EXPECT_EQ(test::read_all(opened), bytes);
        }
    }

    for (const DroppingCommand& command : dropping_commands()) {
        SCOPED_TRACE(command.label);
        dialogs = ScriptedDialogService();
        state.policy_project_path = project_path;
        auto window = open();
        window->model().show_notes();
        QTest::keyClicks(control<QPlainTextEdit>(*window, "Text1"), QStringLiteral("x"));
        dialogs.answer_msgbox(msgbox::Cancel);
        command.run(*window, dialogs, state);
        ASSERT_EQ(message_boxes(dialogs), 1);
        EXPECT_EQ(dialogs.asked().front().prompt, kSaveChangesText);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(state.policy_project_path, project_path);
        dialogs.answer_msgbox(msgbox::No);
        window->close();
    }
}

TEST_F(PolicyCentralWindowTest, TheSplitterFollowsThePointerWithinItsLimits) {
    auto window = open();
    window->resize(800, 600);
    auto* bar = control<QWidget>(*window, "Picture4");
    auto* tree = control<QWidget>(*window, "TreeView1");
    EXPECT_EQ(tree->width(), 160);
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(2, 5));
    QMouseEvent move(QEvent::MouseMove, QPointF(-100, 5), bar->mapToGlobal(QPointF(-100, 5)),
                     Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(bar, &move);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(-100, 5));
    EXPECT_EQ(tree->width(), 2300 / 15);
}

// Status panel 1 is empty and as wide as the tree, wherever the splitter stands; panel 2 holds
// the project's path.
TEST_F(PolicyCentralWindowTest, TheCaptionAndTheTwoStatusPanels) {
    test::make_policy_project(project_path, QString());
    state.policy_project_path = project_path;
    auto window = open();
    window->resize(800, 600);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("KESTRAN Policy Assessment"));
    auto* panel1 = control<QLabel>(*window, "StatusPanel1");
    ASSERT_TRUE(panel1);
    EXPECT_TRUE(panel1->text().isEmpty());
    EXPECT_EQ(panel1->width(), 160);
    EXPECT_EQ(control<QLabel>(*window, "StatusPanel2")->text(), project_path);
    auto* bar = control<QWidget>(*window, "Picture4");
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(2, 5));
    QMouseEvent move(QEvent::MouseMove, QPointF(100, 5), bar->mapToGlobal(QPointF(100, 5)),
                     Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(bar, &move);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(100, 5));
    QCoreApplication::processEvents();
    EXPECT_EQ(panel1->width(), control<QWidget>(*window, "TreeView1")->width());
    EXPECT_GT(panel1->width(), 160);
}

// Every node of the project tree has its picture, the same when it is selected: one each for the
// project, the policy, the data and the results, and one that the four results pages share, made
// once for them.
TEST_F(PolicyCentralWindowTest, EachNodeOfTheProjectTreeHasItsPicture) {
    auto window = open();
    std::set<qint64> icons;
    test::add_shown_icons(*control<QTreeWidget>(*window, "TreeView1")->model(), icons);
    EXPECT_EQ(icons.size(), 5u);
    std::map<QString, QImage> pictures;
    for (QTreeWidgetItemIterator it(control<QTreeWidget>(*window, "TreeView1")); *it; ++it) {
        const QString key = (*it)->data(0, Qt::UserRole).toString();
        const QIcon icon = (*it)->icon(0);
        ASSERT_FALSE(icon.isNull()) << key.toStdString();
        const QImage normal = icon.pixmap(16).toImage();
        EXPECT_EQ(icon.pixmap(16, QIcon::Selected).toImage(), normal) << key.toStdString();
        pictures[key] = normal;
    }
    ASSERT_EQ(pictures.size(), 8u);
    const QStringList own = {QStringLiteral("P1"), QStringLiteral("Y1"), QStringLiteral("D1"),
                             QStringLiteral("R1"), QStringLiteral("R2")};
    for (int i = 0; i < own.size(); ++i)
        for (int j = i + 1; j < own.size(); ++j)
            EXPECT_NE(pictures[own[i]], pictures[own[j]])
                << own[i].toStdString() << " " << own[j].toStdString();
    for (const char* page : {"R3", "R4", "R5"})
        EXPECT_EQ(pictures[QString::fromLatin1(page)], pictures[QStringLiteral("R2")]) << page;
}

// File, Print of the Project page whose notes hold a pasted web address of 320 letters without a
// space, on A4 and Letter, upright and landscape: every letter of it is on the paper, within the
// margins.
TEST_F(PolicyCentralWindowTest, ALongWordInTheNotesWrapsOnThePrintedPage) {
    const auto opened = open<PrintingToFileWindow>();
    PrintingToFileWindow& window = *opened;
    ASSERT_TRUE(shows_page(window, "policy_welcome.htm"));
    state.policy_project_path = project_path;
    // A shared document's address, with no mark in its key that a line may break after.
    QString address = QStringLiteral("https://www.example.org/records?key=");
    while (address.size() < 320) address += QStringLiteral("DairyHerd2024");
    address.truncate(320);
    PolicyProject& project = window.model().project;
    project.Text1 = QStringLiteral("Herd records: ") + address;
    window.model().select_node(QStringLiteral("P1"));
    PageWriter writer;
    ASSERT_TRUE(html_policy_project(project, state,
                                    PolicyPageContext{core.file_path(QString()), writer, window}));
    QTemporaryDir out;
    QPrinter& printer = window.printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    for (const test::Paper& paper :
         {test::kA4Upright, test::kA4Landscape, test::kLetterUpright, test::kLetterLandscape}) {
        SCOPED_TRACE(paper.name);
        ASSERT_TRUE(test::set_up(printer, paper));
        printer.setOutputFileName(out.filePath(QStringLiteral("project.pdf")));
        window.model().print(PrintCommand::Print);
        ASSERT_EQ(window.printed, QList<bool>{true});
        window.printed.clear();
        const test::PdfText text(printer.outputFileName());
        QString all;
        for (const QString& part : text.page_texts) all += test::without_spaces(part);
        EXPECT_TRUE(all.contains(address)) << text.page_texts.join("\f").toStdString();
        test::expect_within_margins(text, paper);
    }
}

// A project whose file name holds the marks of a page's text ("<i>", "&amp;") is named in status
// panel 2 as it is spelt: the panel draws what a label of plain text draws.
TEST_F(PolicyCentralWindowTest, TheStatusBarShowsAFileNameAsItIsSpelt) {
    project_path = core.file_path(QStringLiteral("<i>dairy &amp; beef.kpp"));
    test::make_policy_project(project_path, QString());
    state.policy_project_path = project_path;
    auto window = open();
    QCoreApplication::processEvents();
    auto* panel = control<QLabel>(*window, "StatusPanel2");
    ASSERT_TRUE(panel);
    ASSERT_EQ(panel->text(), project_path);
    QLabel spelt;
    spelt.setTextFormat(Qt::PlainText);
    spelt.setText(project_path);
    spelt.setFont(panel->font());
    spelt.setPalette(panel->palette());
    spelt.setAlignment(panel->alignment());
    spelt.resize(panel->size());
    const auto drawn = [](QWidget& label) {
        return label.grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    EXPECT_EQ(drawn(*panel), drawn(spelt));
}

// On the screen it is shown on (the suite runs this on X displays of 1024 x 768 and 1600 x 1000
// pixels too), with a project whose path is longer than the screen is wide and a farm name longer
// than the builder: the window opens within the screen, and stays within it on each panel with
// the splitter dragged across the window and past either edge; the splitter stops 2300 twips
// from either edge, and the panel shown ends within the window.
TEST_F(PolicyCentralWindowTest, TheWindowStaysWithinTheScreenAtEverySplitterPosition) {
    const QString folder = core.file_path(QString(200, u'f'));
    ASSERT_TRUE(QDir().mkpath(folder));
    project_path = QDir(folder).filePath(QStringLiteral("dairy.kpp"));
    test::make_policy_project(project_path, QString());
    state.policy_project_path = project_path;
    auto window = open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->model().project.Label2 = QString(40, u'W') + QStringLiteral(" Farm");
    window->refresh();
    const QRect screen = window->screen()->availableGeometry();
    auto* bar = control<QWidget>(*window, "Picture4");
    auto* tree = control<QWidget>(*window, "TreeView1");
    const auto settle = [] {
        for (int i = 0; i < 10; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        if (QGuiApplication::platformName() == u"xcb") QTest::qWait(100);
        QCoreApplication::processEvents();
    };
    const auto within = [&](QWidget* panel) {
        settle();
        EXPECT_TRUE(screen.contains(window->frameGeometry()))
            << "screen " << screen.width() << "x" << screen.height() << ", window frame at "
            << window->frameGeometry().x() << "," << window->frameGeometry().y() << " "
            << window->frameGeometry().width() << "x" << window->frameGeometry().height();
        ASSERT_TRUE(panel->isVisible()) << panel->objectName().toStdString();
        const QWidget* pane = panel->parentWidget()->parentWidget();
        EXPECT_LE(pane->mapTo(window.get(), QPoint(pane->width(), 0)).x(), window->width());
    };
    // The pointer pressed on the bar, moved to `x` in the window and released there.
    const auto drag_to = [&](int x) {
        const int from = bar->mapTo(window.get(), QPoint(0, 0)).x();
        QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(2, 5));
        QMouseEvent move(QEvent::MouseMove, QPointF(x - from, 5),
                         bar->mapToGlobal(QPointF(x - from, 5)), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(bar, &move);
        QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(x - from, 5));
    };
    within(control<QWidget>(*window, "WebBrowser1"));
    const struct {
        const char* panel;
        std::function<void()> show;
    } panels[] = {
        {"WebBrowser1", [&] { window->model().select_node(QStringLiteral("P1")); }},
        {"Frame5",
         [&] {
             window->model().select_node(QStringLiteral("Y1"));
             window->model().add_factor_show();
         }},
        {"Data_Frame", [&] { window->model().select_node(QStringLiteral("D1")); }},
        {"NotesFrame", [&] { window->model().show_notes(); }},
    };
    for (const auto& shown : panels) {
        SCOPED_TRACE(shown.panel);
        shown.show();
        auto* panel = control<QWidget>(*window, shown.panel);
        within(panel);
        const int width = window->width();
        for (int x = -200; x <= width + 200; x += width / 8) {
            SCOPED_TRACE(x);
            drag_to(x);
            within(panel);
        }
        // 2300 twips from the right edge: the pointer there and beyond stops the bar.
        EXPECT_EQ(tree->width(), (width * 15 - 2300) / 15);
        drag_to(-200);
        within(panel);
        EXPECT_EQ(tree->width(), 2300 / 15);
    }
}

// The normalisation factors on the scenario builder's page, driven as a user drives them: every
// command that makes a row current leaves "Delete" on that row. Before each command the grid
// holds "One", "Two" and "Three" with no row current (or the project's "Farm total" and "Sector"
// when the case opens it), and the settings hold "Alpha", "Beta" and "Gamma".
TEST_F(PolicyCentralWindowTest, DeleteRemovesTheRowTheCommandBeforeItMadeCurrent) {
    settings.SaveSetting(settings::kMainApp, settings::kSettings, settings::kNumberNormFactors.name,
                         QStringLiteral("3"));
    const QStringList settings_titles{"Alpha", "Beta", "Gamma"};
    for (int i = 1; i <= 3; ++i) {
        settings.SaveSetting(settings::kMainApp, settings::kNormFactors,
                             settings::text_norm_factor_key(i), settings_titles[i - 1]);
        settings.SaveSetting(settings::kMainApp, settings::kNormFactors,
                             settings::value_norm_factor_key(i), QString::number(i * 10));
    }
    struct SettingsFactors : test::FakePolicyCalculation {
        explicit SettingsFactors(const SettingsStore& store) : store(store) {}
        void load_norm_factors_from_settings(Grid& factors) override {
            kestran::load_norm_factors_from_settings(factors, store, QStringLiteral("."));
        }
        const SettingsStore& store;
    };
    const auto click = [this](PolicyCentral& w, const char* button) {
        QTest::mouseClick(control<QPushButton>(w, button), Qt::LeftButton);
    };
    const auto click_cell = [this](PolicyCentral& w, int row, int col) {
        auto* grid = control<QTableView>(w, "MSFlexGrid3");
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row - 1, col)).center());
    };
    const struct {
        const char* command;
        const char* project;  // the fixture of the project the window opens on, or none
        std::function<void(PolicyCentral&)> make_current;
        QStringList left;  // the titles after "Delete"
    } cases[] = {
        {"Add, a title and a value typed, Add in the entry frame",
         nullptr,
         [&](PolicyCentral& w) {
             click(w, "Command2");
             QTest::keyClicks(control<QLineEdit>(w, "Text4"), QStringLiteral("Four"));
             QTest::keyClicks(control<QLineEdit>(w, "Text5"), QStringLiteral("40"));
             click(w, "Command8");
         },
         {"One", "Two", "Three"}},
        {"Load from Settings: the last factor loaded is current",
         nullptr,
         [&](PolicyCentral& w) { click(w, "Command1"); },
         {"Alpha", "Beta"}},
        {"a tick, whose refresh keeps the row clicked",
         nullptr,
         [&](PolicyCentral& w) { click_cell(w, 2, 0); },
         {"One", "Three"}},
        {"Delete on the first row: the row below takes its place",
         nullptr,
         [&](PolicyCentral& w) {
             click_cell(w, 1, 1);
             click(w, "Command4");
         },
         {"Three"}},
        {"opening a project: its last factor read is current",
         "policy_project.sql",
         [](PolicyCentral&) {},
         {"Farm total"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        state.policy_project_path.clear();
        if (c.project) {
            test::make_policy_project(project_path, QString::fromLatin1(c.project));
            state.policy_project_path = project_path;
        }
        auto window = open([this](PolicyPageView&, RunProgress&) {
            return std::make_unique<SettingsFactors>(settings);
        });
        if (!c.project) {
            Grid& factors = window->model().project.MSFlexGrid3;
            factors = Grid(4, 3);
            set_norm_factor_header(factors);
            const QStringList titles{"One", "Two", "Three"};
            for (int r = 1; r <= 3; ++r) {
                factors.setTextMatrix(r, 1, titles[r - 1]);
                factors.setTextMatrix(r, 2, QString::number(r));
            }
        }
        window->model().window.panel = PolicyPanel::Builder;
        window->refresh();
        auto* grid = control<QTableView>(*window, "MSFlexGrid3");
        ASSERT_TRUE(grid->isVisible());
        c.make_current(*window);
        click(*window, "Command4");
        QStringList titles;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            titles << grid->model()->index(r, 1).data().toString();
        EXPECT_EQ(titles, c.left);
        EXPECT_EQ(window->model().project.project_modified, 1);
        window->model().project.project_modified = 0;
    }
}

// Each key held, as X sends it, on the normalisation factors' "Delete", which asks nothing: one
// factor goes, the one clicked, though the row below then takes its place.
TEST_F(PolicyCentralWindowTest, AKeyHeldOnTheFactorsDeleteRemovesOneFactor) {
    auto window = open();
    Grid& factors = window->model().project.MSFlexGrid3;
    factors = Grid(7, 3);
    set_norm_factor_header(factors);
    QStringList left;
    for (int r = 1; r <= 6; ++r) {
        left << QStringLiteral("F%1").arg(r);
        factors.setTextMatrix(r, 1, left.back());
        factors.setTextMatrix(r, 2, QString::number(r));
    }
    window->model().window.panel = PolicyPanel::Builder;
    window->refresh();
    auto* grid = control<QTableView>(*window, "MSFlexGrid3");
    ASSERT_TRUE(grid->isVisible());
    for (const test::ButtonKey& k : test::kButtonKeys) {
        SCOPED_TRACE(k.name);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(1, 1)).center());
        left.removeAt(1);
        test::Hold hold;
        hold.modifiers = k.modifiers;
        const test::HeldKey held =
            test::hold_key(*control<QPushButton>(*window, "Command4"), k.key, hold);
        EXPECT_EQ(held.questions, QStringList());
        QStringList titles;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            titles << grid->model()->index(r, 1).data().toString();
        EXPECT_EQ(titles, left);
    }
    window->model().project.project_modified = 0;
}

// The builder's two selection grids ticked and unticked by clicks on several rows, and the
// project tree's nodes clicked. A tick refreshes the window from inside the grid's own click,
// and the grid keeps its model through that: it shows the tick in place, the clicked cell
// staying current. After each click the window is up, the tick is the project's and shows.
TEST_F(PolicyCentralWindowTest, TheSelectionGridsAndTheTreeTakeClicksOnEveryRow) {
    auto window = open();
    PolicyProject& project = window->model().project;
    project.MSFlexGrid3 = Grid(4, 3);
    set_norm_factor_header(project.MSFlexGrid3);
    project.DataSelectGrid = Grid(1, 4);
    set_data_select_header(project.DataSelectGrid);
    for (int r = 1; r <= 3; ++r) {
        project.MSFlexGrid3.setTextMatrix(r, 1, QStringLiteral("Factor %1").arg(r));
        project.MSFlexGrid3.setTextMatrix(r, 2, QString::number(r));
        project.DataSelectGrid.setRows(r + 1);
        project.DataSelectGrid.setTextMatrix(r, 0, QStringLiteral("Item %1").arg(r));
        project.DataSelectGrid.setTextMatrix(r, 2, QString::number(r));
    }
    window->model().window.panel = PolicyPanel::Builder;
    window->model().window.data_select_visible = true;
    window->refresh();
    const struct {
        const char* grid_name;
        Grid& grid;
        int tick_col;
    } grids[] = {{"MSFlexGrid3", project.MSFlexGrid3, 0},
                 {"DataSelectGrid", project.DataSelectGrid, 1}};
    for (const auto& g : grids) {
        auto* view = control<QTableView>(*window, g.grid_name);
        ASSERT_TRUE(view->isVisible()) << g.grid_name;
        // Row 2, row 3, row 2 again (unticking it), row 1; the grid's model is not reset under
        // the click.
        const QSignalSpy resets(view->model(), &QAbstractItemModel::modelAboutToBeReset);
        std::map<int, bool> ticked;
        for (int row : {2, 3, 2, 1}) {
            SCOPED_TRACE(QStringLiteral("%1 row %2").arg(g.grid_name).arg(row).toStdString());
            const QModelIndex cell = view->model()->index(row - 1, g.tick_col);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                              view->visualRect(cell).center());
            ticked[row] = !ticked[row];
            ASSERT_TRUE(window->isVisible());
            EXPECT_EQ(resets.count(), 0);
            EXPECT_EQ(view->model()->rowCount(), 3);
            EXPECT_EQ(view->currentIndex(), cell);
            for (int r = 1; r <= 3; ++r) {
                EXPECT_EQ(is_ticked(g.grid, r, g.tick_col), ticked[r]) << r;
                EXPECT_EQ(view->model()->index(r - 1, g.tick_col).data().toString(),
                          ticked[r] ? QString(QChar(0x2713)) : QString())
                    << r;
            }
        }
    }
    auto* tree = control<QTreeWidget>(*window, "TreeView1");
    tree->expandAll();
    for (const char* key : {"D1", "Y1", "D1"}) {
        SCOPED_TRACE(key);
        QTreeWidgetItem* node = nullptr;
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toString() == QLatin1String(key)) node = *it;
        ASSERT_TRUE(node);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          tree->visualItemRect(node).center());
        ASSERT_TRUE(window->isVisible());
        EXPECT_EQ(tree->currentItem(), node);
        EXPECT_EQ(window->model().window.selected_node, QLatin1String(key));
    }
}

// The project tree moved by the keys shows each node's page as a click does; a results node
// refused for want of a project leaves the highlight on the node whose page still shows, reached
// by the keys or by the mouse, and on none before a node was chosen.
TEST_F(PolicyCentralWindowTest, ANodeReachedByTheKeysShowsItsPageAsAClickedOneDoes) {
    const auto item = [](QTreeWidget& tree, const char* key) {
        for (QTreeWidgetItemIterator it(&tree); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toString() == QLatin1String(key)) return *it;
        ADD_FAILURE() << "no node " << key;
        return static_cast<QTreeWidgetItem*>(nullptr);
    };
    const auto click = [](QTreeWidget& tree, QTreeWidgetItem* node) {
        for (QTreeWidgetItem* p = node->parent(); p; p = p->parent()) tree.expandItem(p);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(node).center());
    };
    {
        auto window = open();
        auto* tree = control<QTreeWidget>(*window, "TreeView1");
        const PolicyWindowState& w = window->model().window;
        click(*tree, item(*tree, "P1"));
        QTest::keyClick(tree, Qt::Key_Right);
        const struct {
            const char* key;
            const char* node;
            PolicyPanel panel;
        } steps[] = {
            {"Down", "Y1", PolicyPanel::Builder},
            {"Down", "D1", PolicyPanel::Data},
            {"Up", "Y1", PolicyPanel::Builder},
            {"Down", "D1", PolicyPanel::Data},
        };
        for (const auto& s : steps) {
            SCOPED_TRACE(s.node);
            QTest::keyClick(tree, QLatin1String(s.key) == QLatin1String("Up") ? Qt::Key_Up
                                                                                : Qt::Key_Down);
            EXPECT_EQ(tree->currentItem(), item(*tree, s.node));
            EXPECT_EQ(w.selected_node, QLatin1String(s.node));
            EXPECT_EQ(w.panel, s.panel);
        }
        const struct {
            const char* reached_by;
            std::function<void()> reach;
        } refused[] = {
            {"Down onto Results", [&] { QTest::keyClick(tree, Qt::Key_Down); }},
            {"a click on Total", [&] { click(*tree, item(*tree, "R2")); }},
            // Once, when the typing pauses: chosen on each letter, the word "results" asked on its
            // "r", and again on "re" and on each letter after, from the Data node put back.
            {"results typed at a user's pace",
             [&] {
                 const std::size_t before = dialogs.asked().size();
                 tree->setFocus();
                 test::send_keys(*window, test::word_keys(QStringLiteral("results")),
                                 [&] { return dialogs.asked().size() > before; });
             }},
        };
        for (const auto& r : refused) {
            SCOPED_TRACE(r.reached_by);
            const std::size_t asked = dialogs.asked().size();
            dialogs.answer_msgbox(msgbox::OK);
            r.reach();
            ASSERT_EQ(dialogs.asked().size(), asked + 1);
            EXPECT_EQ(dialogs.asked().back().prompt, kNothingToCalculateText);
            EXPECT_EQ(tree->currentItem(), item(*tree, "D1"));
            EXPECT_EQ(w.selected_node, QStringLiteral("D1"));
            EXPECT_EQ(w.panel, PolicyPanel::Data);
        }
    }
    auto window = open();
    auto* tree = control<QTreeWidget>(*window, "TreeView1");
    dialogs.answer_msgbox(msgbox::OK);
    click(*tree, item(*tree, "R1"));
    EXPECT_EQ(tree->currentItem(), nullptr);
    EXPECT_TRUE(window->model().window.selected_node.isEmpty());
}

}  // namespace
}  // namespace kestran
