#pragma once

// The windows whose lists, trees and grids the window tests drive, each opened on a small
// fixture: the view, two of its entries and what the window has done so far, in words.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QListWidget>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <utility>

#include "core_test_db.h"
#include "dialog_service.h"
#include "program_state.h"

namespace kestran::test {

// A core database of a fixture with its program state and scripted dialogs.
struct Core {
    explicit Core(const QString& fixture = QStringLiteral("core_fixture.sql"))
        : db(fixture), state(test::state_on(db)) {}
    test::TempCoreDatabase db;
    ProgramState state;
    ScriptedDialogService dialogs;
};

// A window opened on its fixture: the view driven, the entry made current first and the entry
// double-clicked (view rows and columns), and what the double-click's handler has done so far,
// in words. Members go in reverse: the window before the fixture it reads.
struct Opened {
    std::shared_ptr<void> fixture;
    std::unique_ptr<QWidget> window;
    QAbstractItemView* view = nullptr;
    std::pair<int, int> other;
    std::pair<int, int> target;
    std::function<QStringList()> acted;
    QStringList expected;
};

template <typename W>
W* control(QWidget& window, const char* name) {
    W* found = window.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// The row of the one entry with that text.
int row_of(QListWidget* list, const QString& text);
// Rows of a core table as "field|field" texts.
QStringList core_rows(const ProgramState& state, const QString& table, const QStringList& fields);
// The cells whose editor is open, as "editing row,column".
QStringList open_editors(const QAbstractItemView& view);

// The components editor's list: a double-click opens the data editor on the entry.
Opened comp_man();
// The structure editors' candidate lists, with one more component to add: its links after.
Opened comp_structure();
Opened ent_map();
// The calculation editor on "Enteric methane" of Dairy cows: ~1~ * CH4, three token rows.
Opened calcs1();
// The listing of all calculations: a double-click on a "Description" cell sorts by description.
Opened calculation_listing();
// The component data editor's grid as it opens on its fixture.
Opened data3(std::pair<int, int> target, QStringList expected);
// The case-study editor with two options of "Other farm" added: its options list and its grid.
Opened case1_picker();
Opened case1_grid();
Opened reference_picker();
Opened reference_editor();
// The assessment list with two saved farms.
Opened assessment_list();
// The settings' normalisation factors: two rows of title and value.
Opened normalisation_factors();
// The wizard's quantities grid: three data items, the figure in column 1.
Opened quantities();
// The wizard's energy-sources grid: two activities with their fuels.
Opened energy_sources();
// The policy window's data grid: three circumstances, a modifier column and two figures.
Opened policy_data_grid();

}  // namespace kestran::test
