#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <map>
#include <memory>

class QTemporaryFile;

namespace kestran {

class Database;
class DialogService;

// What tells one version of a file from another: its size, modification time and a digest of
// its content (BLAKE2b-256), then of its write-ahead log's (the "-wal" beside it, where another
// SQLite program keeping the file in that mode commits without touching the file itself), so
// that a commit there is a change of the file as any other. A missing file has the stamp with
// `exists` false.
struct FileStamp {
    bool exists = false;
    qint64 size = 0;
    qint64 modified_ns = 0;
    qint64 log_size = 0;  // 0 when there is no log, or an empty one
    QByteArray digest;

    static FileStamp of(const QString& path);
    // The stamp of the file `holder` holds the engine's lock on, its bytes read through that
    // connection's own descriptor (`read_through_connection`) so that the lock stays held. The
    // log is read as ever: the engine locks its log's index, never the log.
    static FileStamp of_locked(const Database& holder);
    bool operator==(const FileStamp&) const = default;
};

// One version of a file as this instance knows it: its stamp and a private copy of its bytes,
// and of its log's beside the copy, taken in the same read, so that the copy is exactly the
// version stamped, with the commits the log holds. A copy the temporary folder cannot hold (full,
// or not writable) is only a copy missing: the stamp is still the file's, which was read whole.
struct KnownVersion {
    FileStamp stamp;
    // None when the file was missing or unreadable. Its log, and what readers of the copy leave
    // beside it, go with it.
    std::shared_ptr<QTemporaryFile> copy;
    QString copy_failure;                  // why there is no copy of a file that was read

    static KnownVersion of(const QString& path);
};

// What a save does once the file it replaces has been checked.
enum class SaveCheck {
    Write,   // the file is as this instance left it, or the user chose to overwrite it
    SaveAs,  // the user chose to save under another name
    Cancel,  // the user chose to save nothing
};

// A save settled: what it does and, when it writes, the version of the file it may replace (the
// file as this instance knows it, or as it was when the user chose to overwrite it).
struct SettledSave {
    SaveCheck check = SaveCheck::Cancel;
    FileStamp replaced;
};

// The user's files this instance works on, each as it last read or wrote it. Two instances (two
// users' sessions) may have one file open: a save that replaced a file the other instance wrote
// since would silently undo that instance's saved work, so it asks first.
class FileStamps {
  public:
    // The file at `path` as it is now is the one this instance knows: it has just read it to
    // work on it, or written it.
    void record(const QString& path);
    void forget(const QString& path);
    bool knows(const QString& path) const;
    // True when this instance knows the file and it is no longer as recorded: another window or
    // program wrote, replaced or removed it since.
    bool changed_on_disk(const QString& path) const;

    // Before a save replaces `path`: Write at once, over the file as it is, when the file is as
    // recorded (or unknown); otherwise the user is asked whether to overwrite it, save under
    // another name or cancel.
    SettledSave check_before_save(const QString& path, DialogService& dialogs) const;

    // A save the user asked for of `path`, settled by `check_before_save` and made by `save`,
    // which puts the new file in the place of the version it is given or throws
    // ReplacedFileChanged (`update_user_file_from`). Another program may write the file while
    // the save waits for its lock: the save then asks again about the file as it now is, known
    // to this instance or not, until it writes or the user chooses otherwise, so no write of
    // another program is replaced without the user's word. Returns Write once `save` returned,
    // or the user's other choice. Any other failure of `save` is thrown on.
    SaveCheck checked_save(const QString& path, DialogService& dialogs,
                           const std::function<void(const FileStamp& replaced)>& save) const;

    // The file a save of `path` starts from: this instance's copy of the version it knows
    // when another instance changed the file since, `path` itself otherwise. A save the user
    // let replace the other's version then writes this instance's whole version, not its
    // edits over the other's tables. Where that copy could not be kept, throws DatabaseError
    // saying why: starting from the other's version would mix the two.
    QString known_version(const QString& path) const;

    // Runs one of this instance's own writes into `path` that no user asked for and that
    // cannot ask (results stored after a run, a table the file lacked, the opened mark), and
    // records the written file. Only a file as recorded, or one this instance does not know,
    // is written: a write into another instance's version would replace that version's work
    // or mix two versions unasked, so it is left out and false returned. `write` is given the
    // version recorded (none for a file this instance does not know) for the replacement it
    // makes (`update_user_file`): another program's write met there leaves it out too.
    bool own_write(const QString& path, const std::function<void(const FileStamp* known)>& write);

  private:
    // The user's answer about the file at `path`, which is `now` and not as this save expected.
    static SettledSave ask_to_replace(const QString& path, const FileStamp& now,
                                      DialogService& dialogs);

    std::map<QString, KnownVersion> known_;  // by the file's canonical path
};

inline const QString kFileChangedTitle = QStringLiteral("File changed");
inline const QString kFileChangedText = QStringLiteral(
    "The file \"%1\" was changed or removed by another window or program since it was opened or "
    "last saved here. Saving now would replace those changes.\n\n"
    "Yes: replace the file with this version.\n"
    "No: save this version under another name.\n"
    "Cancel: save nothing and go on working.");

}  // namespace kestran
