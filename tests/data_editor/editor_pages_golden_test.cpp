#include "data3_frame.h"
#include "editor_pages.h"
#include "editor_test_fixture.h"
#include "report_test_pages.h"
#include "section_loader.h"

namespace kestran {
namespace {

const QString kGolden = QStringLiteral("tests/data_editor/golden/");

// Pages written on the editor's fixture with a fixed version and date, compared whole.
class EditorPagesGolden : public test::EditorTest {
  protected:
    test::PageFolder folder;
    Data3Memory memory;
    Data3Frame frame{state, memory, dialogs};

    QString web_page(const QString& name) const { return folder.read("web/" + name); }
    void choose_level(const QString& level) {
        for (int i = 0; i < frame.Combo3.ListCount(); ++i)
            if (frame.Combo3.List(i) == level) frame.Combo3.setListIndex(i);
    }
};

TEST_F(EditorPagesGolden, TheGridPageShowsTheEditedGrid) {
    load_section(state, grids, 1, 10, modifiers, dialogs);
    grids.display.setTextMatrix(2, 9, "<i>unsaved</i>");
    ASSERT_EQ(write_grid_page(grids.display, folder.path("data1.htm"), test::fixed_stamp()), "");
    test::expect_golden(folder.read("data1.htm"), "data1.htm", kGolden);
}

TEST_F(EditorPagesGolden, FirstLevelSiteIndexSectionAndReferencePages) {
    db.exec("INSERT INTO [Energy] VALUES (14, 1, '', 7.5, 1, '2, 3', '', 'A', 'straw <note>')");
    frame.open();
    dialogs.answer_msgbox(msgbox::No);  // Bulk store's 101 emission rows
    dialogs.answer_msgbox(msgbox::OK);  // Gamma herd's class without a row
    ASSERT_EQ(write_web_version(frame, state, dialogs, folder.dir.path(), test::fixed_stamp()), "");
    test::expect_golden(web_page("index.htm"), "index_first_level.htm", kGolden);
    test::expect_golden(web_page("report_10_1.htm"), "report_10_1.htm", kGolden);
    test::expect_golden(web_page("report_13_1.htm"), "report_13_1.htm", kGolden);
    test::expect_golden(web_page("report_14_5.htm"), "report_14_5.htm", kGolden);
    for (const char* ref : {"ref_1.htm", "ref_2.htm", "ref_3.htm"})
        test::expect_golden(web_page(ref), ref, kGolden);
}

TEST_F(EditorPagesGolden, SecondLevelIndexNamesEveryComponentInBold) {
    frame.open();
    choose_level("2nd");
    frame.level_filter_click();
    dialogs.answer_msgbox(msgbox::No);  // Bulk store's 101 emission rows
    ASSERT_EQ(write_web_version(frame, state, dialogs, folder.dir.path(), test::fixed_stamp()), "");
    test::expect_golden(web_page("index.htm"), "index_second_level.htm", kGolden);
}

}  // namespace
}  // namespace kestran
