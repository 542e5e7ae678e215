// Shows one of the search windows on the shipped core database, for looking at it by hand:
// search_windows_preview search|refs|picker [cell text]
#include <QApplication>
#include <QTemporaryDir>

#include "lookup_tables.h"
#include "qt_dialog_service.h"
#include "reference_editor_dialog.h"
#include "reference_picker_dialog.h"
#include "search_window_dialog.h"

int main(int argc, char** argv) {
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    const QString which = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("search");
    QTemporaryDir folder;
    kestran::ProgramState state;
    state.core_db_path = QStringLiteral(KESTRAN_PROGRAM_DIR "/dbases/kestran1.mdb");
    state.decimal_separator = QStringLiteral(".");
    state.core_lookup_tables = kestran::load_core_lookup_tables(state.core_db_path);
    kestran::QtDialogService dialogs;
    kestran::SettingsStore settings;
    if (which == QLatin1String("refs")) {
        kestran::show_reference_editor(state, dialogs, nullptr);
    } else if (which == QLatin1String("picker")) {
        kestran::show_reference_picker(state, dialogs, nullptr,
                                       argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString());
    } else {
        kestran::SearchWindowDialog::Setup setup;
        setup.state = &state;
        setup.dialogs = &dialogs;
        setup.settings = &settings;
        setup.folder = folder.path();
        kestran::SearchWindowDialog window(std::move(setup));
        window.load();
        window.exec();
    }
    return 0;
}
