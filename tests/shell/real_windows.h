#pragma once

// The program's windows opened for a test as a user meets them, each on a small fixture, with
// the list or grid a test drives: a double-click test, a key test, a focus test share them.

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <utility>

#include "core_test_db.h"
#include "dialog_service.h"
#include "program_state.h"

class QAbstractItemView;
class QListWidget;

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
// double-clicked (view rows and columns), what the double-click's handler has done so far, in
// words, and the dialogs that the window's questions go to (none for a part of a window that asks
// nothing). Members go in reverse: the window before the fixture it reads.
struct Opened {
    std::shared_ptr<void> fixture;
    std::unique_ptr<QWidget> window;
    QAbstractItemView* view = nullptr;
    std::pair<int, int> other;
    std::pair<int, int> target;
    std::function<QStringList()> acted;
    QStringList expected;
    ScriptedDialogService* dialogs = nullptr;
};

template <typename W>
W* control(QWidget& window, const char* name) {
    W* found = window.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

int row_of(QListWidget* list, const QString& text);

// Rows of a core table as "field|field" texts.
QStringList core_rows(const ProgramState& state, const QString& table, const QStringList& fields);

// The cells whose editor is open, as "editing row,column".
QStringList open_editors(const QAbstractItemView& view);

// "Component Manager": a double-click on a component opens the data editor on it.
Opened comp_man();
// The structure and enterprise map editors: a double-click on a candidate links it.
Opened comp_structure();
Opened ent_map();
// "Calculations" on "Enteric methane" of Dairy cows: ~1~ * CH4, three token rows; a double-click
// on a token opens the token picker over it.
Opened calcs1();
// The listing of all calculations: a double-click on a "Description" cell sorts by description.
Opened calculation_listing();
// "Data Input" on its fixture, double-clicked at `target`, having done `expected`.
Opened data3(std::pair<int, int> target, QStringList expected);
// The case studies editor in its picker mode, and its grid with the in-place editor.
Opened case1_picker();
Opened case1_grid();
// The reference picker and the reference editor.
Opened reference_picker();
Opened reference_editor();
// The assessment list with two saved farms.
Opened assessment_list();
// The settings' normalisation factors: two rows of title and value.
Opened normalisation_factors();
// The wizard's quantities grid alone: three data items, the figure in column 1.
Opened quantities();
// The wizard's energy-sources grid alone: two activities with their fuels.
Opened energy_sources();
// The modifier editor's phrase grid, with its editor.
Opened mod_class_phrases();
// The policy window's data grid: three circumstances, a modifier column and two figures.
Opened policy_data_grid();

}  // namespace kestran::test
