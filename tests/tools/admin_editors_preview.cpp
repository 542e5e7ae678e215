// Shows one of the core-data editors on a copy of the shipped core database, for looking at it
// by hand: admin_editors_preview comp_man|comp_add|structure|ent_map|units|typology
#include <QApplication>
#include <QTemporaryDir>

#include "comp_add_dialog.h"
#include "comp_man_dialog.h"
#include "held_keys.h"
#include "link_tree_dialog.h"
#include "qt_dialog_service.h"
#include "question_guard.h"
#include "shipped_core_copy.h"
#include "typology_dialog.h"
#include "units_dialog.h"

// Shows the editor named by the first argument and ends when its show call returns. No argument,
// or any name not matched below, gives the component manager.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Both calls come after the application object exists and before any dialog is built.
    kestran::keep_held_keys_where_pressed();
    kestran::guard_questions();
    const QString which = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("comp_man");
    // The copied database lives in this folder, which is removed with everything in it when main
    // returns.
    QTemporaryDir folder;
    // Edits made while looking go to the copy, so the shipped database is left as it was.
    kestran::ProgramState state = kestran::tools::state_on_shipped_copy(folder);
    kestran::QtDialogService dialogs;
    // Each show call gets no parent window, and the units and component manager calls get
    // callbacks that do nothing.
    if (which == QLatin1String("comp_add"))
        kestran::show_comp_add(state, dialogs, nullptr);
    else if (which == QLatin1String("structure"))
        kestran::show_comp_structure(state, dialogs, nullptr);
    else if (which == QLatin1String("ent_map"))
        kestran::show_ent_map(state, dialogs, nullptr);
    else if (which == QLatin1String("units"))
        kestran::show_units(state, dialogs, nullptr, [] {});
    else if (which == QLatin1String("typology"))
        kestran::show_typology(state, dialogs, nullptr);
    else
        kestran::show_comp_man(state, dialogs, nullptr, [](const QString&) {});
    // No event loop is started here; the show call above has already run its dialog.
    return 0;
}
