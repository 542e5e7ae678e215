#include "units_add_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>

#include "admin_test_db.h"
#include "bookmark_store.h"
#include "case_blind_windows.h"
#include "core_test_db.h"
#include "create_by_name_dialog.h"
#include "data_items_window.h"
#include "database.h"
#include "database_rows.h"
#include "enter_in_boxes.h"
#include "held_key.h"
#include "qt_dialog_service.h"
#include "qt_print.h"
#include "user_database_files.h"

namespace kestran {
namespace {

// The form shows what the request asks for, hands the boxes to the logic and closes only when
// a record was made or the user cancelled.
TEST(UnitsAddDialog, ShowsTheRequestAndClosesOnlyWhenDone) {
    test::TempCoreDatabase core;
    ProgramState state = test::state_on(core);
    ScriptedDialogService dialogs;
    UnitsAddDialog dialog(state, dialogs, new_calculation_request(5, 0));
    dialog.show();
    auto* text1 = dialog.findChild<QLineEdit*>("Text1");
    auto* combo1 = dialog.findChild<QComboBox*>("Combo1");
    ASSERT_TRUE(text1 && combo1);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Create units"));
    EXPECT_EQ(dialog.findChild<QLabel*>("Label2")->text(), QStringLiteral("Description"));
    EXPECT_EQ(dialog.findChild<QLabel*>("Label3")->text(), QStringLiteral("Type"));
    EXPECT_FALSE(dialog.findChild<QLineEdit*>("Text2")->isVisible());
    EXPECT_FALSE(dialog.findChild<QPushButton*>("Command3")->isVisible());
    EXPECT_TRUE(combo1->isVisible());
    EXPECT_EQ(combo1->count(), 5);
    EXPECT_EQ(combo1->currentIndex(), 0);

    dialogs.answer_msgbox(msgbox::OK);
    text1->setText(QStringLiteral("ENTERIC methane"));
    dialog.findChild<QPushButton*>("Command1")->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialogs.asked().size(), 1u);

    text1->setText(QStringLiteral("Feed energy"));
    combo1->setCurrentIndex(4);
    dialog.findChild<QPushButton*>("Command1")->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    Database db = Database::open(core.path());
    EXPECT_EQ(test::rows_of(db, "Calculations", {"Description", "Type"}).back(),
              QStringList({"Feed energy", "5"}));
}

TEST(UnitsAddDialog, BookmarkCaptionAndProposedName) {
    test::TempCoreDatabase core;
    ProgramState state = test::state_on(core);
    ScriptedDialogService dialogs;
    UnitsAddDialog dialog(state, dialogs,
                          new_bookmark_request(QStringLiteral("Dairy cows"), {5, {}}));
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Create Data Bookmark..."));
    EXPECT_EQ(dialog.findChild<QLineEdit*>("Text1")->text(), QStringLiteral("Dairy cows"));
    EXPECT_FALSE(dialog.findChild<QLabel*>("Label3")->isVisible());
    EXPECT_FALSE(dialog.findChild<QLineEdit*>("Text2")->isVisible());
    EXPECT_FALSE(dialog.findChild<QComboBox*>("Combo1")->isVisible());
    // The user types a name at once: it replaces the proposed one.
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    ASSERT_EQ(QApplication::focusWidget(), dialog.findChild<QLineEdit*>("Text1"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("pasture no mods"));
    EXPECT_EQ(dialog.findChild<QLineEdit*>("Text1")->text(), QStringLiteral("pasture no mods"));
    dialog.findChild<QPushButton*>("Command2")->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.logic().result().created);
}

// The user empties the proposed name and presses Create: the dialog asks for a name and stays
// open with the focus in the box; the name then typed is stored.
TEST(UnitsAddDialog, AnEmptiedBookmarkNameIsAskedFor) {
    test::TempCoreDatabase core;
    ProgramState state = test::state_on(core);
    state.current_bookmark_path = core.file_path(QStringLiteral("marks.kbf"));
    create_bookmark_db(state.current_bookmark_path);
    ScriptedDialogService dialogs;
    UnitsAddDialog dialog(state, dialogs,
                          new_bookmark_request(QStringLiteral("Dairy cows"), {5, {{3, 30}}}));
    dialog.show();
    auto* text1 = dialog.findChild<QLineEdit*>("Text1");
    auto* create = dialog.findChild<QPushButton*>("Command1");
    text1->setFocus();
    QTest::keyClick(text1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(text1, Qt::Key_Delete);
    ASSERT_TRUE(text1->text().isEmpty());
    dialogs.answer_msgbox(msgbox::OK);
    QTest::mouseClick(create, Qt::LeftButton);
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].prompt, QStringLiteral("Please enter a name for the bookmark."));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.focusWidget(), text1);
    const auto bookmarks = [&] {
        Database db = Database::open(state.current_bookmark_path);
        return test::rows_of(db, "Bookmarks", {"Bookmark Name"});
    };
    EXPECT_TRUE(bookmarks().empty());

    QTest::keyClicks(text1, QStringLiteral("Herd"));
    QTest::mouseClick(create, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(bookmarks(), (std::vector<QStringList>{{"Herd"}}));
}

// Each kind of record the create-by-name dialog makes refuses a name held in other letters'
// case: the names of `case_blind_names` stored by `sql_per_name` (a bookmark file's bookmarks
// when none), a new one typed into the name box and Create pressed.
TEST(UnitsAddDialog, EveryKindRefusesANameHeldInOtherLettersCase) {
    const struct {
        const char* kind;
        std::function<UnitsAddRequest()> request;
        const char* sql_per_name;
    } kinds[] = {
        {"unit", new_unit_request,
         "INSERT INTO [Units] ([Unit_ID], [Unit_text], [Unit_short]) VALUES (%1, '%2', 'u');"},
        {"data item", [] { return new_data_item_request({}); },
         "INSERT INTO [Data Items] ([Data ID], [Description]) VALUES (%1, '%2');"},
        {"calculation", [] { return new_calculation_request(5, 0); },
         "INSERT INTO [Calculations] ([Calc ID], [Component ID], [Mod Class], [Description]) "
         "VALUES (%1, 5, 0, '%2');"},
        {"case study", new_case_study_request,
         "INSERT INTO [Case Studies] ([CS ID], [CS Name]) VALUES (%1, '%2');"},
        {"mitigation option", [] { return new_mitigation_option_request(1); },
         "INSERT INTO [Case Studies Mitigation] ([MO ID], [CS ID], [MO Name]) "
         "VALUES (%1, 1, '%2');"},
        {"bookmark", [] { return new_bookmark_request(QStringLiteral("Dairy cows"), {5, {}}); },
         nullptr},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.kind);
        test::expect_case_blind_name_check([&kind] {
            auto core = std::make_shared<test::CaseBlindCore>(
                QStringLiteral("core_fixture.sql"),
                QString::fromUtf8(kind.sql_per_name));
            core->state.current_bookmark_path = core->db.file_path(QStringLiteral("marks.kbf"));
            create_bookmark_db(core->state.current_bookmark_path);
            if (!kind.sql_per_name)
                for (const QString& name : test::case_blind_names())
                    store_bookmark(core->state.current_bookmark_path, name, {{5, 0, 0}});
            return [core, &kind](const QString& typed) {
                UnitsAddDialog dialog(core->state, core->dialogs, kind.request());
                dialog.show();
                dialog.findChild<QLineEdit*>("Text2")->setText(QStringLiteral("u"));
                test::type_into(*dialog.findChild<QLineEdit*>("Text1"), typed, false);
                for (int i = 0; i < 3; ++i) core->dialogs.answer_msgbox(msgbox::OK);
                dialog.findChild<QPushButton*>("Command1")->click();
                return test::told(core->dialogs, "already exists");
            };
        });
    }
}

// Space and Enter held, as X sends them, on Data Items' "New Item": the create dialog opens
// once, its name box taking the focus, and the rest of the hold types nothing there and presses
// none of its buttons: the dialog waits, its name empty, and no row of the core changes.
TEST(UnitsAddDialog, ADialogOpenedByAHeldKeyTakesNoneOfItsRepeats) {
    for (const test::ButtonKey& k : test::kButtonKeys) {
        SCOPED_TRACE(k.name);
        test::TempCoreDatabase core;
        ProgramState state = test::state_on(core);
        QtDialogService dialogs;
        DataItemsWindow window(state, dialogs, create_by_name_dialog(state, dialogs, nullptr));
        window.show();
        const auto before = test::database_rows(state.core_db_path);
        QStringList shown;
        test::Hold hold;
        hold.modifiers = k.modifiers;
        hold.key_up = [&shown] {
            auto* dialog = qobject_cast<UnitsAddDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("Text1"));
            shown << name->text() << (QApplication::focusWidget() == name ? "focus" : "no focus");
            dialog->reject();
        };
        const test::HeldKey held = test::hold_key(
            *window.findChild<QPushButton*>(QStringLiteral("Command3")), k.key, hold);
        EXPECT_EQ(shown, QStringList({QString(), "focus"}));
        EXPECT_EQ(held.questions, QStringList());
        EXPECT_EQ(held.left_open, QStringList());
        EXPECT_EQ(test::database_rows(state.core_db_path), before);
    }
}

// Tabbed to, Create takes Enter, the main key's or the keypad's, as its click: the unit typed is
// made and the dialog closes.
TEST(UnitsAddDialog, EnterOnCreateWithTheFocusCreates) {
    for (const test::EnterKey& enter : test::kEnterKeys) {
        SCOPED_TRACE(enter.name);
        test::TempCoreDatabase core;
        ProgramState state = test::state_on(core);
        ScriptedDialogService dialogs;
        UnitsAddDialog dialog(state, dialogs, new_unit_request());
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Bales"));
        ASSERT_TRUE(test::tab_to(dialog, "Command1"));
        QTest::keyClick(QApplication::focusWidget(), enter.key, enter.modifiers);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_FALSE(dialog.isVisible());
        Database db = Database::open(core.path());
        const auto units = test::rows_of(db, "Units", {"Unit_text"});
        EXPECT_EQ(std::count(units.begin(), units.end(), QStringList{"Bales"}), 1);
    }
}

// The dialog gives Enter no work in any of its boxes: it creates nothing until "Create" is
// clicked, and what was typed stays typed. Enter on a button with the focus presses it.
TEST(UnitsAddDialog, EnterInABoxCreatesNothing) {
    const struct {
        const char* kind;
        std::function<UnitsAddRequest()> request;
        std::vector<const char*> boxes;
        const char* table;
    } kinds[] = {
        {"unit", new_unit_request, {"Text1", "Text2"}, "Units"},
        {"data item", [] { return new_data_item_request({}); }, {"Text1", "Text2"}, "Data Items"},
        {"calculation",
         [] { return new_calculation_request(5, 0); },
         {"Text1", "Combo1"},
         "Calculations"},
        {"case study", new_case_study_request, {"Text1", "Combo1"}, "Case Studies"},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.kind);
        test::TempCoreDatabase core;
        ProgramState state = test::state_on(core);
        ScriptedDialogService dialogs;
        const auto stored = [&] {
            Database db = Database::open(core.path());
            return db.OpenRecordset(Select(QString::fromLatin1(kind.table))).RecordCount();
        };
        const auto before = stored();
        UnitsAddDialog dialog(state, dialogs, kind.request());
        dialog.show();
        test::expect_enter_does_nothing(dialog, kind.boxes);
        EXPECT_EQ(dialog.result(), 0);
        EXPECT_TRUE(dialogs.asked().empty());
        EXPECT_EQ(stored(), before);
        test::expect_focused_buttons_take_enter(dialog);
    }
}

}  // namespace
}  // namespace kestran
