#include "search_pages.h"

#include <gtest/gtest.h>

#include "core_test_db.h"
#include "report_test_pages.h"
#include "search_window.h"

namespace kestran {
namespace {

const QString kGolden = QStringLiteral("tests/search/golden/");

struct PagesOnFixture : ::testing::Test {
    test::TempCoreDatabase db{QStringLiteral("database_search_fixture.sql")};
    ProgramState state = test::state_on(db);
    test::PageFolder folder;
    SearchWindow window{state, folder.dir.path(), test::fixed_stamp()};

    void show(const QString& component) {
        window.load();
        for (int i = 0; i < window.controls.List1.ListCount(); ++i)
            if (window.controls.List1.List(i) == component) window.controls.List1.setListIndex(i);
        window.component_selection();
    }
};

TEST_F(PagesOnFixture, ParametersPageWithAndWithoutSearchLink) {
    show(QStringLiteral("Cows <b> & 'calves'"));
    test::expect_golden(folder.read(QStringLiteral("search_parameters.htm")),
                        QStringLiteral("search_parameters.htm"), kGolden);
    window.set_auto_search(false);
    test::expect_golden(folder.read(QStringLiteral("search_parameters.htm")),
                        QStringLiteral("search_parameters_search_link.htm"), kGolden);
}

TEST_F(PagesOnFixture, ParametersPageWithoutModifiersReadsNoData) {
    show(QStringLiteral("Loose straw"));
    test::expect_golden(folder.read(QStringLiteral("search_parameters.htm")),
                        QStringLiteral("search_parameters_no_data.htm"), kGolden);
    window.set_auto_search(false);
    test::expect_golden(folder.read(QStringLiteral("search_parameters.htm")),
                        QStringLiteral("search_parameters_no_data_search_link.htm"), kGolden);
}

TEST_F(PagesOnFixture, ResultsPageListsEachTableWithItsReferences) {
    show(QStringLiteral("Cows <b> & 'calves'"));
    test::expect_golden(folder.read(QStringLiteral("search_results.htm")),
                        QStringLiteral("search_results.htm"), kGolden);
}

// The state sets no warming potentials (0 each), so CO2e is the CO2 alone. Component 10's rows
// with data: CO2 1.5, CH4 0, no N2O; 9 t of each gas. CO2e and CO2 1.5 to 9, (9 - 1.5) / 9 =
// 83.3 %; CH4 and N2O 0 to 9, 100 %.
TEST_F(PagesOnFixture, RangePages) {
    show(QStringLiteral("Cows <b> & 'calves'"));
    window.set_range_mode(true);
    test::expect_golden(folder.read(QStringLiteral("search_parameters.htm")),
                        QStringLiteral("range_heading.htm"), kGolden);
    test::expect_golden(folder.read(QStringLiteral("search_results.htm")),
                        QStringLiteral("range_results.htm"), kGolden);
    // Loose straw has no emission rows. (Barley's one row of 4 t CO2 needs no pre-processing to
    // give a range.)
    show(QStringLiteral("Loose straw"));
    test::expect_golden(folder.read(QStringLiteral("search_results.htm")),
                        QStringLiteral("range_no_data.htm"), kGolden);
}

TEST_F(PagesOnFixture, WorkingPage) {
    ASSERT_TRUE(write_working_page(folder.dir.path(), test::fixed_stamp()));
    test::expect_golden(folder.read(QStringLiteral("working.htm")), QStringLiteral("working.htm"),
                        kGolden);
}

}  // namespace
}  // namespace kestran
