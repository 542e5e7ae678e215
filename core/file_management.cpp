/*
 * Decides whether a path can be opened as a farm assessment. It opens the file as a database,
 * checks its integrity and looks for a Numbers field in its item table, then checks that the file
 * and its folder can be written. Opening sets the current assessment path and farm name in
 * ProgramState and records the file in the Files table of the list database at files_db_path. The
 * four recent-file entries are then rebuilt from that same table, newest access time first, so
 * touching the access time before the rebuild decides the order. The remaining functions are small
 * path and file helpers over QFileInfo and std::filesystem.
 */
#include "file_management.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "access_time.h"
#include "database_file_access.h"
#include "one_field_lookups.h"
#include "save_temporaries.h"
#include "settings_keys.h"
#include "settings_store.h"
#include "sqlite_file_check.h"
#include "text_routines.h"
#include "user_database_files.h"
#include "writer_transaction.h"

namespace kestran {
namespace {

const QString kFiles = QStringLiteral("Files");
const QString kItemsTable = QStringLiteral("XSave Items");

// Goes through the system's file-name encoding, so names outside ASCII reach std::filesystem as
// the system stores them.
std::filesystem::path fs_path(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

QString not_assessment_text(const QString& path) {
    return QStringLiteral("The file \"%1\" is not a KESTRAN farm assessment file.").arg(path);
}

}  // namespace

std::optional<QString> farm_file_refusal(const QString& path) {
    if (std::optional<QString> refusal = file_presence_refusal(path)) return refusal;
    try {
        Database db = Database::open_user_file(path);
        bool has_numbers = false;
        // has_numbers stays false when the item table is missing, so such a file is refused just
        // like one without the field; the field name matches in any letter case.
        read_and_check_integrity(db, path, [&] {
            if (db.has_table(kItemsTable))
                for (const FieldDef& f : db.table_def(kItemsTable).fields)
                    has_numbers |=
                        f.name.compare(QLatin1String("Numbers"), Qt::CaseInsensitive) == 0;
        });
        if (!has_numbers) return not_assessment_text(path);
    } catch (const DatabaseError& error) {
        // Errors that told_in_its_own_words accepts keep their own text; every other database
        // failure is reported as a file that is not an assessment.
        if (told_in_its_own_words(error)) return QString::fromUtf8(error.what());
        return not_assessment_text(path);
    }
    return std::nullopt;
}

std::optional<QString> farm_assessment_file_refusal(const QString& path,
                                                    const WritableCheck& writable) {
    // The read checks run first, so a missing or foreign file is reported as such rather than as
    // unwritable.
    if (std::optional<QString> refusal = farm_file_refusal(path)) return refusal;
    try {
        Database db = Database::open_user_file(path);
        // The folder must be writable too, since a save builds its new file beside the original
        // and renames it over it.
        if (opened_read_only(db) || !writable(path) || !writable(folder_of_file(path)))
            return QStringLiteral(
                       "The file \"%1\" cannot be written, so changes to it could not be saved. "
                       "Copy it to a folder you can write to and open the copy.")
                .arg(path);
    } catch (const DatabaseError& error) {
        if (told_in_its_own_words(error)) return QString::fromUtf8(error.what());
        return not_assessment_text(path);
    }
    return std::nullopt;
}

namespace {

QVariant file_time(const QFileInfo& info, QFileDevice::FileTime which) {
    return QVariant(info.fileTime(which));
}

}  // namespace

TableDef files_table() {
    return {kFiles,
            {{QStringLiteral("Name"), FieldType::Text, true},
             {QStringLiteral("Farm"), FieldType::Text, true},
             {QStringLiteral("Location"), FieldType::Memo, false}}};
}

bool open_farm_assessment_file(ProgramState& state, DialogService& dialogs, const QString& path,
                               const WritableCheck& writable) {
    // Every window, list and page names the assessment from here on, by the file name of its
    // location, whichever caller opened it.
    const QString opened = absolute_file_path(path);
    if (const auto why = farm_assessment_file_refusal(opened, writable)) {
        dialogs.MsgBox(*why, msgbox::OKOnly + msgbox::Critical, kCannotOpenFileTitle);
        return false;
    }
    // Touched before the recent-file rebuild below, so this file is the newest candidate there.
    touch_access_time(opened);
    remove_save_leftovers(opened);
    // Flag 1 drops the extension: "/farms/north.mdb" gives "north", the name stored in the list.
    const QString name = file_name_from_path(opened, 1);
    state.current_assessment_path = opened;
    try {
        state.current_farm_name = get_saved_farm_field(state, opened, QStringLiteral("Farm"));
    } catch (const DatabaseError& error) {
        // A file locked by another program is passed up to the caller; any other failure to read
        // the farm name leaves it empty and the open goes on.
        if (file_in_use(error)) throw;
        state.current_farm_name.clear();
    }
    try {
        remember_recent_file(state, name, state.current_farm_name, opened);
    } catch (const DatabaseError&) {
        dialogs.MsgBox(
            QStringLiteral("The file \"%1\" could not be added to the list of farm assessments.")
                .arg(opened),
            msgbox::OKOnly + msgbox::Exclamation, QStringLiteral("Assessment list"));
    }
    refresh_recent_files_menu(state);
    return true;
}

RecentFilesMenu refresh_recent_files_menu(ProgramState& state) {
    std::array<QString, ProgramState::kRecentFileCount>& entries = state.recent_files;
    // Entries 1..4 are cleared first, so a list that fails to read leaves no stale item.
    for (int n = 1; n <= 4; ++n) entries[n].clear();
    try {
        // A missing list goes straight to the catch, leaving all four entries empty.
        if (!QFileInfo::exists(state.files_db_path)) throw DatabaseError(0, QString());
        std::vector<QString> locations;
        {
            Database db = Database::open(state.files_db_path);
            for (Recordset rs = db.OpenRecordset(Select(kFiles)); !rs.Eof(); rs.MoveNext())
                // A list written elsewhere may hold a path relative to where it was made.
                locations.push_back(absolute_file_path(rs.text(QStringLiteral("Location"))));
        }
        // True when a location already fills a slot, so each file takes at most one slot even if
        // the list holds it twice.
        const auto listed = [&](const QString& location) {
            for (int n = 1; n <= 4; ++n)
                if (entries[n] == location) return true;
            return false;
        };
        // Each pass picks the newest location not yet listed. With A accessed at 10:00, B at 11:00
        // and C at 09:00, slot 1 gets B, slot 2 A, slot 3 C, and slot 4 stays empty.
        for (int slot = 1; slot <= 4; ++slot) {
            QDateTime newest;
            bool have_candidate = false;
            for (const QString& location : locations) {
                if (!file_exists(location) || listed(location)) continue;
                // Selector 2 is the last access time; a file removed since file_exists makes this
                // throw, which ends the rebuild through the catch.
                const QDateTime accessed = get_file_info(location, 2).toDateTime();
                // Among equal times the row stored later wins.
                if (!have_candidate || accessed >= newest) {
                    newest = accessed;
                    have_candidate = true;
                    entries[slot] = location;
                }
            }
        }
    } catch (const std::exception&) {
        // The menu shows what was found before the failure.
    }
    // The separator shows once any entry is filled; empty entries keep empty captions, which hides
    // their items.
    RecentFilesMenu menu;
    for (int n = 1; n <= 4; ++n) {
        if (entries[n].isEmpty()) continue;
        menu.separator_visible = true;
        menu.captions[n] = shorten_path_for_display(entries[n]);
    }
    return menu;
}

void remember_recent_file(const ProgramState& state, const QString& name, const QString& farm,
                          const QString& opened) {
    // One row for a file however it was named when opened (a relative path on the command line).
    const QString location = canonical_file_path(opened);
    // The list database and its Files table are created on first use.
    if (!QFileInfo::exists(state.files_db_path))
        create_database_file(state.files_db_path, {files_table()});
    Database db = Database::open(state.files_db_path);
    // Another instance may be saving at the same moment: wait for it rather than give up.
    WriterTransaction transaction(db);
    Recordset rs = db.OpenRecordset(Select(kFiles).where(Condition::eq("Location", location)));
    // The lookup ignores letter case; paths on this system do not.
    while (!rs.Eof() && rs.text(QStringLiteral("Location")) != location) rs.MoveNext();
    // A new row is added unless one matches exactly, so "/a/Farm.mdb" and "/a/farm.mdb" keep
    // separate rows.
    if (rs.Eof())
        rs.AddNew();
    else
        rs.Edit();
    // Name and Farm are rewritten on every open, so a renamed farm updates its existing row.
    rs.setField(QStringLiteral("Name"), name);
    rs.setField(QStringLiteral("Farm"), farm);
    rs.setField(QStringLiteral("Location"), location);
    rs.Update();
    transaction.commit();
}

bool file_exists(const QString& path) { return !path.isEmpty() && QFileInfo::exists(path); }

void copy_file(const QString& source, const QString& destination) {
    std::filesystem::copy_file(fs_path(source), fs_path(destination),
                               std::filesystem::copy_options::overwrite_existing);
}

QVariant get_file_info(const QString& path, int selector) {
    const QFileInfo info(path);
    if (!info.exists())
        throw std::runtime_error(QStringLiteral("File not found: %1").arg(path).toStdString());
    switch (selector) {
        case 1: {
            // Not every file system records a birth time; the status change is the nearest.
            const QDateTime born = info.birthTime();
            return born.isValid() ? QVariant(born)
                                  : file_time(info, QFileDevice::FileMetadataChangeTime);
        }
        case 2:
            return file_time(info, QFileDevice::FileAccessTime);
        case 3:
            return file_time(info, QFileDevice::FileModificationTime);
        case 4:
            return QVariant(static_cast<qlonglong>(info.size()));
    }
    // Any selector outside 1..4, such as 0 or 5, gives an invalid QVariant.
    return {};
}

QString file_name_from_path(const QString& path, int flag) {
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    // With no slash the result is empty, so a bare "north.mdb" yields an empty string.
    QString tail = slash < 0 ? QString() : path.mid(slash + 1);
    // A name typed without an extension keeps every character.
    const int dot = tail.lastIndexOf(QLatin1Char('.'));
    // dot > 0 keeps a name that starts with its only dot whole: ".profile" stays ".profile", while
    // "north.v2.mdb" becomes "north.v2".
    if (flag == 1 && dot > 0) tail.truncate(dot);
    return tail;
}

void remember_last_path(ProgramState& state, SettingsStore& store, const QString& path) {
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    // "/home/u/farms/north.mdb" gives "/home/u/farms"; a path with no slash falls back to the
    // documents folder.
    const QString folder = slash < 0 ? state.documents_folder : path.left(slash);
    if (!store.SaveAndTell(settings::kMainApp, settings::kSettings, settings::kLastPath.name,
                          folder))
        state.last_path = folder;
}

}  // namespace kestran
