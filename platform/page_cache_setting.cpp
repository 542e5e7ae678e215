#include "page_cache_setting.h"

#include <sqlite3.h>

#include "sqlite_file_check.h"

namespace kestran {
namespace {

void set_cache_size(Database& db, int size) {
    db.execute(QStringLiteral("PRAGMA cache_size = %1").arg(size));
}

}  // namespace

PageCacheSetting::PageCacheSetting(Database db, int kib)
    : db_(std::move(db)), found_(current(db_)) {
    set_cache_size(db_, -kib);
}

PageCacheSetting::~PageCacheSetting() {
    try {
        set_cache_size(db_, found_);
    } catch (const DatabaseError&) {
        // Only the speed of later statements depends on it, and a connection that refuses a
        // setting has failed its holder already.
    }
}

int PageCacheSetting::current(Database& db) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db.handle(), "PRAGMA cache_size", -1, &statement, nullptr) != SQLITE_OK)
        throw database_failure(sqlite3_errcode(db.handle()), db.path(),
                               QString::fromUtf8(sqlite3_errmsg(db.handle())));
    const int size = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : 0;
    sqlite3_finalize(statement);
    return size;
}

}  // namespace kestran
