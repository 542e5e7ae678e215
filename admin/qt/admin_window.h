#pragma once

#include <QWidget>
#include <functional>
#include <map>

#include "admin_console.h"
#include "settings_store.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace kestran {

class GridTableModel;

// The administration console `Admin`: a thin window over the Admin model. Its buttons keep
// their places; the picture `Image2` stays in the top right corner of the client area.
class AdminWindow : public QWidget {
    Q_OBJECT
  public:
    // `forms` tells which windows the buttons open; a null `forms` gets the program's own, with
    // `open_wizard` as its wizard.
    AdminWindow(ProgramState& state, DialogService& dialogs, SettingsStore& settings,
                const QString& program_folder, const FormOpener* forms = nullptr,
                int sequence_delay_ms = 10000, QWidget* parent = nullptr,
                const std::function<void()>& open_wizard = {});
    ~AdminWindow() override;

    Admin& logic() { return *admin_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    class Busy;
    void show_checks();
    // A design place in twips as pixels of this window.
    int at(int twips) const;
    QPushButton* button(const char* name, const QString& caption, int left, int top, int width,
                        int height);

    std::unique_ptr<Busy> busy_;
    FormOpener own_forms_;
    std::unique_ptr<Admin> admin_;
    double scale_ = 1;
    QLabel* Image2 = nullptr;
    QCheckBox* checks_[3] = {};
    GridTableModel* grid1_ = nullptr;
    GridTableModel* grid2_ = nullptr;
};

// Shows the console modeless and maximised, one instance for the program's run: a second call
// raises the open one. `open_wizard` shows the program's wizard (none: not offered).
void show_administration(ProgramState& state, DialogService& dialogs, SettingsStore& settings,
                         const QString& program_folder,
                         const std::function<void()>& open_wizard = {});

}  // namespace kestran
