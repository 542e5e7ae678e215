#include "modifier_records.h"

#include "dialog_service.h"
#include "text_compare.h"

namespace kestran {

bool name_taken(Database& db, const Select& rows, const QString& field, const QString& name) {
    for (Recordset rs = db.OpenRecordset(rows); !rs.Eof(); rs.MoveNext())
        if (same_ignoring_case(rs.text(field), name)) return true;
    return false;
}

int row_count(Database& db, const QString& table) {
    return db.OpenRecordset(Select(table)).RecordCount();
}

QString size_limit_text(const QString& what, int limit) {
    return QStringLiteral(
               "Number of %1 has exceeded %2. Variable arrays will need to be increased.")
        .arg(what)
        .arg(limit);
}

}  // namespace kestran

namespace kestran {

bool run_reporting_failure(DialogService& dialogs, const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const DatabaseError& e) {
        dialogs.MsgBox(QStringLiteral("The core database could not be used: ") +
                           QString::fromStdString(e.what()),
                       msgbox::OKOnly + msgbox::Critical, QStringLiteral("Database error"));
        return false;
    }
}

}  // namespace kestran
