// Shows one of the search windows on the shipped core database, for looking at it by hand:
// search_windows_preview search|bookmarks|refs|edit|picker [cell text]
#include <QApplication>
#include <QTemporaryDir>

#include "build_paths.h"
#include "held_keys.h"
#include "lookup_tables.h"
#include "qt_dialog_service.h"
#include "question_guard.h"
#include "reference_editor_dialog.h"
#include "reference_picker_dialog.h"
#include "search_window_dialog.h"

int main(int argc, char** argv) {
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    kestran::keep_held_keys_where_pressed();
    kestran::guard_questions();
    // "refs" and "edit" give the reference editor, and "picker" gives the reference picker with
    // the optional second argument as its cell text. Anything else gives the search window, and
    // "bookmarks" opens it on tab 2.
    const QString which = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("search");
    QTemporaryDir folder;
    kestran::ProgramState state;
    // This uses the shipped database directly, so a save made here writes to it.
    state.core_db_path =
        kestran::build_paths::program_dir() + QStringLiteral("/dbases/kestran1.mdb");
    state.decimal_separator = QStringLiteral(".");
    kestran::QtDialogService dialogs;
    kestran::SettingsStore settings;
    if (which == QLatin1String("refs") || which == QLatin1String("edit")) {
        kestran::ReferenceEditorDialog editor(state, dialogs);
        if (which == QLatin1String("edit")) {
            // Command6_click acts on the grid row that is set. The unedited-saves test's reference
            // helper does the same and then finds that row's ID in Label1. The refresh lets the
            // editor open already showing the chosen record.
            editor.logic().MSFlexGrid1.setRow(1);
            editor.logic().Command6_click();
            editor.refresh();
        }
        editor.exec();
    } else if (which == QLatin1String("picker")) {
        kestran::show_reference_picker(state, dialogs, nullptr,
                                       argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString());
    } else {
        // The setup holds pointers to state, dialogs and settings. All three are declared above
        // the window, so they outlive it.
        kestran::SearchWindowDialog::Setup setup;
        setup.state = &state;
        setup.dialogs = &dialogs;
        setup.settings = &settings;
        setup.folder = folder.path();
        kestran::SearchWindowDialog window(std::move(setup));
        // The window is loaded before a tab is chosen, so the bookmarks tab opens with its data in
        // place.
        window.load();
        if (which == QLatin1String("bookmarks")) window.select_tab(2);
        window.exec();
    }
    return 0;
}
