#include "writer_transaction.h"

#include <QLoggingCategory>

namespace kestran {

WriterTransaction::WriterTransaction(Database& db) : db_(db) {
    db_.execute(QStringLiteral("BEGIN IMMEDIATE"));
}

WriterTransaction::~WriterTransaction() {
    if (done_) return;
    try {
        db_.execute(QStringLiteral("ROLLBACK"));
    } catch (const DatabaseError& error) {
        // The engine has already ended the transaction (a failed commit or a full disk does).
        qWarning("%s", error.what());
    }
}

void WriterTransaction::commit() {
    db_.execute(QStringLiteral("COMMIT"));
    done_ = true;
}

}  // namespace kestran
