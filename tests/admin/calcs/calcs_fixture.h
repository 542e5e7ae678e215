#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "calcs1.h"
#include "core_test_db.h"
#include "database.h"
#include "dialog_service.h"

namespace kestran::test {

// The calculation editor loaded over a copy of the core fixture, with scripted dialogs and the
// windows it opens recorded.
class CalcsFixture {
  public:
    explicit CalcsFixture(const QString& extra_sql = {});

    TempCoreDatabase db;
    ProgramState state;
    ScriptedDialogService dialogs;
    std::vector<NewCalculationRequest> units_add_requests;
    // What the stubbed create-by-name dialog adds when it is shown: a description and Type,
    // or nothing (cancelled).
    QString create_description;
    long create_type = 1;
    QStringList opened;  // names of the other windows shown
    Calcs1 form;

    // Searches at a level and clicks the node with that key.
    void search(const QString& level, const QString& text = {});
    void click_key(const QString& key);
    // Selects the List1 entry with that text, as a user does.
    void click_calculation(const QString& description);

    QString equation_of(long long calc_id);
    // Tokens as "text|dp|type" in Sequence order.
    QStringList tokens_of(long long calc_id);
};

}  // namespace kestran::test
