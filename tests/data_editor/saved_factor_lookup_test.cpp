#include <gtest/gtest.h>

#include "factor_lookup.h"
#include "list_fillers.h"
#include "results_test_run.h"
#include "run_core_data.h"
#include "section_loader.h"
#include "section_saver.h"

namespace kestran {
namespace {

// Rows saved through the editor are the rows the calculation finds under their component and
// modifier key.
TEST(SavedFactorLookup, TheEngineFindsEachSavedRowUnderItsKey) {
    test::ResultsRun run(QLatin1Char('.'), QStringLiteral("data_editor_fixture.sql"));
    ListModel modifiers(true);
    fill_modifiers_list(run.state, modifiers, 0, QString());
    SectionGrids grids;
    run.dialogs.answer_msgbox(msgbox::Yes);  // the linked components
    ASSERT_TRUE(load_section(run.state, grids, 1, 10, modifiers, run.dialogs));
    // Alpha herd's rows in Sequence order: classes 3 and 17, then 12 and 40, then 5.
    const struct {
        int row;
        QString co2;
        QString key;
    } rows[] = {{1, "4.5", "-3-17-"}, {2, "6", "-12-40-"}, {3, "7.25", "-5-"}};
    for (const auto& r : rows) grids.display.setTextMatrix(r.row, 0, r.co2);
    // The third row's class goes: it is then stored without a key.
    for (int c = section_layout(1).fixed_count(); c < grids.ids.Cols(); ++c) {
        grids.ids.setTextMatrix(3, c, QString());
        grids.display.setTextMatrix(3, c, QString());
    }
    ASSERT_EQ(save_section(run.state, grids, run.dialogs), SaveResult::Saved);

    RunCoreData core(run.core_db.path());
    run.run.core = &core;
    const auto co2 = [&](long long component, const QString& key) {
        return get_data3(run.run, QStringLiteral("Emissions"), component, QStringLiteral("CO2"), 0,
                         0, key)
            .value;
    };
    for (long long component : {10, 11}) {
        EXPECT_DOUBLE_EQ(co2(component, "-3-17-"), 4.5) << component;
        EXPECT_DOUBLE_EQ(co2(component, "-12-40-"), 6) << component;
        EXPECT_DOUBLE_EQ(co2(component, ""), 7.25) << component;
        EXPECT_DOUBLE_EQ(co2(component, "-5-"), kNoData) << component;
    }
}

}  // namespace
}  // namespace kestran
