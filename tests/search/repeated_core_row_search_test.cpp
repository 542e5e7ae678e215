// The Database Search window on a copy of the shipped core holding one row a second time: as it
// stood, the window reads it once, as every run does; otherwise it names the table and the key
// it cannot read, in the runs' words, in place of the results and of a range mixing both rows.
// The same window reads a core copied over the one it read in place as the copy.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "build_paths.h"
#include "lookup_tables.h"
#include "page_escape.h"
#include "qt_print.h"
#include "cores_copied_in_place.h"
#include "repeated_core_rows.h"
#include "report_test_pages.h"
#include "search_window.h"

namespace kestran {
namespace {

QString read_page(const QTemporaryDir& dir, const QString& name) {
    QFile file(dir.filePath(name));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

const QString kShippedCore = build_paths::program_dir() + QStringLiteral("/dbases/kestran1.mdb");

// The Database Search window on a copy of the shipped core that `changed` changes first.
struct SearchOnChangedCore {
    QTemporaryDir dir;
    ProgramState state;
    std::vector<QStringList> menus;
    SearchWindow window;

    explicit SearchOnChangedCore(const std::function<void(const QString& core)>& changed)
        : window(state, dir.path(), test::fixed_stamp(), [this](const QStringList& classes) {
              menus.push_back(classes);
              return -1;
          }) {
        state.core_db_path = dir.filePath(QStringLiteral("core.mdb"));
        EXPECT_TRUE(QFile::copy(kShippedCore, state.core_db_path));
        QFile::setPermissions(state.core_db_path, QFile::ReadOwner | QFile::WriteOwner);
        changed(state.core_db_path);
        state.decimal_separator = QStringLiteral(".");
        state.ch4_gwp = 25;
        state.n2o_gwp = 298;
        window.load();
        // The dairy cows' enteric fermentation (12), whose one modifier is the feed additive.
        for (int i = 0; i < window.controls.List1.ListCount(); ++i)
            if (window.controls.List1.ItemData(i) == 12) window.controls.List1.setListIndex(i);
        window.component_selection();
    }

    // The search for the class "No additive" (1): the key "-1-".
    void search_no_additive() {
        window.controls.MSFlexGrid1.setTextMatrix(1, 2, QStringLiteral("1"));
        window.Command2_click();
    }

    QString results() const { return read_page(dir, QStringLiteral("search_results.htm")); }
};

struct SearchOnRepeatedRow : SearchOnChangedCore {
    SearchOnRepeatedRow(const test::RepeatedCoreRow& row, bool differing)
        : SearchOnChangedCore([&](const QString& core) {
              test::repeat_core_row(core, row, differing);
          }) {}
};

const test::RepeatedCoreRow& kEntericFactor = test::kEntericRow;
const test::RepeatedCoreRow kNoAdditive{"Modifier Classes", "[Class ID] = 1",
                                        "[Annual costs] = '5'", "Class ID 1"};

// The enteric factor row stored again as it stood: the search finds it once, 0.117 t CH4 a head,
// and the range runs over the four additives' rows, 0.0819 x 25 = 2.0475 to 0.117 x 25 = 2.925
// t CO2e, (2.925 - 2.0475) / 2.925 = 30 %. Stored again with 0.2 t CH4, the window showed 0.2 as
// the core's and a range to 0.2 x 25 = 5 (59.1 %): it now shows neither, and names the row.
TEST(SearchOnRepeatedCoreRow, AnEntericFactorStoredTwiceIsReadOnceOrNamed) {
    for (const bool differing : {false, true}) {
        SCOPED_TRACE(test::repeated_row_case(kEntericFactor, differing));
        SearchOnRepeatedRow search(kEntericFactor, differing);
        search.search_no_additive();
        const Grid& found = search.window.controls.MSFlexGrid2;
        const QString said = html_escape(test::differing_rows_named(kEntericFactor));
        if (!differing) {
            ASSERT_EQ(found.Rows(), 2);
            EXPECT_EQ(found.TextMatrix(1, 1), QStringLiteral("0.117"));
            EXPECT_FALSE(search.results().contains(QStringLiteral("two different rows")));
        } else {
            EXPECT_EQ(found.Rows(), 1);
            EXPECT_TRUE(search.results().contains(said)) << search.results().toStdString();
        }
        search.window.set_range_mode(true);
        const Grid& range = search.window.controls.MSFlexGrid2;
        if (!differing) {
            ASSERT_EQ(range.Rows(), 5);
            EXPECT_EQ(range.TextMatrix(1, 1), QStringLiteral("2.0475"));
            EXPECT_EQ(range.TextMatrix(1, 2), QStringLiteral("2.925"));
            EXPECT_EQ(range.TextMatrix(1, 3), QStringLiteral("30"));
        } else {
            EXPECT_EQ(range.Rows(), 1);
            EXPECT_TRUE(search.results().contains(said)) << search.results().toStdString();
        }
    }
}

// The class "No additive" stored again as it stood is one class of the feed additive's four:
// the parameters' class menu offers it once, where the table as stored gave five entries.
// Stored with other costs, the search names the class's row in place of its results.
TEST(SearchOnRepeatedCoreRow, AClassStoredTwiceIsOfferedOnceOrNamed) {
    for (const bool differing : {false, true}) {
        SCOPED_TRACE(test::repeated_row_case(kNoAdditive, differing));
        SearchOnRepeatedRow search(kNoAdditive, differing);
        EXPECT_FALSE(search.window.accept_navigation(QStringLiteral("1.xxx")));
        ASSERT_EQ(search.menus.size(), 1u);
        EXPECT_EQ(search.menus[0].size(), 4) << search.menus[0].join(u'|').toStdString();
        EXPECT_EQ(search.menus[0].count(QStringLiteral("No additive")), 1);
        search.search_no_additive();
        EXPECT_EQ(search.results().contains(html_escape(test::differing_rows_named(kNoAdditive))), differing)
            << search.results().toStdString();
    }
}

// The window open on the shipped core with the enteric factor set to 0.2 with sqlite3: the search
// finds 0.2 t CH4 a head, the range runs from 0.0819 x 25 = 2.0475 to 0.2 x 25 = 5 t CO2e. Another
// copy of the shipped core with one other change laid over it in place, its change count equal:
// the same window's next search and range read the copy. At 0.15: 0.15, a range to 0.15 x 25 =
// 3.75, (3.75 - 2.0475) / 3.75 = 45.4 %; the row twice alike: the shipped 0.117, to 2.925, 30 %;
// twice at 0.117 and 0.2: neither, the row named; at 0.15 again, of the core's size with its
// modification time put back: as at 0.15. Before, the window showed 0.2 and the range to 5 until
// the program was started again.
TEST(SearchOnRepeatedCoreRow, ACoreCopiedOverTheOpenOneIsReadAsTheCopy) {
    const struct {
        const char* factor;
        const char* highest;
        const char* percent;
    } kCopies[] = {{"0.15", "3.75", "45.4"},
                   {"0.117", "2.925", "30"},
                   {nullptr, nullptr, nullptr},
                   {"0.15", "3.75", "45.4"}};
    static_assert(std::size(kCopies) == std::size(test::kCoresCopiedInPlace));
    for (std::size_t i = 0; i < std::size(kCopies); ++i) {
        const test::CoreCopiedInPlace& copied = test::kCoresCopiedInPlace[i];
        SCOPED_TRACE(copied.name);
        SearchOnChangedCore search(test::enteric_factor_at_0_2);
        search.search_no_additive();
        ASSERT_EQ(search.window.controls.MSFlexGrid2.Rows(), 2);
        EXPECT_EQ(search.window.controls.MSFlexGrid2.TextMatrix(1, 1), QStringLiteral("0.2"));
        search.window.set_range_mode(true);
        ASSERT_EQ(search.window.controls.MSFlexGrid2.Rows(), 5);
        EXPECT_EQ(search.window.controls.MSFlexGrid2.TextMatrix(1, 2), QStringLiteral("5"));
        search.window.set_range_mode(false);

        test::copy_over_in_place(kShippedCore, search.state.core_db_path, copied);
        search.search_no_additive();
        const Grid& found = search.window.controls.MSFlexGrid2;
        const QString said = html_escape(test::differing_rows_named(test::kEntericRow));
        if (!copied.refused) {
            ASSERT_EQ(found.Rows(), 2);
            EXPECT_EQ(found.TextMatrix(1, 1), QLatin1String(kCopies[i].factor));
        } else {
            EXPECT_EQ(found.Rows(), 1);
            EXPECT_TRUE(search.results().contains(said)) << search.results().toStdString();
        }
        search.window.set_range_mode(true);
        const Grid& range = search.window.controls.MSFlexGrid2;
        if (!copied.refused) {
            ASSERT_EQ(range.Rows(), 5);
            EXPECT_EQ(range.TextMatrix(1, 1), QStringLiteral("2.0475"));
            EXPECT_EQ(range.TextMatrix(1, 2), QLatin1String(kCopies[i].highest));
            EXPECT_EQ(range.TextMatrix(1, 3), QLatin1String(kCopies[i].percent));
        } else {
            EXPECT_EQ(range.Rows(), 1);
            EXPECT_TRUE(search.results().contains(said)) << search.results().toStdString();
        }
    }
}

}  // namespace
}  // namespace kestran
