// A wizard opened on a saved farm reads it only once its window shows. Save, Save As and Yes to
// the close's question, sent before then (a typist's Ctrl+S), write nothing and ask nothing: the
// farm file, or the policy project's scenario, stays as it was. Once read, each saves as ever.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <memory>

#include "database.h"
#include "file_bytes.h"
#include "recording_progress.h"
#include "saved_farm_files.h"
#include "shipped_run.h"
#include "user_database_files.h"
#include "wizard_session.h"
#include "xsave_tables.h"

namespace kestran {
namespace {

// Where the wizard is opened for editing: a farm file from the main window, or a scenario of the
// policy project open in the policy window (its Edit).
struct Opening {
    const char* name;
    int scenario;  // 0 the farm file's tables, 1 " Baseline", 2 " Future"
};
const Opening kOpenings[] = {{"a farm file", 0}, {"a project's baseline", 1},
                             {"a project's future", 2}};

enum class Route { Save, SaveAs, CloseYes };
const Route kRoutes[] = {Route::Save, Route::SaveAs, Route::CloseYes};

const char* route_name(Route route) {
    switch (route) {
        case Route::Save:
            return "Save";
        case Route::SaveAs:
            return "Save As";
        case Route::CloseYes:
            return "Yes on closing";
    }
    return "";
}

QStringList item_codes(const QString& path, const QString& suffix) {
    QStringList codes;
    Database db = Database::open(path);
    for (Recordset rs = db.OpenRecordset(Select(QStringLiteral("XSave Items") + suffix));
         !rs.Eof(); rs.MoveNext())
        codes << rs.text(QStringLiteral("Numbers"));
    return codes;
}

QString farm_name(const QString& path, const QString& suffix) {
    Database db = Database::open(path);
    Recordset rs = db.OpenRecordset(Select(QStringLiteral("XSave Farm") + suffix));
    return rs.Eof() ? QString() : rs.text(QStringLiteral("Farm"));
}

// The saved dairy farm, in a farm file or in a project's scenario, and the wizard opened on it
// for editing as its window makes it: loaded, the file not yet read.
struct Opened {
    explicit Opened(const Opening& opening) : suffix(xsave_suffix(opening.scenario)) {
        EXPECT_TRUE(QDir(home.path()).mkdir(QStringLiteral("dbases")));
        state.files_db_path = home.filePath(QStringLiteral("dbases/KESTRAN_Files.mdb"));
        state.documents_folder = home.path();
        if (opening.scenario == 0) {
            path = dir.filePath(QStringLiteral("Farm.kmd"));
            create_farm_save_db(path);
            state.current_assessment_path = path;
        } else {
            path = dir.filePath(QStringLiteral("Project.kpp"));
            create_policy_project_db(path);
            state.policy_project_path = path;
            state.xsave_scenario = opening.scenario;
        }
        test::write_dairy_farm(path, suffix, QStringLiteral("Hill Farm"));
        // The project as the policy window read it.
        if (opening.scenario != 0) state.file_stamps.record(path);
        state.wizard_mode = 1;
        wizard = std::make_unique<WizardSession>(state, dialogs, progress, settings, nullptr);
        EXPECT_TRUE(wizard->form_load());
    }

    // The answers `route` needs, then the route taken; true when it saved (or closed).
    bool take(Route route) {
        switch (route) {
            case Route::Save:
                return wizard->save();
            case Route::SaveAs:
                dialogs.answer_file(copy);
                return wizard->save_as();
            case Route::CloseYes:
                dialogs.answer_msgbox(msgbox::Yes);
                return wizard->query_close();
        }
        return false;
    }

    QTemporaryDir dir;
    QTemporaryDir home;
    const QString suffix;
    QString path;
    const QString copy = dir.filePath(QStringLiteral("Copy.kmd"));
    ProgramState state = test::shipped_run_state(home);
    ScriptedDialogService dialogs;
    test::RecordingProgress progress;
    SettingsStore settings;
    std::unique_ptr<WizardSession> wizard;
};

TEST(SaveBeforeLoad, NothingIsWrittenOrAskedUntilTheFileIsRead) {
    for (const Opening& opening : kOpenings) {
        for (const Route route : kRoutes) {
            SCOPED_TRACE(std::string(opening.name) + ", " + route_name(route));
            Opened o(opening);
            ASSERT_TRUE(o.wizard->busy());
            const QByteArray before = test::read_all(o.path);
            QStringList codes = item_codes(o.path, o.suffix);
            codes.sort();
            // A name typed ahead of the load is a change the close would ask to save.
            o.wizard->Text1_Change(QStringLiteral("Typed ahead"));
            EXPECT_FALSE(o.wizard->may_save());

            EXPECT_FALSE(o.take(route));
            EXPECT_TRUE(o.dialogs.asked().empty());
            QStringList kept = item_codes(o.path, o.suffix);
            kept.sort();
            EXPECT_EQ(kept, codes);
            EXPECT_TRUE(test::read_all(o.path) == before) << "the file was written";
            EXPECT_FALSE(QFile::exists(o.copy));

            // Read, the farm is all there, and the same route saves it.
            ASSERT_TRUE(o.wizard->Start());
            ASSERT_EQ(o.wizard->steps().step(), 5);
            EXPECT_TRUE(o.dialogs.asked().empty());
            EXPECT_TRUE(o.wizard->may_save());
            o.wizard->Text1_Change(QStringLiteral("Read then renamed"));
            EXPECT_TRUE(o.take(route));
            const bool into_copy = route == Route::SaveAs;
            const QString saved = into_copy ? o.copy : o.path;
            const QString saved_suffix = into_copy ? QString() : o.suffix;
            EXPECT_EQ(farm_name(saved, saved_suffix), "Read then renamed");
            QStringList saved_codes = item_codes(saved, saved_suffix);
            saved_codes.sort();
            EXPECT_EQ(saved_codes, codes);
            if (into_copy) EXPECT_TRUE(test::read_all(o.path) == before) << "the file was written";
        }
    }
}

}  // namespace
}  // namespace kestran
