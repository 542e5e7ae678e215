// A farm file whose stored quantities a run refuses, opened from the main window as a user does:
// File > Open, then Run and Edit, each opening the real wizard, whose unattended load meets the
// refused quantity on its timer. Each says why in one message and the program runs on, the file
// as it was.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <map>

#include "build_paths.h"
#include "database.h"
#include "file_bytes.h"
#include "main_window.h"
#include "prof_wiz1.h"
#include "program_windows.h"
#include "saved_farm_files.h"
#include "shipped_main_window.h"
#include "wizard_selection.h"

namespace kestran {
namespace {

// Closes a wizard that is still open after the time a load takes, so that a wizard that stays
// open fails the test rather than waiting on it for ever.
class WizardLeftOpen {
  public:
    WizardLeftOpen() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* wizard = dynamic_cast<ProfWiz1*>(window); wizard && wizard->isVisible()) {
                    closed = true;
                    wizard->done(QDialog::Rejected);
                }
        });
        timer_.setSingleShot(true);
        timer_.start(30000);
    }
    bool closed = false;

  private:
    QTimer timer_;
};

class RefusedFarmFile : public test::ShippedMainWindow {
  protected:
    // The dairy farm as the wizard saves it, with a quantity that is then set with sqlite3.
    QString farm_with(const QString& cows) {
        const QString path = dir_.filePath("Hill Farm.kmd");
        test::farm_ticking(path, test::kDairyFarmItems)
            .execute(QStringLiteral("INSERT INTO [XSave Data] VALUES (1, ") + cows +
                     QStringLiteral("), (45, 50)"));
        return path;
    }
};

// A negative number of cows, one beyond the largest quantity taken, a quantity stored twice, and
// one stored as a text with two readings:
// File > Open lists the file with the quantity marked; Run and Edit each open the wizard, which
// says why the file cannot be used in one message and closes, leaving the main window on the
// summary with Edit and Run as they were and the file's bytes unchanged.
TEST_F(RefusedFarmFile, RunAndEditSayWhyAndTheProgramRunsOn) {
    const struct {
        const char* label;
        const char* cows;
        const char* mark;    // what the summary shows for the quantity
        const char* reason;  // what the message says of it
    } cases[] = {
        {"negative", "-145", "Cannot be used: negative", "a quantity cannot be negative"},
        {"too large", "1e308", "Cannot be used: too large", "more than the largest quantity taken"},
        {"twice", "100), (1, 120", "Cannot be used: given twice", "is given twice"},
        // Stored as a text with two readings: 8 or 8000 cows.
        {"8,000 as text", "'8,000'", "Cannot be used: no number",
         "is \"8,000\", which reads as two numbers: it may be 8 or 8000, which the program "
         "writes \"8\" and \"8000\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const QString path = farm_with(QString::fromLatin1(c.cows));
        const QByteArray bytes = test::read_all(path);
        ASSERT_FALSE(bytes.isEmpty());

        ProgramWindows windows(state_, dialogs_, settings_, program_.path());
        MainWindowModel model(MainWindowModel::Parts{state_, windows, dialogs_, settings_,
                                                     [](const QString&) {}, program_.path()});
        MainWindow window(model, kestran::build_paths::program_dir());
        model.attach(&window);
        window.resize(1200, 800);
        window.show();

        dialogs_.answer_file(path);
        window.action("mnuFileOpen")->trigger();
        ASSERT_EQ(state_.current_assessment_path, path);
        EXPECT_TRUE(summary_page().contains(QLatin1String(c.mark)));
        EXPECT_TRUE(window.action("mnuFarmRun")->isEnabled());

        for (const char* command : {"mnuFarmRun", "mnuFarmEdit"}) {
            SCOPED_TRACE(command);
            const std::size_t asked = dialogs_.asked().size();
            dialogs_.answer_msgbox(msgbox::OK);
            WizardLeftOpen wizard_left_open;
            window.action(command)->trigger();
            EXPECT_FALSE(wizard_left_open.closed);
            ASSERT_EQ(dialogs_.asked().size(), asked + 1);
            const auto& message = dialogs_.asked().back();
            EXPECT_EQ(message.kind, "MsgBox");
            EXPECT_TRUE(message.prompt.startsWith(
                QStringLiteral("The file \"%1\" cannot be used: ").arg(path)))
                << message.prompt.toStdString();
            EXPECT_TRUE(message.prompt.contains(QLatin1String(c.reason)))
                << message.prompt.toStdString();
            EXPECT_TRUE(window.isVisible());
            EXPECT_EQ(state_.current_assessment_path, path);
            EXPECT_TRUE(summary_page().contains(QLatin1String(c.mark)));
            EXPECT_TRUE(window.action("mnuFarmEdit")->isEnabled());
            EXPECT_EQ(state_.wizard_mode, 0);
        }
        EXPECT_EQ(test::read_all(path), bytes);
        QFile::remove(path);
    }
}

// The user of a wizard opened to edit a farm whose share housed is above 100 %: once the wizard
// has stopped on the quantities step, corrects the share on the row it selected to `share`, goes
// on to step 5, saves and closes the wizard.
class CorrectingUser {
  public:
    explicit CorrectingUser(QString share) : share_(std::move(share)) {
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                auto* wizard = dynamic_cast<ProfWiz1*>(window);
                if (!wizard || !wizard->isVisible()) continue;
                WizardSession& session = wizard->session();
                if (session.busy() || session.steps().step() != 4) return;
                poll_.stop();
                stopped_on_quantities = true;
                Grid& grid = session.MSFlexGrid2;
                selected_row_item = grid.TextMatrix(grid.Row(), WizardSelection::QuantityCol::DataItemId);
                shown_share = grid.TextMatrix(grid.Row(), WizardSelection::QuantityCol::Data);
                grid.setCol(WizardSelection::QuantityCol::Data);
                session.steps().Text2_Change(share_);
                session.next();
                went_on = session.steps().step() == 5;
                saved = session.save();
                wizard->done(QDialog::Rejected);
                return;
            }
        });
        poll_.start(50);
    }
    bool stopped_on_quantities = false;
    QString selected_row_item;
    QString shown_share;
    bool went_on = false;
    bool saved = false;

  private:
    QString share_;
    QTimer poll_;
};

// The dairy farm housed 120 % of the year, as an earlier version or an edit by hand left it: Run
// refuses it naming the share, as for any quantity a run refuses; Edit opens the wizard on it,
// which stops on the quantities step naming the share with the row selected, and there the user
// corrects it to 60, goes on and saves: the file holds the 100 cows and the 60 %, and the main
// window's summary marks no quantity as unusable.
TEST_F(RefusedFarmFile, AShareAbove100IsRefusedByRunAndCorrectedThroughEdit) {
    const QString path = dir_.filePath("Hill Farm.kmd");
    test::farm_ticking(path, test::kDairyFarmItems)
        .execute(QStringLiteral("INSERT INTO [XSave Data] VALUES (1, 100), (45, 120)"));
    const QByteArray bytes = test::read_all(path);

    ProgramWindows windows(state_, dialogs_, settings_, program_.path());
    MainWindowModel model(MainWindowModel::Parts{state_, windows, dialogs_, settings_,
                                                 [](const QString&) {}, program_.path()});
    MainWindow window(model, kestran::build_paths::program_dir());
    model.attach(&window);
    window.resize(1200, 800);
    window.show();
    dialogs_.answer_file(path);
    window.action("mnuFileOpen")->trigger();
    ASSERT_EQ(state_.current_assessment_path, path);
    EXPECT_TRUE(summary_page().contains(QLatin1String("Cannot be used: more than 100 %")));

    std::size_t asked = dialogs_.asked().size();
    dialogs_.answer_msgbox(msgbox::OK);
    {
        WizardLeftOpen wizard_left_open;
        window.action("mnuFarmRun")->trigger();
        EXPECT_FALSE(wizard_left_open.closed);
    }
    ASSERT_EQ(dialogs_.asked().size(), asked + 1);
    EXPECT_EQ(dialogs_.asked().back().prompt,
              QStringLiteral("The file \"%1\" cannot be used: the quantity of data item 45 (Dairy "
                             "cows housed) is 120; a percentage lies between 0 and 100")
                  .arg(path));
    EXPECT_EQ(test::read_all(path), bytes);

    asked = dialogs_.asked().size();
    dialogs_.answer_msgbox(msgbox::OK);
    CorrectingUser user(QStringLiteral("60"));
    window.action("mnuFarmEdit")->trigger();
    EXPECT_TRUE(user.stopped_on_quantities);
    ASSERT_EQ(dialogs_.asked().size(), asked + 1);
    EXPECT_EQ(dialogs_.asked().back().title, "Cannot proceed");
    EXPECT_EQ(dialogs_.asked().back().prompt,
              "A percentage cannot be more than 100. Please correct:\n"
              "Share of the year dairy cows are housed (%)");
    EXPECT_EQ(user.selected_row_item, "45");
    EXPECT_EQ(user.shown_share, "120");
    EXPECT_TRUE(user.went_on);
    EXPECT_TRUE(user.saved);
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(summary_page().contains(QLatin1String("Cannot be used")));
    std::map<long long, double> saved;
    Database farm = Database::open_for_reading(path);
    for (Recordset rs = farm.OpenRecordset(Select(QStringLiteral("XSave Data"))); !rs.Eof();
         rs.MoveNext())
        saved[rs.whole(QStringLiteral("Data Item ID"))] = rs.number(QStringLiteral("User Data"));
    EXPECT_EQ(saved[1], 100);
    EXPECT_EQ(saved[45], 60);
}

}  // namespace
}  // namespace kestran
