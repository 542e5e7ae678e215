#include "database.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cmath>
#include <map>
#include <mutex>
#include <optional>
#include <tuple>
#include <unordered_map>

#include "number_text.h"

namespace kestran {

struct Connection {
    sqlite3* db = nullptr;
    QString path;
    int savepoint_counter = 0;
    ~Connection() { sqlite3_close_v2(db); }
};

namespace {

[[noreturn]] void fail(sqlite3* db, int code, const QString& what) {
    const QString message = what + QStringLiteral(": ") +
                            QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
    throw DatabaseError(code, message);
}

// A prepared statement that finalizes itself.
class Statement {
  public:
    Statement(sqlite3* db, const QString& sql) : db_(db) {
        const QByteArray utf8 = sql.toUtf8();
        const int rc = sqlite3_prepare_v2(db, utf8.constData(), static_cast<int>(utf8.size()),
                                          &stmt_, nullptr);
        if (rc != SQLITE_OK) fail(db, rc, QStringLiteral("Cannot prepare \"%1\"").arg(sql));
    }
    ~Statement() { sqlite3_finalize(stmt_); }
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
        if (rc != SQLITE_OK) fail(db_, rc, QStringLiteral("Cannot bind a value"));
    }
    void bind_all(const QVariantList& params) {
        for (int i = 0; i < params.size(); ++i) bind(i + 1, params[i]);
    }
    // True while a row is available.
    bool step() {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        fail(db_, rc, QStringLiteral("Statement failed"));
    }
    QVariant column(int i) const {
        switch (sqlite3_column_type(stmt_, i)) {
            case SQLITE_INTEGER:
                return QVariant(static_cast<qlonglong>(sqlite3_column_int64(stmt_, i)));
            case SQLITE_FLOAT:
                return QVariant(sqlite3_column_double(stmt_, i));
            case SQLITE_NULL:
                return QVariant();
            default:
                return QVariant(
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i)),
                                      sqlite3_column_bytes(stmt_, i)));
        }
    }
    int column_count() const { return sqlite3_column_count(stmt_); }
    QString column_name(int i) const { return QString::fromUtf8(sqlite3_column_name(stmt_, i)); }

  private:
    sqlite3* db_;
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

namespace {

// Connections that are open now, by the file they reach (device and inode, so a file replaced
// under the same name is opened afresh) and the mode. Opening a file that is already open
// shares that connection: the many short lookups that run while a calculation holds the core
// database then cost no new connection and no new reading of the schema.
using ConnectionKey = std::tuple<dev_t, ino_t, bool>;

std::optional<ConnectionKey> connection_key(const QString& path, bool defensive) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) return std::nullopt;
    return ConnectionKey{info.st_dev, info.st_ino, defensive};
}

std::map<ConnectionKey, std::weak_ptr<Connection>>& open_connections() {
    static std::map<ConnectionKey, std::weak_ptr<Connection>> connections;
    return connections;
}

std::mutex& open_connections_mutex() {
    static std::mutex mutex;
    return mutex;
}

}  // namespace

Database Database::open_with(const QString& path, int flags, bool defensive) {
    const bool creating = flags & SQLITE_OPEN_CREATE;
    const std::optional<ConnectionKey> key =
        creating ? std::nullopt : connection_key(path, defensive);
    std::lock_guard lock(open_connections_mutex());
    if (key) {
        auto found = open_connections().find(*key);
        if (found != open_connections().end()) {
            if (auto shared = found->second.lock()) return Database(std::move(shared));
            open_connections().erase(found);
        }
    }
    auto connection = std::make_shared<Connection>();
    connection->path = path;
    const QByteArray utf8 = path.toUtf8();
    const int rc = sqlite3_open_v2(utf8.constData(), &connection->db, flags, nullptr);
    if (rc != SQLITE_OK)
        fail(connection->db, rc, QStringLiteral("Cannot open the database \"%1\"").arg(path));
    sqlite3_extended_result_codes(connection->db, 1);
    sqlite3_busy_timeout(connection->db, 5000);
    if (defensive) sqlite3_db_config(connection->db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    Database db(connection);
    // An existing file that is no database is found here rather than at the first read.
    if (!creating) db.table_names();
    if (key) open_connections()[*key] = connection;
    return db;
}

Database Database::open(const QString& path) {
    return open_with(path, SQLITE_OPEN_READWRITE, false);
}

Database Database::open_user_file(const QString& path) {
    return open_with(path, SQLITE_OPEN_READWRITE, true);
}

Database Database::create(const QString& path) {
    if (QFileInfo::exists(path))
        throw DatabaseError(SQLITE_CANTOPEN,
                            QStringLiteral("The file \"%1\" already exists").arg(path));
    return open_with(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, false);
}

const QString& Database::path() const { return connection_->path; }
sqlite3* Database::handle() const { return connection_->db; }

void Database::exec_script(const QString& sql) {
    char* error = nullptr;
    const int rc = sqlite3_exec(handle(), sql.toUtf8().constData(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        const QString message = QString::fromUtf8(error ? error : sqlite3_errstr(rc));
        sqlite3_free(error);
        throw DatabaseError(rc, QStringLiteral("Script failed: ") + message);
    }
}

void Database::execute(const QString& sql, const QVariantList& params) {
    Statement statement(handle(), sql);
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
        handle(),
        QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY rowid"));
    std::vector<QString> names;
    while (statement.step()) names.push_back(statement.column(0).toString());
    return names;
}

TableDef Database::table_def(const QString& name) {
    TableDef table{name, {}};
    Statement info(handle(), QStringLiteral("PRAGMA table_info(%1)").arg(quoted_name(name)));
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

Recordset Database::OpenRecordset(const Select& select) {
    Recordset recordset(*this, select.table());
    recordset.load(select);
    return recordset;
}

void Database::DeleteRows(const Select& select) {
    execute(QStringLiteral("DELETE FROM %1%2").arg(quoted_name(select.table()), select.where_sql()),
            select.params());
}

Transaction::Transaction(Database& db) : db_(db) {
    name_ = QStringLiteral("kestran_%1").arg(++db_.connection_->savepoint_counter);
    db_.execute(QStringLiteral("SAVEPOINT ") + name_);
}

Transaction::~Transaction() {
    if (done_) return;
    try {
        db_.execute(QStringLiteral("ROLLBACK TO ") + name_);
        db_.execute(QStringLiteral("RELEASE ") + name_);
    } catch (const DatabaseError&) {
        // A rollback that fails leaves SQLite to discard the transaction itself.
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
        throw DatabaseError(SQLITE_ERROR, QStringLiteral("no such table: %1").arg(table_));
    QStringList names;
    for (const QString& c : columns_) names << quoted_name(c);
    Statement statement(db_.handle(), QStringLiteral("SELECT rowid, %1 FROM %2%3 ORDER BY rowid")
                                          .arg(names.join(QStringLiteral(", ")),
                                               quoted_name(table_), select.where_sql()));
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
    return parse_number(v.toString()).value_or(0.0);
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
    switch (types_[static_cast<std::size_t>(col)]) {
        case FieldType::Long:
            if (is_text && value.toString().isEmpty()) return QVariant();
            return QVariant(static_cast<qlonglong>(round_half_even(as_number(), 0)));
        case FieldType::Single:
            if (is_text && value.toString().isEmpty()) return QVariant();
            return QVariant(static_cast<double>(static_cast<float>(as_number())));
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

}  // namespace kestran
