#include "policy_tables.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include "core_test_db.h"
#include "qt_print.h"
#include "report_test_pages.h"

namespace kestran {
namespace {

class PolicyTables : public testing::Test {
  protected:
    PolicyTables() : state(test::state_on(db)) { state.show_other_impact_scores = 0; }
    // The cell lines of each table row.
    static std::vector<QStringList> rows(const QString& text) {
        std::vector<QStringList> result;
        for (const QString& line : text.split('\n')) {
            if (line == "<tr>")
                result.emplace_back();
            else if (line.startsWith("<td"))
                result.back() << line;
        }
        return result;
    }
    test::TempCoreDatabase db;
    ProgramState state;
    ListModel pairs;
    test::PageFolder folder;
};

TEST_F(PolicyTables, ScenarioTableDrawsTheEconomics) {
    const Grid grid = test::grid_of(4, {{"Modifier", "Baseline", "Future", "Economics"},
                                        {"Tillage", "Plough", "Direct <drill>", "0"},
                                        {"Feed", "None", "Additive", ""},
                                        {"Cover", "No", "Yes", "2#+0"}});
    const auto r =
        rows(folder.body_of([&](PageWriter& page) { write_policy_scenario_table(page, grid, 1); }));
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(
        r[0][3],
        "<td valign=top><font face=Verdana><small><strong>Economics</strong></small></font></td>");
    EXPECT_EQ(r[1][2],
              "<td valign=top><font face=Verdana><small>Direct &lt;drill&gt;</small></font></td>");
    EXPECT_EQ(r[1][3], "<td valign=top><font face=Verdana><small>&nbsp;</small></font></td>");
    EXPECT_EQ(r[2][3], "<td valign=top><font face=Verdana><small>&nbsp;</small></font></td>");
    EXPECT_TRUE(r[3][3].contains("costblock.gif width= \"32\""));
}

TEST_F(PolicyTables, TotalTableLeavesOutYearsAndDescribesTheChangeRowByChanges) {
    QStringList heading{"",
                        "tCO2",
                        "tCH4",
                        "tN2O",
                        "tCO2e",
                        "tCO2 Sequestration",
                        "Sequestration years",
                        "Other impacts",
                        "Data quality"};
    const Grid grid = test::grid_of(9, {heading,
                                        {"Baseline", "1", "2", "3", "4", "5", "20", "1:1", "2"},
                                        {"Future", "1", "2", "3", "4", "5", "20", "1:-1", "3"},
                                        {"Change", "0", "0", "0", "0", "0", "", "1:-2", ""},
                                        {"% Change", "0", "0", "0", "0", "0", "", "1:1", ""}});
    const QString text = folder.body_of(
        [&](PageWriter& page) { write_policy_total_table(page, grid, 0, state, pairs); });
    const auto r = rows(text);
    ASSERT_EQ(r.size(), 5u);
    for (const QStringList& row : r) EXPECT_EQ(row.size(), 8);
    EXPECT_FALSE(text.contains("Sequestration years"));
    EXPECT_TRUE(r[1][6].contains("Water quality is protected."));
    EXPECT_TRUE(r[2][6].contains("Water quality is harmed."));
    EXPECT_TRUE(r[3][6].contains("Water quality worsens."));
    EXPECT_TRUE(r[4][6].contains("Water quality is protected."));
    EXPECT_TRUE(r[1][7].contains("bar2.gif"));
    EXPECT_TRUE(r[3][7].contains(">&nbsp;<"));
}

TEST_F(PolicyTables, BreakdownRowsComeInPairsBesideOneName) {
    QStringList heading{"Component",
                        "Baseline / Future",
                        "tCO2",
                        "tCH4",
                        "tN2O",
                        "tCO2e",
                        "tCO2 Sequestration",
                        "Sequestration years",
                        "Other impacts",
                        "Data quality"};
    const Grid grid =
        test::grid_of(10, {heading,
                           {"Dairy", "Baseline", "1", "", "", "", "", "20", "2:1", "1"},
                           {"Dairy", "Future", "1", "", "", "", "", "20", "", "5"},
                           {"Wheat", "Baseline"},
                           {"Wheat", "Future"},
                           {"Odd", "Baseline"}});
    const auto r = rows(folder.body_of(
        [&](PageWriter& page) { write_policy_breakdown_table(page, grid, 1, state, pairs); }));
    ASSERT_EQ(r.size(), 6u);
    const std::vector<int> cells{9, 9, 8, 9, 8, 9};
    for (size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r[i].size(), cells[i]) << i;
    EXPECT_EQ(r[1][0],
              "<td valign=top rowspan=2><font face=Verdana><small>Dairy</small></font></td>");
    EXPECT_EQ(r[5][0],
              "<td valign=top rowspan=2><font face=Verdana><small>Odd</small></font></td>");
    EXPECT_TRUE(r[1][7].contains("Wildlife benefits."));
    EXPECT_TRUE(r[2][7].contains("bar5.gif"));
}

// Counts the openings of one file while it lives (Linux inotify; closings are watched too, as
// the kernel folds an event into an unread one just like it).
class FileOpenings {
  public:
    explicit FileOpenings(const QString& path)
        : fd_(inotify_init1(IN_NONBLOCK)),
          watch_(inotify_add_watch(fd_, path.toLocal8Bit().constData(), IN_OPEN | IN_CLOSE)) {}
    ~FileOpenings() { close(fd_); }
    bool watching() const { return fd_ >= 0 && watch_ >= 0; }
    int count() const {
        int openings = 0;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t n; (n = read(fd_, buffer, sizeof buffer)) > 0;)
            for (char* at = buffer; at < buffer + n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                openings += (event->mask & IN_OPEN) ? 1 : 0;
                at += sizeof(inotify_event) + event->len;
            }
        return openings;
    }

  private:
    int fd_;
    int watch_;
};

// 400 circumstances, each baseline and future row with two impacts, at both settings of the
// scores: every cell holds its statements, and the core database is opened once per statement
// (four), not once per cell.
TEST_F(PolicyTables, ABreakdownTableReadsEachImpactStatementOnce) {
    Grid grid(801, 10);
    grid.setTextMatrix(0, 8, "Other impacts");
    for (int r = 1; r < grid.Rows(); ++r) {
        grid.setTextMatrix(r, 0, QStringLiteral("c%1").arg((r + 1) / 2));
        grid.setTextMatrix(r, 8, r % 2 ? "1:2;2:-0.5" : "1:-1;2:0.5");
    }
    for (int scores : {0, 1}) {
        state.show_other_impact_scores = scores;
        const FileOpenings openings(db.path());
        ASSERT_TRUE(openings.watching());
        const auto r = rows(folder.body_of(
            [&](PageWriter& page) { write_policy_breakdown_table(page, grid, 0, state, pairs); }));
        EXPECT_EQ(openings.count(), 4);
        ASSERT_EQ(r.size(), 801u);
        EXPECT_TRUE(r[1][7].contains("Water quality is protected."));
        EXPECT_TRUE(r[1][7].contains("Wildlife loses habitat."));
        EXPECT_EQ(r[1][7].contains("(-0.5)"), scores == 1);
        EXPECT_TRUE(r[800][6].contains("Wildlife benefits."));
        EXPECT_TRUE(r[800][6].contains("Water quality is harmed."));
    }
}

}  // namespace
}  // namespace kestran
