#include "database_content_memo.h"

#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <deque>
#include <iterator>
#include <mutex>
#include <optional>

namespace kestran {
namespace {

struct ContentMarks {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long modified_ns = 0;
    long long data_version = 0;
    bool operator==(const ContentMarks&) const = default;
};

std::optional<ContentMarks> file_marks(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return ContentMarks{info.st_dev, info.st_ino, info.st_size,
                        info.st_mtim.tv_sec * 1'000'000'000LL + info.st_mtim.tv_nsec, 0};
}

bool same_file_marks(const ContentMarks& a, const ContentMarks& b) {
    return a.device == b.device && a.inode == b.inode && a.size == b.size &&
           a.modified_ns == b.modified_ns;
}

// One file's kept connection and the values worked from the content it last saw.
struct Entry {
    QString path;
    Database kept;
    ContentMarks marks;
    QHash<QString, QString> values;
};

// Files a session moves between are few (the core database, a test's or a benchmark's second
// core); the oldest is let go beyond these, its connection with it.
constexpr std::size_t kFilesKept = 4;

struct Memo {
    std::mutex mutex;
    std::deque<Entry> entries;
};

Memo& memo() {
    // Never destroyed: connections kept to the end need no order of destruction among statics.
    static auto* const kept = new Memo;
    return *kept;
}

// Ends the read transaction begun for the work, however the work ends.
class ReadTransaction {
  public:
    explicit ReadTransaction(Database& db) : db_(db), began_(!db.in_transaction()) {
        if (began_) db_.exec_script(QStringLiteral("BEGIN"));
    }
    ~ReadTransaction() {
        if (!began_) return;
        try {
            db_.exec_script(QStringLiteral("COMMIT"));
        } catch (const DatabaseError&) {
            // A read transaction holds nothing to keep; the next statement starts afresh.
        }
    }
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

  private:
    Database& db_;
    bool began_;
};

}  // namespace

QString worked_once_for_content(Database& db, const QString& name,
                                const std::function<QString(Database&)>& work) {
    if (db.in_transaction()) return work(db);
    const QString path = QFileInfo(db.path()).absoluteFilePath();
    std::optional<ContentMarks> marks = file_marks(path);
    if (!marks) return work(db);

    Memo& m = memo();
    const std::lock_guard lock(m.mutex);
    auto entry = std::find_if(m.entries.begin(), m.entries.end(),
                              [&](const Entry& e) { return e.path == path; });
    // A file replaced or written in place other than by the engine is opened afresh: a
    // connection kept across such a write could keep pages of the content before it.
    if (entry != m.entries.end() && !same_file_marks(entry->marks, *marks)) {
        m.entries.erase(entry);
        entry = m.entries.end();
    }
    if (entry == m.entries.end()) {
        if (m.entries.size() >= kFilesKept) m.entries.pop_front();
        m.entries.push_back(Entry{path, Database::open_for_reading(path), {}, {}});
        entry = std::prev(m.entries.end());
    }
    const ReadTransaction transaction(entry->kept);
    marks->data_version = entry->kept.data_version();
    if (entry->marks != *marks) {
        entry->values.clear();
        entry->marks = *marks;
    }
    if (const auto found = entry->values.constFind(name); found != entry->values.cend())
        return *found;
    QString value = work(entry->kept);
    entry->values.insert(name, value);
    return value;
}

}  // namespace kestran
