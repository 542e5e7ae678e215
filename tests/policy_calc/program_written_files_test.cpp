// Policy projects and farm files made only through the program's own commands (the policy
// window's model, the wizard's session as its window drives it, a farm's Save As) at each step a
// user can stop at, then opened again as the policy window opens a project and as the headless
// run tool runs it: a file the program wrote is never refused. A scenario the wizard saved with a
// farm name and nothing ticked totals 0, and the results and the tool name it.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <memory>

#include "../policy/policy_window_fakes.h"
#include "../reports/report_test_pages.h"
#include "bench_tool_run.h"
#include "database.h"
#include "dialog_service.h"
#include "file_management.h"
#include "page_escape.h"
#include "policy_central_model.h"
#include "policy_window_calculation.h"
#include "recording_progress.h"
#include "run_progress.h"
#include "scenario_reading.h"
#include "settings_store.h"
#include "shipped_run.h"
#include "user_database_files.h"
#include "wizard_session.h"

namespace kestran::test {
namespace {

// A user who answers every question of the program: Yes to a question, OK to a message, except
// where the test says otherwise for a question's title; files as the test chooses them. Every
// message is recorded.
class AnsweringUser : public DialogService {
  public:
    int MsgBox(const QString& prompt, int style, const QString& title) override {
        messages << prompt;
        if (answers.contains(title)) return answers.value(title);
        const int buttons = style & 7;
        return buttons == msgbox::YesNo || buttons == msgbox::YesNoCancel ? msgbox::Yes
                                                                           : msgbox::OK;
    }
    std::optional<QString> InputBox(const QString&, const QString&, const QString&) override {
        ADD_FAILURE() << "no input is asked for";
        return std::nullopt;
    }
    QString open_file(const QString&, const QString&, const QString&) override { return next(); }
    QString save_file(const QString&, const QString&, const QString&, const QString&) override {
        return next();
    }
    std::optional<int> choose_color(int) override { return std::nullopt; }

    QString next() {
        if (files.empty()) {
            ADD_FAILURE() << "no file is asked for";
            return QString();
        }
        const QString path = files.front();
        files.pop_front();
        return path;
    }

    QStringList messages;
    QHash<QString, int> answers;
    std::deque<QString> files;
};

const QString kProjectSaveTitle = kSaveChangesTitle;
const QString kWizardSaveTitle = QStringLiteral("Save changes");

// What the user does in the wizard before its Close.
using InWizard = std::function<void(WizardSession&)>;

class ProgramWrittenFiles : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("dbases")));
        state.files_db_path = home.filePath(QStringLiteral("dbases/KESTRAN_Files.mdb"));
        state.documents_folder = home.path();
        // The tool runs on a copy, so that nothing of the program folder is changed.
        const QString core = dir.filePath(QStringLiteral("kestran1.mdb"));
        ASSERT_TRUE(QFile::copy(state.core_db_path, core));
        state.core_db_path = core;
        // The wizard as its window drives it: loaded after it shows, the user's steps, Close.
        openers.run_wizard = [this](ProgramState& s) {
            RecordingProgress wizard_progress;
            WizardSession wizard(s, user, wizard_progress, settings, nullptr);
            if (wizard.form_load()) ASSERT_TRUE(wizard.Start());
            if (in_wizard) in_wizard(wizard);
            ASSERT_TRUE(wizard.query_close());
            wizard.closed();
        };
        // The scenarios are saved as the user left them, without a run.
        user.answers[QStringLiteral("Run Assessment Required")] = msgbox::No;
        open_window();
    }

    void open_window() {
        window.reset();
        state.policy_project_path.clear();
        window = std::make_unique<PolicyCentralModel>(
            PolicyCentralParts{state, user, settings, calculation, openers, folder.dir.path(),
                               fixed_stamp()},
            view);
    }

    // Policy Assessment, New Project at `path`, of type `type`.
    void new_project(const QString& path, const char* type) {
        user.files.push_back(path);
        window->file_new();
        ASSERT_EQ(state.policy_project_path, path);
        window->option_click(QString::fromLatin1(type));
    }

    // The window closed, answering `answer` to saving the project.
    void close_window(int answer) {
        user.answers[kProjectSaveTitle] = answer;
        ASSERT_TRUE(window->query_unload());
        user.answers.remove(kProjectSaveTitle);
        open_window();
    }

    // Farm Assessment, Create New: a farm given only its name, File, Save As at `path`.
    void new_farm_saved_as(const QString& path, const QString& name) {
        state.current_assessment_path.clear();
        state.current_farm_name.clear();
        RecordingProgress wizard_progress;
        WizardSession wizard(state, user, wizard_progress, settings, nullptr);
        ASSERT_FALSE(wizard.form_load());
        wizard.Text1_Change(name);
        user.files.push_back(path);
        ASSERT_TRUE(wizard.file().mnuFileSaveAs());
        ASSERT_TRUE(wizard.query_close());
        wizard.closed();
        state.current_assessment_path.clear();
    }

    // What the policy window and the tool make of the project at `path`.
    struct Reopened {
        bool opened = false;
        QStringList messages;
        QStringList totals;
        QString results_page;
        ToolRun tool;
    };
    Reopened reopen(const QString& path) {
        Reopened seen;
        user.messages.clear();
        user.files.push_back(path);
        window->file_open();
        seen.opened = state.policy_project_path == path;
        if (seen.opened) {
            window->select_node(QStringLiteral("R1"));
            const Grid& total = window->project.PolicyRep1Grid;
            for (int r = 1; r <= 3 && r < total.Rows(); ++r) {
                QStringList cells;
                for (int c = 0; c <= 4; ++c) cells << total.TextMatrix(r, c);
                seen.totals << cells.join(u' ');
            }
            seen.results_page = folder.read(QStringLiteral("results.htm"));
        }
        seen.messages = user.messages;
        close_window(msgbox::No);
        seen.tool = run_bench_tool(QString(), {QStringLiteral("--core"), state.core_db_path,
                                               QStringLiteral("--policy"), path});
        return seen;
    }

    QTemporaryDir dir;
    QTemporaryDir home;
    ProgramState state = shipped_run_state(home);
    AnsweringUser user;
    SettingsStore settings;
    PageFolder folder;
    RecordingPolicyView view;
    SilentProgress progress;
    PolicyWindowCalculation calculation{state,  user, settings, progress, folder.dir.path(),
                                        view,   fixed_stamp()};
    PolicyOpeners openers;
    InWizard in_wizard;
    std::unique_ptr<PolicyCentralModel> window;
};

InWizard type_farm_name(const QString& name) {
    return [name](WizardSession& wizard) { wizard.Text1_Change(name); };
}

// Every way a scenario holding a farm name and no ticked item reaches a project: each opens in
// the window and in the tool, the empty scenario totals 0 and is named on the results page and
// by the tool, whatever the user answered to saving the project after the wizard had saved.
TEST_F(ProgramWrittenFiles, AScenarioSavedWithANameAndNoItemOpensAndIsNamed) {
    const QString farm = dir.filePath(QStringLiteral("Field Farm.kmd"));
    new_farm_saved_as(farm, QStringLiteral("Field Farm"));
    if (HasFatalFailure()) return;
    const QString named_baseline =
        kScenarioWithoutItemsText.arg(QStringLiteral("baseline"), QStringLiteral("My new farm"));
    const QString named_future =
        kScenarioWithoutItemsText.arg(QStringLiteral("future"), QStringLiteral("My new farm"));
    const struct {
        const char* name;
        std::function<void(const QString& path)> make;
        QStringList named;
    } cases[] = {
        {"practice project: baseline Create, a name, Close, Yes; the window closed, Yes",
         [this](const QString& path) {
             new_project(path, "3");
             in_wizard = type_farm_name(QStringLiteral("My new farm"));
             window->create_baseline();
             close_window(msgbox::Yes);
         },
         {named_baseline}},
        {"practice project saved first: baseline Create, a name, Close, Yes; the window closed, "
         "No",
         [this](const QString& path) {
             new_project(path, "3");
             ASSERT_TRUE(window->file_save());
             in_wizard = type_farm_name(QStringLiteral("My new farm"));
             window->create_baseline();
             close_window(msgbox::No);
         },
         {named_baseline}},
        {"practice project: baseline Create, a name, Close, Yes; the window closed, No; reopened, "
         "baseline Edit, the name retyped, Close, Yes; closed, No",
         [this](const QString& path) {
             new_project(path, "3");
             in_wizard = type_farm_name(QStringLiteral("First name"));
             window->create_baseline();
             close_window(msgbox::Yes);
             user.files.push_back(path);
             window->file_open();
             ASSERT_EQ(state.policy_project_path, path);
             in_wizard = type_farm_name(QStringLiteral("My new farm"));
             window->edit_baseline();
             close_window(msgbox::No);
         },
         {named_baseline}},
        {"practice project: baseline and future Create, a name each, Close, Yes; closed, Yes",
         [this](const QString& path) {
             new_project(path, "3");
             in_wizard = type_farm_name(QStringLiteral("My new farm"));
             window->create_baseline();
             window->create_future();
             close_window(msgbox::Yes);
         },
         {named_baseline, named_future}},
        {"practice project: baseline Create, a name, Close, Yes; Duplicate; closed, Yes",
         [this](const QString& path) {
             new_project(path, "3");
             in_wizard = type_farm_name(QStringLiteral("My new farm"));
             window->create_baseline();
             window->duplicate();
             close_window(msgbox::Yes);
         },
         {named_baseline, named_future}},
        {"numbers project: baseline Create, a name, Close, Yes; closed, Yes",
         [this](const QString& path) {
             new_project(path, "2");
             in_wizard = type_farm_name(QStringLiteral("My new farm"));
             window->create_baseline();
             close_window(msgbox::Yes);
         },
         {named_baseline, named_future}},
        {"a farm made with Create New, a name and Save As, imported as the baseline; closed, No",
         [this, farm](const QString& path) {
             new_project(path, "3");
             user.files.push_back(farm);
             window->import_baseline();
             close_window(msgbox::No);
         },
         {kScenarioWithoutItemsText.arg(QStringLiteral("baseline"), QStringLiteral("Field Farm"))}},
        {"a farm made with Create New imported as both scenarios; Save As; closed, Yes",
         [this, farm](const QString& path) {
             new_project(path + QStringLiteral(".first.kpp"), "3");
             user.files.push_back(farm);
             window->import_baseline();
             user.files.push_back(farm);
             window->import_future();
             user.files.push_back(path);
             ASSERT_TRUE(window->file_save_as());
             close_window(msgbox::Yes);
         },
         {kScenarioWithoutItemsText.arg(QStringLiteral("baseline"), QStringLiteral("Field Farm")),
          kScenarioWithoutItemsText.arg(QStringLiteral("future"), QStringLiteral("Field Farm"))}},
    };
    int made = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("Project %1.kpp").arg(++made));
        in_wizard = nullptr;
        c.make(path);
        if (HasFatalFailure()) return;
        const Reopened seen = reopen(path);
        EXPECT_TRUE(seen.opened) << seen.messages.join(u'\n').toStdString();
        for (const QString& message : seen.messages)
            EXPECT_FALSE(message.contains(QStringLiteral("It was not opened")))
                << message.toStdString();
        ASSERT_EQ(seen.totals.size(), 3);
        for (const QString& row : seen.totals)
            EXPECT_TRUE(row.endsWith(QStringLiteral(" 0 0 0 0"))) << row.toStdString();
        EXPECT_EQ(seen.tool.exit_code, 0) << seen.tool.errors.toStdString();
        ASSERT_GE(seen.tool.output.size(), 4) << seen.tool.errors.toStdString();
        for (int r = 1; r <= 3; ++r)
            EXPECT_EQ(seen.tool.output[r].split(u'\t').mid(0, 5).join(u' '), seen.totals[r - 1]);
        for (const QString& named : c.named) {
            EXPECT_TRUE(seen.results_page.contains(html_escape(named))) << named.toStdString();
            EXPECT_TRUE(seen.tool.errors.contains(named)) << seen.tool.errors.toStdString();
        }
        if (c.named.size() == 1)
            EXPECT_FALSE(seen.tool.errors.contains(QStringLiteral("The future scenario")));
    }
}

}  // namespace
}  // namespace kestran::test
