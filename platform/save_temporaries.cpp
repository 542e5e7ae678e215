#include "save_temporaries.h"

#include <fcntl.h>
#include <limits.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include "database.h"
#include "database_error.h"
#include "file_paths.h"
#include "sqlite_file_check.h"

namespace kestran {
namespace {

const QString kMarker = QStringLiteral(".kestran-save-");
constexpr int kSuffixLength = 12;
const QString kSuffixLetters = QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyz");
// What the engine adds beside a database it writes.
const QString kJournalSuffixes[] = {QStringLiteral("-journal"), QStringLiteral("-wal"),
                                    QStringLiteral("-shm")};
// A temporary under construction is its owner's alone.
constexpr mode_t kTemporaryMode = 0600;

QByteArray native(const QString& path) { return QFile::encodeName(path); }

QString reason_of(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// How many characters of a digest of the whole name follow a name cut short.
constexpr int kDigestLength = 8;
// Symbolic links followed in a row before a save gives up, as the system does (SYMLOOP_MAX).
constexpr int kMostLinksFollowed = 40;

// The longest name, in bytes, the file system holding `folder` takes.
int longest_name_in(const QString& folder) {
    const long limit = ::pathconf(native(folder).constData(), _PC_NAME_MAX);
    return limit > 0 ? int(limit) : NAME_MAX;
}

// The longest name, in bytes, a database in `folder` may have for the engine to name the files
// it adds beside it.
int longest_database_name_in(const QString& folder) {
    int longest_suffix = 0;
    for (const QString& suffix : kJournalSuffixes)
        longest_suffix = std::max(longest_suffix, int(suffix.size()));
    return longest_name_in(folder) - longest_suffix;
}

// The beginning of every temporary name of saves of `target`. The temporary's name, and the
// engine's journal name beside it, must stay within the file system's limit: a name too long
// for that is cut, at a character's boundary, and followed by "~" and a digest of the whole
// name, so that saves of two long names that begin alike keep apart.
QString temporary_prefix(const QFileInfo& target) {
    const QString whole = QLatin1Char('.') + target.fileName() + kMarker;
    const int room = longest_database_name_in(target.absolutePath()) - kSuffixLength;
    if (native(whole).size() <= room) return whole;
    const QByteArray name = native(target.fileName());
    int kept =
        std::max(0, room - int(native(QStringLiteral(".~") + kMarker).size()) - kDigestLength);
    // The first byte left out must begin a character, not continue one.
    while (kept > 0 && (name[kept] & 0xC0) == 0x80) --kept;
    const QByteArray digest =
        QCryptographicHash::hash(name, QCryptographicHash::Sha256).toHex().left(kDigestLength);
    return QLatin1Char('.') + QFile::decodeName(name.left(kept)) + QLatin1Char('~') +
           QString::fromLatin1(digest) + kMarker;
}

QString random_suffix() {
    QString suffix;
    for (int i = 0; i < kSuffixLength; ++i)
        suffix += kSuffixLetters[QRandomGenerator::system()->bounded(int(kSuffixLetters.size()))];
    return suffix;
}

// Whether `name` is, literally, a temporary name of saves whose names begin with `prefix`.
bool is_temporary_name(const QString& name, const QString& prefix) {
    if (!name.startsWith(prefix) || name.size() != prefix.size() + kSuffixLength) return false;
    for (int i = prefix.size(); i < name.size(); ++i)
        if (!kSuffixLetters.contains(name[i])) return false;
    return true;
}

// A lock on the first byte: a write lock for the save that owns the file, a read lock for the
// cleaner that is about to remove it. Either excludes the other.
bool lock_first_byte(int fd, short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 1;
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

bool same_inode(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether the file described could be a temporary a save of this user made. Its permissions
// tell nothing: a save killed just before its rename leaves it with those of the file it was to
// replace.
bool made_by_a_save(const struct stat& info) {
    return S_ISREG(info.st_mode) && info.st_nlink == 1 && info.st_uid == ::geteuid();
}

// Removes the file at `path` if, looked at without following a link, it could be a journal a
// save's engine left.
void remove_if_made_by_a_save(const QString& path) {
    struct stat info {};
    if (::lstat(native(path).constData(), &info) == 0 && made_by_a_save(info))
        ::unlink(native(path).constData());
}

// Removes the temporary at `path` and its journals, unless a live save holds it or it is no
// file a save made. The file is held locked while it is looked at and removed, so a save that
// has just created it cannot take it meanwhile (it then picks another name).
void remove_unheld_temporary(const QString& path) {
    const int fd =
        ::open(native(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat held {};
    struct stat named {};
    if (::fstat(fd, &held) == 0 && made_by_a_save(held) && lock_first_byte(fd, F_RDLCK) &&
        ::lstat(native(path).constData(), &named) == 0 && same_inode(held, named)) {
        ::unlink(native(path).constData());
        for (const QString& suffix : kJournalSuffixes) remove_if_made_by_a_save(path + suffix);
    }
    ::close(fd);
}

// The file at the end of the links from `path`, `path` itself when it is no link, named as the
// system reads it (its folder, where the temporary goes, is the one the file is in); none when
// the links go round or are too long to read.
std::optional<QString> link_destination(const QString& path) {
    QString current = path;
    for (int followed = 0; followed <= kMostLinksFollowed; ++followed) {
        struct stat info {};
        if (::lstat(native(current).constData(), &info) != 0 || !S_ISLNK(info.st_mode))
            return absolute_file_path(current);
        QByteArray pointed(PATH_MAX, Qt::Uninitialized);
        const ssize_t length =
            ::readlink(native(current).constData(), pointed.data(), size_t(pointed.size()));
        if (length < 0 || length >= pointed.size()) return std::nullopt;
        pointed.truncate(length);
        // A relative link leads from its own folder; the folder's part is kept as written, since
        // ".." after a linked folder is for the system to resolve.
        const QString to = QFile::decodeName(pointed);
        const qsizetype slash = current.lastIndexOf(QLatin1Char('/'));
        current = to.startsWith(QLatin1Char('/')) || slash < 0 ? to : current.left(slash + 1) + to;
    }
    return std::nullopt;
}

DatabaseError replacement_failure(const QString& target, const QString& reason) {
    return DatabaseError(SQLITE_CANTOPEN,
                         QStringLiteral("Cannot replace the file \"%1\": %2").arg(target, reason));
}

DatabaseError creation_failure(const QString& folder, int error) {
    return DatabaseError(
        SQLITE_CANTOPEN,
        QStringLiteral("Cannot create a file in \"%1\": %2").arg(folder, reason_of(error)));
}

// An empty file made in the place of a missing file a save is about to put a new one in, for the
// engine to judge a journal left beside the name by: the rename then replaces it. Should the save
// stop first, it is removed, as long as the name still holds it, empty; after the rename the name
// holds the new file, which is left alone.
class EmptyStandIn {
  public:
    // Throws DatabaseError when the file cannot be made; `made` is false when another took the
    // name first.
    explicit EmptyStandIn(const QString& path) : path_(native(path)) {
        const int fd =
            ::open(path_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST) return;
        if (fd < 0 || ::fstat(fd, &info_) != 0) {
            const int error = errno;
            if (fd >= 0) {
                ::close(fd);
                ::unlink(path_.constData());
            }
            throw creation_failure(QFileInfo(path).absolutePath(), error);
        }
        // Closed before the engine opens the file: closing a descriptor of a file drops every
        // lock the process holds on it, the engine's among them.
        ::close(fd);
        made_ = true;
    }
    ~EmptyStandIn() {
        struct stat named {};
        if (made_ && ::lstat(path_.constData(), &named) == 0 && same_inode(info_, named) &&
            named.st_size == 0)
            ::unlink(path_.constData());
    }
    EmptyStandIn(const EmptyStandIn&) = delete;
    EmptyStandIn& operator=(const EmptyStandIn&) = delete;

    bool made() const { return made_; }

  private:
    QByteArray path_;
    struct stat info_ {};
    bool made_ = false;
};

// The journal of a change to the file at `target` that was cut short (its writer killed inside
// its transaction) would stay beside the new file renamed over it, and the next opening that may
// write the new file would play the old file's pages back into it. An opening of the file that
// may write it, reading it, has the engine play such a journal back into the file replaced, after
// which the engine deletes it. A journal the engine cannot finish (the file read-only to the
// user) stops the save in the words a reading of the file uses; so does a writer at work whose
// changes are in the file, told as a file in use once the wait for its lock runs out. The engine
// alone judges the journal: one whose writer has written nothing into the file yet undoes
// nothing, and is left. A file that is no database, or that cannot be opened, is replaced as ever.
// The same journal beside a file the user has since deleted would be played back into the new
// file just as well. The engine takes a journal beside an empty file for a leftover and deletes
// it at the first reading, so an empty file is made in the missing file's place and read; a
// journal still there then stops the save. Returns that file, for the save to remove should it
// stop before its rename.
std::unique_ptr<EmptyStandIn> finish_change_to_replaced_file(const QString& target) {
    const QString journal = target + QStringLiteral("-journal");
    if (!QFileInfo::exists(journal)) return nullptr;
    struct stat info {};
    auto stand_in = ::lstat(native(target).constData(), &info) != 0 && errno == ENOENT
                        ? std::make_unique<EmptyStandIn>(target)
                        : nullptr;
    try {
        Database::open_user_file_alone(target);
    } catch (const DatabaseError& error) {
        if (file_in_use(error) || error.code() == SQLITE_READONLY_ROLLBACK) throw;
    }
    if (stand_in && stand_in->made() && QFileInfo::exists(journal))
        throw replacement_failure(target, unfinished_change_reason(target));
    return stand_in;
}

// Removes the write-ahead log and its index beside `target`, a file about to be replaced: they
// are the replaced file's, and a new file renamed in beside them would take the log's pages for
// its own. Every commit the log holds is in the new file already or was judged by the save's own
// check of the file (its stamp takes the log in). Another program still holding the old file
// goes on with the log and index it has open, by then no longer under the target's name; a save
// of a user's file holds the old file's write lock meanwhile, so that no commit of that program
// lands between the removal and the rename.
void remove_log_of_replaced_file(const QString& target) {
    for (const char* suffix : {"-wal", "-shm"}) {
        const QString side = target + QLatin1String(suffix);
        // A name too long for the file system names no file there.
        if (::unlink(native(side).constData()) != 0 && errno != ENOENT && errno != ENAMETOOLONG)
            throw replacement_failure(
                target, QStringLiteral("its log \"%1\" cannot be removed: %2")
                            .arg(side, reason_of(errno)));
    }
}

}  // namespace

bool journal_fits_beside(const QString& path) {
    const QFileInfo file(save_destination(path));
    return native(file.fileName()).size() <= longest_database_name_in(file.absolutePath());
}

QString link_loop_text(const QString& path) {
    return QStringLiteral("Cannot follow the link \"%1\": %2").arg(path, reason_of(ELOOP));
}

QString save_destination(const QString& path) {
    if (std::optional<QString> destination = link_destination(path)) return *destination;
    throw DatabaseError(SQLITE_CANTOPEN, link_loop_text(path));
}

SaveTemporary::SaveTemporary(const QString& target) : target_(save_destination(target)) {
    const QFileInfo info(target_);
    const QString stem = info.absolutePath() + QLatin1Char('/') + temporary_prefix(info);
    int error = 0;
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        path_ = stem + random_suffix();
        const int fd = ::open(native(path_).constData(),
                              O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            error = errno;
            if (error == EEXIST) continue;
            break;
        }
        struct stat created {};
        // The mode the user's mask gave it is what a new document takes when put in place.
        if (::fstat(fd, &created) != 0 || ::fchmod(fd, kTemporaryMode) != 0) {
            error = errno;
            ::unlink(native(path_).constData());
            ::close(fd);
            break;
        }
        // Held by another process's cleaner in the moment before the lock, or already removed
        // by it: the name is the cleaner's to remove, and another is tried. Where the file
        // system has no locks at all, saves go unlocked and no cleaner removes anything.
        struct stat named {};
        const bool cleaner_holds =
            !lock_first_byte(fd, F_WRLCK) && (errno == EAGAIN || errno == EACCES);
        if (cleaner_holds || ::lstat(native(path_).constData(), &named) != 0 ||
            !same_inode(created, named)) {
            error = EEXIST;
            ::close(fd);
            continue;
        }
        new_file_mode_ = created.st_mode & 0777;
        fd_ = fd;
    }
    if (fd_ < 0) throw creation_failure(info.absolutePath(), error);
}

SaveTemporary::~SaveTemporary() {
    // Removed while still locked, so no cleaner is looking at it.
    if (!placed_) {
        ::unlink(native(path_).constData());
        for (const QString& suffix : kJournalSuffixes) ::unlink(native(path_ + suffix).constData());
    }
    ::close(fd_);
}

void SaveTemporary::put_in_place() {
    mode_t mode = new_file_mode_;
    struct stat replaced {};
    if (::stat(native(target_).constData(), &replaced) == 0) {
        // Allowed only for a group the user belongs to (or to the administrator); otherwise the
        // file takes the user's group, as any file the user writes.
        const int group_kept = ::fchown(fd_, static_cast<uid_t>(-1), replaced.st_gid);
        static_cast<void>(group_kept);
        mode = replaced.st_mode & 07777;
    }
    // After the group: a change of group may clear the set-group bit.
    if (::fchmod(fd_, mode) != 0)
        throw DatabaseError(SQLITE_CANTOPEN,
                            QStringLiteral("Cannot set the permissions of \"%1\": %2")
                                .arg(path_, reason_of(errno)));
    const std::unique_ptr<EmptyStandIn> stand_in = finish_change_to_replaced_file(target_);
    remove_log_of_replaced_file(target_);
    // rename(2) replaces the target in one step; QFile::rename refuses an existing target.
    if (std::rename(native(path_).constData(), native(target_).constData()) != 0)
        throw replacement_failure(target_, reason_of(errno));
    placed_ = true;
}

void remove_save_leftovers(const QString& path) {
    const std::optional<QString> destination = link_destination(path);
    if (!destination) return;
    const QFileInfo target(*destination);
    const QString prefix = temporary_prefix(target);
    const QDir folder = target.absoluteDir();
    // Every name in the folder, compared literally: a name filter would read brackets, stars and
    // question marks in the file's own name as wildcards.
    const QStringList names = folder.entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : names)
        if (is_temporary_name(name, prefix)) remove_unheld_temporary(folder.filePath(name));
    // A journal whose temporary is gone (removed above, or by an earlier run) is left over too.
    for (const QString& name : names) {
        for (const QString& suffix : kJournalSuffixes) {
            if (!name.endsWith(suffix)) continue;
            const QString temporary = folder.filePath(name.chopped(suffix.size()));
            struct stat info {};
            if (is_temporary_name(name.chopped(suffix.size()), prefix) &&
                ::lstat(native(temporary).constData(), &info) != 0 && errno == ENOENT)
                remove_if_made_by_a_save(folder.filePath(name));
        }
    }
}

}  // namespace kestran
