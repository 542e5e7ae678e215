#include "search_bookmarks.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <deque>
#include <functional>

#include "bookmark_store.h"
#include "core_test_db.h"
#include "damaged_files.h"
#include "database.h"
#include "file_bytes.h"
#include "journal_on_disk.h"
#include "killed_writer.h"
#include "report_test_pages.h"
#include "saved_through_link.h"
#include "settings_keys.h"
#include "units_add.h"
#include "unwritable_settings.h"
#include "user_database_files.h"

namespace kestran {
namespace {

QStringList entries(const ListModel& list) {
    QStringList out;
    for (int i = 0; i < list.ListCount(); ++i) out << list.List(i);
    return out;
}

QString stored_setting() {
    return SettingsStore().GetSetting(settings::kMainApp, settings::kSettings,
                                      settings::kCurrentBookmarkFile.name);
}

struct BookmarksOnFixture : ::testing::Test {
    test::TempCoreDatabase db{QStringLiteral("database_search_fixture.sql")};
    ProgramState state = test::state_on(db);
    QTemporaryDir folder;
    ScriptedDialogService dialogs;
    SettingsStore settings;
    SearchWindow window{state, folder.path(), test::fixed_stamp()};
    // The names typed into the create-by-name dialog, one per Create, and the requests it got.
    std::deque<QString> names;
    std::vector<UnitsAddRequest> requests;
    SearchBookmarks bookmarks{window, state, dialogs, settings, [this](UnitsAddRequest request) {
                                  requests.push_back(request);
                                  UnitsAdd dialog(state, dialogs, std::move(request));
                                  while (!dialog.closed() && !names.empty()) {
                                      dialog.Text1 = names.front();
                                      names.pop_front();
                                      dialog.Command1_click();
                                  }
                                  return dialog.result();
                              }};
    QString file = db.file_path(QStringLiteral("marks.kbf"));

    void SetUp() override {
        settings.SaveSetting(settings::kMainApp, settings::kSettings,
                             settings::kCurrentBookmarkFile.name, QString());
        window.load();
    }
    void select(const QString& name) {
        for (int i = 0; i < window.controls.List1.ListCount(); ++i)
            if (window.controls.List1.List(i) == name) window.controls.List1.setListIndex(i);
        window.component_selection();
    }
    // What the start-up does with a bookmark file on the command line: the path becomes the open
    // file unexamined, and the window loads and opens on its Bookmarks tab.
    void opened_from_command_line(const QString& path) {
        state.current_bookmark_path = path;
        window.load();
        bookmarks.load();
        bookmarks.select_bookmarks_tab();
    }
    QStringList data_rows() {
        QStringList out;
        Database bf = Database::open_user_file(file);
        for (Recordset rs = bf.OpenRecordset(Select(QStringLiteral("Bookmark Data"))); !rs.Eof();
             rs.MoveNext())
            out << QStringLiteral("%1:%2:%3:%4")
                       .arg(rs.whole(QStringLiteral("Bookmark ID")))
                       .arg(rs.whole(QStringLiteral("Comp ID")))
                       .arg(rs.whole(QStringLiteral("Mod ID")))
                       .arg(rs.whole(QStringLiteral("Class ID")));
        return out;
    }
};

TEST_F(BookmarksOnFixture, StoreFromBothTabsAndRestoreInNameOrder) {
    dialogs.answer_file(file);
    bookmarks.Command4_click();
    EXPECT_EQ(state.current_bookmark_path, file);
    EXPECT_EQ(stored_setting(), file);
    EXPECT_EQ(window.controls.List3.ListCount(), 0);

    select(QStringLiteral("Cows <b> & 'calves'"));
    names.push_back(QStringLiteral("Wet cows"));
    bookmarks.Command7_click();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests.back().mode, static_cast<int>(UnitsAddMode::Bookmark));
    EXPECT_EQ(requests.back().caption, QStringLiteral("Create Data Bookmark..."));
    EXPECT_EQ(requests.back().label2, QStringLiteral("Name"));
    EXPECT_EQ(requests.back().text1, QStringLiteral("Cows <b> & 'calves'"));
    EXPECT_EQ(data_rows(), (QStringList{"1:10:1:10", "1:10:2:9"}));

    // Without modifiers the bookmark keeps its component in one row of its own, and its restore
    // shows that component with no parameters.
    select(QStringLiteral("Slurry store"));
    names.push_back(QStringLiteral("barn heap"));
    bookmarks.Command7_click();
    EXPECT_EQ(data_rows(), (QStringList{"1:10:1:10", "1:10:2:9", "2:14:0:0"}));
    select(QStringLiteral("Loose straw"));
    EXPECT_EQ(window.controls.MSFlexGrid2.Rows(), 1);

    bookmarks.select_bookmarks_tab();
    window.controls.List3.setListIndex(0);
    bookmarks.restore_selected();
    EXPECT_EQ(entries(window.controls.List3), (QStringList{"barn heap", "Wet cows"}));
    EXPECT_EQ(window.controls.Label2, QStringLiteral("14"));
    EXPECT_EQ(window.controls.MSFlexGrid1.Rows(), 1);
    EXPECT_EQ(window.controls.MSFlexGrid2.Rows(), 2);
    EXPECT_EQ(window.controls.MSFlexGrid2.TextMatrix(1, 8), QStringLiteral("slurry"));
    window.controls.List3.setListIndex(1);
    bookmarks.restore_selected();
    EXPECT_EQ(window.controls.Label2, QStringLiteral("10"));

    // From tab 2 the proposed name is the bookmark's own, refused until it is changed.
    names = {QStringLiteral("WET COWS"), QStringLiteral("Ähnlich")};
    dialogs.answer_msgbox(msgbox::OK);
    bookmarks.Command7_click();
    EXPECT_EQ(requests.back().text1, QStringLiteral("Wet cows"));
    EXPECT_EQ(dialogs.asked().back().prompt,
              QStringLiteral("A bookmark with that name already exists. Please amend the name."));
    EXPECT_TRUE(names.empty());
    EXPECT_EQ(entries(window.controls.List3), (QStringList{"Ähnlich", "barn heap", "Wet cows"}));
    EXPECT_EQ(data_rows().mid(3), (QStringList{"3:10:1:10", "3:10:2:9"}));

    window.controls.Text2 = QStringLiteral("WET");
    bookmarks.Command3_click();
    EXPECT_EQ(entries(window.controls.List3), QStringList{QStringLiteral("Wet cows")});
    EXPECT_EQ(window.controls.Label2, QStringLiteral("10"));
    EXPECT_EQ(window.controls.MSFlexGrid1.TextMatrix(2, 1), QStringLiteral("Barn"));
    EXPECT_EQ(window.controls.MSFlexGrid2.TextMatrix(1, 0), QStringLiteral("1.5"));
}

// A bookmark file saved under a name as long as the file system allows, of two-byte letters, or
// onto a link to a shared folder's file, is made and takes bookmarks: the link stays a link,
// the linked file keeps its permissions, and no temporary is left.
TEST_F(BookmarksOnFixture, ABookmarkFileOfALongNameOrBehindALinkIsMadeAndStoredInto) {
    const test::JournalOnDisk as_the_program_writes;
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("shared")));
    const QString shared = QDir(folder.path()).filePath(QStringLiteral("shared/marks.kbf"));
    create_bookmark_db(shared);
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 0640), 0);
    const QString link = QDir(folder.path()).filePath(QStringLiteral("marks link.kbf"));
    ASSERT_TRUE(QFile::link(QStringLiteral("shared/marks.kbf"), link));
    const struct {
        QString chosen;
        QString written;
    } files[] = {
        {db.file_path(QString(118, QChar(0x3B1)) + QStringLiteral(".kbf")), {}},
        {db.file_path(QString(125, QChar(0x3B1)) + QStringLiteral(".kbf")), {}},
        {link, shared},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(QFile::encodeName(f.chosen).size());
        file = f.written.isEmpty() ? f.chosen : f.written;
        dialogs.answer_file(f.chosen);
        bookmarks.Command4_click();
        EXPECT_EQ(state.current_bookmark_path, f.chosen);
        select(QStringLiteral("Cows <b> & 'calves'"));
        names.push_back(QStringLiteral("Wet cows"));
        bookmarks.Command7_click();
        EXPECT_EQ(data_rows(), (QStringList{"1:10:1:10", "1:10:2:9"}));
        EXPECT_EQ(entries(window.controls.List3), QStringList{QStringLiteral("Wet cows")});
    }
    test::expect_saved_through_link(
        link, shared, 0640, {folder.path(), db.file_path(QString()), QFileInfo(shared).path()});
}

// Another program writing the bookmark file was killed inside its transaction, its journal left
// beside the file; "Create New Bookmark File" then makes a new file of that name. The old file's
// journal is finished with before the new file takes its place: the new file opens empty, with
// no journal beside it. Left there, the opening of the new file played the old one's pages back
// into it, and its bookmark "Wet cows" came back.
TEST_F(BookmarksOnFixture, ANewBookmarkFileNeverTakesBackTheFileItReplaced) {
    dialogs.answer_file(file);
    bookmarks.Command4_click();
    select(QStringLiteral("Cows <b> & 'calves'"));
    names.push_back(QStringLiteral("Wet cows"));
    bookmarks.Command7_click();
    ASSERT_EQ(data_rows(), (QStringList{"1:10:1:10", "1:10:2:9"}));
    test::cut_short_by_a_killed_writer(file, QStringLiteral("DELETE FROM [Bookmark Data]"));

    dialogs.answer_file(file);
    bookmarks.Command4_click();

    EXPECT_EQ(state.current_bookmark_path, file);
    EXPECT_FALSE(QFile::exists(file + QStringLiteral("-journal")));
    EXPECT_EQ(window.controls.List3.ListCount(), 0);
    EXPECT_EQ(data_rows(), QStringList());
}

// Another program's change to the bookmark file cut short (the writer killed inside its
// transaction, every bookmark deleted in the file and the journal that undoes it beside it): each
// way the window reads the file undoes the change first, as the engine does for a file it may
// write, and lists the bookmark the file held, the file byte for byte as before the change and no
// journal left: the file browsed for, the file kept from the last run at the window's loading,
// and the open file's list filled again. Before, the last, whose list is read by a connection that
// only reads, closed the file as one that cannot be read, "a change to it was cut short".
TEST_F(BookmarksOnFixture, ABookmarkFileWhoseWriterWasKilledOpensAsItsLastCommitLeftIt) {
    const test::JournalOnDisk as_the_program_writes;
    dialogs.answer_file(file);
    bookmarks.Command4_click();
    select(QStringLiteral("Cows <b> & 'calves'"));
    names.push_back(QStringLiteral("Wet cows"));
    bookmarks.Command7_click();
    const QByteArray committed = test::read_all(file);
    const struct {
        const char* way;
        std::function<void()> read;
    } ways[] = {
        {"browsed for",
         [&] {
             dialogs.answer_file(file);
             bookmarks.Command5_click();
         }},
        {"kept from the last run", [&] { opened_from_command_line(file); }},
        {"its list filled again", [&] { bookmarks.Command3_click(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        window.controls.List3.Clear();
        test::cut_short_by_a_killed_writer(
            file, QStringLiteral("DELETE FROM [Bookmark Data]; DELETE FROM [Bookmarks]"));
        const std::size_t asked = dialogs.asked().size();

        way.read();
        for (std::size_t i = asked; i < dialogs.asked().size(); ++i)
            EXPECT_NE(dialogs.asked()[i].kind, QStringLiteral("MsgBox"))
                << dialogs.asked()[i].prompt.toStdString();
        EXPECT_EQ(state.current_bookmark_path, file);
        EXPECT_EQ(entries(window.controls.List3), QStringList{"Wet cows"});
        EXPECT_EQ(test::read_all(file), committed);
        EXPECT_FALSE(QFile::exists(file + QStringLiteral("-journal")));
    }
}

// The component shown is the one stored, from whichever tab the button is clicked: on the
// Bookmarks tab of a new file nothing has been restored, and the results are still those of the
// component selected on the Database tab. Each bookmark reopens to its component and classes.
TEST_F(BookmarksOnFixture, TheComponentShownIsStoredFromEitherTabAndReopened) {
    const struct {
        const char* component;
        QStringList rows;
        int parameters;
        QString first_result;
    } cases[] = {
        {"Cows <b> & 'calves'", {"1:10:1:10", "1:10:2:9"}, 3, QStringLiteral("1.5")},
        {"Slurry store", {"1:14:0:0"}, 1, QStringLiteral("3")},
    };
    for (const auto& c : cases) {
        for (const int tab : {1, 2}) {
            SCOPED_TRACE(std::string(c.component) + (tab == 1 ? " from tab 1" : " from tab 2"));
            QFile::remove(file);
            window.controls.TabStrip1 = 1;
            window.controls.Label2.clear();
            select(QString::fromUtf8(c.component));
            dialogs.answer_file(file);
            bookmarks.Command4_click();
            if (tab == 2) bookmarks.select_bookmarks_tab();
            ASSERT_EQ(window.controls.TabStrip1, tab);
            names.push_back(QStringLiteral("mark"));
            bookmarks.Command7_click();
            EXPECT_EQ(data_rows(), c.rows);

            // Reopened from another component, on the Bookmarks tab.
            window.controls.TabStrip1 = 1;
            select(QStringLiteral("Barley"));
            window.controls.Label2.clear();
            dialogs.answer_file(file);
            bookmarks.select_bookmarks_tab();
            bookmarks.Command5_click();
            EXPECT_EQ(entries(window.controls.List3), QStringList{QStringLiteral("mark")});
            EXPECT_EQ(window.controls.Label2, c.rows.front().section(u':', 1, 1));
            EXPECT_EQ(window.controls.MSFlexGrid1.Rows(), c.parameters);
            ASSERT_EQ(window.controls.MSFlexGrid2.Rows(), 2);
            EXPECT_EQ(window.controls.MSFlexGrid2.TextMatrix(1, 0), c.first_result);
        }
    }
    for (const ScriptedDialogService::Asked& asked : dialogs.asked())
        EXPECT_NE(asked.kind, QStringLiteral("MsgBox")) << asked.prompt.toStdString();
}

// The results decide the component, not the bookmark restored last: after a restore, a bookmark
// filter that leaves no bookmark to restore and a search on the Database tab, the Bookmarks tab
// still shows the Database tab's component, and that is what is stored.
TEST_F(BookmarksOnFixture, TheResultsShownDecideTheComponentNotTheLastRestore) {
    create_bookmark_db(file);
    ASSERT_EQ(store_bookmark(file, QStringLiteral("cows"), {{10, 1, 10}, {10, 2, 9}}),
              BookmarkStore::Stored);
    state.current_bookmark_path = file;
    bookmarks.select_bookmarks_tab();
    bookmarks.Command3_click();
    ASSERT_EQ(window.controls.Label2, QStringLiteral("10"));
    window.controls.Text2 = QStringLiteral("no such bookmark");
    bookmarks.Command3_click();
    ASSERT_EQ(window.controls.List3.ListCount(), 0);
    window.controls.TabStrip1 = 1;
    select(QStringLiteral("Slurry store"));
    bookmarks.select_bookmarks_tab();
    ASSERT_EQ(window.controls.MSFlexGrid2.TextMatrix(1, 8), QStringLiteral("slurry"));
    names.push_back(QStringLiteral("slurry"));
    bookmarks.Command7_click();
    EXPECT_EQ(data_rows(), (QStringList{"1:10:1:10", "1:10:2:9", "2:14:0:0"}));
}

// A filter that empties the component list leaves the last search's rows in the hidden grids
// but shows no component: there is nothing to store, and nothing is stored.
TEST_F(BookmarksOnFixture, AnEmptiedComponentListHasNothingToBookmark) {
    create_bookmark_db(file);
    state.current_bookmark_path = file;
    select(QStringLiteral("Cows <b> & 'calves'"));
    window.controls.Text1 = QStringLiteral("no such component");
    window.build_component_list();
    ASSERT_EQ(window.controls.List1.ListCount(), 0);
    for (const int tab : {1, 2}) {
        SCOPED_TRACE(tab);
        window.controls.TabStrip1 = tab;
        dialogs.answer_msgbox(msgbox::OK);
        names.push_back(QStringLiteral("mark"));
        bookmarks.Command7_click();
        EXPECT_EQ(dialogs.asked().back().prompt, QStringLiteral("There is no data to bookmark"));
        EXPECT_EQ(dialogs.asked().back().title, QStringLiteral("Cannot proceed"));
    }
    EXPECT_TRUE(requests.empty());
    EXPECT_TRUE(data_rows().isEmpty());
}

TEST_F(BookmarksOnFixture, ANoModifierBookmarkRestoresItsComponent) {
    create_bookmark_db(file);
    ASSERT_EQ(store_bookmark(file, QStringLiteral("heap"), {{13, 0, 0}}), BookmarkStore::Stored);
    state.current_bookmark_path = file;
    bookmarks.select_bookmarks_tab();
    bookmarks.Command3_click();
    EXPECT_EQ(window.controls.Label2, QStringLiteral("13"));
    EXPECT_EQ(window.controls.MSFlexGrid1.Rows(), 1);
    EXPECT_EQ(window.controls.MSFlexGrid2.TextMatrix(1, 8), QStringLiteral("no modifiers"));
}

TEST_F(BookmarksOnFixture, Refusals) {
    // Storing: nothing found, range mode, no file.
    for (int i = 0; i < 4; ++i) dialogs.answer_msgbox(msgbox::OK);
    select(QStringLiteral("Loose straw"));
    bookmarks.Command7_click();
    select(QStringLiteral("Cows <b> & 'calves'"));
    window.set_range_mode(true);
    bookmarks.Command7_click();
    window.set_range_mode(false);
    bookmarks.Command7_click();
    bookmarks.Command3_click();
    ASSERT_EQ(dialogs.asked().size(), 4u);
    EXPECT_EQ(dialogs.asked()[0].prompt, QStringLiteral("There is no data to bookmark"));
    EXPECT_EQ(dialogs.asked()[1].prompt, QStringLiteral("There is no data to bookmark"));
    EXPECT_EQ(dialogs.asked()[2].prompt,
              QStringLiteral("You need to create or open a bookmark file first, to store your "
                             "bookmarks."));
    EXPECT_EQ(window.controls.TabStrip1, 2);
    EXPECT_EQ(dialogs.asked()[3].prompt,
              QStringLiteral("You need to create or open a bookmark file first."));
    EXPECT_TRUE(requests.empty());

    // Browsing to a missing file, a text file or another database: refused, nothing changes.
    const QString text = db.file_path(QStringLiteral("notes.kbf"));
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a database");
    f.close();
    for (const QString& path : {db.file_path(QStringLiteral("missing.kbf")), text, db.path()}) {
        dialogs.answer_file(path);
        dialogs.answer_msgbox(msgbox::OK);
        bookmarks.Command5_click();
        EXPECT_TRUE(dialogs.asked().back().prompt.contains(path));
        EXPECT_TRUE(state.current_bookmark_path.isEmpty());
        EXPECT_TRUE(stored_setting().isEmpty());
    }
    // Cancelled dialogs change nothing.
    dialogs.answer_file(QString());
    bookmarks.Command5_click();
    dialogs.answer_file(QString());
    bookmarks.Command4_click();
    EXPECT_TRUE(state.current_bookmark_path.isEmpty());
}

// A create-by-name dialog closed without Create stores nothing.
TEST_F(BookmarksOnFixture, CancelledNameStoresNothing) {
    create_bookmark_db(file);
    state.current_bookmark_path = file;
    select(QStringLiteral("Cows <b> & 'calves'"));
    bookmarks.Command7_click();
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_TRUE(data_rows().isEmpty());
    EXPECT_EQ(window.controls.List3.ListCount(), 0);
}

TEST_F(BookmarksOnFixture, CommandLineFileSetsOnlyThePath) {
    create_bookmark_db(file);
    ASSERT_EQ(store_bookmark(file, QStringLiteral("heap"), {{13, 0, 0}}), BookmarkStore::Stored);
    opened_from_command_line(file);
    EXPECT_EQ(state.current_bookmark_path, file);
    EXPECT_EQ(entries(window.controls.List3), QStringList{QStringLiteral("heap")});
    EXPECT_EQ(window.controls.Label2, QStringLiteral("13"));
    EXPECT_TRUE(stored_setting().isEmpty());
    dialogs.answer_file(file);
    bookmarks.Command5_click();
    EXPECT_EQ(stored_setting(), file);
}

// A bookmark file browsed for or made while the settings file takes no writes is told once each
// time and, as any choice the settings file does not take, is not the open file for this run
// either: the file open before (named on the command line) stays open, its bookmarks listed. The
// file made is left made, for a later Browse.
TEST_F(BookmarksOnFixture, ABookmarkFileTheSettingsFileDoesNotTakeIsNotOpened) {
    create_bookmark_db(file);
    ASSERT_EQ(store_bookmark(file, QStringLiteral("heap"), {{13, 0, 0}}), BookmarkStore::Stored);
    const QString other = db.file_path(QStringLiteral("other.kbf"));
    create_bookmark_db(other);
    ASSERT_EQ(store_bookmark(other, QStringLiteral("slurry"), {{14, 0, 0}}), BookmarkStore::Stored);
    opened_from_command_line(file);
    test::BlockedMainSettings blocked(
        settings, dialogs, {{settings::kSettings, settings::kCurrentBookmarkFile.name, ""}});
    ASSERT_TRUE(blocked.ready());
    const QString made = db.file_path(QStringLiteral("made.kbf"));
    const struct {
        const char* way;
        const QString& chosen;
        void (SearchBookmarks::*click)();
    } ways[] = {{"Browse for Bookmark File", other, &SearchBookmarks::Command5_click},
                {"Create New Bookmark File", made, &SearchBookmarks::Command4_click}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        const std::size_t asked_before = dialogs.asked().size();
        dialogs.answer_file(way.chosen);
        dialogs.answer_msgbox(msgbox::OK);
        (bookmarks.*way.click)();
        std::vector<QString> told;
        for (std::size_t i = asked_before; i < dialogs.asked().size(); ++i)
            if (dialogs.asked()[i].kind == QLatin1String("MsgBox"))
                told.push_back(dialogs.asked()[i].prompt);
        EXPECT_EQ(told, std::vector<QString>{test::BlockedMainSettings::told()});
        EXPECT_EQ(state.current_bookmark_path, file);
        EXPECT_EQ(entries(window.controls.List3), QStringList{QStringLiteral("heap")});
        EXPECT_TRUE(stored_setting().isEmpty());
    }
    EXPECT_TRUE(QFileInfo::exists(made));
}

// A file that is no bookmark file, whichever way it comes in: named on the command line, browsed
// for, or kept in the setting from the last run and met when the window opens. One message names
// it, the file is left as it was, no bookmark file is open afterwards and the window goes on; the
// setting no longer names it, so the next start does not refuse it again, and keeps any other
// file it named. Each is found by the one check, before anything reads the file whole: the
// sparse file costs no more than the empty one.
TEST_F(BookmarksOnFixture, AFileThatIsNoBookmarkFileIsRefusedOnEveryWayIn) {
    const QString kept = QStringLiteral("/kept/from/last/run.kbf");
    const struct {
        const char* way;
        std::function<void(const QString&)> open;
        QString setting_after;
    } ways[] = {
        {"the command line", [&](const QString& path) { opened_from_command_line(path); }, kept},
        {"Browse for Bookmark File",
         [&](const QString& path) {
             dialogs.answer_file(path);
             bookmarks.Command5_click();
         },
         kept},
        {"the file of the last run",
         [&](const QString& path) {
             settings.SaveSetting(settings::kMainApp, settings::kSettings,
                                  settings::kCurrentBookmarkFile.name, path);
             state.current_bookmark_path.clear();
             read_settings(state, settings);
             ASSERT_EQ(state.current_bookmark_path, path);
             window.load();
             bookmarks.load();
         },
         QString()},
        // Written by hand relative to the folder the program starts in.
        {"the file of the last run, by its name in the starting folder",
         [&](const QString& path) {
             settings.SaveSetting(settings::kMainApp, settings::kSettings,
                                  settings::kCurrentBookmarkFile.name, QFileInfo(path).fileName());
             state.current_bookmark_path.clear();
             const QString started_in = QDir::currentPath();
             ASSERT_TRUE(QDir::setCurrent(QFileInfo(path).path()));
             read_settings(state, settings);
             EXPECT_EQ(state.current_bookmark_path, path);
             window.load();
             bookmarks.load();
             ASSERT_TRUE(QDir::setCurrent(started_in));
         },
         QString()},
    };
    QTemporaryDir damaged;
    for (const test::DamagedFile& file : test::damaged_files(QDir(damaged.path()), "kbf")) {
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(file.what) + " through " + way.way);
            settings.SaveSetting(settings::kMainApp, settings::kSettings,
                                 settings::kCurrentBookmarkFile.name, kept);
            dialogs = ScriptedDialogService();
            window.controls.List3.Clear();
            const test::FileState before = test::file_state(file.path);
            dialogs.answer_msgbox(msgbox::OK);
            way.open(file.path);
            std::vector<ScriptedDialogService::Asked> messages;
            for (const ScriptedDialogService::Asked& asked : dialogs.asked())
                if (asked.kind == QStringLiteral("MsgBox")) messages.push_back(asked);
            ASSERT_EQ(messages.size(), 1u);
            for (const QString& part : {file.path, file.said})
                EXPECT_TRUE(messages[0].prompt.contains(part)) << messages[0].prompt.toStdString();
            EXPECT_EQ(messages[0].title, QStringLiteral("Bookmark File"));
            EXPECT_TRUE(state.current_bookmark_path.isEmpty());
            EXPECT_EQ(window.controls.List3.ListCount(), 0);
            EXPECT_EQ(test::file_state(file.path), before);
            EXPECT_EQ(stored_setting(), way.setting_after);

            // The window goes on without a file: filtering asks for one.
            dialogs.answer_msgbox(msgbox::OK);
            bookmarks.Command3_click();
            EXPECT_EQ(dialogs.asked().back().prompt,
                      QStringLiteral("You need to create or open a bookmark file first."));
        }
    }
}

// A bookmark file damaged, replaced or removed while it is open is closed with one message the
// next time it is read, whichever command reads it, storing the data displayed under a name
// typed among them; and the setting no longer names it.
TEST_F(BookmarksOnFixture, AFileDamagedOrRemovedWhileOpenIsClosedWithOneMessage) {
    QTemporaryDir damaged;
    const std::vector<test::DamagedFile> files =
        test::damaged_files(QDir(damaged.path()), "kbf");
    const struct {
        const char* command;
        std::function<void()> run;
    } commands[] = {
        {"the name filter", [&] { bookmarks.Command3_click(); }},
        {"the Bookmarks tab", [&] { bookmarks.select_bookmarks_tab(); }},
        {"a bookmark selected",
         [&] {
             window.controls.TabStrip1 = 2;
             bookmarks.restore_selected();
         }},
        {"Bookmark data currently displayed",
         [&] {
             names = {QStringLiteral("cows")};
             bookmarks.Command7_click();
         }},
    };
    const struct {
        std::string what;
        std::function<void()> change;
    } changes[] = {
        {files[0].what, [&] { ASSERT_TRUE(QFile::copy(files[0].path, file)); }},
        {files[1].what, [&] { ASSERT_TRUE(QFile::copy(files[1].path, file)); }},
        {files[5].what, [&] { ASSERT_TRUE(QFile::copy(files[5].path, file)); }},
        {files[7].what, [&] { ASSERT_TRUE(QFile::copy(files[7].path, file)); }},
        {"removed", [] {}},
    };
    for (const auto& command : commands) {
        for (const auto& change : changes) {
            SCOPED_TRACE(change.what + ", then " + command.command);
            create_bookmark_db(file);
            ASSERT_EQ(store_bookmark(file, QStringLiteral("heap"), {{13, 0, 0}}),
                      BookmarkStore::Stored);
            dialogs = ScriptedDialogService();
            window.controls.TabStrip1 = 1;
            select(QStringLiteral("Cows <b> & 'calves'"));
            dialogs.answer_file(file);
            bookmarks.Command5_click();
            ASSERT_EQ(state.current_bookmark_path, file);
            ASSERT_EQ(stored_setting(), file);
            ASSERT_TRUE(QFile::remove(file));
            change.change();
            dialogs.answer_msgbox(msgbox::OK);
            dialogs.answer_msgbox(msgbox::OK);
            command.run();
            ASSERT_EQ(dialogs.asked().size(), 2u);
            EXPECT_TRUE(dialogs.asked()[1].prompt.startsWith(
                QStringLiteral("The bookmark file \"%1\" cannot be read").arg(file)))
                << dialogs.asked()[1].prompt.toStdString();
            EXPECT_TRUE(state.current_bookmark_path.isEmpty());
            EXPECT_EQ(window.controls.List3.ListCount(), 0);
            EXPECT_TRUE(stored_setting().isEmpty());
            QFile::remove(file);
        }
    }
}

// A taken name, in any letter case, is refused; a blank name is a name like any other, and the
// empty one the file itself refuses; neither refusal writes anything.
TEST(BookmarkStore, NamesAreTakenAsTheyAreUnlessTheFileHoldsThem) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("b.kbf"));
    create_bookmark_db(file);
    EXPECT_EQ(store_bookmark(file, QStringLiteral("ÅS"), {{1, 2, 3}}), BookmarkStore::Stored);
    EXPECT_EQ(store_bookmark(file, QStringLiteral("ås"), {{1, 2, 3}}), BookmarkStore::NameTaken);
    EXPECT_EQ(store_bookmark(file, QStringLiteral("  "), {}), BookmarkStore::Stored);
    EXPECT_THROW(store_bookmark(file, QString(), {{1, 2, 3}}), DatabaseError);
    Database bf = Database::open_user_file(file);
    EXPECT_EQ(bf.OpenRecordset(Select(QStringLiteral("Bookmarks"))).RecordCount(), 2);
    EXPECT_EQ(bf.OpenRecordset(Select(QStringLiteral("Bookmark Data"))).RecordCount(), 1);
}

// The open bookmark file replaced by a damaged copy after the search window checked it, while the
// bookmark's name was asked for: the bookmark is refused in the one text naming the file, is
// added nowhere, and the file keeps its bytes.
TEST(BookmarkStore, NothingIsStoredIntoADamagedFile) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("b.kbf"));
    create_bookmark_db(file);
    ASSERT_EQ(store_bookmark(file, QStringLiteral("heap"), {{13, 0, 0}}), BookmarkStore::Stored);
    ASSERT_EQ(store_bookmark(file, QStringLiteral("cows"), {{10, 1, 10}}), BookmarkStore::Stored);
    test::replace_by_a_damaged_copy(file, "cows");
    const QByteArray damaged = test::read_all(file);
    try {
        store_bookmark(file, QStringLiteral("slurry"), {{14, 0, 0}});
        ADD_FAILURE() << "stored into the damaged file";
    } catch (const DatabaseError& error) {
        EXPECT_EQ(QString::fromUtf8(error.what()),
                  kDamagedFileText.arg(file, kFailsIntegrityCheckReason));
    }
    EXPECT_EQ(test::read_all(file), damaged);
}

}  // namespace
}  // namespace kestran
