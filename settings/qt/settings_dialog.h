#pragma once

#include <QDialog>

#include "settings_form.h"
#include "update_check.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace kestran {

class DialogService;
class NormFactorGridView;
class SettingsStore;
struct ProgramState;
namespace update {
class UpdateVerifier;
}

// The settings dialog `Settings`: five tabs over a SettingsForm, the update grid over an
// UpdateGrid; Apply and OK write through the form, a "Download" cell hands over to the
// downloader.
class SettingsDialog : public QDialog {
    Q_OBJECT
  public:
    struct Services {
        ProgramState& state;
        SettingsStore& store;
        DialogService& dialogs;
        UpdateCheckSource updates;
        QString program_folder;
        const update::UpdateVerifier& verifier;
        // Item 1 database, 2 software; called on a click on a row's "Download" cell.
        std::function<void(int item)> hand_off;
    };

    explicit SettingsDialog(Services services, QWidget* parent = nullptr);
    ~SettingsDialog() override;

    enum Tab { OtherSettings, OtherImpacts, Advanced, DefaultValues, Updates };
    void select_tab(Tab tab);
    // `checkforupdates` with its messages.
    UpdateCheckEnd check_for_updates();

    SettingsForm& form() { return form_; }
    const UpdateGrid& update_grid() const { return updates_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* build_other_settings();
    QWidget* build_other_impacts();
    QWidget* build_advanced();
    QWidget* build_default_values();
    QWidget* build_updates();
    void show_form();
    void take_form();
    void show_swatches();
    void show_updates();
    bool apply();

    Services services_;
    SettingsForm form_;
    UpdateGrid updates_;
    QTabWidget* tabs_;
    QCheckBox *check2_, *check3_, *check6_, *check7_, *check8_, *check10_, *check11_;
    QPushButton *picture1_, *picture2_, *picture3_;
    QLineEdit *text2_, *text3_;
    NormFactorGridView* factors_;
    QTableWidget* update_table_;
    QLabel* label7_;
    QLabel* label34_;
};

}  // namespace kestran
