// Shows the administration console or the create-by-name dialog on the shipped core database,
// for looking at them by hand: admin_windows_preview console|unit|item|calc|study|option|bookmark
#include <QApplication>

#include "admin_window.h"
#include "build_paths.h"
#include "held_keys.h"
#include "lookup_tables.h"
#include "qt_dialog_service.h"
#include "question_guard.h"
#include "units_add_dialog.h"

int main(int argc, char** argv) {
    // Qt WebEngine reads the sandbox variable and needs shared OpenGL contexts set before the
    // application object is built, so both steps must stay above it.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    kestran::keep_held_keys_where_pressed();
    kestran::guard_questions();
    const QString which = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("console");
    kestran::ProgramState state;
    // This points at the shipped database itself, not a copy, so what is saved from these windows
    // changes that file.
    state.core_db_path =
        kestran::build_paths::program_dir() + QStringLiteral("/dbases/kestran1.mdb");
    state.decimal_separator = QStringLiteral(".");
    kestran::QtDialogService dialogs;
    kestran::SettingsStore settings;
    if (which == QLatin1String("console")) {
        // Only the console runs the application's event loop, and main returns its exit code.
        kestran::show_administration(state, dialogs, settings, kestran::build_paths::program_dir());
        return app.exec();
    }
    // A new unit is the default. Each matching test below replaces it, so "unit", no argument or
    // an unknown name all show the unit request.
    kestran::UnitsAddRequest request = kestran::new_unit_request();
    if (which == QLatin1String("item")) request = kestran::new_data_item_request({});
    if (which == QLatin1String("calc")) request = kestran::new_calculation_request(5, 0);
    if (which == QLatin1String("study")) request = kestran::new_case_study_request();
    if (which == QLatin1String("option")) request = kestran::new_mitigation_option_request(1);
    if (which == QLatin1String("bookmark"))
        request = kestran::new_bookmark_request(QStringLiteral("Dairy cows"), {5, {}});
    // The request is moved into the dialog, and main ends once the dialog returns.
    kestran::show_units_add(state, dialogs, std::move(request), nullptr);
    return 0;
}
