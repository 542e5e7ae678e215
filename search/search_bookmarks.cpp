#include "search_bookmarks.h"

#include <QDir>
#include <optional>
#include <vector>

#include "bookmark_store.h"
#include "database.h"
#include "file_paths.h"
#include "list_fillers.h"
#include "one_field_lookups.h"
#include "select.h"
#include "settings_keys.h"
#include "sqlite_file_check.h"
#include "user_database_files.h"

namespace kestran {
namespace {

const QString kFilter = QStringLiteral("KESTRAN Bookmark File (*.kbf)");
const QString kBookmarkTitle = QStringLiteral("Bookmark File");

}  // namespace

SearchBookmarks::SearchBookmarks(SearchWindow& window, ProgramState& state, DialogService& dialogs,
                                 SettingsStore& settings, CreateByName create_by_name)
    : window_(window),
      state_(state),
      dialogs_(dialogs),
      settings_(settings),
      create_by_name_(std::move(create_by_name)) {}

QString SearchBookmarks::dialog_folder() const {
    return QDir(state_.documents_folder).filePath(QStringLiteral("My KESTRAN Files"));
}

void SearchBookmarks::warn(const QString& text, const QString& title) {
    dialogs_.MsgBox(text, msgbox::OKOnly + msgbox::Exclamation, title);
}

void SearchBookmarks::close_file(const QString& why) {
    // Kept for the next run, the file would be refused again at every start. The setting names
    // the file as the start reads it, a path written relative included.
    if (absolute_file_path(settings_.GetSetting(settings::kMainApp, settings::kSettings,
                                                settings::kCurrentBookmarkFile.name)) ==
        state_.current_bookmark_path)
        settings_.SaveAndTell(settings::kMainApp, settings::kSettings,
                              settings::kCurrentBookmarkFile.name, QString());
    state_.current_bookmark_path.clear();
    window_.controls.List3.Clear();
    warn(why, kBookmarkTitle);
}

void SearchBookmarks::close_unreadable_file(const QString& reason) {
    close_file(QStringLiteral(
                   "The bookmark file \"%1\" cannot be read, so no bookmark file is open.\n\n%2")
                   .arg(state_.current_bookmark_path, reason));
}

bool SearchBookmarks::read_open_file(const std::function<void()>& read) {
    try {
        // A file replaced by a damaged one since it was opened is read no further.
        Database db = Database::open_user_file(state_.current_bookmark_path);
        read_and_check_integrity(db, state_.current_bookmark_path, read);
        return true;
    } catch (const DatabaseError& error) {
        close_unreadable_file(QString::fromUtf8(error.what()));
        return false;
    }
}

void SearchBookmarks::refill(const QString& filter) {
    if (read_open_file([&] { fill_bookmarks_list(state_, window_.controls.List3, filter); }))
        restore_selected();
}

void SearchBookmarks::load() {
    if (state_.current_bookmark_path.isEmpty()) return;
    if (const std::optional<QString> why = bookmark_file_refusal(state_.current_bookmark_path)) {
        close_file(*why);
        return;
    }
    read_open_file([&] { fill_bookmarks_list(state_, window_.controls.List3, QString()); });
}

void SearchBookmarks::Command4_click() {
    const QString path = dialogs_.save_file(QStringLiteral("Save Bookmark File As..."),
                                            dialog_folder(), kFilter, QString());
    if (path.isEmpty()) return;
    try {
        create_bookmark_db(path);
    } catch (const DatabaseError& error) {
        warn(QStringLiteral("The bookmark file \"%1\" cannot be created.\n\n%2")
                 .arg(path, QString::fromUtf8(error.what())),
             kBookmarkTitle);
        return;
    }
    open_file(path);
}

void SearchBookmarks::Command5_click() {
    const QString path =
        dialogs_.open_file(QStringLiteral("Open Bookmark File..."), dialog_folder(), kFilter);
    if (path.isEmpty()) return;
    // A missing or foreign file never becomes the open one, here or in the stored setting.
    if (const std::optional<QString> why = bookmark_file_refusal(path)) {
        warn(*why, kBookmarkTitle);
        return;
    }
    open_file(path);
}

void SearchBookmarks::open_file(const QString& path) {
    // As with every setting, a choice the settings file does not take is not kept for this run
    // either: the file open before stays open.
    if (settings_.SaveAndTell(settings::kMainApp, settings::kSettings,
                              settings::kCurrentBookmarkFile.name, path))
        return;
    state_.current_bookmark_path = path;
    refill(QString());
}

void SearchBookmarks::Command3_click() {
    if (state_.current_bookmark_path.isEmpty()) {
        warn(QStringLiteral("You need to create or open a bookmark file first."), kBookmarkTitle);
        return;
    }
    refill(window_.controls.Text2);
}

void SearchBookmarks::select_bookmarks_tab() {
    window_.controls.TabStrip1 = 2;
    if (!state_.current_bookmark_path.isEmpty()) restore_selected();
}

void SearchBookmarks::restore_selected() {
    SearchControls& c = window_.controls;
    const int selected = c.List3.ListIndex();
    if (c.TabStrip1 != 2 || selected < 0) return;
    Grid& parameters = c.MSFlexGrid1;
    parameters.Clear();
    parameters.setRows(1);
    parameters.setTextMatrix(0, 0, QStringLiteral("Modifier"));
    parameters.setTextMatrix(0, 1, QStringLiteral("Class"));
    // Read whole before anything is shown, so a file that fails half way shows nothing of it.
    std::vector<BookmarkRow> rows;
    const bool read = read_open_file([&] {
        Database db = Database::open_user_file(state_.current_bookmark_path);
        for (Recordset rs = db.OpenRecordset(
                 Select(QStringLiteral("Bookmark Data"))
                     .where(Condition::eq(QStringLiteral("Bookmark ID"),
                                          static_cast<long long>(c.List3.ItemData(selected)))));
             !rs.Eof(); rs.MoveNext())
            rows.push_back({rs.whole(QStringLiteral("Comp ID")), rs.whole(QStringLiteral("Mod ID")),
                            rs.whole(QStringLiteral("Class ID"))});
    });
    if (!read) return;
    const auto names_held = state_.core_lookup_tables();
    const CoreLookupTables& names = *names_held;
    for (const BookmarkRow& stored : rows) {
        c.Label2 = QString::number(stored.comp_id);
        // The component's own row of a bookmark without modifiers.
        if (stored.mod_id == 0 && stored.class_id == 0) continue;
        const int row = parameters.Rows();
        parameters.setRows(row + 1);
        parameters.setTextMatrix(row, 0, get_modifier_name(names, stored.mod_id));
        parameters.setTextMatrix(row, 3, QString::number(stored.mod_id));
        parameters.setTextMatrix(row, 1, get_class_name(names, stored.class_id));
        parameters.setTextMatrix(row, 2, QString::number(stored.class_id));
    }
    window_.create_searchP_html();
    window_.WebBrowser1 = QStringLiteral("search_parameters.htm");
    window_.Command2_click();
}

void SearchBookmarks::Command7_click() {
    SearchControls& c = window_.controls;
    // The range view shows no parameters of its own, so nothing it shows can be stored.
    if (c.mnuOptionsRange ||
        (c.MSFlexGrid2.Rows() == 1 && c.MSFlexGrid3.Rows() == 1 && c.MSFlexGrid4.Rows() == 1)) {
        warn(QStringLiteral("There is no data to bookmark"), QStringLiteral("Cannot proceed"));
        return;
    }
    if (state_.current_bookmark_path.isEmpty()) {
        warn(QStringLiteral("You need to create or open a bookmark file first, to store your "
                            "bookmarks."),
             kBookmarkTitle);
        select_bookmarks_tab();
        return;
    }
    // A file removed or damaged since it was opened is closed here, with one message: the
    // create-by-name dialog would fail to store into it, and the list's refill say so again.
    if (const std::optional<QString> why = bookmark_file_refusal(state_.current_bookmark_path)) {
        close_unreadable_file(*why);
        return;
    }
    // The component the results show, whichever tab searched for it last: the restored
    // bookmark's, or the one selected on the Database tab. An emptied component list leaves the
    // last results in the grids but shows none, so there is nothing to store then.
    BookmarkRequest bookmark;
    bookmark.component_id = c.shown_component;
    const int selected = c.List1.ListIndex();
    if (bookmark.component_id <= 0) {
        warn(QStringLiteral("There is no data to bookmark"), QStringLiteral("Cannot proceed"));
        return;
    }
    const QString proposed =
        c.TabStrip1 == 1 ? (selected >= 0 ? c.List1.List(selected) : QString()) : c.List3.Text();
    for (int r = 1; r < c.MSFlexGrid1.Rows(); ++r)
        bookmark.parameters.push_back({c.MSFlexGrid1.TextMatrix(r, 3).toLongLong(),
                                       c.MSFlexGrid1.TextMatrix(r, 2).toLongLong()});
    // A component without modifiers keeps its component in a row of its own, which the restore
    // reads the component from and shows no parameter for.
    if (bookmark.parameters.empty()) bookmark.parameters.push_back({0, 0});
    create_by_name_(new_bookmark_request(proposed, std::move(bookmark)));
    refill(QString());
}

}  // namespace kestran
