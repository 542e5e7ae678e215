#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>

#include "dialog_service.h"
#include "open_model_window.h"
#include "program_state.h"
#include "settings_dialog.h"
#include "settings_store.h"
#include "update_verifier.h"

namespace kestran {
namespace {

class SettingsWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
        state.decimal_separator = QStringLiteral(".");
        state.files_db_path = folder.filePath(QStringLiteral("KESTRAN_Files.mdb"));
        read_settings(state, store);
    }
    SettingsDialog::Services services() {
        UpdateCheckSource updates;
        updates.database_version = [] { return QStringLiteral("25/03/2012"); };
        updates.fetch = [](const QUrl& url) {
            update::FetchResult r;
            r.answered = true;
            r.status = 200;
            r.body = url.path().contains(QLatin1String("db_version")) ? "26/03/2012" : "9.0.0";
            return r;
        };
        updates.server = QUrl(QStringLiteral("https://updates.example"));
        return {state, store, dialogs, updates, folder.path(), verifier, [this](int item) {
                    handed_off.push_back(item);
                }};
    }
    template <typename T>
    T* child(QWidget& parent, const char* name) {
        T* widget = parent.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    QTemporaryDir folder;
    ProgramState state;
    SettingsStore store;
    ScriptedDialogService dialogs;
    update::UpdateVerifier verifier{QByteArray()};
    std::vector<int> handed_off;
};

TEST_F(SettingsWindowTest, TheDialogShowsTheSettingsAndKeepsOpenOnABadGwp) {
    SettingsDialog dialog(services());
    EXPECT_EQ(child<QTabWidget>(dialog, "TabStrip1")->count(), 5);
    EXPECT_TRUE(child<QCheckBox>(dialog, "Check2")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(dialog, "Check9")->isEnabled());
    EXPECT_EQ(child<QLineEdit>(dialog, "Text3")->text(), "298");
    auto* factors = child<QTableWidget>(dialog, "MSFlexGrid2");
    EXPECT_EQ(factors->rowCount(), 2);

    factors->setCurrentCell(0, 0);
    child<QPushButton>(dialog, "Command6")->click();
    EXPECT_EQ(factors->rowCount(), 1);
    EXPECT_EQ(child<QLineEdit>(dialog, "Text2")->text(), "25");

    dialog.show();
    child<QLineEdit>(dialog, "Text2")->setText(QStringLiteral("40000"));
    dialogs.answer_msgbox(msgbox::OK);
    child<QPushButton>(dialog, "Command1")->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(store.GetSetting(QStringLiteral("KESTRAN_DB1"), QStringLiteral("Settings"),
                               QStringLiteral("NumberNormFactors")),
              "2");
    child<QLineEdit>(dialog, "Text2")->setText(QStringLiteral("28"));
    child<QPushButton>(dialog, "Command1")->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(state.ch4_gwp, 28);
    EXPECT_EQ(store.GetSetting(QStringLiteral("KESTRAN_DB1"), QStringLiteral("Settings"),
                               QStringLiteral("NumberNormFactors")),
              "1");
}

TEST_F(SettingsWindowTest, OnlyADownloadCellHandsOver) {
    SettingsDialog dialog(services());
    dialog.select_tab(SettingsDialog::Updates);
    auto* grid = child<QTableWidget>(dialog, "MSFlexGrid1");
    emit grid->cellClicked(0, 4);
    EXPECT_TRUE(handed_off.empty());
    EXPECT_EQ(dialog.check_for_updates(), UpdateCheckEnd::Checked);
    EXPECT_EQ(grid->item(1, 3)->text(), "9.0.0");
    emit grid->cellClicked(0, 3);
    EXPECT_TRUE(handed_off.empty());
    emit grid->cellClicked(1, 4);
    emit grid->cellClicked(0, 4);
    EXPECT_EQ(handed_off, (std::vector<int>{2, 1}));
}

TEST_F(SettingsWindowTest, TheAssessmentListDisablesRunWithoutRows) {
    AssessmentList list(state, store, dialogs, {});
    OpenModelWindow window(list, false);
    auto* rows = child<QTableWidget>(window, "ListView1");
    EXPECT_EQ(rows->rowCount(), 0);
    EXPECT_TRUE(rows->isColumnHidden(AssessmentRow::DateSort));
    EXPECT_FALSE(list.run_enabled());
}

}  // namespace
}  // namespace kestran
