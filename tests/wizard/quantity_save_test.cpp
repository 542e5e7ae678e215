// What the wizard saves of its quantities is what opening the file again takes: a quantity the
// file's readers refuse (more than 100 for a percentage, beyond the largest quantity taken) is
// refused by the Save, naming it, and the file stays as it was; any other is saved and the file
// opens again in the wizard.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "database.h"
#include "dialog_service.h"
#include "file_bytes.h"
#include "page_report.h"
#include "recording_progress.h"
#include "shipped_run.h"
#include "user_database_files.h"
#include "wizard_at_quantities.h"
#include "wizard_session.h"

namespace kestran {
namespace {

constexpr long long kCows = 1;    // data item: number of dairy cows
constexpr long long kHoused = 45;  // data item: share of the year dairy cows are housed (%)

// The reference dairy farm saved with 100 cows housed half the year.
void write_farm(const QString& path) {
    create_farm_save_db(path);
    Database farm = Database::open(path);
    for (const char* code : {"E1", "S12", "S13", "S7", "M1", "N1", "M4", "N7", "M12", "N27"})
        farm.execute(QStringLiteral("INSERT INTO [XSave Items] VALUES (?)"),
                     {QString::fromLatin1(code)});
    farm.execute(QStringLiteral("INSERT INTO [XSave Data] VALUES (1, 100), (45, 50)"));
    farm.execute(QStringLiteral("INSERT INTO [XSave Farm] VALUES ('Hill Farm')"));
}

TEST(QuantitySave, AQuantityOpeningWouldRefuseIsNotSavedAndAnyOtherOpensAgain) {
    const struct {
        const char* name;
        long long item;
        const char* typed;
        QString said;  // empty: saved
    } cases[] = {
        {"150 % housed", kHoused, "150",
         QStringLiteral("The quantity of \"Share of the year dairy cows are housed (%)\" (row %1 "
                        "of the quantities) is 150; a percentage lies between 0 and 100. Nothing "
                        "was saved.")},
        {"ten million million cows", kCows, "10000000000000",
         QStringLiteral("The quantity of \"Dairy cows (average number on the farm over the year)\" (row %1 of the "
                        "quantities) is 10000000000000, more than the largest quantity taken "
                        "(1000000000000). Nothing was saved.")},
        {"100 % housed", kHoused, "100", QString()},
        {"a million million cows", kCows, "1000000000000", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir home;
        ProgramState state = test::shipped_run_state(home);
        state.documents_folder = home.path();
        state.files_db_path = home.filePath(QStringLiteral("KESTRAN_Files.mdb"));
        const QString path = home.filePath(QStringLiteral("Hill Farm.kmd"));
        write_farm(path);
        const QByteArray before = test::read_all(path);
        state.current_assessment_path = path;
        state.wizard_mode = 1;
        ScriptedDialogService dialogs;
        test::RecordingProgress progress;
        SettingsStore settings;
        std::unique_ptr<WizardSession> wizard;
        test::open_wizard_typing(wizard, c.item, QString::fromLatin1(c.typed), state, dialogs,
                                 progress, settings);
        if (HasFatalFailure()) return;
        int row = 0;
        const Grid& grid = wizard->MSFlexGrid2;
        for (int r = 1; r < grid.Rows(); ++r)
            if (grid.TextMatrix(r, WizardSelection::QuantityCol::DataItemId).toLongLong() ==
                c.item)
                row = r;
        ASSERT_GT(row, 0);
        if (!c.said.isEmpty()) {
            dialogs.answer_msgbox(msgbox::OK);
            EXPECT_FALSE(wizard->file().mnuFileSave());
            ASSERT_EQ(dialogs.asked().size(), 1u);
            EXPECT_EQ(dialogs.asked()[0].prompt, c.said.arg(row));
            EXPECT_EQ(test::read_all(path), before);
            continue;
        }
        ASSERT_TRUE(wizard->file().mnuFileSave());
        EXPECT_EQ(test::saved_quantity(path, QString(), c.item),
                  QString::fromLatin1(c.typed).toDouble());
        wizard.reset();
        // Opened again, the wizard takes the file and its quantity as saved.
        ScriptedDialogService again;
        WizardSession reopened(state, again, progress, settings, nullptr);
        ASSERT_TRUE(reopened.form_load());
        EXPECT_TRUE(reopened.Start());
        EXPECT_EQ(reopened.steps().step(), 5);
        for (const auto& asked : again.asked()) ADD_FAILURE() << asked.prompt.toStdString();
    }
}

// A farm file holding a share housed of 120 %, as an earlier version or an edit by hand left it.
// Run, the wizard refuses the file naming the quantity and writes nothing. Opened to edit it, the
// wizard shows the file on its quantities step, naming the share, and neither goes on nor saves
// until it is corrected; corrected to 60 % and saved, the farm runs. Worked by hand for 100 cows
// housed 60 % of the year: enteric 100 x 0.117 x 25 = 292.5, housed slurry 60 x (0.050885964 x
// 25 + 0.000660754 x 298) = 88.14322752, pasture 40 x (0.002993292 x 25 + 0.00400582 x 298) =
// 50.7426664: 431.38589392 t CO2e.
TEST(QuantitySave, AShareAbove100IsRefusedForARunAndCorrectedInTheWizard) {
    using Col = WizardSelection::QuantityCol;
    QTemporaryDir home;
    ProgramState state = test::shipped_run_state(home);
    state.documents_folder = home.path();
    state.files_db_path = home.filePath(QStringLiteral("KESTRAN_Files.mdb"));
    const QString path = home.filePath(QStringLiteral("Hill Farm.kmd"));
    write_farm(path);
    Database::open(path).execute(
        QStringLiteral("UPDATE [XSave Data] SET [User Data] = 120 WHERE [Data Item ID] = 45"));
    const QByteArray before = test::read_all(path);
    state.current_assessment_path = path;
    test::RecordingProgress progress;
    SettingsStore settings;

    {
        state.wizard_mode = 0;
        ScriptedDialogService dialogs;
        dialogs.answer_msgbox(msgbox::OK);
        WizardSession run(state, dialogs, progress, settings, nullptr);
        ASSERT_TRUE(run.form_load());
        EXPECT_FALSE(run.Start());
        ASSERT_EQ(dialogs.asked().size(), 1u);
        EXPECT_EQ(dialogs.asked()[0].prompt,
                  QStringLiteral("The file \"%1\" cannot be used: the quantity of data item 45 "
                                 "(Dairy cows housed) is 120; a percentage lies between 0 and 100")
                      .arg(path));
        run.closed();
        EXPECT_EQ(test::read_all(path), before);
    }

    state.wizard_mode = 1;
    ScriptedDialogService dialogs;
    const QString said = QStringLiteral(
        "A percentage cannot be more than 100. Please correct:\n"
        "Share of the year dairy cows are housed (%)");
    dialogs.answer_msgbox(msgbox::OK);
    WizardSession wizard(state, dialogs, progress, settings, nullptr);
    ASSERT_TRUE(wizard.form_load());
    ASSERT_TRUE(wizard.Start());
    EXPECT_EQ(wizard.steps().step(), 4);
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].title, "Cannot proceed");
    EXPECT_EQ(dialogs.asked()[0].prompt, said);
    Grid& grid = wizard.MSFlexGrid2;
    ASSERT_GT(grid.Row(), 0);
    EXPECT_EQ(grid.TextMatrix(grid.Row(), Col::DataItemId), "45");
    EXPECT_EQ(grid.TextMatrix(grid.Row(), Col::Data), "120");

    // Neither Next nor Save takes the share as it stands.
    dialogs.answer_msgbox(msgbox::OK);
    wizard.next();
    EXPECT_EQ(wizard.steps().step(), 4);
    ASSERT_EQ(dialogs.asked().size(), 2u);
    EXPECT_EQ(dialogs.asked()[1].prompt, said);
    dialogs.answer_msgbox(msgbox::OK);
    EXPECT_FALSE(wizard.file().mnuFileSave());
    ASSERT_EQ(dialogs.asked().size(), 3u);
    EXPECT_EQ(dialogs.asked()[2].prompt,
              QStringLiteral("The quantity of \"Share of the year dairy cows are housed (%)\" "
                             "(row %1 of the quantities) is 120; a percentage lies between 0 and "
                             "100. Nothing was saved.")
                  .arg(grid.Row()));
    EXPECT_EQ(test::read_all(path), before);

    grid.setCol(Col::Data);
    wizard.steps().Text2_Change(QStringLiteral("60"));
    wizard.next();
    EXPECT_EQ(wizard.steps().step(), 5);
    ASSERT_TRUE(wizard.file().mnuFileSave());
    EXPECT_EQ(dialogs.asked().size(), 3u);
    EXPECT_EQ(test::saved_quantity(path, QString(), kHoused), 60);
    EXPECT_EQ(test::saved_quantity(path, QString(), kCows), 100);
    wizard.closed();

    state.wizard_mode = 0;
    ScriptedDialogService again;
    test::PageReport report;
    WizardSession rerun(state, again, progress, settings, &report);
    ASSERT_TRUE(rerun.form_load());
    EXPECT_TRUE(rerun.Start());
    for (const auto& asked : again.asked()) ADD_FAILURE() << asked.prompt.toStdString();
    EXPECT_TRUE(report.written);
    EXPECT_NEAR(state.current_total_emissions, 431.38589392, 1e-7);
    rerun.closed();
}

}  // namespace
}  // namespace kestran
