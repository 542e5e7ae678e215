#include <gtest/gtest.h>

#include "calc_policy_impact.h"
#include "database.h"
#include "dialog_service.h"
#include "lookup_tables.h"
#include "policy_bench_project.h"
#include "policy_run.h"
#include "run_progress.h"

namespace kestran {
namespace {

// The calculation of the benchmark's generated project cut to 2000 circumstances asks for the
// core's lookup tables once, not once per circumstance it labels. A class renamed between two
// calculations names every circumstance it is part of at the next one, and none by its old name:
// the next run reads the changed core whole.
TEST(LookupsPerCalculation, AskedOnceWhateverTheCircumstancesAndAChangedCoreIsReadWholeNextRun) {
    GeneratedPolicyProject generated;
    build_policy_bench_project(generated, 2000);
    ScriptedDialogService dialogs;
    SilentProgress progress;
    const auto calculate = [&] {
        PolicyRun run(generated.project, generated.state, progress, dialogs);
        const long long asked_before = core_lookup_tables_asks();
        EXPECT_TRUE(calc_policy_impact(run));
        EXPECT_EQ(core_lookup_tables_asks() - asked_before, 1);
    };
    // The rows of the results by circumstances that name modifier 1's class 21 by `name`.
    const auto labels_naming = [&](const QString& name) {
        int count = 0;
        const Grid& grid = generated.project.PolicyRep2Grid;
        for (int r = 1; r < grid.Rows(); ++r)
            if (grid.TextMatrix(r, 0).contains(QStringLiteral("Modifier 1: ") + name))
                ++count;
        return count;
    };

    calculate();
    ASSERT_EQ(generated.project.FixedModsData.Rows(), 2001);
    const int naming = labels_naming(QStringLiteral("Class 21"));
    ASSERT_GT(naming, 0);

    Database::open(generated.state.core_db_path)
        .execute(QStringLiteral("UPDATE [Modifier Classes] SET [Class Name] = 'Grazed 21' "
                                "WHERE [Class ID] = 21"));
    calculate();
    EXPECT_EQ(labels_naming(QStringLiteral("Grazed 21")), naming);
    EXPECT_EQ(labels_naming(QStringLiteral("Class 21")), 0);
}

}  // namespace
}  // namespace kestran
