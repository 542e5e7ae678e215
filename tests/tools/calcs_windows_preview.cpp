// Shows the calculation editor or its listing on a copy of the shipped core database, for
// looking at them by hand: calcs_windows_preview calcs|picker|listing
#include <QApplication>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>

#include "calcs1_window.h"
#include "calculation_listing_window.h"
#include "lookup_tables.h"
#include "qt_dialog_service.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString which = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("calcs");
    QTemporaryDir folder;
    kestran::ProgramState state;
    state.core_db_path = folder.filePath(QStringLiteral("kestran1.mdb"));
    QFile::copy(QStringLiteral(KESTRAN_PROGRAM_DIR "/dbases/kestran1.mdb"), state.core_db_path);
    state.decimal_separator = QStringLiteral(".");
    state.core_lookup_tables = kestran::load_core_lookup_tables(state.core_db_path);
    kestran::QtDialogService dialogs;
    if (which == QLatin1String("listing")) {
        kestran::CalculationListing listing(state);
        listing.allcalcs();
        listing.double_click(1, 3);
        kestran::show_calculation_listing(listing, dialogs, folder.path(), nullptr);
        return 0;
    }
    kestran::Calcs1Window window(state, dialogs, {});
    kestran::Calcs1& model = window.model();
    model.Command13_Click();
    window.refresh();
    for (int i = 1; i <= model.TreeView1.Count(); ++i)
        if (model.TreeView1.node(i).Key.endsWith(QStringLiteral("-S12"))) {
            model.TreeView1_NodeClick(i);
            break;
        }
    if (model.List1.ListCount() > 0) model.List1.setListIndex(0);
    window.refresh();
    window.show();
    if (which == QLatin1String("picker")) {
        model.equation.set_current_cell(2, 0);
        model.equation.open_picker();
        window.refresh();
    }
    return app.exec();
}
