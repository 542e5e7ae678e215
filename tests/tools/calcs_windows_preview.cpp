// Shows the calculation editor or its listing on a copy of the shipped core database, for
// looking at them by hand: calcs_windows_preview calcs|opened|picker|listing
#include <QApplication>
#include <QTableView>
#include <QTemporaryDir>

#include "calcs1_window.h"
#include "calculation_listing_window.h"
#include "held_keys.h"
#include "qt_dialog_service.h"
#include "question_guard.h"
#include "shipped_core_copy.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    kestran::keep_held_keys_where_pressed();
    kestran::guard_questions();
    // "calcs", no argument or any unknown name gives the searched editor without the picker.
    // "listing", "opened" and "picker" take the other paths below.
    const QString which = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("calcs");
    QTemporaryDir folder;
    kestran::ProgramState state = kestran::tools::state_on_shipped_copy(folder);
    kestran::QtDialogService dialogs;
    // The listing loads every calculation and acts on a double click at (1, 3) before it is shown.
    // Like the editors preview, this path returns without an event loop.
    if (which == QLatin1String("listing")) {
        kestran::CalculationListing listing(state);
        listing.allcalcs();
        listing.double_click(1, 3);
        kestran::show_calculation_listing(listing, dialogs, folder.path(), nullptr);
        return 0;
    }
    kestran::Calcs1Window window(state, dialogs, {});
    kestran::Calcs1& model = window.model();
    // Nothing is searched or selected, so the window shows its state straight after construction.
    if (which == QLatin1String("opened")) {  // as the console opens it, before any search
        window.show();
        return app.exec();
    }
    // The tree is filled first, then searched from node 1 to Count, indexes starting at 1, for the
    // first key ending "-S12". If no key matches, no node is clicked.
    model.Command13_Click();
    window.refresh();
    for (int i = 1; i <= model.TreeView1.Count(); ++i)
        if (model.TreeView1.node(i).Key.endsWith(QStringLiteral("-S12"))) {
            model.TreeView1_NodeClick(i);
            break;
        }
    // The guard keeps index 0 from being set on an empty list, which happens when no node was
    // clicked or the node has no calculations.
    if (model.List1.ListCount() > 0) model.List1.setListIndex(0);
    window.refresh();
    window.show();
    if (which == QLatin1String("picker")) {
        // The picker opens on cell (2, 0) of the equation. The window is refreshed so that it
        // shows the picker.
        model.equation.set_current_cell(2, 0);
        model.equation.open_picker();
        window.refresh();
    }
    return app.exec();
}
