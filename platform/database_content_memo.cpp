#include "database_content_memo.h"

#include <QHash>
#include <algorithm>
#include <deque>
#include <iterator>
#include <mutex>
#include <optional>

#include "file_marks.h"
#include "file_paths.h"

namespace kestran {
namespace {

// One file's kept connection and the values worked from the content it last saw.
struct Entry {
    QString path;
    Database kept;
    FileMarks marks;
    long long data_version = 0;
    QHash<QString, std::shared_ptr<const void>> values;
};

// Files a session moves between are few (the core database, a test's or a benchmark's second
// core); the oldest is let go beyond these, its connection with it.
constexpr std::size_t kFilesKept = 4;

struct Memo {
    std::mutex mutex;
    std::deque<Entry> entries;
    QHash<QString, long long> asks;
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

// The value `name` worked from the file at the absolute `path` as `marks` show it, on the
// connection the memo keeps for the file.
std::shared_ptr<const void> kept_value(
    const QString& path, const FileMarks& marks, const QString& name,
    const std::function<std::shared_ptr<const void>(Database&)>& work) {
    Memo& m = memo();
    const std::lock_guard lock(m.mutex);
    auto entry = std::find_if(m.entries.begin(), m.entries.end(),
                              [&](const Entry& e) { return e.path == path; });
    if (entry == m.entries.end()) {
        if (m.entries.size() >= kFilesKept) m.entries.pop_front();
        m.entries.push_back(Entry{path, Database::open_for_reading(path), {}, 0, {}});
        entry = std::prev(m.entries.end());
    }
    // Its beginning reads the file afresh on the kept connection when the file was replaced or
    // written over in place since that connection last read it, as every kept connection does.
    const ReadTransaction transaction(entry->kept);
    const long long data_version = entry->kept.data_version();
    if (entry->marks != marks || entry->data_version != data_version) {
        entry->values.clear();
        entry->marks = marks;
        entry->data_version = data_version;
    }
    if (const auto found = entry->values.constFind(name); found != entry->values.cend())
        return *found;
    std::shared_ptr<const void> value = work(entry->kept);
    entry->values.insert(name, value);
    return value;
}

void count_ask(const QString& name) {
    Memo& m = memo();
    const std::lock_guard lock(m.mutex);
    ++m.asks[name];
}

}  // namespace

long long memo_asks(const QString& name) {
    Memo& m = memo();
    const std::lock_guard lock(m.mutex);
    return m.asks.value(name);
}

QString worked_once_for_content(Database& db, const QString& name,
                                const std::function<QString(Database&)>& work) {
    count_ask(name);
    if (db.in_transaction()) return work(db);
    const QString path = absolute_file_path(db.path());
    const std::optional<FileMarks> marks = file_marks(path);
    if (!marks) return work(db);
    return *std::static_pointer_cast<const QString>(
        kept_value(path, *marks, name, [&work](Database& on) -> std::shared_ptr<const void> {
            return std::make_shared<const QString>(work(on));
        }));
}

std::shared_ptr<const void> worked_once_for_file(
    const QString& path, const QString& name,
    const std::function<std::shared_ptr<const void>(Database&)>& work) {
    count_ask(name);
    const QString absolute = absolute_file_path(path);
    const std::optional<FileMarks> marks = file_marks(absolute);
    if (!marks) {
        Database db = Database::open_for_reading(path);
        return work(db);
    }
    return kept_value(absolute, *marks, name, work);
}

}  // namespace kestran
