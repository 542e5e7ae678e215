#include <sys/stat.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <filesystem>

#include "damaged_files.h"
#include "file_bytes.h"
#include "file_management.h"
#include "journal_on_disk.h"
#include "policy_central_fixture.h"
#include "project_file_load.h"
#include "saved_through_link.h"
#include "settings_keys.h"
#include "small_disk.h"
#include "typed_values_carry.h"

namespace kestran {
namespace {

using test::PolicyCentralTest;
using test::row_cells;

TEST_F(PolicyCentralTest, WithoutAProjectTheWelcomePageShows) {
    model().form_load();
    EXPECT_EQ(view.shown, (QStringList{"1 policy_welcome.htm"}));
    EXPECT_EQ(row_cells(model().project.MSFlexGrid3, 1), (QStringList{"", "From settings", "10"}));
    EXPECT_FALSE(model().window.options_enabled);
    EXPECT_EQ(model().window.tree_expansions, 0);
    EXPECT_TRUE(model().window.status_path.isEmpty());
}

TEST_F(PolicyCentralTest, TheStartUpLoadKeepsOptionsOffTreeCollapsedAndNothingChanged) {
    exec(QStringLiteral("INSERT INTO [General] ([Project Type]) VALUES ('3');"));
    state.policy_project_path = project_path;
    model().form_load();
    const PolicyCentralModel& m = model();
    EXPECT_EQ(m.window.status_path, project_path);
    // The practice type's handling runs inside the load: the summary page and the data grid.
    EXPECT_EQ(view.shown, (QStringList{"2 policy.htm", "1 policy_project.htm"}));
    EXPECT_TRUE(calculation.calls.contains(QStringLiteral("variations")));
    EXPECT_EQ(m.project.FixedModsData.Rows(), 3);
    EXPECT_FALSE(m.window.options_enabled);
    EXPECT_EQ(m.window.tree_expansions, 0);
    EXPECT_FALSE(m.window.timer_on);
    // The type's handling inside the load is no change of the user's.
    EXPECT_EQ(m.project.project_modified, 0);
    EXPECT_EQ(m.project.Label2, QStringLiteral("Home Farm"));
    EXPECT_TRUE(m.project.is_enabled(QStringLiteral("Command17")));
    EXPECT_EQ(state.recent_policy_files[1], project_path);
}

// A project named on the command line by a path relative to the folder the program started in,
// then opened again by File, Open (its full path), stands once in the recent projects, by its
// full path, so that the list still finds it when the program starts elsewhere.
TEST_F(PolicyCentralTest, AProjectOpenedByARelativePathIsOneRecentProject) {
    exec(QStringLiteral("INSERT INTO [General] ([Project Type]) VALUES ('3');"));
    const QFileInfo file(project_path);
    const QString started_in = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(file.absolutePath()));
    state.policy_project_path = file.fileName();
    model().form_load();
    ASSERT_EQ(model().window.status_path, file.fileName());
    dialogs.answer_file(project_path);
    model().file_open();
    ASSERT_TRUE(QDir::setCurrent(started_in));
    const QString full = file.canonicalFilePath();
    EXPECT_EQ(state.recent_policy_files[1], full);
    for (int i = 2; i <= 4; ++i) EXPECT_EQ(state.recent_policy_files[i], QString()) << i;
    EXPECT_EQ(
        settings.GetSetting(settings::kMainApp, settings::kSettings, settings::policy_files_key(1)),
        full);
    EXPECT_EQ(model().window.recent_menu.captions[1], QString());
}

// A results node may calculate for a while: its page browser shows the waiting page meanwhile,
// not the panel of the node before.
TEST_F(PolicyCentralTest, AResultsNodeShowsThePageBrowserWhileItCalculates) {
    PolicyCentralModel& m = opened();
    m.select_node(QStringLiteral("D1"));
    ASSERT_EQ(m.window.panel, PolicyPanel::Data);
    ASSERT_TRUE(m.window.edit_commands_enabled);
    std::vector<std::pair<PolicyPanel, bool>> during;
    calculation.on_click = [&] {
        during.emplace_back(m.window.panel, m.window.edit_commands_enabled);
    };
    const int refreshes = view.refreshes;
    m.select_node(QStringLiteral("R3"));
    m.select_node(QStringLiteral("D1"));
    ASSERT_EQ(during.size(), 2u);
    EXPECT_EQ(during[0], std::make_pair(PolicyPanel::Page, false));
    EXPECT_EQ(during[1], std::make_pair(PolicyPanel::Page, false));
    EXPECT_EQ(view.refreshes, refreshes + 3);
    EXPECT_EQ(m.window.panel, PolicyPanel::Data);
}

TEST_F(PolicyCentralTest, AStartUpFileThatCannotBeReadLeavesTheWelcomePage) {
    state.policy_project_path = core.file_path(QStringLiteral("missing.kpp"));
    dialogs.answer_msgbox(msgbox::OK);
    model().form_load();
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_TRUE(dialogs.asked()[0].prompt.contains(QStringLiteral("missing.kpp")));
    EXPECT_TRUE(state.policy_project_path.isEmpty());
    EXPECT_EQ(view.shown, (QStringList{"1 policy_welcome.htm"}));
}

// A window left without a project by an open it refused (or by none yet): Calc and the results
// nodes say there is nothing to calculate, run nothing and leave the pane and the tree as they
// were, rather than show a page of zeros.
TEST_F(PolicyCentralTest, WithoutAProjectThereIsNothingToCalculate) {
    const QString damaged = core.file_path(QStringLiteral("damaged.kpp"));
    test::make_policy_project(damaged, QString(), QStringLiteral("DELETE FROM [General];"
                                                                 "INSERT INTO [Policy Grids] VALUES"
                                                                 " (1, 0, 0, 'Milk'), (2, 0, 0, 'B3');"));
    for (const bool refused_open : {true, false}) {
        SCOPED_TRACE(refused_open ? "after a refused open" : "none opened");
        model_.reset();
        dialogs = ScriptedDialogService();
        model().form_load();
        if (refused_open) {
            dialogs.answer_file(damaged);
            dialogs.answer_msgbox(msgbox::OK);
            model().file_open();
            ASSERT_TRUE(state.policy_project_path.isEmpty());
        }
        const std::size_t asked = dialogs.asked().size();
        const QStringList shown = view.shown;
        calculation.calls.clear();
        for (const char* key : {"Calc", "R2", "R3"}) {
            SCOPED_TRACE(key);
            dialogs.answer_msgbox(msgbox::OK);
            if (QLatin1String(key) == QLatin1String("Calc"))
                model().toolbar_click(QStringLiteral("Calc"));
            else
                model().select_node(QString::fromLatin1(key));
        }
        ASSERT_EQ(dialogs.asked().size(), asked + 3);
        for (std::size_t i = asked; i < dialogs.asked().size(); ++i) {
            EXPECT_EQ(dialogs.asked()[i].prompt, kNothingToCalculateText);
            EXPECT_EQ(dialogs.asked()[i].title, QStringLiteral("Cannot proceed"));
        }
        EXPECT_TRUE(calculation.calls.filter(QStringLiteral("node")).isEmpty());
        EXPECT_EQ(view.shown, shown);
        EXPECT_EQ(model().window.panel, PolicyPanel::Page);
        EXPECT_FALSE(model().window.selected_node.startsWith(u'R'));
    }
}

TEST_F(PolicyCentralTest, TheCloseQuestion) {
    const struct {
        bool project_open;
        int modified;
        std::optional<int> answer;
        bool writable;
        bool closes;
        bool saved;
    } cases[] = {
        {false, 1, {}, true, true, false},
        {true, 0, {}, true, true, false},
        {true, 1, msgbox::Cancel, true, false, false},
        {true, 1, msgbox::No, true, true, false},
        {true, 1, msgbox::Yes, true, true, true},
        {true, 1, msgbox::Yes, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.project_open << c.modified << c.writable);
        model_.reset();
        dialogs = ScriptedDialogService();
        unwritable.clear();
        state.policy_project_path = c.project_open ? project_path : QString();
        model().form_load();
        state.current_assessment_path = QStringLiteral("/farm.kmd");
        model().project.project_modified = c.modified;
        model().project.Text1 = QStringLiteral("changed notes");
        if (c.answer) dialogs.answer_msgbox(*c.answer);
        if (!c.writable) {
            unwritable << project_path;
            dialogs.answer_msgbox(msgbox::OK);
        }
        EXPECT_EQ(model().query_unload(), c.closes);
        EXPECT_EQ(state.policy_project_path.isEmpty(), c.closes);
        EXPECT_EQ(state.current_assessment_path.isEmpty(), c.closes);
        if (c.answer)
            EXPECT_EQ(dialogs.asked()[0].prompt, kSaveChangesText);
        else
            EXPECT_TRUE(dialogs.asked().empty());
        const QStringList general = test::table_rows(project_path, QStringLiteral("General"));
        EXPECT_EQ(general.join(u',').contains(QStringLiteral("changed notes")), c.saved);
        if (c.saved) {
            exec(QStringLiteral("DELETE FROM [General];"));
        }
    }
}

// Scripted answers; while the question about unsaved changes is open, `on_question` runs once
// (a further close request reaching the window meanwhile).
class ClosingMeanwhileDialogs : public ScriptedDialogService {
  public:
    int MsgBox(const QString& prompt, int style, const QString& title) override {
        if (prompt == kSaveChangesText && on_question) std::exchange(on_question, nullptr)();
        return ScriptedDialogService::MsgBox(prompt, style, title);
    }
    std::function<void()> on_question;
};

// A project changed after the start-up load, closed during a Calc (the close held through it)
// and again while the question is open, as a user clicks the close box of a window that seems
// not to answer. The question comes once, for the one close; the requests made while it is open
// are that close. The file is written only by a Yes.
TEST_F(PolicyCentralTest, TheCloseQuestionComesOnceHoweverOftenTheCloseIsAsked) {
    exec(QStringLiteral("INSERT INTO [General] ([Project Type]) VALUES ('3');"));
    for (const int answer : {msgbox::No, msgbox::Cancel, msgbox::Yes}) {
        SCOPED_TRACE(answer);
        ClosingMeanwhileDialogs asking;
        PolicyOpeners openers;
        openers.run_wizard = [](ProgramState&) {};
        openers.show_search = [] {};
        openers.open_document = [](const QString&) {};
        state.policy_project_path = project_path;
        state.file_stamps = FileStamps();
        test::RecordingPolicyView window_view;
        PolicyCentralModel m(PolicyCentralParts{state, asking, settings, calculation, openers,
                                                core.file_path(QString())},
                             window_view);
        m.form_load();
        m.load_from_settings();
        ASSERT_EQ(m.project.project_modified, 1);
        const QByteArray bytes = test::read_all(project_path);
        calculation.on_click = [&] { EXPECT_TRUE(window_view.pages.hold_close()); };
        std::vector<bool> nested;
        asking.on_question = [&] {
            for (int request = 0; request < 5; ++request) nested.push_back(m.query_unload());
        };
        asking.answer_msgbox(answer);
        window_view.close_requests = 0;
        m.toolbar_click(QStringLiteral("Calc"));
        calculation.on_click = nullptr;
        // The close held through the click reaches the window once the click has ended.
        ASSERT_EQ(window_view.close_requests, 1);
        const bool closes = m.query_unload();
        EXPECT_EQ(nested, std::vector<bool>(5, false));
        int questions = 0;
        for (const auto& a : asking.asked()) questions += a.prompt == kSaveChangesText ? 1 : 0;
        EXPECT_EQ(questions, 1);
        EXPECT_EQ(closes, answer != msgbox::Cancel);
        EXPECT_EQ(state.policy_project_path.isEmpty(), closes);
        EXPECT_EQ(test::read_all(project_path) == bytes, answer != msgbox::Yes);
    }
}

TEST_F(PolicyCentralTest, NewCreatesAnEmptyProjectWaitingForItsType) {
    opened();
    model().project.project_modified = 1;
    const int expansions_before = model().window.tree_expansions;
    const QString path = core.file_path(QStringLiteral("new.kpp"));
    dialogs.answer_msgbox(msgbox::No);
    dialogs.answer_file(path);
    view.shown.clear();
    model().file_new();
    const PolicyCentralModel& m = model();
    EXPECT_TRUE(QFileInfo(path).isFile());
    EXPECT_EQ(state.policy_project_path, path);
    EXPECT_EQ(m.window.status_path, path);
    EXPECT_TRUE(m.window.options_enabled);
    EXPECT_TRUE(m.project.project_type.isEmpty());
    // The open project's changes were asked about (No): the new one has none.
    EXPECT_EQ(m.project.project_modified, 0);
    EXPECT_EQ(m.project.recalc_needed, 1);
    for (const auto& [name, on] : m.project.enabled) EXPECT_FALSE(on) << name.toStdString();
    EXPECT_EQ(m.window.tree_expansions, expansions_before + 1);
    EXPECT_EQ(m.window.panel, PolicyPanel::Builder);
    EXPECT_TRUE(m.window.timer_on);
    EXPECT_TRUE(calculation.calls.contains(QStringLiteral("node Y1")));
    EXPECT_EQ(view.shown.first(), QStringLiteral("1 policy_project.htm"));
    EXPECT_THAT(state.recent_policy_files, testing::Contains(path));
}

TEST_F(PolicyCentralTest, TheCloseQuestionComesFirstAndCancelChangesNothing) {
    opened();
    model().project.project_modified = 1;
    for (auto command : {&PolicyCentralModel::file_new, &PolicyCentralModel::file_open}) {
        dialogs = ScriptedDialogService();
        dialogs.answer_msgbox(msgbox::Cancel);
        (model().*command)();
        ASSERT_EQ(dialogs.asked().size(), 1u);
        EXPECT_EQ(dialogs.asked()[0].prompt, kSaveChangesText);
        EXPECT_EQ(state.policy_project_path, project_path);
        EXPECT_EQ(model().project.project_modified, 1);
    }
}

TEST_F(PolicyCentralTest, NewOrANameCancelledChangesNothing) {
    dialogs.answer_file(QString());
    model().file_new();
    EXPECT_TRUE(state.policy_project_path.isEmpty());
    EXPECT_EQ(view.refreshes, 0);

    const QString folder = core.file_path(QStringLiteral("locked"));
    unwritable << folder;
    dialogs.answer_file(folder + QStringLiteral("/p.kpp"));
    dialogs.answer_msgbox(msgbox::OK);
    model().file_new();
    EXPECT_TRUE(prompts().last().contains(folder + QStringLiteral("/p.kpp")));
    EXPECT_TRUE(state.policy_project_path.isEmpty());
}

TEST_F(PolicyCentralTest, OpenRefusesFilesItCannotUseAndLeavesThemAlone) {
    const QString text = core.file_path(QStringLiteral("notes.kpp"));
    test::write_all(text, "just some text\n");
    const QString foreign = core.file_path(QStringLiteral("farm.kpp"));
    test::make_farm_file(foreign, QStringLiteral("farm A"));
    const QString read_only = core.file_path(QStringLiteral("read_only.kpp"));
    test::make_policy_project(read_only, QString());
    unwritable << read_only;
    for (const QString& path :
         {core.file_path(QStringLiteral("missing.kpp")), text, foreign, read_only}) {
        const QByteArray bytes = test::read_all(path);
        const QDateTime modified = QFileInfo(path).lastModified();
        dialogs.answer_file(path);
        dialogs.answer_msgbox(msgbox::OK);
        model().file_open();
        EXPECT_TRUE(prompts().last().contains(path)) << path.toStdString();
        EXPECT_TRUE(state.policy_project_path.isEmpty());
        EXPECT_EQ(test::read_all(path), bytes);
        EXPECT_EQ(QFileInfo(path).lastModified(), modified);
    }
    EXPECT_EQ(dialogs.asked().size(), 8u);
}

// A file that is no policy project, whichever way it comes in: named on the command line (the
// window's loading), File, Open or the recent projects. One message names it, the file is left as
// it was, no project is open and the welcome page shows. The one check comes before anything
// reads the file whole: a refused file is never fingerprinted for the changed-on-disk check,
// which on the 2 GB sparse file would read 2 GB.
TEST_F(PolicyCentralTest, AFileThatIsNoProjectIsRefusedOnEveryWayIn) {
    const struct {
        const char* way;
        std::function<void(const QString&)> open;
    } ways[] = {
        {"the command line",
         [&](const QString& path) {
             state.policy_project_path = path;
             model().form_load();
         }},
        {"File, Open",
         [&](const QString& path) {
             model().form_load();
             dialogs.answer_file(path);
             model().file_open();
         }},
        {"the recent projects",
         [&](const QString& path) {
             model().form_load();
             state.recent_policy_files[1] = path;
             model().open_recent(1);
         }},
    };
    QTemporaryDir damaged;
    for (const test::DamagedFile& file : test::damaged_files(QDir(damaged.path()), "kpp")) {
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(file.what) + " through " + way.way);
            model_.reset();
            view.shown.clear();
            dialogs = ScriptedDialogService();
            state.file_stamps = FileStamps();
            const test::FileState before = test::file_state(file.path);
            dialogs.answer_msgbox(msgbox::OK);
            way.open(file.path);
            const QStringList messages = prompts().filter(QRegularExpression("^MsgBox:"));
            ASSERT_EQ(messages.size(), 1) << prompts().join('\n').toStdString();
            EXPECT_TRUE(messages[0].contains(file.path)) << messages[0].toStdString();
            EXPECT_TRUE(messages[0].contains(file.said)) << messages[0].toStdString();
            EXPECT_EQ(dialogs.asked().back().title, kCannotOpenFileTitle);
            EXPECT_TRUE(state.policy_project_path.isEmpty());
            EXPECT_TRUE(view.shown.contains(QStringLiteral("1 policy_welcome.htm")));
            EXPECT_FALSE(model().window.options_enabled);
            EXPECT_FALSE(state.file_stamps.knows(file.path));
            EXPECT_EQ(test::file_state(file.path), before);
        }
    }
}

// A project whose stored grids do not hold together is refused by the loader, through the File
// menu and the recent-projects list alike, before anything is written to it: its general row
// keeps its policy text and the file its bytes and its time.
TEST_F(PolicyCentralTest, ADamagedProjectIsRefusedWithoutBeingWritten) {
    const struct {
        const char* name;
        const char* sql;
    } damaged[] = {
        {"row_index.kpp", "INSERT INTO [Policy Grids] VALUES (1, 35001, 0, 'x');"},
        {"beyond_records.kpp", "INSERT INTO [Policy Grids] VALUES (1, 5, 3, 'x');"},
        {"grid_table.kpp", "DROP TABLE [Policy Grids]; CREATE TABLE [Policy Grids] (GID LONG);"},
    };
    for (const auto& c : damaged) {
        for (const bool recent : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (recent ? " from the recent list" : " from File"));
            const QString path = core.file_path(QString::fromLatin1(c.name));
            QFile::remove(path);
            test::make_policy_project(
                path, QString(),
                QStringLiteral("INSERT INTO [General] VALUES ('3', 'The policy text', 'Notes');") +
                    QString::fromLatin1(c.sql));
            const QByteArray bytes = test::read_all(path);
            const QDateTime modified = QFileInfo(path).lastModified();
            dialogs.answer_msgbox(msgbox::OK);
            if (recent) {
                state.recent_policy_files[1] = path;
                model().open_recent(1);
            } else {
                dialogs.answer_file(path);
                model().file_open();
            }
            ASSERT_FALSE(prompts().isEmpty());
            EXPECT_TRUE(prompts().last().endsWith(kNotPolicyProjectText.arg(path)))
                << prompts().last().toStdString();
            EXPECT_TRUE(state.policy_project_path.isEmpty());
            EXPECT_EQ(test::read_all(path), bytes);
            EXPECT_EQ(QFileInfo(path).lastModified(), modified);
        }
    }
}

// The stored grid of `OpeningRunsTheTypesHandlingBeforeTheStoredCells` damaged, opened through
// the File menu, the type's handling building the grid of "-11-" (4.5 under B3) and "-12-" (7
// under F3). A file that has data columns but no general row, or two columns of one id, is
// refused naming how, before anything is written to it. A stored grid that gives a circumstance
// twice, or keys a row by no class, no longer matches the built one: its values that belong to
// no certain circumstance are kept aside, and the message counts them as not carried and names
// the row keyed by no class.
TEST_F(PolicyCentralTest, AStoredGridThatContradictsItselfIsRefusedOrKeptAsideAndCounted) {
    const QString stored = QStringLiteral(
        "INSERT INTO [Policy Grids] VALUES (1, 0, 0, 'Feed additive'),"
        " (1, 0, 1, 'Milk yield (Baseline)'), (1, 0, 2, 'Milk yield (Future)'),"
        " (1, 1, 0, 'Class -11-'), (1, 1, 1, '4.5'), (1, 1, 2, ''),"
        " (1, 2, 0, 'Class -12-'), (1, 2, 1, ''), (1, 2, 2, '7'),"
        " (2, 0, 0, ''), (2, 0, 1, 'B3'), (2, 0, 2, 'F3'), (2, 1, 0, '-11-'), (2, 1, 1, ''),"
        " (2, 1, 2, ''), (2, 2, 0, '-12-'), (2, 2, 1, ''), (2, 2, 2, '');");
    const QString first_key =
        QStringLiteral("UPDATE [Policy Grids] SET [GData] = '%1' WHERE [GID] = 2 AND [GRow] = 1 "
                       "AND [GCol] = 0;");
    const struct {
        const char* name;
        QString type;
        QString sql;
        const char* refusal;  // empty: opened, the values counted
        CarriedValues counts;
        QString fault = {};  // what the rebuild names as at fault in the saved grid
    } cases[] = {
        {"no general row", QString(), QString(),
         "is damaged: its General table holds no row, so it stores no project type, yet its data "
         "grid has the data columns that only a project type builds. It was not opened.",
         {}},
        {"a data column's id twice", QStringLiteral("3"),
         QStringLiteral("INSERT INTO [Policy Grids] VALUES (1, 0, 3, 'Milk yield (Future)'),"
                        " (1, 1, 3, '5'), (1, 2, 3, '5'), (2, 0, 3, 'F3'), (2, 1, 3, ''),"
                        " (2, 2, 3, '');"),
         "is damaged: in its data grid, columns 3, 4 have the same data item id \"F3\"",
         {}},
        {"a circumstance in a further row", QStringLiteral("3"),
         QStringLiteral("INSERT INTO [Policy Grids] VALUES (1, 3, 0, 'Class -11-'), (1, 3, 1, '50'),"
                        " (1, 3, 2, '50'), (2, 3, 0, '-11-'), (2, 3, 1, ''), (2, 3, 2, '');"),
         "",
         {1, 3, 3},
         QStringLiteral("rows 1, 3 of the saved grid give circumstances that other rows of it "
                        "give too")},
        {"a key naming a class the core lacks", QStringLiteral("3"), first_key.arg("-99-"), "",
         {1, 1, 0},
         QStringLiteral("row 1 of the saved grid is keyed \"-99-\", which names no class of the "
                        "core database")},
        {"a key that is no number", QStringLiteral("3"), first_key.arg("abc"), "", {1, 1, 0, 1},
         QStringLiteral("row 1 of the saved grid is keyed \"abc\", which names no class of the "
                        "core database")},
        {"a blank key", QStringLiteral("3"), first_key.arg(""), "", {1, 1, 0},
         QStringLiteral("row 1 of the saved grid has no key")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        model_.reset();
        dialogs = ScriptedDialogService();
        state.policy_project_path.clear();
        exec(QStringLiteral("DELETE FROM [General]; DELETE FROM [Policy Grids];") + stored + c.sql);
        if (!c.type.isEmpty())
            exec(QStringLiteral("INSERT INTO [General] ([Project Type], [Policy]) VALUES ('%1', '');")
                     .arg(c.type));
        const QByteArray bytes = test::read_all(project_path);
        dialogs.answer_msgbox(msgbox::OK);
        dialogs.answer_file(project_path);
        model().file_open();
        const QStringList messages = prompts().filter(QStringLiteral("MsgBox:"));
        ASSERT_EQ(messages.size(), 1) << qPrintable(prompts().join(u'\n'));
        if (QLatin1String(c.refusal).isEmpty()) {
            const QStringList faults =
                c.fault.isEmpty() ? QStringList() : QStringList{c.fault};
            // The built grid gives the stored grid's circumstances and data items: its rows at
            // fault are the reason it gave way.
            const QString rebuilt = data_grid_rebuilt_text({kUnplaceableReason, c.counts, faults});
            EXPECT_EQ(messages[0], QStringLiteral("MsgBox:") + rebuilt)
                << messages[0].toStdString();
            EXPECT_EQ(state.policy_project_path, project_path);
            const Grid& data = model().project.FixedModsData;
            EXPECT_EQ(test::row_cells(data, 1), (QStringList{"Class -11-", "", ""}));
            EXPECT_EQ(test::row_cells(data, 2), (QStringList{"Class -12-", "", "7"}));
            EXPECT_EQ(set_aside_count(model().project.SetAsideValues), c.counts.set_aside);
            continue;
        }
        EXPECT_TRUE(messages[0].contains(QStringLiteral("The file \"%1\" ").arg(project_path) +
                                         QLatin1String(c.refusal)))
            << messages[0].toStdString();
        EXPECT_TRUE(state.policy_project_path.isEmpty());
        EXPECT_EQ(test::read_all(project_path), bytes);
    }
}

// The baseline lists its classes again, under the other spellings of their codes: opening the
// project compares each practice once, and saving stores the comparison with one row each.
TEST_F(PolicyCentralTest, AClassListedAgainInTheBaselineIsComparedOnce) {
    exec(
        QStringLiteral("INSERT INTO [XSave Items Baseline] VALUES ('N20'), ('N20'), ('n20'), "
                       "('N020'), ('N10'), ('N60'), ('N60');"));
    opened();
    const Grid& diff = model().project.ModGridDiff;
    ASSERT_EQ(diff.Rows(), 6);
    EXPECT_EQ(test::row_cells(diff, 1),
              (QStringList{"Feed additive", "No additive", "Nitrate additive",
                           "2#+0#Needs a feed store^Lower feed cost"}));
    EXPECT_EQ(test::row_cells(diff, 2),
              (QStringList{"Slurry cover", "Open store", "Covered store", "4#+0#"}));
    EXPECT_EQ(test::row_cells(diff, 5), (QStringList{"Soil type", "Clay soil", "", ""}));
    QStringList replaced;
    for (int i = 0; i < model().project.List6.ListCount(); ++i)
        replaced << model().project.List6.List(i);
    EXPECT_EQ(replaced, (QStringList{"1", "2", "4", "4"}));

    ASSERT_TRUE(model().file_save());
    int saved_cells = 0;
    for (const QString& row : test::table_rows(project_path, QStringLiteral("Policy Grids")))
        if (row.startsWith(QStringLiteral("4|"))) ++saved_cells;
    EXPECT_EQ(saved_cells, 6 * 4);
}

// Opening marks the project as this program's own. A project that carries the mark already, as
// every project this program opened or saved does, is left exactly as it is: writing the mark
// again would replace the whole file for nothing.
TEST_F(PolicyCentralTest, OpeningWritesTheMarkOnlyWhereItIsMissing) {
    const struct {
        const char* policy;
        bool written;
    } cases[] = {{"NULL", true}, {"'Access'", true}, {"''", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.policy);
        exec(QStringLiteral("DELETE FROM [General];"
                            "INSERT INTO [General] ([Project Type], [Policy]) VALUES ('3', %1);")
                 .arg(QLatin1String(c.policy)));
        // A day-old modification time shows whether the file was written.
        const QDateTime before =
            QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch() - 86400);
        {
            QFile file(project_path);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_TRUE(file.setFileTime(before, QFileDevice::FileModificationTime));
        }
        const QByteArray bytes = test::read_all(project_path);
        dialogs.answer_file(project_path);
        model().file_open();
        ASSERT_EQ(state.policy_project_path, project_path);
        EXPECT_EQ(test::table_rows(project_path, QStringLiteral("General")),
                  QStringList{QStringLiteral("3||null")});
        EXPECT_EQ(QFileInfo(project_path).lastModified() != before, c.written);
        if (!c.written) {
            EXPECT_EQ(test::read_all(project_path), bytes);
        }
        EXPECT_EQ(model().project.project_modified, 0);
    }
}

TEST_F(PolicyCentralTest, OpeningGivesAnEmptyGeneralTableOneRow) {
    opened(QString());
    EXPECT_EQ(test::table_rows(project_path, QStringLiteral("General")),
              (QStringList{"null||null"}));
    EXPECT_EQ(model().project.project_modified, 0);
    EXPECT_EQ(model().project.recalc_needed, 1);
    EXPECT_TRUE(model().window.options_enabled);
    EXPECT_EQ(model().window.tree_expansions, 1);
    EXPECT_TRUE(model().window.timer_on);
    EXPECT_TRUE(view.shown.contains(QStringLiteral("1 policy_project.htm")));
    EXPECT_TRUE(view.shown.contains(QStringLiteral("2 policy.htm")));
}

// File > Open from the results or the Data page: the pane shows the project page and the tree
// highlights the Project node, every node unfolded.
TEST_F(PolicyCentralTest, OpeningShowsTheProjectPageWithItsNodeSelected) {
    for (const char* before : {"R1", "D1"}) {
        SCOPED_TRACE(before);
        opened();
        model().select_node(QString::fromLatin1(before));
        const int expansions = model().window.tree_expansions;
        view.shown.clear();
        dialogs.answer_file(project_path);
        model().file_open();
        EXPECT_TRUE(view.shown.contains(QStringLiteral("1 policy_project.htm")));
        EXPECT_EQ(model().window.selected_node, QStringLiteral("P1"));
        EXPECT_EQ(model().window.panel, PolicyPanel::Page);
        EXPECT_FALSE(model().window.edit_commands_enabled);
        EXPECT_EQ(model().window.tree_expansions, expansions + 1);
    }
}

TEST_F(PolicyCentralTest, OpeningSetsTheButtonsByType) {
    const QStringList all{"Command10", "Command7", "Command16", "Command3",
                          "Command5",  "Command9", "Command17"};
    const struct {
        const char* type;
        QStringList enabled;
        bool data_select;
    } cases[] = {
        {"3", all, false},
        {"1", all, false},
        {"2", {"Command10", "Command7", "Command16"}, true},
        {"", {"Command10", "Command7", "Command16", "Command5"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        model_.reset();
        exec(QStringLiteral("DELETE FROM [General];"));
        opened(QString::fromLatin1(c.type));
        QStringList enabled;
        for (const QString& name : all)
            if (model().project.is_enabled(name)) enabled << name;
        EXPECT_EQ(enabled, c.enabled);
        EXPECT_EQ(model().window.data_select_visible, c.data_select);
        EXPECT_EQ(model().window.future_row_enabled, !c.data_select);
    }
}

// Opening runs the type's option handling as a click would, and the stored cells then go over
// the grids it rebuilt when they describe the same circumstances; opening clears the changed
// mark the handling set.
TEST_F(PolicyCentralTest, OpeningRunsTheTypesHandlingBeforeTheStoredCells) {
    // Saving stores every cell of a grid's extent.
    exec(QStringLiteral(
        "INSERT INTO [Policy Grids] VALUES (1, 0, 0, 'Feed additive'),"
        " (1, 0, 1, 'Milk yield (Baseline)'), (1, 0, 2, 'Milk yield (Future)'),"
        " (1, 1, 0, 'Class -11-'), (1, 1, 1, '4.5'), (1, 1, 2, ''),"
        " (1, 2, 0, 'Class -12-'), (1, 2, 1, ''), (1, 2, 2, '7'),"
        " (1, 3, 0, 'Class -10-'), (1, 3, 1, ''), (1, 3, 2, ''),"
        " (2, 0, 0, ''), (2, 0, 1, 'B3'), (2, 0, 2, 'F3'), (2, 1, 0, '-11-'), (2, 1, 1, ''),"
        " (2, 1, 2, ''), (2, 2, 0, '-12-'), (2, 2, 1, ''), (2, 2, 2, ''),"
        " (2, 3, 0, '-10-'), (2, 3, 1, ''), (2, 3, 2, '');"));
    // A row for each class of the feed additive, the baseline's (10) among them.
    calculation.variation_keys << QStringLiteral("-10-");
    opened(QStringLiteral("3"));
    const PolicyProject& p = model().project;
    EXPECT_TRUE(calculation.calls.contains(QStringLiteral("variations")));
    EXPECT_EQ(test::grid_cells(p.FixedModsData),
              (QStringList{"Feed additive", "Milk yield (Baseline)", "Milk yield (Future)",
                           "Class -11-", "4.5", "", "Class -12-", "", "7", "Class -10-", "",
                           ""}));
    EXPECT_EQ(p.FixedModsDataID.TextMatrix(2, 0), QStringLiteral("-12-"));
    EXPECT_TRUE(prompts().filter(QStringLiteral("MsgBox:")).isEmpty())
        << qPrintable(prompts().join(u'\n'));
    EXPECT_EQ(p.project_modified, 0);
    EXPECT_EQ(p.recalc_needed, 1);
}

// A project of each type, saved with values typed into its grids, comes back with every grid as
// it was saved, whether opened from the File menu or by starting on it.
TEST_F(PolicyCentralTest, EveryTypeLoadsBackTheGridsItSaved) {
    const auto grids = [](const PolicyProject& p) {
        QStringList all;
        for (const Grid* g :
             {&p.FixedModsData, &p.FixedModsDataID, &p.DataSelectGrid, &p.ModGridDiff}) {
            all << QStringLiteral("%1x%2").arg(g->Rows()).arg(g->Cols());
            all << test::grid_cells(*g);
        }
        return all;
    };
    // A row for each class of the feed additive, the baseline's (10) among them.
    const QStringList keys{QStringLiteral("-11-"), QStringLiteral("-12-"), QStringLiteral("-10-")};
    for (const char* type : {"1", "2", "3"}) {
        SCOPED_TRACE(type);
        model_.reset();
        calculation.variation_keys = keys;
        // The scenarios alone: the type's handling builds the components and grids afresh.
        exec(QStringLiteral(
            "DELETE FROM [General]; DELETE FROM [Policy Grids]; DELETE FROM [Components];"));
        opened(QString::fromLatin1(type));
        if (QLatin1String(type) == QLatin1String("2")) {
            // The option's click lists the baseline's data items, which the open has read.
            model().option_click(QStringLiteral("2"));
            calculation.variation_keys.clear();
            model().data_select_click(1, 1);
            ASSERT_TRUE(is_ticked(model().project.DataSelectGrid, 1, 1));
        }
        // A value typed into the last data column of each variation row.
        const PolicyProject& p = model().project;
        const int last = p.FixedModsData.Cols() - 1;
        ASSERT_TRUE(data_cell_editable(p.FixedModsDataID, last));
        for (int r = 1; r < p.FixedModsData.Rows(); ++r)
            model().cell_edited(r, last, QString::number(r) + QStringLiteral(".5"));
        ASSERT_TRUE(model().file_save());
        const QStringList saved = grids(model().project);
        ASSERT_TRUE(saved.contains(QStringLiteral("1.5")));

        model_.reset();
        calculation.variation_keys = keys;
        dialogs.answer_file(project_path);
        model().file_open();
        EXPECT_EQ(grids(model().project), saved);

        model_.reset();
        state.policy_project_path = project_path;
        model().form_load();
        EXPECT_EQ(grids(model().project), saved);
        state.policy_project_path.clear();
    }
}

// The project page shows the file's name: a save while it is on display writes it again.
TEST_F(PolicyCentralTest, SavingWithTheProjectNodeSelectedWritesTheProjectPageAgain) {
    opened();
    model().select_node(QStringLiteral("Y1"));
    view.shown.clear();
    ASSERT_TRUE(model().file_save());
    EXPECT_FALSE(view.shown.contains(QStringLiteral("1 policy_project.htm")));

    model().select_node(QStringLiteral("P1"));
    view.shown.clear();
    const QString copy = core.file_path(QStringLiteral("renamed.kpp"));
    dialogs.answer_file(copy);
    ASSERT_TRUE(model().file_save_as());
    EXPECT_EQ(view.shown, (QStringList{"1 policy_project.htm"}));
    EXPECT_TRUE(
        test::read_all(core.file_path(QStringLiteral("policy_project.htm"))).contains("renamed"));
}

// Save As onto another existing project replaces it whole and keeps that file's permission bits:
// a project its owner keeps from other users does not become readable by them through a copy.
TEST_F(PolicyCentralTest, SaveAsOntoAnotherProjectKeepsItsPermissions) {
    namespace fs = std::filesystem;
    opened();
    const QString other = core.file_path(QStringLiteral("other.kpp"));
    test::make_policy_project(other, QString());
    const auto mode_of = [](const QString& path) {
        return fs::status(QFile::encodeName(path).toStdString()).permissions();
    };
    const fs::perms kept = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(QFile::encodeName(other).toStdString(), kept);
    fs::permissions(QFile::encodeName(project_path).toStdString(),
                    kept | fs::perms::others_read | fs::perms::group_write);
    model().project.Text1 = QStringLiteral("copied notes");
    dialogs.answer_file(other);
    ASSERT_TRUE(model().file_save_as());
    EXPECT_EQ(mode_of(other), kept);
    EXPECT_TRUE(test::table_rows(other, QStringLiteral("General"))
                    .join(u',')
                    .contains(QStringLiteral("copied notes")));
    for (const auto& a : dialogs.asked())
        EXPECT_NE(a.kind, QStringLiteral("MsgBox")) << a.prompt.toStdString();
}

// A project saved by Save As under a name as long as the file system allows, of two-byte
// letters, or onto a link to a shared folder's project, and then by Save: the file itself takes
// each save, the link stays a link, the linked file keeps its permissions, and no temporary is
// left in either folder.
TEST_F(PolicyCentralTest, SaveAsAndSaveWriteALongNamedOrLinkedProject) {
    const test::JournalOnDisk as_the_program_writes;
    opened();
    ASSERT_TRUE(QDir().mkpath(core.file_path(QStringLiteral("shared"))));
    const QString shared = core.file_path(QStringLiteral("shared/Policy.kpp"));
    test::make_policy_project(shared, QString());
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 0640), 0);
    const QString link = core.file_path(QStringLiteral("Policy link.kpp"));
    ASSERT_TRUE(QFile::link(QStringLiteral("shared/Policy.kpp"), link));
    const struct {
        QString chosen;
        QString written;
    } files[] = {
        {core.file_path(QString(125, QChar(0x3B1)) + QStringLiteral(".kpp")), {}},
        {link, shared},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(QFile::encodeName(f.chosen).size());
        const QString written = f.written.isEmpty() ? f.chosen : f.written;
        model().project.Text1 = QStringLiteral("copied notes");
        dialogs.answer_file(f.chosen);
        ASSERT_TRUE(model().file_save_as());
        EXPECT_EQ(state.policy_project_path, f.chosen);
        EXPECT_TRUE(test::table_rows(written, QStringLiteral("General"))
                        .join(u',')
                        .contains(QStringLiteral("copied notes")));
        model().project.Text1 = QStringLiteral("saved notes");
        ASSERT_TRUE(model().file_save());
        EXPECT_TRUE(test::table_rows(written, QStringLiteral("General"))
                        .join(u',')
                        .contains(QStringLiteral("saved notes")));
    }
    test::expect_saved_through_link(link, shared, 0640,
                                    {core.file_path(QString()), QFileInfo(shared).path()});
    for (const auto& a : dialogs.asked())
        EXPECT_NE(a.kind, QStringLiteral("MsgBox")) << a.prompt.toStdString();
}

TEST_F(PolicyCentralTest, SaveAsCases) {
    opened();
    const QString copy = core.file_path(QStringLiteral("copy.kpp"));
    dialogs.answer_file(QString());
    EXPECT_FALSE(model().file_save_as());
    dialogs.answer_file(project_path);
    const QByteArray bytes = test::read_all(project_path);
    EXPECT_FALSE(model().file_save_as());
    EXPECT_EQ(test::read_all(project_path), bytes);

    model().project.project_modified = 1;
    const QString locked = core.file_path(QStringLiteral("locked"));
    unwritable << locked;
    dialogs.answer_file(locked + QStringLiteral("/copy.kpp"));
    dialogs.answer_msgbox(msgbox::OK);
    EXPECT_FALSE(model().file_save_as());
    EXPECT_EQ(dialogs.asked().back().title, kSaveErrorTitle);
    EXPECT_EQ(state.policy_project_path, project_path);

    model().project.Text1 = QStringLiteral("copied notes");
    dialogs.answer_file(copy);
    EXPECT_TRUE(model().file_save_as());
    EXPECT_EQ(state.policy_project_path, copy);
    EXPECT_EQ(model().window.status_path, copy);
    EXPECT_EQ(model().project.project_modified, 0);
    EXPECT_EQ(test::table_rows(copy, QStringLiteral("XSave Farm Baseline")),
              (QStringList{"Home Farm"}));
    EXPECT_TRUE(test::table_rows(copy, QStringLiteral("General"))
                    .join(u',')
                    .contains(QStringLiteral("copied notes")));

    // A failure after the copy leaves the window on the new file.
    const QString later = core.file_path(QStringLiteral("later.kpp"));
    unwritable << later;
    model().project.project_modified = 1;
    dialogs.answer_file(later);
    dialogs.answer_msgbox(msgbox::OK);
    EXPECT_FALSE(model().file_save_as());
    EXPECT_EQ(state.policy_project_path, later);
    EXPECT_EQ(model().project.project_modified, 1);
}

// Save As of the open project onto a full disk copies this window's version of it there: the
// message says why it failed, as every other save's does, the file there keeps its bytes and the
// window stays on its project.
TEST_F(PolicyCentralTest, SaveAsOntoAFullDiskSaysWhyAndStaysOnTheProject) {
    test::SmallDisk disk(256 << 10);
    if (!disk.mounted()) GTEST_SKIP() << "no disk of its own: " << disk.why_not().toStdString();
    opened();
    const QString there = disk.filePath(QStringLiteral("There.kpp"));
    test::write_all(there, "the version there");
    disk.fill();
    model().project.Text1 = QStringLiteral("copied notes");
    dialogs.answer_file(there);
    dialogs.answer_msgbox(msgbox::OK);
    EXPECT_FALSE(model().file_save_as());
    EXPECT_EQ(dialogs.asked().back().title, kSaveErrorTitle);
    EXPECT_EQ(dialogs.asked().back().prompt,
              "The file was not saved: there is not enough free space on the disk.\n\nAny "
              "earlier version of the file is unchanged.");
    EXPECT_EQ(test::read_all(there), "the version there");
    EXPECT_EQ(state.policy_project_path, project_path);
}

TEST_F(PolicyCentralTest, SaveWithoutAProjectCreatesOne) {
    const QString path = core.file_path(QStringLiteral("fresh.kpp"));
    model().form_load();
    model().project.Text1 = QStringLiteral("first notes");
    dialogs.answer_file(path);
    EXPECT_TRUE(model().file_save());
    EXPECT_EQ(state.policy_project_path, path);
    EXPECT_TRUE(test::table_rows(path, QStringLiteral("General"))
                    .join(u',')
                    .contains(QStringLiteral("first notes")));
}

TEST_F(PolicyCentralTest, ImportBaselineSavesAtOnceAndForgetsTheFile) {
    opened();
    const QString farm = farm_file(QStringLiteral("a.kmd"), QStringLiteral("farm A"));
    dialogs.answer_file(farm);
    model().import_baseline();
    EXPECT_TRUE(model().project.BaseLabel.isEmpty());
    EXPECT_EQ(model().project.Label2, QStringLiteral("Farm A"));
    EXPECT_EQ(model().project.project_modified, 0);
    EXPECT_TRUE(view.shown.contains(QStringLiteral("2 policy.htm")));

    // A later wizard edit survives the next save.
    wizard_saves(QStringLiteral("UPDATE [XSave Farm Baseline] SET [Farm] = 'Edited';"));
    ASSERT_TRUE(model().file_save());
    EXPECT_EQ(test::table_rows(project_path, QStringLiteral("XSave Farm Baseline")),
              (QStringList{"Edited"}));
}

// A file that is no farm assessment, and a farm file with a damaged page (which reads with one of
// its items lost), are not imported: one message names the file and why, and the project stays
// as it was.
TEST_F(PolicyCentralTest, AFileThatIsNoFarmAssessmentIsNotImported) {
    opened();
    const QString other = core.file_path(QStringLiteral("other.kmd"));
    test::make_policy_project(other, QString());
    const QString damaged = core.file_path(QStringLiteral("damaged.kmd"));
    test::make_file_with_damaged_page(damaged, QStringLiteral("kmd"));
    const struct {
        QString path;
        QString said;
    } cases[] = {
        {other, QStringLiteral("The file \"%1\" is not a KESTRAN farm assessment file, so it was "
                               "not imported.")
                    .arg(other)},
        {damaged, kDamagedFileText.arg(damaged, kFailsIntegrityCheckReason)},
    };
    const QStringList before =
        test::table_rows(project_path, QStringLiteral("XSave Farm Baseline"));
    for (const auto& c : cases) {
        const QByteArray file_before = test::read_all(c.path);
        for (auto command :
             {&PolicyCentralModel::import_baseline, &PolicyCentralModel::import_future}) {
            SCOPED_TRACE(c.path.toStdString());
            dialogs.answer_file(c.path);
            dialogs.answer_msgbox(msgbox::OK);
            (model().*command)();
            EXPECT_EQ(prompts().last(), QStringLiteral("MsgBox:") + c.said);
            EXPECT_TRUE(model().project.BaseLabel.isEmpty());
            EXPECT_TRUE(model().project.FutureLabel.isEmpty());
            EXPECT_EQ(model().project.project_modified, 0);
        }
        EXPECT_EQ(test::read_all(c.path), file_before);
    }
    EXPECT_EQ(test::table_rows(project_path, QStringLiteral("XSave Farm Baseline")), before);
}

TEST_F(PolicyCentralTest, ACancelledImportChangesNothing) {
    opened();
    dialogs.answer_file(QString());
    model().import_future();
    EXPECT_EQ(model().project.project_modified, 0);
    EXPECT_TRUE(model().project.FutureLabel.isEmpty());
}

}  // namespace
}  // namespace kestran
