// Shows the scenario comparison form on the split report test fixture, both scenarios open and
// "Fixed mod 1" run, for looking at it by hand: split_report_preview [intro]
#include <QApplication>
#include <QScreen>
#include <QTemporaryDir>

#include "core_test_db.h"
#include "database.h"
#include "held_keys.h"
#include "qt_dialog_service.h"
#include "question_guard.h"
#include "split_report_window.h"
#include "user_database_files.h"

namespace {

// The farm database is created first, so its XSave tables exist when the script inserts rows into
// them.
void make_farm(const QString& path, const QString& sql) {
    kestran::create_farm_save_db(path);
    // The database handle here lasts only for this statement; it is closed once the script has
    // run.
    kestran::Database::open(path).exec_script(sql);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    kestran::keep_held_keys_where_pressed();
    kestran::guard_questions();
    // The core database is built from the fixture script, and state_on points the program state at
    // it.
    kestran::test::TempCoreDatabase core(QStringLiteral("split_report_fixture.sql"));
    kestran::ProgramState state = kestran::test::state_on(core);
    // Both scenario files are kept in the core database's temporary folder, so they go when it
    // does.
    const QString baseline = core.file_path(QStringLiteral("Baseline herd.kmd"));
    const QString future = core.file_path(QStringLiteral("Future herd.kmd"));
    // The two farms differ only in their third item (N9 against N16), their data (40 and 120
    // against 38 and 150) and one result (100 against 90). That gives the comparison differences
    // to show.
    make_farm(baseline, QStringLiteral("INSERT INTO [XSave Items] VALUES ('E1'), ('S30'), ('N9'),"
                                       " ('N12'), ('S31');"
                                       "INSERT INTO [XSave Data] VALUES (3, 40), (6, 120);"
                                       "INSERT INTO [XSave Results Data] VALUES (6, 1, 0, '30'),"
                                       " (6, 1, 6, '100'), (6, 2, 0, '31'), (6, 2, 6, '50');"));
    make_farm(future, QStringLiteral("INSERT INTO [XSave Items] VALUES ('E1'), ('S30'), ('N16'),"
                                     " ('N12'), ('S31');"
                                     "INSERT INTO [XSave Data] VALUES (3, 38), (6, 150);"
                                     "INSERT INTO [XSave Results Data] VALUES (6, 1, 0, '30'),"
                                     " (6, 1, 6, '90'), (6, 2, 0, '31'), (6, 2, 6, '50');"));
    QTemporaryDir folder;
    kestran::QtDialogService dialogs;
    // The setup holds pointers to state and dialogs, which are declared above the window and so
    // outlive it.
    kestran::SplitReportWindow::Setup setup;
    setup.state = &state;
    setup.dialogs = &dialogs;
    setup.folder = folder.path();
    kestran::SplitReportWindow window(std::move(setup));
    // Any argument at all, not only "intro", skips this block, so the form shows as it is first
    // opened, with no scenario loaded.
    if (argc < 2) {
        kestran::SplitReport& form = window.logic();
        // The steps run in order: both files are opened into slots 1 and 2, their data is read,
        // the scenarios are compared, and then Fixed mod 1 is run on the comparison.
        form.open_scenario_file(1, baseline);
        form.open_scenario_file(2, future);
        form.get_data();
        form.compare();
        form.fixed_mod_1();
    }
    // Without a window manager nothing maximises the window; it takes the screen itself.
    window.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    window.showMaximized();
    // Unlike the editor previews, this one keeps the application's event loop running until the
    // window closes.
    return app.exec();
}
