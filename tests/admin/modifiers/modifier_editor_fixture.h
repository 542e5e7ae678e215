#pragma once

#include <gtest/gtest.h>

#include <QStringList>
#include <memory>

#include "core_test_db.h"
#include "database.h"
#include "dialog_service.h"
#include "mod_class.h"
#include "report_test_pages.h"

namespace kestran::test {

// The modifier editor on the core fixture, with scripted dialogs, a stand-in for the
// add-modifier dialog and the pages going to the test's folder.
class ModClassTest : public ::testing::Test {
  protected:
    TempCoreDatabase db;
    ProgramState state = state_on(db);
    ScriptedDialogService dialogs;
    // What "New Modifier" runs in place of the dialog, and how often it ran.
    std::function<void()> mod_add;
    int mod_add_shown = 0;
    QStringList opened_pages;
    WorkbookWriter write_workbook;
    std::unique_ptr<ModClass> editor;

    ModClass& open() {
        PageOutput output{db.file_path(QString()), fixed_stamp(),
                          [this](const QString& path) { opened_pages << path; }, write_workbook};
        editor = std::make_unique<ModClass>(
            state, dialogs,
            [this] {
                ++mod_add_shown;
                if (mod_add) mod_add();
            },
            output);
        editor->load();
        return *editor;
    }

    // Each message the test expects is acknowledged with OK.
    void acknowledge(int messages = 1) {
        for (int i = 0; i < messages; ++i) dialogs.answer_msgbox(msgbox::OK);
    }
    QStringList titles() const {
        QStringList out;
        for (const auto& asked : dialogs.asked()) out << asked.title;
        return out;
    }

    // The named fields of the rows a statement selects, in stored order, joined by "|" ("<null>"
    // for an empty field).
    QStringList stored(const Select& rows, const QStringList& fields) const {
        Database core = Database::open_for_reading(state.core_db_path);
        QStringList out;
        for (Recordset rs = core.OpenRecordset(rows); !rs.Eof(); rs.MoveNext()) {
            QStringList values;
            for (const QString& f : fields)
                values << (rs.is_null(f) ? QStringLiteral("<null>") : rs.text(f));
            out << values.join(QLatin1Char('|'));
        }
        return out;
    }
    QStringList modifier_row(long long id) const {
        return stored(Select(QStringLiteral("Modifiers"))
                          .where(Condition::eq(QStringLiteral("Modifier ID"), id)),
                      {QStringLiteral("Modifier Name"), QStringLiteral("Mod Type"),
                       QStringLiteral("Classes Type")});
    }
    QStringList classes_of(long long modifier_id) const {
        return stored(
            Select(QStringLiteral("Modifier Classes"))
                .where(Condition::eq(QStringLiteral("Mod ID"), modifier_id)),
            {QStringLiteral("Class ID"), QStringLiteral("Class Name"), QStringLiteral("Mod Type"),
             QStringLiteral("Capital costs"), QStringLiteral("Annual costs")});
    }
    QStringList phrases_of(long long class_id) const {
        return stored(Select(QStringLiteral("Mod Class Economics"))
                          .where(Condition::eq(QStringLiteral("Class ID"), class_id)),
                      {QStringLiteral("Mod ID"), QStringLiteral("Class Name"),
                       QStringLiteral("Economic info")});
    }
    // Selects the list entry with that text, as a click does.
    static void choose(ListModel& list, const QString& text) {
        for (int i = 0; i < list.ListCount(); ++i)
            if (list.List(i) == text) return list.setListIndex(i);
        FAIL() << "no entry " << text.toStdString();
    }
};

}  // namespace kestran::test
