#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "page_writer.h"
#include "program_state.h"
#include "search_controls.h"
#include "search_link.h"

namespace kestran {

// The search window without its widgets: the component list and its filters, the component
// selection, the parameters page with its link commands and class menu, the search and the
// range views. The window binds its controls to `controls` and shows the files named by
// WebBrowser1/WebBrowser2; tests drive it directly.
class SearchWindow {
  public:
    // Offers the class menu (the names of List2) and answers the chosen index, or -1 when the
    // menu is dismissed; the "Mods" menu then stays in the menu bar for a later choice.
    using ClassChooser = std::function<int(const QStringList& classes)>;
    // Opens a web address outside the program.
    using WebOpener = std::function<void(const QString& url)>;

    SearchWindow(const ProgramState& state, QString folder, PageStamp stamp,
                 ClassChooser chooser = {}, WebOpener open_web = {});

    SearchControls controls;
    // The page each pane shows, as a file name in the program folder.
    QString WebBrowser1;
    QString WebBrowser2;
    // "Mods" stays in the menu bar while a class menu was dismissed without a choice.
    bool mnuMods_visible = false;

    // Opening: every second-level component, the first selected.
    void load();
    // Rebuilds List1 by the name filter and option, then selects its first entry.
    void build_component_list();
    // Refines List1 to components with the modifier selected in the visible List4.
    void refine_by_modifier();
    // Check2: shows the variable modifiers and rebuilds the list.
    void set_refine_with_modifiers(bool ticked);
    // The selection of List1 in the current mode.
    void component_selection();
    // The Options menu: true for "Show data range for component".
    void set_range_mode(bool range);
    void set_auto_search(bool ticked);

    // The search (the hidden "Search" button), then the results page in the lower pane.
    void Command2_click();
    void create_searchP_html();

    // Before-navigation of the upper pane: true when the navigation goes ahead.
    bool accept_navigation(const QString& target);
    // The captions of the class menu, one per entry of List2.
    QStringList menu_synch();
    // Item i of the class menu: writes the class into the current parameters row.
    void choose_class(int i);

    void range_of_component();
    void multi_range();

  private:
    void row_link(int row);
    // When the core holds two differing rows under a key of a table the window reads, the lower
    // pane names them in place of results, and true.
    bool shown_unreadable_core();

    const ProgramState& state_;
    QString folder_;
    PageStamp stamp_;
    ClassChooser chooser_;
    WebOpener open_web_;
};

}  // namespace kestran
