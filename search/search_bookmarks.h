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

    // The window's loading: the open bookmark file, named on the command line or kept from an
    // earlier run, is checked as a browsed one is and its bookmarks listed. A file that fails the
    // check is named in one message and no file is open, for the rest of this run and, where the
    // stored setting names it, for the next runs too: the setting is emptied.
    void load();

  private:
    void refill(const QString& filter);
    // Makes `path`, checked or just made, the open file, kept in the setting for the next run.
    void open_file(const QString& path);
    // Runs a read of the open file, with SQLite's integrity check of it in the same transaction.
    // A file that cannot be read (changed, damaged or removed since it was checked) or fails the
    // check is closed with one message naming the reason; false then.
    bool read_open_file(const std::function<void()>& read);
    // No bookmark file is open any more, nor kept in the setting for the next run; `why` says so.
    void close_file(const QString& why);
    void close_unreadable_file(const QString& reason);
    QString dialog_folder() const;
    void warn(const QString& text, const QString& title);

    SearchWindow& window_;
    ProgramState& state_;
    DialogService& dialogs_;
    SettingsStore& settings_;
    CreateByName create_by_name_;
};

}  // namespace kestran
