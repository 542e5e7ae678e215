// Draws the settings dialog (each tab) and the assessment list with sample data into PNG files,
// so that they can be looked at without a display: settings_window_shots OUTPUT_FOLDER.
#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>

#include "build_paths.h"
#include "database.h"
#include "dialog_service.h"
#include "file_management.h"
#include "open_model_window.h"
#include "program_state.h"
#include "settings_dialog.h"
#include "settings_store.h"
#include "update_verifier.h"
#include "user_database_files.h"

using namespace kestran;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Without an output folder the program returns 2 and draws nothing.
    if (argc < 2) return 2;
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QTemporaryDir folder;
    // Settings are read and written in the temporary folder, so the user's own settings stay
    // untouched. The folder is removed when main returns.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
    ProgramState state;
    SettingsStore store;
    ScriptedDialogService dialogs;
    state.decimal_separator = QStringLiteral(".");
    state.files_db_path = folder.filePath(QStringLiteral("KESTRAN_Files.mdb"));
    read_settings(state, store);

    UpdateCheckSource updates;
    updates.database_version = [] { return QStringLiteral("25/03/2012"); };
    updates.server = QUrl(QStringLiteral("https://updates.example"));
    // No network is used: every fetch answers 200. A db_version path gets a date later than the
    // local "25/03/2012", and anything else gets "0.2.0", so the Updates tab has results to draw.
    updates.fetch = [](const QUrl& url) {
        update::FetchResult r;
        r.answered = true;
        r.status = 200;
        r.body = url.path().contains(QLatin1String("db_version")) ? "26/03/2012" : "0.2.0";
        return r;
    };
    const update::UpdateVerifier verifier{QByteArray()};
    SettingsDialog dialog({state, store, dialogs, updates, folder.path(), verifier, {}});
    // The check runs before the dialog is shown, so the Updates tab is captured with its results.
    dialog.check_for_updates();
    dialog.show();
    auto* tabs = dialog.findChild<QTabWidget*>(QStringLiteral("TabStrip1"));
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        // Processing events after each tab switch lets the new page lay out and paint before it is
        // grabbed. The files are numbered from 1.
        app.processEvents();
        dialog.grab().save(out.filePath(QStringLiteral("settings_tab%1.png").arg(i + 1)));
    }

    const struct {
        const char* name;
        const char* farm;
        double emissions;
        double sequestration;
    } samples[] = {{"Hill farm 2012", "Hill Top", 1234.5678, 12.5},
                   {"Dairy baseline", "Vale Dairy", 5.25, -3.125},
                   {"Empty run", "Moor End", -99, -99}};
    for (const auto& s : samples) {
        const QString file = folder.filePath(QString::fromLatin1(s.name) + ".kmd");
        create_farm_save_db(file);
        Database db = Database::open(file);
        db.execute(QStringLiteral("INSERT INTO [XSave Farm] VALUES (?)"),
                   {QString::fromLatin1(s.farm)});
        // An emissions figure of -99 marks a sample that gets no results row, as "Empty run"
        // shows.
        if (s.emissions != -99)
            db.execute(QStringLiteral("INSERT INTO [XSave Results] VALUES (?, ?)"),
                       {s.emissions, s.sequestration});
        // Each sample save file is added to the recent files so that the assessment list shows it.
        remember_recent_file(state, QString::fromLatin1(s.name), QString::fromLatin1(s.farm), file);
    }
    AssessmentList list(state, store, dialogs, {});
    OpenModelWindow window(list, true, build_paths::program_dir() + QStringLiteral("/graphics"));
    window.show();
    app.processEvents();
    window.grab().save(out.filePath(QStringLiteral("assessment_list.png")));
    return 0;
}
