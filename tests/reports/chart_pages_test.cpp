#include "chart_pages.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>

#include "grid_titles.h"
#include "qt_print.h"
#include "report_test_pages.h"

namespace kestran {
namespace {

// Parent rows: name, emissions (column 6), sequestration (7), "Miti max" (13); then "Total" with
// the farm's emissions.
Grid parents(const std::vector<std::array<QString, 4>>& rows,
             const QString& total_emissions = QStringLiteral("99")) {
    std::vector<QStringList> cells{titles::ParentGridDisplay};
    for (const auto& [name, emissions, sequestration, miti] : rows)
        cells.push_back(
            {name, "", "", "", "", "", emissions, sequestration, "", "", "", "", "", miti});
    cells.push_back({"Total", "", "", "", "", "", total_emissions, "99", "", "", "", "", "", "0"});
    return test::grid_of(14, cells);
}

// Mitigation potential: Dairy 15.5 x 25% = 3.875, Arable 15.5 x 10% = 1.55.
const Grid kFarm =
    parents({{"Dairy", "12.5", "0", "25"}, {"Sheep", "0", "3.25", "0"}, {"Arable", "3", "2", "10"}},
            "15.5");

// Runs a chart page's own script in node, with jQuery and Highcharts stood in for by stubs that
// keep the chart options, and gives back the title, the categories, each series' data, the
// exporting options and what the page tells (`alert`) when its exporting fails.
QJsonObject run_chart_script(const QString& page) {
    static const QRegularExpression inline_script(
        QStringLiteral("<script type=\"text/javascript\">\n(.*)</script>"),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = inline_script.match(page);
    EXPECT_TRUE(match.hasMatch());
    const QString program =
        "var options; var Highcharts = {Chart: function(o) { options = o; }, setOptions: "
        "function() {}};\n"
        "var document = {};\n"
        "var told = []; var alert = function(text) { told.push(text); };\n"
        "var $ = function(f) { if (typeof f === 'function') f(); "
        "return {ready: function(g) { g(); }}; };\n" +
        match.captured(1) +
        "\nconsole.log(JSON.stringify({title: options.title.text, categories: options.xAxis ? "
        "options.xAxis.categories : null, data: options.series.map(function(s) { return "
        "s.data; }), series: options.series.map(function(s) { return s.name; }), "
        "exporting: options.exporting, export_failed: (options.exporting && "
        "options.exporting.error ? (options.exporting.error(options.exporting, "
        "new Error('the canvas was refused')), told) : told)}));\n";
    QProcess node;
    node.start(QStringLiteral("node"), {QStringLiteral("-")});
    if (!node.waitForStarted()) {
        ADD_FAILURE() << "node is needed to run the chart scripts (scripts/setup.sh installs it)";
        return {};
    }
    node.write(program.toUtf8());
    node.closeWriteChannel();
    EXPECT_TRUE(node.waitForFinished());
    EXPECT_EQ(node.exitCode(), 0) << node.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(node.readAllStandardOutput()).object();
}

QString json(const QJsonValue& value) {
    return QString::fromUtf8(
        QJsonDocument::fromVariant(value.toVariant()).toJson(QJsonDocument::Compact));
}

class ChartPages : public testing::Test {
  protected:
    QString chart(int n) { return folder.read(QStringLiteral("chart%1.htm").arg(n)); }
    bool write(const Grid& grid, const QString& farm) {
        return write_chart_pages(folder.writer, {grid, farm}, folder.dir.path());
    }
    test::PageFolder folder;
};

TEST_F(ChartPages, TheFivePages) {
    ASSERT_TRUE(write(kFarm, "Hill Farm"));
    test::expect_golden(chart(1), "chart1.htm");
    test::expect_golden(chart(3), "chart3.htm");
    test::expect_golden(chart(5), "chart5.htm");
    const QString sequestration = chart(2);
    EXPECT_TRUE(sequestration.contains("\ncategories: ['Sheep', 'Arable'],\n"));
    EXPECT_TRUE(sequestration.contains("\nname: 'Sequestration',\ndata: [3.25, 2]\n"));
    EXPECT_TRUE(sequestration.contains("\ntext: 'Sequestration'\n"));
    const QString pie = chart(4);
    EXPECT_TRUE(pie.contains("\ndata: [\n['Sheep',   3.25],\n['Arable',   2],\n]\n"));
}

// Every slice took one colour and the sequestration pie was named and measured as emissions:
// the slices now take the library's own colours, and the sequestration pie is its own series.
TEST_F(ChartPages, PieSlicesCanBeToldApartAndSequestrationIsNamedAsSuch) {
    ASSERT_TRUE(write(kFarm, "Hill Farm"));
    for (int n : {3, 4}) {
        EXPECT_FALSE(chart(n).contains("colors:")) << n;
        EXPECT_FALSE(chart(n).contains("setOptions")) << n;
    }
    EXPECT_TRUE(chart(3).contains("\nname: 'Emissions',\n"));
    EXPECT_TRUE(chart(3).contains("+' tCO2e';\n"));
    const QString sequestration = chart(4);
    EXPECT_TRUE(sequestration.contains("\nname: 'Sequestration',\n"));
    EXPECT_TRUE(
        sequestration.contains("\nreturn '<b>'+ this.point.name +'</b>: '+ this.y +' tCO2';\n"));
    EXPECT_FALSE(sequestration.contains("Emissions"));
    EXPECT_EQ(run_chart_script(sequestration)["series"].toArray(),
              QJsonArray({QStringLiteral("Sequestration")}));
}

// At 150 px the title, axis and legend left the bars no room: three categories drew no bars
// and two labels on top of each other.
TEST_F(ChartPages, BarPagesAre45PixelsABarWithRoomForTitleAxisAndLegend) {
    const struct {
        int positive_rows;
        int height;
    } cases[] = {{0, 320}, {2, 320}, {3, 320}, {7, 320}, {8, 360}, {12, 540}};
    for (const auto& c : cases) {
        std::vector<std::array<QString, 4>> rows{{"Nil", "0", "0", "0"}};
        for (int i = 0; i < c.positive_rows; ++i)
            rows.push_back({QStringLiteral("C%1").arg(i), "1", "1", "50"});
        ASSERT_TRUE(write(parents(rows), ""));
        const QString area = QStringLiteral("height: %1px;").arg(c.height);
        for (int n : {1, 2, 5}) EXPECT_TRUE(chart(n).contains(area)) << c.positive_rows << " " << n;
        for (int n : {3, 4}) EXPECT_TRUE(chart(n).contains("height: 600px;"));
    }
}

TEST_F(ChartPages, NoPositiveRowGivesEmptyLists) {
    ASSERT_TRUE(write(parents({{"Nil", "0", "-1", "0"}}), ""));
    EXPECT_TRUE(chart(1).contains("\ncategories: [],\n"));
    EXPECT_TRUE(chart(1).contains("\ndata: []\n"));
    EXPECT_TRUE(chart(3).contains("\ndata: [\n]\n"));
    EXPECT_TRUE(chart(1).contains("\ntext: 'Results for Unknown farm'\n"));
}

TEST_F(ChartPages, StackedValuesRoundHalfToEven) {
    // Farm total 12.5: 20% = 2.5 of A's 10 leaves 7.5; 25% = 3.125 of B's 12.5 leaves 9.375, so
    // 3.12 and 9.38; 1% = 0.125 of C's 0.5 leaves 0.375, so 0.12 and 0.38.
    ASSERT_TRUE(write(
        parents({{"A", "10", "0", "20"}, {"B", "12.5", "0", "25"}, {"C", "0.5", "0", "1"}}, "12.5"),
        "F"));
    const QString text = chart(5);
    EXPECT_TRUE(text.contains("\nname: 'Mitigation potential',\ndata: [2.5, 3.12, 0.12]\n"));
    EXPECT_TRUE(text.contains("\nname: 'Remaining emissions',\ndata: [7.5, 9.38, 0.38]\n"));
}

// "Miti max" is a share of the farm's total emissions: the potential was taken as that share of
// the component's own emissions, a quarter of the real figure on a farm of 270.35 t.
TEST_F(ChartPages, MitigationPotentialIsAShareOfTheFarmTotalAtMostTheComponentsEmissions) {
    // 270.35 x 7.86% = 21.24951 of 71.19 leaves 49.94049; 270.35 x 10% = 27.035 is more than
    // Drainage's 5, which can save 5 at most; a "Miti max" of 0 saves nothing of 3.
    ASSERT_TRUE(write(parents({{"Fertiliser", "71.19", "0", "7.86"},
                               {"Drainage", "5", "0", "10"},
                               {"Fuel", "3", "0", "0"}},
                              "270.35"),
                      "F"));
    const QString text = chart(5);
    EXPECT_TRUE(text.contains("\nname: 'Mitigation potential',\ndata: [21.25, 5, 0]\n"));
    EXPECT_TRUE(text.contains("\nname: 'Remaining emissions',\ndata: [49.94, 0, 3]\n"));
    EXPECT_EQ(json(run_chart_script(text)["data"]), "[[21.25,5,0],[49.94,0,3]]");
}

TEST_F(ChartPages, NamesAreEscapedForThePageAndTheScript) {
    ASSERT_TRUE(write(parents({{"Bob's \"best\"\\ </script>\nx", "2", "2", "0"}}), "O'Neil <b>&"));
    for (int n = 1; n <= 5; ++n) {
        const QString text = chart(n);
        EXPECT_TRUE(text.contains("\ntext: 'Results for O&#39;Neil &lt;b&gt;&amp;'\n")) << n;
        EXPECT_FALSE(text.contains("O'Neil")) << n;
        EXPECT_EQ(text.count("</script>"), 5) << n;  // the four libraries' and the chart's own
        EXPECT_TRUE(text.contains("'Bob&#39;s &quot;best&quot;\\\\ &lt;/script&gt;\\nx'")) << n;
    }
}

TEST_F(ChartPages, TheScriptsRunAndCarryTheNamesAsThePageShowsThem) {
    ASSERT_TRUE(write(
        parents({{"Bob's \"best\"\\ </script>\nx", "2", "2", "50"}, {"Plain", "1.5", "0", "0"}},
                "3.5"),
        "O'Neil <b>&"));
    const QString name = "Bob&#39;s &quot;best&quot;\\ &lt;/script&gt;\nx";
    for (int n : {1, 5}) {
        const QJsonObject options = run_chart_script(chart(n));
        EXPECT_EQ(options["title"].toString(), "Results for O&#39;Neil &lt;b&gt;&amp;") << n;
        EXPECT_EQ(options["categories"].toArray().first().toString(), name) << n;
    }
    EXPECT_EQ(json(run_chart_script(chart(1))["data"]), "[[2,1.5]]");
    // 3.5 x 50% = 1.75 of 2.
    EXPECT_EQ(json(run_chart_script(chart(5))["data"]), "[[1.75,0],[0.25,1.5]]");
    const QJsonObject pie = run_chart_script(chart(4));
    EXPECT_EQ(pie["data"].toArray().first().toArray().first().toArray().first().toString(), name);
}

// The chart menu's downloads posted the chart to the charting library's server on the internet:
// every page loads the library's offline exporting after its exporting module, from the program
// folder, and names no server. The chart's options turn the fall back to that server off, load
// the PDF makers from the program folder, offer the four downloads only, and a failure is told.
TEST_F(ChartPages, TheChartMenuMakesItsFilesWithinTheProgram) {
    ASSERT_TRUE(write(kFarm, "Hill Farm"));
    static const QRegularExpression sources(QStringLiteral("<script [^>]*src=\"([^\"]*)\""));
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        const QString page = chart(n);
        QStringList loaded;
        for (const QRegularExpressionMatch& m : sources.globalMatch(page)) loaded << m.captured(1);
        EXPECT_EQ(loaded, QStringList({"javascript/jquery.Min.js", "javascript/highcharts.js",
                                       "javascript/modules/exporting.js",
                                       "javascript/modules/offline-exporting.js"}));
        EXPECT_FALSE(page.contains(QLatin1String("http"))) << page.toStdString();

        const QJsonObject options = run_chart_script(page);
        const QJsonObject exporting = options["exporting"].toObject();
        EXPECT_EQ(exporting["fallbackToExportServer"], QJsonValue(false));
        EXPECT_FALSE(exporting.contains("url"));
        EXPECT_EQ(exporting["libURL"].toString(), "javascript/lib/");
        EXPECT_EQ(json(exporting["buttons"].toObject()["contextButton"].toObject()["menuItems"]),
                  R"(["downloadPNG","downloadJPEG","downloadPDF","downloadSVG"])");
        EXPECT_EQ(json(options["export_failed"]),
                  R"(["The chart could not be made into a file: the canvas was refused"])");
    }
}

TEST_F(ChartPages, NumbersInScriptsUseAPointWhateverTheLocale) {
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Cells written under a "," locale.
    const bool written = write(parents({{"Dairy", "12,5", "0,75", "25,5"}}, "12,5"), "F");
    QLocale::setDefault(before);
    ASSERT_TRUE(written);
    EXPECT_TRUE(chart(1).contains("\ndata: [12.5]\n"));
    EXPECT_TRUE(chart(2).contains("\ndata: [0.75]\n"));
    EXPECT_TRUE(chart(3).contains("\n['Dairy',   12.5],\n"));
    // 12.5 x 25.5% = 3.1875.
    EXPECT_TRUE(chart(5).contains("\ndata: [3.19]\n"));
    EXPECT_TRUE(chart(5).contains("\ndata: [9.31]\n"));
    EXPECT_EQ(json(run_chart_script(chart(5))["data"]), "[[3.19],[9.31]]");
}

TEST_F(ChartPages, AFailedPageStopsTheRestAndIsReported) {
    EXPECT_FALSE(write_chart_pages(folder.writer, {kFarm, QString()}, folder.path("missing")));
    EXPECT_TRUE(folder.writer.error().contains("chart1.htm"));
    EXPECT_FALSE(folder.writer.is_open());
}

}  // namespace
}  // namespace kestran
