// Shows the modifier editor or the add-modifier dialog on a copy of the shipped core database,
// for looking at it by hand: modifier_windows_preview modclass|phrase|modadd
#include <QApplication>
#include <QTemporaryDir>

#include "held_keys.h"
#include "mod_add_dialog.h"
#include "mod_class_window.h"
#include "qt_dialog_service.h"
#include "question_guard.h"
#include "shipped_core_copy.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    kestran::keep_held_keys_where_pressed();
    kestran::guard_questions();
    const QString which = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("modclass");
    QTemporaryDir folder;
    kestran::ProgramState state = kestran::tools::state_on_shipped_copy(folder);
    kestran::QtDialogService dialogs;
    if (which == QLatin1String("modadd")) {
        kestran::show_mod_add(state, dialogs, nullptr);
        return 0;
    }
    kestran::PageOutput pages;
    pages.program_folder = folder.path();
    kestran::ModClassWindow window(state, dialogs, pages);
    if (which == QLatin1String("phrase")) {
        window.logic().phrases.click(1);
        window.refresh();
    }
    window.exec();
    return 0;
}
