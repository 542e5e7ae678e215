#pragma once

#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>

#include "core_test_db.h"
#include "database.h"
#include "dialog_service.h"

namespace kestran::test {

// The core fixture with the test's own rows, its program state and a scripted dialog service.
class EditorsTest : public ::testing::Test {
  protected:
    TempCoreDatabase db;
    ProgramState state = state_on(db);
    ScriptedDialogService dialogs;

    // Rows of a table as "field|field|..." texts, sorted, so that tests compare contents.
    std::vector<QString> rows(const QString& table, const QStringList& fields) const {
        Database core = Database::open_for_reading(state.core_db_path);
        std::vector<QString> result;
        for (Recordset rs = core.OpenRecordset(Select(table)); !rs.Eof(); rs.MoveNext()) {
            QStringList values;
            for (const QString& field : fields) values << rs.text(field);
            result.push_back(values.join(QLatin1Char('|')));
        }
        std::sort(result.begin(), result.end());
        return result;
    }

    int count(const QString& table) const {
        return Database::open_for_reading(state.core_db_path)
            .OpenRecordset(Select(table))
            .RecordCount();
    }

    // The prompts and titles of the messages shown so far.
    std::vector<std::pair<QString, QString>> messages() const {
        std::vector<std::pair<QString, QString>> shown;
        for (const auto& asked : dialogs.asked()) shown.emplace_back(asked.prompt, asked.title);
        return shown;
    }

    // Makes every later write of a kind ("INSERT", "UPDATE", "DELETE") to a table fail, to show
    // that an edit lands whole or not at all.
    void fail_writes_to(const QString& table,
                        const QString& event = QStringLiteral("INSERT")) const {
        db.exec(QStringLiteral("CREATE TRIGGER fail_%2 BEFORE %2 ON [%1] BEGIN "
                               "SELECT RAISE(ABORT, 'refused by the test'); END;")
                    .arg(table, event));
    }
};

}  // namespace kestran::test
