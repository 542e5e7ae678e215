#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "dialog_service.h"
#include "file_bytes.h"
#include "program_state.h"
#include "settings_keys.h"
#include "settings_store.h"
#include "shipped_run.h"

namespace kestran::test {

// The main window's world on the shipped core database: its own assessment list, documents
// folder and program folder for the pages, no stored settings, and no update check to ask the
// network.
class ShippedMainWindow : public testing::Test {
  protected:
    void SetUp() override {
        // Qt WebEngine refuses to run as root with its sandbox; the page view is made here.
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        QFile::remove(
            QSettings(QSettings::IniFormat, QSettings::UserScope, "KESTRAN", settings::kMainApp)
                .fileName());
        ASSERT_TRUE(QDir(dir_.path()).mkdir("dbases"));
        state_.files_db_path = dir_.filePath("dbases/KESTRAN_Files.mdb");
        state_.documents_folder = dir_.filePath("documents");
        state_.update_available = 2;
    }

    QString summary_page() const {
        return QString::fromUtf8(read_all(program_.filePath("summary.htm")));
    }

    QTemporaryDir dir_;
    QTemporaryDir program_;
    ProgramState state_ = shipped_run_state(dir_);
    ScriptedDialogService dialogs_;
    SettingsStore settings_;
};

}  // namespace kestran::test
