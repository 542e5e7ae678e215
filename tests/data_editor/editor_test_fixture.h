#pragma once

#include <gtest/gtest.h>

#include <QStringList>

#include "core_data_identity.h"
#include "core_test_db.h"
#include "database.h"
#include "dialog_service.h"
#include "list_fillers.h"
#include "section_grids.h"
#include "section_progress.h"
#include "stored_values.h"

namespace kestran::test {

// What a load or save showed, in order: "busy", "show <max>", "value <r>", "hide", "grid
// hidden", "grid shown", "not busy".
class RecordedProgress : public SectionProgress {
  public:
    QStringList events;
    void set_busy(bool busy) override { events << (busy ? "busy" : "not busy"); }
    void show_bar(int max) override { events << QStringLiteral("show %1").arg(max); }
    void set_bar_value(int value) override { events << QStringLiteral("value %1").arg(value); }
    void hide_bar() override { events << "hide"; }
    void set_grid_visible(bool visible) override {
        events << (visible ? "grid shown" : "grid hidden");
    }
};

// The editor's core database, its modifier list (`Combo2`) and a scripted dialog service.
class EditorTest : public ::testing::Test {
  protected:
    TempCoreDatabase db{QStringLiteral("data_editor_fixture.sql")};
    ProgramState state = state_on(db);
    ListModel modifiers{true};
    ScriptedDialogService dialogs;
    SectionGrids grids;

    void SetUp() override { fill_modifiers_list(state, modifiers, 0, QString()); }

    // A component's stored rows of a table, in Sequence order, each as its fields' texts
    // ("<null>" for Null) without the component ID.
    std::vector<QStringList> stored(const QString& table, long long component_id) const {
        Database core = Database::open_for_reading(state.core_db_path);
        Recordset rs = core.OpenRecordset(
            Select(table).where(Condition::eq(QStringLiteral("Component ID"), component_id)));
        std::vector<std::pair<long long, QStringList>> rows;
        const TableDef def = core.table_def(table);
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList fields;
            for (const FieldDef& f : def.fields) {
                if (f.name == QStringLiteral("Component ID")) continue;
                const QVariant v = rs.field(f.name);
                fields << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            }
            rows.emplace_back(rs.whole(QStringLiteral("Sequence")), fields);
        }
        std::stable_sort(rows.begin(), rows.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<QStringList> result;
        for (auto& row : rows) result.push_back(row.second);
        return result;
    }

    // Every row of a table in stored order, each value with its kind ("null", "whole 5",
    // "real 0.10000000000000001", "text a"), so that an empty value, the number 0, the text "0"
    // and a real number's last bit all tell apart.
    std::vector<QStringList> stored_kinds(const QString& table) const {
        Database core = Database::open_for_reading(state.core_db_path);
        const TableDef def = core.table_def(table);
        std::vector<QStringList> rows;
        for (Recordset rs = core.OpenRecordset(Select(table)); !rs.Eof(); rs.MoveNext()) {
            QStringList row;
            for (const FieldDef& f : def.fields) row << test::kind_and_value(rs.field(f.name));
            rows.push_back(row);
        }
        return rows;
    }

    // The core's identity, as a farm file records it.
    QString core_identity() const {
        Database core = Database::open_for_reading(state.core_db_path);
        return core_data_identity(core);
    }
};

}  // namespace kestran::test
