// The readings of the policy project the window holds, after another program replaced it on disk
// by a copy that fails SQLite's integrity check.

#include <functional>

#include "damaged_files.h"
#include "data_requirements.h"
#include "file_bytes.h"
#include "grid_cells.h"
#include "policy_scenario_fixture.h"
#include "qt_print.h"
#include "scenario_comparison.h"
#include "scenario_reading.h"

namespace kestran {
namespace {

using test::grid_cells;

// What the readers build from the scenarios.
QStringList read_state(const PolicyProject& p) {
    QStringList state{p.Label2, p.Label1};
    for (const Grid* grid : {&p.CompGridID, &p.CompGridID_Future, &p.ModGridDiff, &p.FixedModsData,
                             &p.FixedModsDataID, &p.DataSelectGrid})
        state << grid_cells(*grid) << QStringLiteral("|");
    for (int i = 0; i < p.DataItemList.ListCount(); ++i) state << p.DataItemList.List(i);
    return state;
}

using HeldProjectReadings = test::PolicyScenarioTest;

// Every reader of the scenarios the window and the headless tool read from the open project
// (the farm names and components, whether a farm is there, the comparison, the data columns and
// the data items of a numbers project) reads it with SQLite's integrity check: a damaged copy in
// its place is refused in the one text naming it, passed on to the command that read it, and
// nothing read from it is taken in; the file keeps its bytes.
TEST_F(HeldProjectReadings, EveryReaderOfTheScenariosRefusesADamagedCopy) {
    const auto cost = [](long long id) { return annual_cost(id); };
    const struct {
        const char* reader;
        std::function<void(PolicyProject&)> read;
    } readers[] = {
        {"the baseline's farm and components",
         [&](PolicyProject& p) { get_baseline_data(p, state, dialogs, 1); }},
        {"the future's farm and components",
         [&](PolicyProject& p) { get_future_data(p, state, dialogs, 1); }},
        {"whether the baseline has a farm",
         [&](PolicyProject& p) { does_farm_exist(p, state, 1); }},
        {"whether the future has a farm", [&](PolicyProject& p) { does_farm_exist(p, state, 2); }},
        {"the comparison",
         [&](PolicyProject& p) { compare_baseline_future(p, state, dialogs, cost); }},
        {"the data columns",
         [&](PolicyProject& p) { generate_data_required_grid(p, state, dialogs); }},
        {"a numbers project's data items",
         [&](PolicyProject& p) { number_project_get_dataitems(p, state, dialogs); }},
    };
    const QString& path = state.policy_project_path;
    for (const auto& reader : readers) reader.read(project);
    ASSERT_TRUE(dialogs.asked().empty());
    const QStringList sound = read_state(project);
    ASSERT_EQ(project.Label2, QStringLiteral("Home Farm"));
    test::replace_by_a_damaged_copy(path, "N43");
    const QByteArray damaged = test::read_all(path);

    for (const auto& reader : readers) {
        SCOPED_TRACE(reader.reader);
        try {
            reader.read(project);
            ADD_FAILURE() << "the damaged project was read";
        } catch (const DatabaseError& error) {
            EXPECT_EQ(QString::fromUtf8(error.what()),
                      kDamagedFileText.arg(path, kFailsIntegrityCheckReason));
        }
        EXPECT_EQ(read_state(project), sound);
        EXPECT_TRUE(dialogs.asked().empty());
        EXPECT_EQ(test::read_all(path), damaged);
    }
}

}  // namespace
}  // namespace kestran
