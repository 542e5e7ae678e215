#include "case_studies.h"

#include "editor_test_fixture.h"
#include "grid_cells.h"
#include "list_entries.h"
#include "user_c_locale.h"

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

// A number field is shown and read as every number typed in is: with the machine's decimal
// mark, the other mark parting the whole digits into groups of three.
TEST_F(CaseStudies, ANumberIsShownAndReadWithTheMachinesDecimalMark) {
    db.exec(QStringLiteral("ALTER TABLE [Case Studies] ADD COLUMN [Yield] DOUBLE;"
                           "UPDATE [Case Studies] SET [Yield] = 7.25 WHERE [CS ID] = 1;"));
    struct Case {
        const char* locale;
        const char* typed;  // nothing: saved as shown
        const char* stored;
        const char* refusal;
    };
    const char* const comma_refusal =
        "Row 6: \"Yield\" needs a number, not \"0.5\": this computer's decimal mark is \",\", "
        "and \".\" may only part the whole digits into groups of three. Nothing has been saved.";
    const Case cases[] = {
        {"de_DE.UTF-8", nullptr, "7.25", nullptr},
        {"de_DE.UTF-8", "1.000", "1000", nullptr},
        {"de_DE.UTF-8", "2,5", "2.5", nullptr},
        {"de_DE.UTF-8", "0.5", "7.25", comma_refusal},
        {"fr_FR.UTF-8", nullptr, "7.25", nullptr},
        {"fr_FR.UTF-8", "1.234,5", "1234.5", nullptr},
        {"fr_FR.UTF-8", "0.5", "7.25", comma_refusal},
        {"C", nullptr, "7.25", nullptr},
        {"C", "1,000", "1000", nullptr},
        {"C", "0,5", "7.25",
         "Row 6: \"Yield\" needs a number, not \"0,5\": this computer's decimal mark is \".\", "
         "and \",\" may only part the whole digits into groups of three. Nothing has been saved."},
        {"C", "half", "7.25", "Row 6: \"Yield\" needs a number, not \"half\". Nothing has been saved."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.locale << " " << (c.typed ? c.typed : "as shown"));
        const test::UserCLocale user(c.locale);
        const QChar mark =
            QLocale(QString::fromLatin1(c.locale).section(QLatin1Char('.'), 0, 0))
                .decimalPoint()
                .at(0);
        state.decimal_separator = QString(mark);
        db.exec(QStringLiteral("UPDATE [Case Studies] SET [Yield] = 7.25 WHERE [CS ID] = 1;"));
        record.grid_set(state, CaseTable::CaseStudy);
        record.get_mo(state, 1);
        ASSERT_EQ(record.MSFlexGrid1.TextMatrix(5, 0), "Yield");
        EXPECT_EQ(record.MSFlexGrid1.TextMatrix(5, 1), QStringLiteral("7") + mark + QStringLiteral("25"));
        if (c.typed) record.MSFlexGrid1.setTextMatrix(5, 1, QString::fromUtf8(c.typed));
        const std::size_t said = dialogs.asked().size();
        if (c.refusal) dialogs.answer_msgbox(msgbox::OK);
        EXPECT_EQ(record.save(state, dialogs), c.refusal == nullptr);
        if (c.refusal) {
            ASSERT_EQ(dialogs.asked().size(), said + 1);
            EXPECT_EQ(dialogs.asked().back().prompt, QString::fromUtf8(c.refusal));
        } else {
            EXPECT_EQ(dialogs.asked().size(), said);
        }
        EXPECT_EQ(stored("Case Studies", "CS ID", 1, "Yield"), c.stored);
    }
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
