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

}  // namespace
}  // namespace kestran
