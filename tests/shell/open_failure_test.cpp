// File > Open and a recent file whose summary stops part way on a fault of the program, in the
// main window as a user drives it: one message says it was a fault, the wait pointer is back,
// and the assessment open before is open and shown again (or none, on the welcome page), with
// Edit and Run as they stand for it.

#include <gtest/gtest.h>

#include <QAction>
#include <stdexcept>

#include "build_paths.h"
#include "guarded_command.h"
#include "main_window.h"
#include "page_view.h"
#include "program_windows.h"
#include "saved_farm_files.h"
#include "shipped_main_window.h"

namespace kestran {
namespace {

const char* const kFault = "page footer: no date for this locale";

class OpenFailure : public test::ShippedMainWindow {
  protected:
    // A saved dairy farm named `farm`.
    QString farm(const QString& file, const QString& farm) {
        const QString path = test::save_dairy_farm(dir_, 100, file);
        Database db = Database::open(path);
        db.execute(QStringLiteral("INSERT INTO [XSave Farm] VALUES (?)"), {farm});
        return path;
    }

    // The page stamp whose date fails once `fail_next_page` is set: the next page to be finished
    // (the summary) stops on a fault half written.
    PageStamp stamp() {
        PageStamp stamp = PageStamp::program();
        stamp.today = [this] {
            if (fail_next_page) {
                fail_next_page = false;
                throw std::logic_error(kFault);
            }
            return QDate(2026, 3, 14);
        };
        return stamp;
    }

    bool fail_next_page = false;
};

TEST_F(OpenFailure, TheAssessmentOpenBeforeIsOpenAgainOrNone) {
    const QString hill = farm("hill.kmd", "Hill Farm");
    const QString vale = farm("vale.kmd", "Vale Farm");
    const struct {
        const char* label;
        bool hill_open_before;
        bool from_recent_list;
    } cases[] = {
        {"File > Open, nothing open before", false, false},
        {"File > Open, Hill Farm open before", true, false},
        {"the recent list, Hill Farm open before", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        state_.current_assessment_path.clear();
        state_.current_farm_name.clear();
        ProgramWindows windows(state_, dialogs_, settings_, program_.path());
        MainWindowModel model(MainWindowModel::Parts{
            state_, windows, dialogs_, settings_, [](const QString&) {}, program_.path(), stamp()});
        MainWindow window(model, kestran::build_paths::program_dir());
        model.attach(&window);
        window.resize(1200, 800);
        window.show();
        auto* page = window.findChild<PageView*>();
        ASSERT_NE(page, nullptr);

        if (c.from_recent_list) {
            dialogs_.answer_file(vale);
            window.action("mnuFileOpen")->trigger();
            ASSERT_EQ(state_.current_assessment_path, vale);
        }
        if (c.hill_open_before) {
            dialogs_.answer_file(hill);
            window.action("mnuFileOpen")->trigger();
            ASSERT_EQ(state_.current_assessment_path, hill);
            ASSERT_TRUE(summary_page().contains("Hill Farm"));
        }
        const std::size_t asked = dialogs_.asked().size();

        fail_next_page = true;
        dialogs_.answer_msgbox(msgbox::OK);
        if (c.from_recent_list) {
            int n = 1;
            while (n < 5 && state_.recent_files[n] != vale) ++n;
            ASSERT_LT(n, 5);
            window.action(QStringLiteral("mnuFileTemp%1").arg(n))->trigger();
        } else {
            dialogs_.answer_file(vale);
            window.action("mnuFileOpen")->trigger();
        }

        ASSERT_EQ(dialogs_.asked().size(), asked + (c.from_recent_list ? 1 : 2));
        const auto& told = dialogs_.asked().back();
        EXPECT_EQ(told.title, "Program fault");
        EXPECT_EQ(told.prompt,
                  QStringLiteral("The command stopped because of a fault in the program, not "
                                 "because of a file or of what was typed.\n\nDetail: ") +
                      kFault);
        EXPECT_FALSE(fail_next_page);
        EXPECT_FALSE(window.centralWidget()->testAttribute(Qt::WA_SetCursor));
        if (c.hill_open_before) {
            EXPECT_EQ(state_.current_assessment_path, hill);
            EXPECT_EQ(state_.current_farm_name, "Hill Farm");
            EXPECT_EQ(page->url(), QUrl::fromLocalFile(program_.filePath("summary.htm")));
            EXPECT_TRUE(summary_page().contains("Hill Farm"));
            EXPECT_FALSE(summary_page().contains("Opening file..."));
        } else {
            EXPECT_TRUE(state_.current_assessment_path.isEmpty());
            EXPECT_TRUE(state_.current_farm_name.isEmpty());
            EXPECT_EQ(page->url(), QUrl::fromLocalFile(program_.filePath("welcome.htm")));
        }
        for (const char* command : {"mnuFarmEdit", "mnuFarmRun"})
            EXPECT_EQ(window.action(command)->isEnabled(), c.hill_open_before) << command;
        // The file stays in the recent list, where the user finds it again.
        EXPECT_NE(std::find(state_.recent_files.begin(), state_.recent_files.end(), vale),
                  state_.recent_files.end());

        // Opened again once the fault is gone, it is the open assessment.
        dialogs_.answer_file(vale);
        window.action("mnuFileOpen")->trigger();
        EXPECT_EQ(state_.current_assessment_path, vale);
        EXPECT_TRUE(summary_page().contains("Vale Farm"));
        EXPECT_TRUE(window.action("mnuFarmRun")->isEnabled());
        QFile::remove(state_.files_db_path);
    }
}

}  // namespace
}  // namespace kestran
