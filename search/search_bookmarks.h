#pragma once

#include <QString>
#include <functional>

#include "dialog_service.h"
#include "program_state.h"
#include "search_window.h"
#include "settings_store.h"
#include "units_add.h"

namespace kestran {

// The "Bookmarks" tab of the search window and its "Bookmark data currently displayed" button:
// the bookmark file is a user's file, checked before it becomes the open one.
class SearchBookmarks {
  public:
    // Shows the create-by-name dialog for a request and tells what it made.
    using CreateByName = std::function<UnitsAddResult(UnitsAddRequest)>;

    SearchBookmarks(SearchWindow& window, ProgramState& state, DialogService& dialogs,
                    SettingsStore& settings, CreateByName create_by_name);

    // "Create New Bookmark File".
    void Command4_click();
    // "Browse for Bookmark File".
    void Command5_click();
    // The name filter of Text2.
    void Command3_click();
    // "Bookmark data currently displayed".
    void Command7_click();
    // The selection of List3: restores the bookmark while tab 2 is selected.
    void restore_selected();
    // Tab 2 selected: restores the selected bookmark when a file is open.
    void select_bookmarks_tab();

    // A bookmark file named on the command line becomes the open file for this run only; false
    // (nothing changed) when it is no bookmark file.
    static bool open_from_command_line(ProgramState& state, const QString& path);

  private:
    void refill(const QString& filter);
    QString dialog_folder() const;
    void warn(const QString& text, const QString& title);

    SearchWindow& window_;
    ProgramState& state_;
    DialogService& dialogs_;
    SettingsStore& settings_;
    CreateByName create_by_name_;
};

}  // namespace kestran
