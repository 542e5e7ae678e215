#include "editor_pages.h"

#include "data3_frame.h"
#include "editor_test_fixture.h"
#include "lookup_tables.h"
#include "section_loader.h"

namespace kestran {
namespace {

QString read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

class EditorPages : public test::EditorTest {
  protected:
    QTemporaryDir program;
    PageStamp stamp{"KESTRAN: Beta Version 1.2.3", [] { return QDate(2026, 3, 4); },
                    QLocale(QLocale::English, QLocale::UnitedKingdom)};
};

TEST_F(EditorPages, TheGridPageShowsTheEditedGridWithEscapedTextsAndWholeNumberRefLinks) {
    load_section(state, grids, 1, 10, modifiers, dialogs);
    grids.display.setTextMatrix(1, 6, "1, 1.5, x");
    grids.display.setTextMatrix(2, 9, "<b>unsaved</b>");
    const QString path = program.filePath("data1.htm");
    ASSERT_EQ(write_grid_page(grids.display, path, stamp), "");
    const QString page = read(path);
    EXPECT_TRUE(page.startsWith("<HTML>\r\n"));
    EXPECT_TRUE(page.contains("<a href= \"ref_1.htm\" target= _blank >"));
    EXPECT_FALSE(page.contains("ref_1.5")) << page.toStdString();
    EXPECT_FALSE(
        page.contains("href= \"ref_1.htm\" target= _blank ><font face= Verdana ><small>1.5"));
    EXPECT_TRUE(page.contains("&lt;b&gt;unsaved&lt;/b&gt;"));
    EXPECT_TRUE(page.contains("<strong>tCO2</strong>"));
    EXPECT_TRUE(page.contains("04/03/2026"));
}

TEST_F(EditorPages, ReferencePagesLinkOnlyWebAddresses) {
    const struct {
        QString url;
        QString expected;
    } cases[] = {
        {"http://example.org/a b",
         "<p><a href=\"http://example.org/a%20b\"><font face=Verdana><small>http://example.org/a "
         "b</small></font></a></p>\r\n"},
        {"javascript:alert(1)",
         "<p><font face=Verdana><small>javascript:alert(1)</small></font></p>\r\n"},
        {"https://x.org/?a=\"1\"",
         "<p><a href=\"https://x.org/?a=&quot;1&quot;\"><font face=Verdana><small>"
         "https://x.org/?a=&quot;1&quot;</small></font></a></p>\r\n"},
    };
    for (const auto& c : cases) {
        const QString path = program.filePath("ref_1.htm");
        ASSERT_EQ(write_reference_page(path, "O'Brien <b>", "", c.url, stamp), "");
        const QString page = read(path);
        EXPECT_TRUE(page.contains(c.expected)) << page.toStdString();
        EXPECT_TRUE(page.contains("O&#39;Brien &lt;b&gt;") ||
                    page.contains("O&#x27;Brien &lt;b&gt;"))
            << page.toStdString();
    }
}

TEST_F(EditorPages, TheWebVersionWritesEveryPageAndKeepsTheEditorsEdits) {
    Data3Memory memory;
    Data3Frame frame(state, memory, dialogs);
    frame.open();
    frame.grids.display.setTextMatrix(1, 9, "unsaved edit");
    dialogs.answer_msgbox(msgbox::No);  // Bulk store's 101 emission rows
    dialogs.answer_msgbox(msgbox::OK);  // Gamma herd's carried class
    const long long asked = core_lookup_tables_asks();
    ASSERT_EQ(write_web_version(frame, state, dialogs, program.path(), stamp), "");
    // The lookups are asked for once by the run's pages, not by each of their 30 section loads,
    // and once by each of the editor's two tree builds, before the pages and after them.
    EXPECT_EQ(core_lookup_tables_asks() - asked, 3);
    const QDir web(program.filePath("web"));
    const QString index = read(web.filePath("index.htm"));
    EXPECT_TRUE(
        index.contains("<td valign=top><font face=Verdana><strong><small>Alpha "
                       "herd</small></strong></font></td>\r\n"
                       "<td valign=top><font face=Verdana><small>-</small></font></td>"));
    EXPECT_TRUE(index.contains(
        "<td valign=top><font face=Verdana><small>Straw/chaff</small></font></td>\r\n"
        "<td valign=top><font face=Verdana><small>No Data</small></font></td>"));
    EXPECT_FALSE(index.contains("<a href=report_13_1.htm>"));
    for (long long id : {10, 11, 12, 13, 14, 15})
        for (int n = 1; n <= 5; ++n)
            EXPECT_TRUE(web.exists(QString("report_%1_%2.htm").arg(id).arg(n))) << id << " " << n;
    const QString alpha = read(web.filePath("report_10_1.htm"));
    EXPECT_TRUE(alpha.contains("<p><font face=Verdana><small><strong>Alpha herd</strong>"));
    EXPECT_TRUE(
        alpha.contains("<td valign=top><a href=report_10_4.htm><font face=Verdana><small>"
                       "<strong>Other</strong>"));
    EXPECT_TRUE(alpha.contains("third"));
    EXPECT_FALSE(alpha.contains("unsaved edit"));
    for (int ref : {1, 2, 3}) EXPECT_TRUE(web.exists(QString("ref_%1.htm").arg(ref)));
    EXPECT_EQ(frame.grids.display.TextMatrix(1, 9), "unsaved edit");
    EXPECT_EQ(frame.TreeView1.Count(), 6);
}

TEST_F(EditorPages, APageThatCannotBeWrittenStopsTheWebVersion) {
    Data3Memory memory;
    Data3Frame frame(state, memory, dialogs);
    frame.open();
    QFile blocker(program.filePath("web"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_NE(write_web_version(frame, state, dialogs, program.path(), stamp), "");
}

}  // namespace
}  // namespace kestran
