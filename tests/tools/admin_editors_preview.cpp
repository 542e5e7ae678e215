// Shows one of the core-data editors on a copy of the shipped core database, for looking at it
// by hand: admin_editors_preview comp_man|comp_add|structure|ent_map|units|typology
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include "comp_add_dialog.h"
#include "comp_man_dialog.h"
#include "link_tree_dialog.h"
#include "lookup_tables.h"
#include "qt_dialog_service.h"
#include "typology_dialog.h"
#include "units_dialog.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString which = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("comp_man");
    QTemporaryDir folder;
    kestran::ProgramState state;
    state.core_db_path = folder.filePath(QStringLiteral("kestran1.mdb"));
    QFile::copy(QStringLiteral(KESTRAN_PROGRAM_DIR "/dbases/kestran1.mdb"), state.core_db_path);
    state.decimal_separator = QStringLiteral(".");
    state.core_lookup_tables = kestran::load_core_lookup_tables(state.core_db_path);
    kestran::QtDialogService dialogs;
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
    return 0;
}
