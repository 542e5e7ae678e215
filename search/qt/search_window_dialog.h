#pragma once

#include <QDialog>
#include <memory>

#include "dialog_service.h"
#include "page_writer.h"
#include "program_state.h"
#include "search_bookmarks.h"
#include "search_window.h"
#include "settings_store.h"

class QAction;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QMenu;
class QRadioButton;
class QSplitter;
class QTabBar;
class QWebEngineView;
class QWidget;

namespace kestran {

// The "Database Search" window: a thin form over SearchWindow and SearchBookmarks. Its upper
// pane's links run the window's commands; web addresses open outside the program.
class SearchWindowDialog : public QDialog {
    Q_OBJECT
  public:
    struct Setup {
        ProgramState* state = nullptr;
        DialogService* dialogs = nullptr;
        SettingsStore* settings = nullptr;
        // Where the pages are written and read: the program folder.
        QString folder;
        PageStamp stamp = PageStamp::program();
        // The class menu; the default pops a menu up at the pointer.
        SearchWindow::ClassChooser chooser;
        // Web addresses; the default is the desktop's browser.
        SearchWindow::WebOpener open_web;
    };

    explicit SearchWindowDialog(Setup setup, QWidget* parent = nullptr);
    ~SearchWindowDialog() override;

    SearchWindow& logic() { return *window_; }
    // Opening: the component list, the first component selected, the bookmark list.
    void load();
    // Tab 1 "Database" or tab 2 "Bookmarks", as a click on the tab.
    void select_tab(int tab);

  private:
    void build_widgets();
    void build_menus();
    // Shows the logic's lists, options and pages.
    void refresh();
    void follow_link(const QUrl& target);
    int choose_class(const QStringList& classes);
    void rebuild_component_list();
    void clamp_splitter(QSplitter& splitter, int position);
    void print_results();

    Setup setup_;
    std::unique_ptr<SearchWindow> window_;
    std::unique_ptr<SearchBookmarks> bookmarks_;

    QTabBar* TabStrip1 = nullptr;
    QWidget* Frame1 = nullptr;
    QWidget* Frame2 = nullptr;
    QWidget* Frame3 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QCheckBox* Check1 = nullptr;
    QCheckBox* Check2 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QListWidget* List1 = nullptr;
    QListWidget* List3 = nullptr;
    QListWidget* List4 = nullptr;
    QSplitter* Picture4 = nullptr;
    QSplitter* Picture5 = nullptr;
    QWebEngineView* WebBrowser1 = nullptr;
    QWebEngineView* WebBrowser2 = nullptr;
    QAction* mnuOptionsSpecific = nullptr;
    QAction* mnuOptionsRange = nullptr;
    QMenu* mnuMods = nullptr;
};

// Opens the search window modally, on its Bookmarks tab when asked (a bookmark file named on
// the command line); pages go into the program's folder.
void show_search_window(ProgramState& state, DialogService& dialogs, SettingsStore& settings,
                        QWidget* parent, bool bookmarks_tab = false);

}  // namespace kestran
