#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

#include "core_test_db.h"
#include "reference_editor_dialog.h"
#include "reference_picker_dialog.h"

namespace kestran {
namespace {

QPushButton* button(QWidget& form, const QString& text) {
    for (QPushButton* b : form.findChildren<QPushButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

struct PickerDialogOnFixture : ::testing::Test {
    test::TempCoreDatabase db{QStringLiteral("database_search_fixture.sql")};
    ProgramState state = test::state_on(db);
    ScriptedDialogService dialogs;
    ReferencePickerDialog picker{state, dialogs, QStringLiteral("5, 3")};
};

TEST_F(PickerDialogOnFixture, EnterInTheSearchBoxSearchesAndLeavesThePickerOpen) {
    picker.show();
    auto* text = picker.findChild<QLineEdit*>(QStringLiteral("Text1"));
    text->setText(QStringLiteral("SMI"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(text, &enter);
    EXPECT_TRUE(picker.isVisible());
    EXPECT_EQ(picker.logic().MSFlexGrid1.Rows(), 2);
    EXPECT_EQ(picker.logic().MSFlexGrid1.TextMatrix(1, 0), QStringLiteral("3"));
    EXPECT_TRUE(dialogs.asked().empty());
}

TEST_F(PickerDialogOnFixture, DoneClosesOnlyOnAnAnswerOtherThanCancel) {
    picker.show();
    dialogs.answer_msgbox(msgbox::Cancel);
    dialogs.answer_msgbox(msgbox::Yes);
    button(picker, QStringLiteral("Done"))->click();
    EXPECT_TRUE(picker.isVisible());
    EXPECT_FALSE(picker.result());
    button(picker, QStringLiteral("Done"))->click();
    EXPECT_FALSE(picker.isVisible());
    ASSERT_TRUE(picker.result());
    EXPECT_EQ(picker.result()->ids, QStringLiteral("5, 3"));
    EXPECT_TRUE(picker.result()->all_rows);
}

// The list opens on its last row, as the grid leaves it, yet shows its columns from the left:
// the ID and short reference stay in view however wide the URLs.
TEST(ReferenceEditorDialogOnFixture, TheListShowsItsFirstColumnsOnTheLastRow) {
    test::TempCoreDatabase db{QStringLiteral("database_search_fixture.sql")};
    ProgramState state = test::state_on(db);
    ScriptedDialogService dialogs;
    ReferenceEditorDialog editor(state, dialogs);
    editor.resize(360, 300);
    editor.show();
    QApplication::processEvents();
    auto* view = editor.findChild<QTableWidget*>(QStringLiteral("MSFlexGrid1"));
    ASSERT_NE(view, nullptr);
    ASSERT_GT(view->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(view->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(view->currentRow(), view->rowCount() - 1);
}

}  // namespace
}  // namespace kestran
