#include "policy_pages.h"

#include "file_bytes.h"
#include "policy_scenario_fixture.h"

namespace kestran {
namespace {

// Records which page each browser would show.
class RecordingView : public PolicyPageView {
  public:
    void show_page(Browser browser, const QString& path) override {
        shown.emplace_back(browser, path);
    }
    std::vector<std::pair<Browser, QString>> shown;
};

class PolicyPagesTest : public test::PolicyScenarioTest {
  protected:
    PolicyPagesTest()
        : writer(PageStamp{QStringLiteral("KESTRAN: Beta Version 1.2.3"),
                           [] { return QDate(2026, 3, 4); }, QLocale::c()}),
          context{folder.path(), writer, view} {
        state.policy_project_path = QStringLiteral("/some/where/Dairy 2030.kpp");
    }
    QString page(const QString& name) const {
        return QString::fromUtf8(test::read_all(QDir(folder.path()).filePath(name)));
    }

    QTemporaryDir folder;
    PageWriter writer;
    RecordingView view;
    PolicyPageContext context;
};

TEST_F(PolicyPagesTest, WelcomePageOffersOpenAndNew) {
    ASSERT_TRUE(html_intro(context));
    const QString html = page(QStringLiteral("policy_welcome.htm"));
    EXPECT_TRUE(html.contains(QStringLiteral("<a href=function.xx1>Open</a>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<a href=function.xx2>New</a>")));
    EXPECT_TRUE(html.endsWith(QStringLiteral("</body>\r\n</html>\r\n")));
    ASSERT_EQ(view.shown.size(), 1u);
    EXPECT_EQ(view.shown[0].first, PolicyPageView::Browser::WebBrowser1);
}

TEST_F(PolicyPagesTest, NewProjectPage) {
    project.project_type.clear();
    ASSERT_TRUE(html_policy_project(project, state, context));
    const QString html = page(QStringLiteral("policy_project.htm"));
    EXPECT_TRUE(html.contains(QStringLiteral("KESTRAN Policy Project: Dairy 2030</font>")));
    EXPECT_TRUE(html.contains(QStringLiteral(">None</small>")));
    EXPECT_TRUE(html.contains(QStringLiteral(">Add notes</a>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<strong>Type of project: </strong></small>")));
    EXPECT_TRUE(html.contains(QStringLiteral("Change in the quantity of the following:")));
    EXPECT_FALSE(html.contains(QStringLiteral("Components:")));
    EXPECT_TRUE(html.contains(QStringLiteral("<a href=function.xx5>Calculate results</a>")));
}

TEST_F(PolicyPagesTest, TypesAndEscapedTexts) {
    project.Text1 = QStringLiteral("<b>x</b> <a href=a.xx2>y</a>");
    project.List5.AddItem(QStringLiteral("Cows & <i>calves</i>"));
    const struct {
        const char* type;
        const char* text;
    } cases[] = {{"1", "Change in practices"}, {"2", "Change in numbers"}, {"3", "Combined"}};
    for (const auto& c : cases) {
        project.project_type = QString::fromLatin1(c.type);
        ASSERT_TRUE(html_policy_project(project, state, context));
        const QString html = page(QStringLiteral("policy_project.htm"));
        EXPECT_TRUE(html.contains(QStringLiteral("<strong>Type of project: </strong>") +
                                  QString::fromLatin1(c.text)))
            << c.type;
        EXPECT_TRUE(
            html.contains(QStringLiteral("&lt;b&gt;x&lt;/b&gt; &lt;a href=a.xx2&gt;y&lt;/a&gt;")));
        EXPECT_FALSE(html.contains(QStringLiteral("a.xx2>")));
        EXPECT_TRUE(html.contains(QStringLiteral("Cows &amp; &lt;i&gt;calves&lt;/i&gt;")));
        EXPECT_TRUE(html.contains(QStringLiteral(">Edit notes</a>")));
    }
}

TEST_F(PolicyPagesTest, NumbersProjectListsTickedItemsOnly) {
    project.project_type = QStringLiteral("2");
    project.DataSelectGrid.setRows(4);
    project.DataSelectGrid.setTextMatrix(1, 0, QStringLiteral("Milk yield"));
    set_tick(project.DataSelectGrid, 1, 1);
    project.DataSelectGrid.setTextMatrix(2, 0, QStringLiteral("Grazing days"));
    project.DataSelectGrid.setTextMatrix(3, 0, QStringLiteral("Additive dose"));
    project.DataSelectGrid.setTextMatrix(3, 1, QStringLiteral("x"));
    ASSERT_TRUE(html_policy_project(project, state, context));
    const QString html = page(QStringLiteral("policy_project.htm"));
    EXPECT_TRUE(html.contains(QStringLiteral("<li><font face=Verdana><small>Milk yield<")));
    EXPECT_FALSE(html.contains(QStringLiteral("Grazing days")));
    EXPECT_FALSE(html.contains(QStringLiteral("Additive dose")));
}

TEST_F(PolicyPagesTest, CurrentResultsListTheReferences) {
    project.recalc_needed = 0;
    ASSERT_TRUE(html_policy_project(project, state, context));
    EXPECT_TRUE(page(QStringLiteral("policy_project.htm"))
                    .contains(QStringLiteral("<li><font face=Verdana><small>None</small>")));

    for (const char* id : {"1", "2", "9", "4", "3"})
        project.RefList.AddItem(QString::fromLatin1(id));
    EXPECT_EQ(sorted_reference_texts(project.RefList, state),
              (QStringList{"Farm survey <unpublished>", "9", "1999 Smith, Dairy emissions",
                           "2006 IPCC Guidelines for National Greenhouse Gas Inventories",
                           "2006 Jones, Grazing"}));
    ASSERT_TRUE(html_policy_project(project, state, context));
    EXPECT_TRUE(page(QStringLiteral("policy_project.htm"))
                    .contains(QStringLiteral("Farm survey &lt;unpublished&gt;")));
}

TEST_F(PolicyPagesTest, PolicyPageWithAndWithoutChanges) {
    ASSERT_TRUE(show_html_policy(project, context));
    QString html = page(QStringLiteral("policy.htm"));
    EXPECT_TRUE(html.contains(QStringLiteral("No policy currently created.")));
    EXPECT_EQ(view.shown.back().first, PolicyPageView::Browser::WebBrowser2);

    project.ModGridDiff.setRows(2);
    project.ModGridDiff.setTextMatrix(1, 0, QStringLiteral("Feed <additive>"));
    project.ModGridDiff.setTextMatrix(1, 3, QStringLiteral("2#+2#"));
    ASSERT_TRUE(show_html_policy(project, context));
    html = page(QStringLiteral("policy.htm"));
    EXPECT_TRUE(html.contains(QStringLiteral("<strong>Policy:</strong>")));
    EXPECT_TRUE(html.contains(QStringLiteral("Feed &lt;additive&gt;")));
}

TEST_F(PolicyPagesTest, DataPageEndsWithTheFooter) {
    project.FixedModsData.setTextMatrix(0, 0, QStringLiteral("<script>"));
    ASSERT_TRUE(print_data_grid(project, context));
    const QString html = page(QStringLiteral("data_grid.htm"));
    EXPECT_TRUE(html.contains(QStringLiteral("KESTRAN: Beta Version 1.2.3")));
    EXPECT_FALSE(html.contains(QStringLiteral("<script>")));
}

// A grid of `rows` data rows below its header whose column 1 reads "r1", "r2", ...
Grid numbered_grid(int rows, int cols) {
    Grid grid(rows + 1, cols);
    for (int c = 0; c < cols; ++c) grid.setTextMatrix(0, c, QStringLiteral("H%1").arg(c));
    for (int r = 1; r <= rows; ++r) grid.setTextMatrix(r, 1, QStringLiteral("r%1").arg(r));
    return grid;
}

// A data grid of 620 circumstances (and result breakdowns of 620 rows): the project page and
// the data grid's print page hold the first 100 with a note of how many there are and where the
// whole table is; a grid of 100 rows is whole and has no note.
TEST_F(PolicyPagesTest, PagesHoldTheFirst100RowsOfALargeGridAndSayWhereTheRestIs) {
    const QString data_note = QStringLiteral(
        "Rows 1 to 100 of 620 are shown here. The whole table is on the Data page, and Create "
        "Excel Proforma writes it to a workbook.");
    project.FixedModsData = numbered_grid(620, 3);
    project.recalc_needed = 0;
    project.PolicyRep2Grid = numbered_grid(620, 10);
    project.PolicyRep3Grid = numbered_grid(40, 10);
    ASSERT_TRUE(html_policy_project(project, state, context));
    ASSERT_TRUE(print_data_grid(project, context));
    for (const char* name : {"policy_project.htm", "data_grid.htm"}) {
        const QString html = page(QString::fromLatin1(name));
        EXPECT_TRUE(html.contains(QStringLiteral(">r100<"))) << name;
        EXPECT_FALSE(html.contains(QStringLiteral(">r101<"))) << name;
        EXPECT_TRUE(html.contains(data_note)) << name;
    }
    const QString project_page = page(QStringLiteral("policy_project.htm"));
    EXPECT_TRUE(project_page.contains(
        QStringLiteral("Circumstances 1 to 50 of 310 are shown here. The whole table is on the "
                       "By Circumstances page of the results, a part at a time.")));
    EXPECT_TRUE(project_page.contains(QStringLiteral(">r40<")));
    EXPECT_FALSE(project_page.contains(QStringLiteral("By Components page")));

    project.FixedModsData = numbered_grid(100, 3);
    ASSERT_TRUE(print_data_grid(project, context));
    EXPECT_TRUE(page(QStringLiteral("data_grid.htm")).contains(QStringLiteral(">r100<")));
    EXPECT_FALSE(page(QStringLiteral("data_grid.htm")).contains(QStringLiteral("Rows 1 to")));
}

}  // namespace
}  // namespace kestran
