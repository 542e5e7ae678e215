#include "database.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStringList>
#include <QThread>
#include <QtEndian>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <tuple>
#include <unordered_map>

#include "file_marks.h"
#include "file_paths.h"
#include "lock_wait.h"
#include "number_text.h"
#include "save_temporaries.h"
#include "sql_case_folding.h"
#include "sqlite_file_check.h"

namespace kestran {

struct Connection : std::enable_shared_from_this<Connection> {
    sqlite3* db = nullptr;
    QString path;
    Database::Access access = Database::Access::Program;
    // The file as the engine names it, and its marks when the connection last read it afresh or
    // wrote it: a connection kept between reads is read afresh once they change
    // (`read_file_as_it_stands`).
    QByteArray file_name;
    std::optional<FileMarks> marks;
    // Set by the engine as a transaction of this connection ends (on whichever thread stepped
    // it), so that the marks its own writes leave are taken as this connection's and not as
    // another writer's.
    std::atomic<bool> wrote = false;
    // Whether other openers of the file are handed this connection (`open_connections`).
    bool shared = false;
    int savepoint_counter = 0;
    // Progress calls since the current statement began, and whether a statement was stopped
    // for taking too many steps, so that its error says why.
    long long progress_ticks = 0;
    bool work_limit_hit = false;
    std::vector<HeldRows*> held_rows;
    ~Connection() { sqlite3_close_v2(db); }
};

namespace {

Q_LOGGING_CATEGORY(database_log, "kestran.database")

// Every message names the file and the engine's reason. A change cut short that a file only
// read keeps (`undid_cut_short_change`) is told in the one text every reader gives it
// (`database_failure`): the engine's own words, "attempt to write a readonly database", would
// tell the user nothing.
[[noreturn]] void fail(Connection& c, int code, const QString& what) {
    QString reason = QString::fromUtf8(c.db ? sqlite3_errmsg(c.db) : sqlite3_errstr(code));
    if (c.db && sqlite3_extended_errcode(c.db) == SQLITE_READONLY_ROLLBACK)
        code = SQLITE_READONLY_ROLLBACK;
    if ((code & 0xff) == SQLITE_INTERRUPT && c.work_limit_hit) {
        reason = QStringLiteral(
                     "stopped after more than %1 steps of one statement; the file "
                     "asks for more work than any file of its kind needs")
                     .arg(Database::kStatementStepLimit);
        c.work_limit_hit = false;
    }
    // Which statement waited in vain says nothing to the user; that the file is in use does.
    throw database_failure(code, c.path,
                           QStringLiteral("%1 in \"%2\": %3").arg(what, c.path, reason));
}

std::atomic<void (*)()> lock_wait_hook{nullptr};

// Waits for another program's lock to go as the engine's own busy timeout waits, the same steps
// up to `kLockWaitMs` in all, and lets the program's main thread show meanwhile that
// it waits (`set_lock_wait_hook`).
int wait_for_lock(void*, int tries) {
    static constexpr int kDelays[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    static constexpr int kSteps = static_cast<int>(std::size(kDelays));
    int waited = 0;
    for (int i = 0; i < std::min(tries, kSteps); ++i) waited += kDelays[i];
    if (tries > kSteps) waited += (tries - kSteps) * kDelays[kSteps - 1];
    const int delay =
        std::min(tries < kSteps ? kDelays[tries] : kDelays[kSteps - 1], kLockWaitMs - waited);
    if (delay <= 0) return 0;
    const auto* app = QCoreApplication::instance();
    if (void (*hook)() = lock_wait_hook.load();
        hook && app && QThread::currentThread() == app->thread())
        hook();
    QThread::msleep(static_cast<unsigned long>(delay));
    return 1;
}

// Called every `kProgressInterval` engine steps on files from outside: stops the current
// statement once it has taken more steps than the limit, which a recursive view or a crafted
// query could otherwise keep running (and filling the temporary folder) without end.
constexpr int kProgressInterval = 1000;

int bound_statement_work(void* data) {
    auto* c = static_cast<Connection*>(data);
    if (++c->progress_ticks <= Database::kStatementStepLimit / kProgressInterval) return 0;
    c->work_limit_hit = true;
    return 1;
}

// Connections that are open now, by the file they reach (device and inode, so a file replaced
// under the same name is opened afresh) and the mode. Opening a file that is already open
// shares that connection: the many short lookups that run while a calculation holds the core
// database then cost no new connection and no new reading of the schema.
using ConnectionKey = std::tuple<dev_t, ino_t, Database::Access>;

std::optional<ConnectionKey> connection_key(const std::optional<FileMarks>& marks,
                                            Database::Access access) {
    if (!marks) return std::nullopt;
    return ConnectionKey{marks->device, marks->inode, access};
}

std::map<ConnectionKey, std::weak_ptr<Connection>>& open_connections() {
    static std::map<ConnectionKey, std::weak_ptr<Connection>> connections;
    return connections;
}

std::mutex& open_connections_mutex() {
    static std::mutex mutex;
    return mutex;
}

// Files this connection wrote carry marks of its own making.
int note_commit(void* data) {
    static_cast<Connection*>(data)->wrote = true;
    return 0;
}

// A rollback may write back pages the transaction had already written to the file.
void note_rollback(void* data) { static_cast<Connection*>(data)->wrote = true; }

// Opens `c.path` into `c.db` as its access asks. The handle is kept even when opening fails, so
// that the connection holds a handle that reports errors rather than none.
void open_connection(Connection& c, bool creating) {
    int flags =
        c.access == Database::Access::Reading ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (creating) flags |= SQLITE_OPEN_CREATE;
    // The file the system opens at the path, by a name that stays so whatever folder the program
    // works in later. The absolute form never begins with "file:", so the engine takes it as a path
    // and never as a URI with options of its own, whatever the library's URI default;
    // SQLITE_OPEN_URI is never passed.
    c.file_name = QFile::encodeName(absolute_file_path(c.path));
    const int rc = sqlite3_open_v2(c.file_name.constData(), &c.db, flags, nullptr);
    if (rc != SQLITE_OK) fail(c, rc, QStringLiteral("Cannot open the database"));
    // Nothing is read yet: whatever the file holds now is what the first read finds.
    c.marks = file_marks(c.file_name);
    c.wrote = false;
    sqlite3_commit_hook(c.db, note_commit, &c);
    sqlite3_rollback_hook(c.db, note_rollback, &c);
    sqlite3_extended_result_codes(c.db, 1);
    if (const int added = add_case_folding(c.db); added != SQLITE_OK)
        fail(c, added, QStringLiteral("Cannot open the database"));
    sqlite3_busy_handler(c.db, wait_for_lock, nullptr);
    if (c.access == Database::Access::Program) return;
    sqlite3_db_config(c.db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(c.db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_progress_handler(c.db, kProgressInterval, bound_statement_work, &c);
}

// Closes the connection's handle and opens its file again, for every copy that shares it.
void reopen_connection(Connection& c) {
    sqlite3_close_v2(c.db);
    c.db = nullptr;
    open_connection(c, false);
}

// Takes the marks the connection's own writes left, once the transaction that made them is over.
void take_own_writes(Connection& c) {
    if (!c.wrote || !c.db || sqlite3_get_autocommit(c.db) == 0) return;
    c.wrote = false;
    c.marks = file_marks(c.file_name);
}

// Hands later openers of a shared connection's file the connection under the file it reaches now,
// and never under an inode that file no longer has (which another file may come to have).
void share_under_file_now(Connection& c) {
    const std::lock_guard lock(open_connections_mutex());
    auto& connections = open_connections();
    std::erase_if(connections, [&c](const auto& entry) { return entry.second.lock().get() == &c; });
    const std::optional<ConnectionKey> key = connection_key(c.marks, c.access);
    if (!key) return;
    if (auto& slot = connections[*key]; slot.expired()) slot = c.weak_from_this();
}

// Before a read transaction begins: a connection kept between reads (shared with later openers,
// held by a memo, a window or a run) reads its file afresh once its marks show another state than
// the connection last read or wrote. The engine keeps its pages while the header's change count
// stands, and a copy laid over the file in place can carry the count of the content before it
// with other content; a stat is all a read costs more. A connection with a statement or held rows
// still open cannot be closed under them, and goes on as it is.
void read_file_as_it_stands(Connection& c) {
    if (!c.db || sqlite3_get_autocommit(c.db) == 0) return;
    take_own_writes(c);
    const std::optional<FileMarks> now = file_marks(c.file_name);
    if (!now || now == c.marks) return;
    if (!c.held_rows.empty() || sqlite3_next_stmt(c.db, nullptr) != nullptr) return;
    reopen_connection(c);
    if (c.shared) share_under_file_now(c);
}

void add_held_rows(Connection& c) {
    for (HeldRows* rows : c.held_rows) rows->flush();
}

// A connection that only reads cannot undo a change to its file that was cut short (the writer
// killed inside its transaction, the journal that undoes it left beside the file), and the engine
// keeps the file from it until a connection that may write it has. So that every reader of a file
// gives the one answer whichever meets the journal first, a connection of its own that may write
// the file, guarded as a user's file is, has the engine play the journal back, which restores the
// file as its last commit left it; the engine does so only while no writer holds the file's lock,
// so a change still at work is never undone. True when it did, and the read is to be tried again;
// false for any other failure `rc` and where the engine cannot undo it (a file the user may not
// write), which the reading then tells as a change cut short. A writer that took the lock
// meanwhile and held it past the wait is thrown as in use.
bool undid_cut_short_change(const Connection& c, int rc) {
    if (rc != SQLITE_READONLY_ROLLBACK || c.access != Database::Access::Reading) return false;
    // Opened here rather than through `Database`, whose opening may be the one that met the
    // journal; the first read on it plays the journal back.
    Connection writer;
    writer.path = c.path;
    writer.access = Database::Access::UserFile;
    try {
        open_connection(writer, false);
    } catch (const DatabaseError&) {
        return false;
    }
    const int read = sqlite3_exec(writer.db, "SELECT count(*) FROM sqlite_schema", nullptr,
                                  nullptr, nullptr);
    if (read == SQLITE_OK) return true;
    const DatabaseError failure = database_failure(read, c.path, QString());
    if (file_in_use(failure)) throw failure;
    return false;
}

// A prepared statement that finalizes itself.
class Statement {
  public:
    Statement(Connection& c, const QString& sql) : c_(c) {
        const QByteArray utf8 = sql.toUtf8();
        int rc = prepare(utf8);
        if (undid_cut_short_change(c, rc)) rc = prepare(utf8);
        if (rc != SQLITE_OK) fail(c, rc, QStringLiteral("Cannot prepare \"%1\"").arg(sql));
    }
    ~Statement() {
        sqlite3_finalize(stmt_);
        take_own_writes(c_);
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void bind(int index, const QVariant& value) {
        int rc = SQLITE_OK;
        if (value.isNull() || !value.isValid()) {
            rc = sqlite3_bind_null(stmt_, index);
        } else {
            switch (value.typeId()) {
                case QMetaType::Int:
                case QMetaType::UInt:
                case QMetaType::Long:
                case QMetaType::ULong:
                case QMetaType::LongLong:
                case QMetaType::ULongLong:
                case QMetaType::Short:
                case QMetaType::Bool:
                    rc = sqlite3_bind_int64(stmt_, index, value.toLongLong());
                    break;
                case QMetaType::Double:
                case QMetaType::Float:
                    rc = sqlite3_bind_double(stmt_, index, value.toDouble());
                    break;
                default: {
                    const QByteArray utf8 = value.toString().toUtf8();
                    rc = sqlite3_bind_text(stmt_, index, utf8.constData(),
                                           static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
                }
            }
        }
        if (rc != SQLITE_OK) fail(c_, rc, QStringLiteral("Cannot bind a value"));
    }
    void bind_all(const QVariantList& params) {
        for (int i = 0; i < params.size(); ++i) bind(i + 1, params[i]);
    }
    // True while a row is available.
    bool step() {
        int rc = sqlite3_step(stmt_);
        if (undid_cut_short_change(c_, rc)) {
            sqlite3_reset(stmt_);
            rc = sqlite3_step(stmt_);
        }
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        fail(c_, rc, QStringLiteral("Statement failed"));
    }
    QVariant column(int i) const {
        switch (sqlite3_column_type(stmt_, i)) {
            case SQLITE_INTEGER:
                return QVariant(static_cast<qlonglong>(sqlite3_column_int64(stmt_, i)));
            case SQLITE_FLOAT:
                return QVariant(sqlite3_column_double(stmt_, i));
            case SQLITE_NULL:
                return QVariant();
            case SQLITE_BLOB:
                return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt_, i)),
                                           sqlite3_column_bytes(stmt_, i)));
            default:
                return QVariant(
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i)),
                                      sqlite3_column_bytes(stmt_, i)));
        }
    }
    int column_count() const { return sqlite3_column_count(stmt_); }
    sqlite3_stmt* handle() const { return stmt_; }
    QString column_name(int i) const { return QString::fromUtf8(sqlite3_column_name(stmt_, i)); }

  private:
    int prepare(const QByteArray& utf8) {
        read_file_as_it_stands(c_);
        add_held_rows(c_);
        c_.progress_ticks = 0;
        return sqlite3_prepare_v2(c_.db, utf8.constData(), static_cast<int>(utf8.size()), &stmt_,
                                  nullptr);
    }

    Connection& c_;
    sqlite3_stmt* stmt_ = nullptr;
};

const QString kZeroLength = QStringLiteral("ZERO LENGTH ");

FieldType field_type_of_declared(const QString& declared) {
    const QString t = declared.toUpper();
    if (t.startsWith(QLatin1String("SINGLE"))) return FieldType::Single;
    if (t.contains(QLatin1String("INT"))) return FieldType::Long;
    if (t.contains(QLatin1String("DOUB")) || t.contains(QLatin1String("REAL")) ||
        t.contains(QLatin1String("FLOA")))
        return FieldType::Double;
    if (t.contains(QLatin1String("MEMO"))) return FieldType::Memo;
    return FieldType::Text;
}

// Declared column types name the field type and its zero-length rule, so both can be read back
// from the file, and each maps to the SQLite affinity that keeps its values (a Memo must not
// turn "007" into 7). The rules themselves are column constraints.
QString column_definition(const FieldDef& f) {
    const QString name = quoted_name(f.name);
    const QString zero_length = f.allow_zero_length ? kZeroLength : QString();
    const QString not_empty =
        f.allow_zero_length ? QString() : QStringLiteral(" AND %1 <> ''").arg(name);
    switch (f.type) {
        case FieldType::Long:
            return name + QStringLiteral(" LONG INTEGER");
        case FieldType::Single:
            return name + QStringLiteral(" SINGLE REAL");
        case FieldType::Double:
            return name + QStringLiteral(" DOUBLE");
        case FieldType::Text:
            return QStringLiteral("%1 %2TEXT(255) COLLATE NOCASE CHECK (length(%1) <= 255%3)")
                .arg(name, zero_length, not_empty);
        case FieldType::Memo:
            return QStringLiteral("%1 %2MEMO TEXT COLLATE NOCASE CHECK (1%3)")
                .arg(name, zero_length, not_empty);
    }
    return {};
}

}  // namespace

void refuse_unusable_file(const QString& path, const QString& problem) {
    throw DatabaseError(SQLITE_CORRUPT,
                        QStringLiteral("The file \"%1\" cannot be used: %2").arg(path, problem));
}

std::optional<QString> file_presence_refusal(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return errno == ELOOP ? link_loop_text(path)
                              : QStringLiteral("The file \"%1\" does not exist.").arg(path);
    if (!S_ISREG(info.st_mode))
        return QStringLiteral("The file \"%1\" is not a regular file.").arg(path);
    return std::nullopt;
}

Database Database::open_with(const QString& path, Access access, bool creating, bool shared) {
    // Checked before SQLite opens the path, which would block on a named pipe. A missing file is
    // left to SQLite, whose refusal names it.
    if (!creating) {
        const std::optional<QString> refusal = file_presence_refusal(path);
        if (refusal && QFileInfo(path).exists()) throw DatabaseError(SQLITE_CANTOPEN, *refusal);
    }
    const std::optional<ConnectionKey> key =
        creating || !shared ? std::nullopt : connection_key(file_marks(path), access);
    std::unique_lock lock(open_connections_mutex());
    if (key) {
        auto found = open_connections().find(*key);
        if (found != open_connections().end()) {
            if (auto kept = found->second.lock()) {
                lock.unlock();
                read_file_as_it_stands(*kept);
                return Database(std::move(kept));
            }
            open_connections().erase(found);
        }
    }
    auto connection = std::make_shared<Connection>();
    connection->path = path;
    connection->access = access;
    open_connection(*connection, creating);
    Database db(connection);
    // An existing file that is no database is found here rather than at the first read.
    if (!creating) {
        try {
            db.table_names();
        } catch (const DatabaseError& e) {
            // A file another program holds locked, that keeps a change cut short, or whose log
            // cannot be read where it lies, is told in the one text every such failure has.
            if (file_in_use(e) || change_cut_short(e) || log_index_missing(e)) throw;
            throw DatabaseError(e.code(),
                                QStringLiteral("Cannot open the database in \"%1\": %2")
                                    .arg(path, QString::fromUtf8(sqlite3_errstr(e.code()))));
        }
    }
    if (key) {
        open_connections()[*key] = connection;
        connection->shared = true;
    }
    return db;
}

Database Database::open(const QString& path) { return open_with(path, Access::Program); }

Database Database::open_for_reading(const QString& path) {
    return open_with(path, Access::Reading);
}

Database Database::open_user_file(const QString& path) { return open_with(path, Access::UserFile); }

Database Database::open_user_file_alone(const QString& path) {
    return open_with(path, Access::UserFile, false, false);
}

Database Database::create(const QString& path) {
    if (QFileInfo::exists(path))
        throw DatabaseError(SQLITE_CANTOPEN,
                            QStringLiteral("The file \"%1\" already exists").arg(path));
    return open_with(path, Access::Program, true);
}

const QString& Database::path() const { return connection_->path; }
sqlite3* Database::handle() const { return connection_->db; }

void Database::exec_script(const QString& sql) {
    char* error = nullptr;
    read_file_as_it_stands(*connection_);
    connection_->progress_ticks = 0;
    flush_held_rows();
    const int rc = sqlite3_exec(handle(), sql.toUtf8().constData(), nullptr, nullptr, &error);
    sqlite3_free(error);
    take_own_writes(*connection_);
    if (rc != SQLITE_OK) fail(*connection_, rc, QStringLiteral("Script failed"));
}

void Database::execute(const QString& sql, const QVariantList& params) {
    Statement statement(*connection_, sql);
    statement.bind_all(params);
    while (statement.step()) {
    }
}

void Database::create_table(const TableDef& table) {
    QStringList columns;
    for (const FieldDef& f : table.fields) columns << column_definition(f);
    execute(QStringLiteral("CREATE TABLE %1 (%2)")
                .arg(quoted_name(table.name), columns.join(QStringLiteral(", "))));
}

std::vector<QString> Database::table_names() {
    Statement statement(
        *connection_,
        QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY rowid"));
    std::vector<QString> names;
    while (statement.step()) names.push_back(statement.column(0).toString());
    return names;
}

TableDef Database::table_def(const QString& name) {
    TableDef table{name, {}};
    Statement info(*connection_, QStringLiteral("PRAGMA table_info(%1)").arg(quoted_name(name)));
    while (info.step()) {
        const QString declared = info.column(2).toString();
        table.fields.push_back({info.column(1).toString(), field_type_of_declared(declared),
                                declared.startsWith(kZeroLength, Qt::CaseInsensitive)});
    }
    return table;
}

bool Database::has_table(const QString& name) {
    for (const QString& t : table_names())
        if (t.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

std::optional<QVariantList> Database::key_of_differing_rows(const QString& table,
                                                            const QStringList& key_fields,
                                                            const QStringList& compared_fields) {
    QStringList keys;
    for (const QString& field : key_fields) keys << quoted_name(field);
    // Texts are compared as stored: an equation's "ch4" is not its "CH4" to the evaluator.
    QStringList all = keys;
    for (const QString& field : compared_fields)
        all << quoted_name(field) + QStringLiteral(" COLLATE BINARY");
    const QString key_list = keys.join(QStringLiteral(", "));
    Statement statement(
        *connection_,
        QStringLiteral("SELECT %1 FROM (SELECT DISTINCT %2 FROM %3) GROUP BY %1 HAVING count(*) > "
                       "1 LIMIT 1")
            .arg(key_list, all.join(QStringLiteral(", ")), quoted_name(table)));
    if (!statement.step()) return std::nullopt;
    QVariantList values;
    for (int i = 0; i < key_fields.size(); ++i) values << statement.column(i);
    return values;
}

namespace {

// Whether a real holds a whole number that 64 bits hold as one, as the engine's cast finds it.
bool whole_in_64_bits(double value) {
    return std::isfinite(value) && value == std::trunc(value) && value >= -0x1p63 &&
           value < 0x1p63;
}

}  // namespace

std::optional<Database::ValueAt> Database::first_value_not_whole(const QString& table,
                                                                 const QStringList& fields) {
    if (fields.isEmpty()) return std::nullopt;
    QStringList names;
    QStringList not_whole;
    for (const QString& field : fields) {
        names << quoted_name(field);
        // A whole number held as a real (a field declared REAL keeps 12 as 12.0) is one still;
        // a real beyond 64 bits casts to the nearest end of the range, which it does not equal.
        not_whole << QStringLiteral("(typeof(%1) NOT IN ('integer', 'null') AND %1 IS NOT '' AND "
                                    "NOT (typeof(%1) = 'real' AND %1 = CAST(%1 AS INTEGER)))")
                         .arg(quoted_name(field));
    }
    Statement found(*connection_,
                    QStringLiteral("SELECT rowid, %1 FROM %2 WHERE %3 ORDER BY rowid LIMIT 1")
                        .arg(names.join(QStringLiteral(", ")), quoted_name(table),
                             not_whole.join(QStringLiteral(" OR "))));
    if (!found.step()) return std::nullopt;
    ValueAt at;
    for (int i = 0; i < fields.size(); ++i) {
        const QVariant value = found.column(i + 1);
        const bool empty =
            value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty());
        const bool whole_real = value.typeId() == QMetaType::Double &&
                                whole_in_64_bits(value.toDouble());
        if (value.typeId() == QMetaType::LongLong || empty || whole_real) continue;
        at.field = fields[i];
        at.value = value;
        break;
    }
    Statement before(
        *connection_,
        QStringLiteral("SELECT count(*) FROM %1 WHERE rowid <= ?").arg(quoted_name(table)));
    before.bind(1, found.column(0));
    if (before.step()) at.row = before.column(0).toLongLong();
    return at;
}

void Database::add_rows_to_hash(QCryptographicHash& hash, const QString& table,
                                const QStringList& fields) {
    QStringList names;
    for (const QString& field : fields) names << quoted_name(field);
    Statement statement(*connection_,
                        QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                            .arg(names.join(QStringLiteral(", ")), quoted_name(table)));
    sqlite3_stmt* stmt = statement.handle();
    QByteArray row;
    const auto add_number = [&row](quint64 bits) {
        const quint64 little = qToLittleEndian(bits);
        row.append(reinterpret_cast<const char*>(&little), sizeof little);
    };
    while (statement.step()) {
        row.clear();
        for (int i = 0; i < static_cast<int>(fields.size()); ++i) {
            const int kind = sqlite3_column_type(stmt, i);
            row.append(static_cast<char>(kind));
            switch (kind) {
                case SQLITE_INTEGER:
                    add_number(static_cast<quint64>(sqlite3_column_int64(stmt, i)));
                    break;
                case SQLITE_FLOAT: {
                    const double value = sqlite3_column_double(stmt, i);
                    quint64 bits = 0;
                    std::memcpy(&bits, &value, sizeof bits);
                    add_number(bits);
                    break;
                }
                case SQLITE_NULL:
                    break;
                default: {
                    const auto* bytes = static_cast<const char*>(
                        kind == SQLITE_BLOB ? sqlite3_column_blob(stmt, i)
                                            : sqlite3_column_text(stmt, i));
                    const int size = sqlite3_column_bytes(stmt, i);
                    add_number(static_cast<quint64>(size));
                    row.append(bytes, size);
                }
            }
        }
        hash.addData(row);
    }
}

long long Database::data_version() {
    Statement statement(*connection_, QStringLiteral("PRAGMA data_version"));
    return statement.step() ? statement.column(0).toLongLong() : 0;
}

bool Database::in_transaction() const { return sqlite3_get_autocommit(connection_->db) == 0; }

void Database::require_table(const TableDef& table) {
    const auto refuse = [&](const QString& what) { refuse_unusable_file(path(), what); };
    QString type;
    QString sql;
    {
        Statement found(*connection_,
                        QStringLiteral("SELECT type, sql FROM sqlite_schema WHERE name = ? "
                                       "COLLATE NOCASE"));
        found.bind(1, table.name);
        if (!found.step()) refuse(QStringLiteral("it has no table \"%1\"").arg(table.name));
        type = found.column(0).toString();
        sql = found.column(1).toString();
    }
    if (sql.trimmed().startsWith(QLatin1String("CREATE VIRTUAL"), Qt::CaseInsensitive))
        type = QStringLiteral("virtual table");
    if (type != QLatin1String("table"))
        refuse(QStringLiteral("\"%1\" is a %2, not a table").arg(table.name, type));
    {
        // Rows are read in the order of their row IDs, which such a table does not have.
        Statement rowid(*connection_,
                        QStringLiteral("SELECT wr FROM pragma_table_list WHERE schema = 'main' "
                                       "AND name = ? COLLATE NOCASE"));
        rowid.bind(1, table.name);
        if (rowid.step() && rowid.column(0).toLongLong() != 0)
            refuse(QStringLiteral("the table \"%1\" is made without row IDs, by which its rows "
                                  "are read in order")
                       .arg(table.name));
    }
    const TableDef found = table_def(table.name);
    for (const FieldDef& wanted : table.fields) {
        const bool present =
            std::any_of(found.fields.begin(), found.fields.end(), [&](const FieldDef& f) {
                return f.name.compare(wanted.name, Qt::CaseInsensitive) == 0;
            });
        if (!present)
            refuse(QStringLiteral("the table \"%1\" has no field \"%2\"")
                       .arg(table.name, wanted.name));
    }
}

Recordset Database::OpenRecordset(const Select& select) {
    Recordset recordset(*this, select.table());
    recordset.load(select);
    return recordset;
}

void Database::DeleteRows(const Select& select) {
    execute(QStringLiteral("DELETE FROM %1%2").arg(quoted_name(select.table()), select.where_sql()),
            select.params());
}

void Database::hold(HeldRows* rows) { connection_->held_rows.push_back(rows); }

void Database::release(HeldRows* rows) { std::erase(connection_->held_rows, rows); }

void Database::flush_held_rows() { add_held_rows(*connection_); }

Transaction::Transaction(Database& db) : db_(db) {
    name_ = QStringLiteral("kestran_%1").arg(++db_.connection_->savepoint_counter);
    db_.execute(QStringLiteral("SAVEPOINT ") + name_);
}

Transaction::~Transaction() {
    if (done_) return;
    // Every row held now was written after this transaction began: its start added the rows
    // held before.
    for (HeldRows* rows : db_.connection_->held_rows) rows->drop();
    try {
        db_.execute(QStringLiteral("ROLLBACK TO ") + name_);
        db_.execute(QStringLiteral("RELEASE ") + name_);
    } catch (const DatabaseError& error) {
        qCWarning(database_log, "%s; the connection is closed and opened again", error.what());
        try {
            reopen_connection(*db_.connection_);
        } catch (const DatabaseError& again) {
            qCWarning(database_log, "%s", again.what());
        }
    }
}

void Transaction::commit() {
    db_.execute(QStringLiteral("RELEASE ") + name_);
    done_ = true;
}

// ---- Recordset ----

Recordset::Recordset(Database db, QString table) : db_(std::move(db)), table_(std::move(table)) {}

void Recordset::load(const Select& select) {
    // Column names and types come from the table itself, so that writes can convert values as
    // the field type asks even when the table is empty.
    for (const FieldDef& f : db_.table_def(table_).fields) {
        columns_.push_back(f.name);
        types_.push_back(f.type);
    }
    if (columns_.empty())
        throw DatabaseError(SQLITE_ERROR,
                            QStringLiteral("No such table in \"%1\": %2").arg(db_.path(), table_));
    QStringList names;
    for (const QString& c : columns_) names << quoted_name(c);
    Statement statement(
        *db_.connection_,
        QStringLiteral("SELECT rowid, %1 FROM %2%3 ORDER BY rowid")
            .arg(names.join(QStringLiteral(", ")), quoted_name(table_), select.where_sql()));
    statement.bind_all(select.params());
    while (statement.step()) {
        Row row;
        row.rowid = statement.column(0).toLongLong();
        row.values.reserve(columns_.size());
        for (std::size_t i = 0; i < columns_.size(); ++i)
            row.values.push_back(statement.column(static_cast<int>(i) + 1));
        rows_.push_back(std::move(row));
    }
    live_rows_ = static_cast<int>(rows_.size());
}

bool Recordset::Eof() const { return position_ >= static_cast<int>(rows_.size()); }

void Recordset::MoveFirst() {
    if (live_rows_ == 0) throw DatabaseError(SQLITE_NOTFOUND, QStringLiteral("No current record."));
    position_ = 0;
    while (rows_[static_cast<std::size_t>(position_)].deleted) ++position_;
}

void Recordset::MoveNext() {
    if (Eof()) throw DatabaseError(SQLITE_NOTFOUND, QStringLiteral("No current record."));
    ++position_;
    while (!Eof() && rows_[static_cast<std::size_t>(position_)].deleted) ++position_;
}

void Recordset::MoveLast() {
    if (live_rows_ == 0) throw DatabaseError(SQLITE_NOTFOUND, QStringLiteral("No current record."));
    position_ = static_cast<int>(rows_.size()) - 1;
    while (rows_[static_cast<std::size_t>(position_)].deleted) --position_;
}

int Recordset::RecordCount() const { return live_rows_; }

int Recordset::column(const QString& name) const {
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i].compare(name, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    throw DatabaseError(SQLITE_ERROR,
                        QStringLiteral("Item not found in this collection: %1").arg(name));
}

const std::vector<QVariant>& Recordset::current_values() const {
    if (pending_ != Pending::None) return buffer_;
    if (Eof() || rows_[static_cast<std::size_t>(position_)].deleted)
        throw DatabaseError(SQLITE_NOTFOUND, QStringLiteral("No current record."));
    return rows_[static_cast<std::size_t>(position_)].values;
}

long long Recordset::rowid() const {
    if (Eof() || rows_[static_cast<std::size_t>(position_)].deleted)
        throw DatabaseError(SQLITE_NOTFOUND, QStringLiteral("No current record."));
    return rows_[static_cast<std::size_t>(position_)].rowid;
}

QVariant Recordset::field(const QString& name) const {
    return current_values()[static_cast<std::size_t>(column(name))];
}

QString Recordset::text(const QString& name) const {
    const QVariant v = field(name);
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::Double) return format_number(v.toDouble());
    return v.toString();
}

double Recordset::number(const QString& name) const {
    const QVariant v = field(name);
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong) return v.toDouble();
    return parse_stored_number(v.toString()).value_or(0.0);
}

long long Recordset::whole(const QString& name) const { return std::llround(number(name)); }

bool Recordset::is_null(const QString& name) const { return field(name).isNull(); }

void Recordset::AddNew() {
    buffer_.assign(columns_.size(), QVariant());
    pending_ = Pending::Adding;
}

void Recordset::Edit() {
    buffer_ = current_values();
    pending_ = Pending::Editing;
}

QVariant Recordset::stored_value(int col, const QVariant& value) const {
    if (value.isNull() || !value.isValid()) return QVariant();
    const bool is_text = value.typeId() == QMetaType::QString;
    const auto as_number = [&]() -> double {
        if (!is_text) return value.toDouble();
        const auto parsed = parse_number(value.toString());
        if (!parsed)
            throw DatabaseError(
                SQLITE_MISMATCH,
                QStringLiteral("Data type conversion error: \"%1\" in field %2")
                    .arg(value.toString(), columns_[static_cast<std::size_t>(col)]));
        return *parsed;
    };
    const auto out_of_range = [&] {
        throw DatabaseError(
            SQLITE_RANGE,
            QStringLiteral("Numeric value out of range: %1 in field %2 of \"%3\"")
                .arg(value.toString(), columns_[static_cast<std::size_t>(col)], db_.path()));
    };
    switch (types_[static_cast<std::size_t>(col)]) {
        case FieldType::Long: {
            if (is_text && value.toString().isEmpty()) return QVariant();
            const std::optional<long long> whole = rounded_whole(as_number());
            if (!whole) out_of_range();
            return QVariant(static_cast<qlonglong>(*whole));
        }
        case FieldType::Single: {
            if (is_text && value.toString().isEmpty()) return QVariant();
            const double number = as_number();
            if (std::isfinite(number) && std::fabs(number) > std::numeric_limits<float>::max())
                out_of_range();
            return QVariant(static_cast<double>(static_cast<float>(number)));
        }
        case FieldType::Double:
            if (is_text && value.toString().isEmpty()) return QVariant();
            return QVariant(as_number());
        case FieldType::Text:
        case FieldType::Memo:
            if (value.typeId() == QMetaType::Double) return format_number(value.toDouble());
            return value.toString();
    }
    return value;
}

void Recordset::setField(const QString& name, const QVariant& value) {
    if (pending_ == Pending::None)
        throw DatabaseError(SQLITE_MISUSE,
                            QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    const int col = column(name);
    buffer_[static_cast<std::size_t>(col)] = stored_value(col, value);
}

void Recordset::Update() {
    if (pending_ == Pending::None)
        throw DatabaseError(SQLITE_MISUSE,
                            QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    QStringList names;
    QVariantList params;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        names << quoted_name(columns_[i]);
        params << buffer_[i];
    }
    if (pending_ == Pending::Adding) {
        QStringList marks;
        for (std::size_t i = 0; i < columns_.size(); ++i) marks << QStringLiteral("?");
        db_.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(quoted_name(table_), names.join(QStringLiteral(", ")),
                             marks.join(QStringLiteral(", "))),
                    params);
    } else {
        Row& row = rows_[static_cast<std::size_t>(position_)];
        QStringList sets;
        for (const QString& n : names) sets << n + QStringLiteral(" = ?");
        params << row.rowid;
        db_.execute(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                        .arg(quoted_name(table_), sets.join(QStringLiteral(", "))),
                    params);
        row.values = buffer_;
    }
    pending_ = Pending::None;
    buffer_.clear();
}

void Recordset::CancelUpdate() {
    pending_ = Pending::None;
    buffer_.clear();
}

void Recordset::Delete() {
    current_values();
    if (pending_ != Pending::None)
        throw DatabaseError(SQLITE_MISUSE, QStringLiteral("Delete during AddNew or Edit."));
    Row& row = rows_[static_cast<std::size_t>(position_)];
    db_.execute(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoted_name(table_)),
                {row.rowid});
    row.deleted = true;
    --live_rows_;
}

void set_lock_wait_hook(void (*hook)()) { lock_wait_hook = hook; }

}  // namespace kestran
