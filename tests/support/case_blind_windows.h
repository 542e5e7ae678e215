#pragma once

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <stdexcept>
#include <string>

#include "case_blind_names.h"
#include "core_test_db.h"
#include "dialog_service.h"

namespace kestran::test {

// A core database from a fixture of tests/fixtures with `names` (those of `case_blind_names`
// unless told) added by `sql_per_name` (when given), run once per name with %1 an ID from 21 on
// and %2 the name, its program state and a scripted dialog service.
struct CaseBlindCore {
    TempCoreDatabase db;
    ProgramState state;
    ScriptedDialogService dialogs;

    CaseBlindCore(const QString& fixture, const QString& sql_per_name,
                  const QStringList& names = case_blind_names())
        : db(fixture) {
        for (int i = 0; i < names.size() && !sql_per_name.isEmpty(); ++i)
            db.exec(sql_per_name.arg(21 + i).arg(names[i]));
        state = state_on(db);
    }
};

// Types `text` as keys, each with its character (QTest::keyClicks takes ASCII letters only); the
// key code of a letter is its capital's, as a keyboard gives it.
inline void type_keys(QWidget& widget, const QString& text) {
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, &widget, static_cast<Qt::Key>(c.toUpper().unicode()),
                            QString(c), Qt::NoModifier);
}

// Types `text` into the box as keys, after emptying it; then Enter, unless told not to.
inline void type_into(QLineEdit& box, const QString& text, bool enter = true) {
    box.clear();
    type_keys(box, text);
    ASSERT_EQ(box.text(), text);
    if (enter) QTest::keyClick(&box, Qt::Key_Return);
}

// The child of `form` named `name`; a missing one throws, so that the test stops there.
template <typename W>
W& child_named(QWidget& form, const char* name) {
    auto* found = form.findChild<W*>(QString::fromLatin1(name));
    if (!found) throw std::logic_error(std::string("no control ") + name);
    return *found;
}

inline QStringList entries_of(const QComboBox& box) {
    QStringList out;
    for (int i = 0; i < box.count(); ++i) out << box.itemText(i);
    return out;
}

inline QStringList rows_of(const QListWidget& list) {
    QStringList out;
    for (int i = 0; i < list.count(); ++i) out << list.item(i)->text();
    return out;
}

inline QStringList cells_of(const QTableWidget& grid) {
    QStringList out;
    for (int row = 0; row < grid.rowCount(); ++row)
        for (int col = 0; col < grid.columnCount(); ++col)
            if (const QTableWidgetItem* cell = grid.item(row, col)) out << cell->text();
    return out;
}

inline void add_node_texts(const QTreeWidgetItem& item, QStringList& out) {
    out << item.text(0);
    for (int i = 0; i < item.childCount(); ++i) add_node_texts(*item.child(i), out);
}

inline QStringList roots_of(const QTreeWidget& tree) {
    QStringList out;
    for (int i = 0; i < tree.topLevelItemCount(); ++i) out << tree.topLevelItem(i)->text(0);
    return out;
}

inline QStringList nodes_of(const QTreeWidget& tree) {
    QStringList out;
    for (int i = 0; i < tree.topLevelItemCount(); ++i) add_node_texts(*tree.topLevelItem(i), out);
    return out;
}

// Whether a message told so far holds `words`.
inline bool told(const ScriptedDialogService& dialogs, const char* words) {
    for (const auto& asked : dialogs.asked())
        if (asked.prompt.contains(QLatin1String(words))) return true;
    return false;
}

}  // namespace kestran::test
