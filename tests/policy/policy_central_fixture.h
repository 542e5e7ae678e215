#pragma once

#include <gmock/gmock.h>

#include <QFileInfo>
#include <optional>

#include "file_bytes.h"
#include "grid_cells.h"
#include "policy_central_model.h"
#include "policy_scenario_fixture.h"
#include "policy_window_fakes.h"
#include "settings_store.h"

namespace kestran::test {

// The policy window's commands on the practice project of the scenario fixture, with scripted
// dialogs, a recording view, a fake calculation and a wizard that records the globals it meets.
class PolicyCentralTest : public test::PolicyScenarioTest {
  protected:
    PolicyCentralTest() {
        state.documents_folder = core.file_path(QStringLiteral("docs"));
        state.desktop_folder = core.file_path(QString());
        state.decimal_separator = QStringLiteral(".");
        project_path = state.policy_project_path;
        state.policy_project_path.clear();
    }
    PolicyCentralModel& model() {
        if (!model_) {
            PolicyOpeners openers;
            openers.run_wizard = [this](ProgramState& s) {
                calls << QStringLiteral("wizard %1 '%2' '%3' %4 %5 '%6'")
                             .arg(s.xsave_scenario)
                             .arg(s.current_assessment_path, s.current_farm_name)
                             .arg(s.policy_mode)
                             .arg(s.wizard_mode)
                             .arg(s.policy_project_path);
                s.wizard_mode = 0;
                if (!wizard_sql.isEmpty()) wizard_saves(wizard_sql);
            };
            openers.show_search = [this] { calls << QStringLiteral("search"); };
            openers.open_document = [this](const QString& f) {
                calls << QStringLiteral("open ") + f;
            };
            PolicyCentralParts parts{state,       dialogs, settings,
                                     calculation, openers, core.file_path(QString())};
            parts.stamp.today = [] { return QDate(2026, 1, 2); };
            parts.writable = [this](const QString& p) { return !unwritable.contains(p); };
            model_.emplace(std::move(parts), view);
        }
        return *model_;
    }
    // The window as it stands after opening the fixture's project through the File menu.
    PolicyCentralModel& opened(const QString& type = QStringLiteral("3")) {
        if (!type.isEmpty())
            exec(QStringLiteral("INSERT INTO [General] ([Project Type]) VALUES ('%1');").arg(type));
        dialogs.answer_file(project_path);
        model().file_open();
        EXPECT_EQ(state.policy_project_path, project_path);
        return model();
    }
    void exec(const QString& sql) const { Database::open(project_path).exec_script(sql); }
    // The wizard's save into the project: its tables changed, the file as this instance last
    // wrote it.
    void wizard_saves(const QString& sql) {
        exec(sql);
        state.file_stamps.record(project_path);
    }
    QString farm_file(const QString& name, const QString& farm) {
        const QString path = core.file_path(name);
        test::make_farm_file(path, farm);
        return path;
    }
    QStringList prompts() const {
        QStringList texts;
        for (const auto& a : dialogs.asked()) texts << a.kind + QLatin1Char(':') + a.prompt;
        return texts;
    }

    QString project_path;
    SettingsStore settings;
    test::RecordingPolicyView view;
    test::FakePolicyCalculation calculation;
    QStringList calls;
    QString wizard_sql;
    QStringList unwritable;
    std::optional<PolicyCentralModel> model_;
};

}  // namespace kestran::test
