#include "case_studies.h"

#include "editor_test_fixture.h"
#include "grid_cells.h"
#include "list_entries.h"

namespace kestran {
namespace {

class CaseStudies : public test::EditorTest {
  protected:
    CaseStudyRecord record;

    QStringList names() const {
        QStringList cells;
        for (int r = 0; r < record.MSFlexGrid1.Rows(); ++r)
            cells << record.MSFlexGrid1.TextMatrix(r, 0);
        return cells;
    }
    QString stored(const QString& table, const QString& key, long long id, const QString& field) {
        Database core = Database::open_for_reading(state.core_db_path);
        Recordset rs = core.OpenRecordset(Select(table).where(Condition::eq(key, id)));
        return rs.Eof() ? QString() : rs.text(field);
    }
};

TEST_F(CaseStudies, TheGridListsEveryFieldButTheKeysAndSaveWritesTheLoadedRecord) {
    record.grid_set(state, CaseTable::CaseStudy);
    EXPECT_EQ(names(), (QStringList{"CS Name", "Country", "Farm Type", "Description", "Extra"}));
    record.get_mo(state, 1);
    EXPECT_EQ(record.MSFlexGrid1.TextMatrix(4, 1), "x");
    record.MSFlexGrid1.setTextMatrix(4, 1, "changed");
    record.MSFlexGrid1.setTextMatrix(3, 1, "");
    ASSERT_TRUE(record.save(state, dialogs));
    EXPECT_EQ(stored("Case Studies", "CS ID", 1, "Extra"), "changed");
    EXPECT_EQ(stored("Case Studies", "CS ID", 1, "Description"), "");
    EXPECT_EQ(stored("Case Studies", "CS ID", 2, "Extra"), "");
}

TEST_F(CaseStudies, AnOptionClickedUnderCaseStudyShowsItsOwnCaseStudyReadOnly) {
    record.grid_set(state, CaseTable::CaseStudy);
    record.get_mo(state, 1);
    record.show_case_study_of_option(state, 2);
    EXPECT_EQ(record.MSFlexGrid1.TextMatrix(0, 1), "Other farm");
    EXPECT_TRUE(record.read_only());
    record.MSFlexGrid1.setTextMatrix(0, 1, "Overwritten");
    EXPECT_FALSE(record.save(state, dialogs));
    EXPECT_EQ(stored("Case Studies", "CS ID", 1, "CS Name"), "Trial farm");
    EXPECT_EQ(stored("Case Studies", "CS ID", 2, "CS Name"), "Other farm");
}

TEST_F(CaseStudies, APastedNameThatIsNoFieldIsRefusedNamingItsRow) {
    record.grid_set(state, CaseTable::MitigationOptions);
    record.get_mo(state, 1);
    record.MSFlexGrid1.setTextMatrix(0, 1, "Renamed");
    record.MSFlexGrid1.setTextMatrix(1, 0, "Descriptionpasted");
    dialogs.answer_msgbox(msgbox::OK);
    EXPECT_FALSE(record.save(state, dialogs));
    EXPECT_TRUE(dialogs.asked().back().prompt.startsWith("Row 2: \"Descriptionpasted\""))
        << dialogs.asked().back().prompt.toStdString();
    EXPECT_EQ(stored("Case Studies Mitigation", "MO ID", 1, "MO Name"), "Cover crops");
}

TEST_F(CaseStudies, TheSelectedListIsSortedByNameAndDoneJoinsItsIDs) {
    ListModel selected(true);
    state.id_list_buffer = "2, 1, x, 2, 99";
    CSsel_list(state, selected);
    EXPECT_EQ(
        test::entries(selected),
        (test::Entries{{"99", 99}, {"Cover crops", 1}, {"Slurry lid", 2}, {"Slurry lid", 2}}));
    EXPECT_EQ(selected_option_ids(selected), "99, 1, 2, 2");
    EXPECT_EQ(state.id_list_buffer, "99");
}

}  // namespace
}  // namespace kestran
