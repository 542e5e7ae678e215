#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "core_test_db.h"
#include "dialog_service.h"
#include "fixed_mod_variations.h"
#include "grid_cells.h"
#include "list_entries.h"
#include "lookup_tables.h"
#include "policy_project.h"
#include "policy_run.h"
#include "program_state.h"
#include "run_progress.h"

namespace kestran::test {

// A progress display that keeps the bars' figures and can run code when events are let run.
class BarProgress : public SilentProgress {
  public:
    void set_max(const QString& bar, int max) override { maxima[bar] = max; }
    int max(const QString& bar) const override {
        const auto found = maxima.find(bar);
        return found == maxima.end() ? 0 : found->second;
    }
    void set_value(const QString& bar, int value) override {
        values[bar] = value;
        history[bar].push_back(value);
    }
    void set_visible(const QString& bar, bool visible) override { shown[bar] = visible; }
    void let_events_run() override {
        if (on_events) on_events();
    }

    std::map<QString, int> maxima, values;
    std::map<QString, std::vector<int>> history;
    std::map<QString, bool> shown;
    std::function<void()> on_events;
};

// The core database of tests/fixtures/policy_calc_fixture.sql, with the test's own rows added
// before the lookup tables are read, and a policy run over a fresh project.
class PolicyCalcTest : public ::testing::Test {
  protected:
    explicit PolicyCalcTest(const QString& extra_sql = {})
        : core(QStringLiteral("policy_calc_fixture.sql")), state(prepared_state(core, extra_sql)) {
        state.ch4_gwp = 25;
        state.n2o_gwp = 298;
    }

    static ProgramState prepared_state(const TempCoreDatabase& db, const QString& sql) {
        if (!sql.isEmpty()) db.exec(sql);
        return state_on(db);
    }

    // The worked project: dairy cows change from no additive to 3-NOP, fertiliser keeps its
    // inhibitor; two circumstances (one per additive), baseline and future data columns, and
    // two of three normalisation factors ticked.
    void set_up_worked_project() {
        project.project_type = QStringLiteral("3");
        add_component(project.CompGridID, QStringLiteral("12"), QStringLiteral("-1-"),
                      QStringLiteral("1"), QStringLiteral("2"));
        add_component(project.CompGridID, QStringLiteral("24"), QStringLiteral("-10-"),
                      QStringLiteral("1"), QStringLiteral("2"));
        add_component(project.CompGridID, QStringLiteral("33"), QString(), QStringLiteral("5"),
                      QStringLiteral("5"));
        add_component(project.CompGridID_Future, QStringLiteral("12"), QStringLiteral("-2-"));
        add_component(project.CompGridID_Future, QStringLiteral("24"), QStringLiteral("-10-"));
        add_component(project.CompGridID_Future, QStringLiteral("33"), QString());
        project.List6.AddItem(QStringLiteral("1"));
        generate_fixed_mod_variations(project, state, dialogs, progress);

        // The data columns as the builder appends them for a combined project.
        Grid& data = project.FixedModsData;
        Grid& ids = project.FixedModsDataID;
        data.setCols(5);
        ids.setCols(5);
        const QStringList columns{QStringLiteral("B1"), QStringLiteral("F1"), QStringLiteral("B9"),
                                  QStringLiteral("F9")};
        for (int c = 1; c <= 4; ++c) ids.setTextMatrix(0, c, columns[c - 1]);
        project.single_data_row = 0;
        data.setTextMatrix(1, 1, QStringLiteral("100"));
        data.setTextMatrix(1, 2, QStringLiteral("40"));
        data.setTextMatrix(1, 3, QStringLiteral("10000"));
        data.setTextMatrix(1, 4, QStringLiteral("8000"));
        data.setTextMatrix(2, 2, QStringLiteral("60"));

        Grid& factors = project.MSFlexGrid3;
        set_norm_factor_header(factors);
        factors.setRows(4);
        factors.setTextMatrix(1, 1, QStringLiteral("Total greenhouse gas emissions EU27 (2007)"));
        factors.setTextMatrix(1, 2, QStringLiteral("5045400000"));
        set_tick(factors, 2, 0);
        factors.setTextMatrix(2, 1, QStringLiteral("agriculture EU27"));
        factors.setTextMatrix(2, 2, QStringLiteral("462200000"));
        set_tick(factors, 3, 0);
        factors.setTextMatrix(3, 1, QStringLiteral("Region"));
        factors.setTextMatrix(3, 2, QStringLiteral("5000"));
    }

    // Runs the test's own rows on the core database and reads its lookup tables again.
    void add_core_rows(const QString& sql) {
        core.exec(sql);
        const QString separator = state.decimal_separator;
        state = state_on(core);
        state.ch4_gwp = 25;
        state.n2o_gwp = 298;
        use_separator(separator);
    }

    // Uses `separator` for the numbers the run writes and reads.
    void use_separator(const QString& separator) {
        state.decimal_separator = separator;
        state.decimal_separator_code = separator.at(0).unicode();
    }

    // Adds a component row to `CompGridID` or `CompGridID_Future`.
    static void add_component(Grid& grid, const QString& id, const QString& classes,
                              const QString& base_total = {}, const QString& future_total = {}) {
        const int r = grid.Rows();
        grid.setRows(r + 1);
        grid.setTextMatrix(r, 0, id);
        grid.setTextMatrix(r, 1, classes);
        grid.setTextMatrix(r, 2, base_total);
        grid.setTextMatrix(r, 3, future_total);
    }

    TempCoreDatabase core;
    ProgramState state;
    ScriptedDialogService dialogs;
    BarProgress progress;
    PolicyProject project;
    PolicyRun run{project, state, progress, dialogs};
};

}  // namespace kestran::test
