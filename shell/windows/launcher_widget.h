#pragma once

#include <QFrame>
#include <QTimer>
#include <array>

#include "launcher_bar.h"
#include "second_click_guard.h"

class QLabel;
class QListWidget;
class QMenu;

namespace kestran {

class MainWindowModel;

// The launcher bar `Frame7`: three coloured headers that slide their icon lists open and shut,
// and the description label under them. Its logic is the model's `LauncherBar`.
class LauncherWidget : public QFrame {
    Q_OBJECT
  public:
    LauncherWidget(MainWindowModel& model, const QString& graphics_folder, QWidget* parent);

    // The section menus a right click on a list pops up, by section number.
    void set_section_menu(int section, QMenu* menu) { menus_.at(section) = menu; }
    // Items 3 and 4 of the Farm Assessment section dimmed while no assessment is open.
    void set_ghosted(bool ghosted);
    // Starts the section remembered from the last run sliding open.
    void open_remembered(int outlook_pane);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void tick();
    void restack();
    int section_of(QObject* watched) const;

    MainWindowModel& model_;
    LauncherBar& bar_;
    std::array<QLabel*, 4> headers_{};
    std::array<QListWidget*, 4> lists_{};
    std::array<QMenu*, 4> menus_{};
    QLabel* description_ = nullptr;
    // The section whose list a key moves through, so that only a key's move shows a description.
    int keyed_section_ = 0;
    QTimer timer_;
    std::array<QIcon, 5> farm_icons_;
    // An item's command runs on the first click's release; the double-click's second is its own.
    SecondClickGuard second_click_;
};

}  // namespace kestran
