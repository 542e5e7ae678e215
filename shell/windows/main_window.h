#pragma once

#include <QMainWindow>
#include <QPrinter>
#include <QString>
#include <map>
#include <memory>

#include "main_window_model.h"

class QAction;
class QLabel;
class QMenu;

namespace kestran {

class LauncherWidget;
class PageView;

// The main window `frmMain`: menus, the launcher bar, the page area, the title band, the logos
// and the status bar, over the headless `MainWindowModel`.
class MainWindow : public QMainWindow, public MainWindowView {
    Q_OBJECT
  public:
    // Loads the window: caption, menus and their pictures, layout, launcher; the section open at
    // the last exit starts sliding open. Not shown yet.
    MainWindow(MainWindowModel& model, const QString& program_folder);

    // MainWindowView.
    void navigate(const QString& page_file) override;
    void repaint() override;
    void set_busy(bool busy) override;
    void assessment_commands_changed(bool available) override;
    void recent_files_changed(const RecentFilesMenu& menu) override;
    void show_about_box() override;

    // The menu item or menu of that name.
    QAction* action(const QString& name) const;
    PageView* page_view() const { return page_; }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    QAction* add(QMenu* menu, const char* name, const QString& caption,
                 const std::function<void()>& run, const QKeySequence& shortcut = {});
    void build_menus();
    void setmenuicons();
    void show_context_menu(const QPoint& at);
    void print_page();

    MainWindowModel& model_;
    QString graphics_;
    LauncherWidget* launcher_ = nullptr;
    PageView* page_ = nullptr;
    QMenu* context_menu_ = nullptr;
    std::map<QString, QAction*> actions_;
    std::map<int, QMenu*> section_menus_;
    std::unique_ptr<QPrinter> printer_;
};

}  // namespace kestran
