#include "mod_class_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <map>

#include "case_blind_windows.h"
#include "core_test_db.h"
#include "database.h"
#include "database_rows.h"
#include "dialog_service.h"
#include "enter_in_boxes.h"
#include "grid_workbook.h"
#include "mod_add_dialog.h"
#include "save_question.h"

namespace kestran::test {
namespace {

class ModClassWindowTest : public ::testing::Test {
  protected:
    TempCoreDatabase db;
    ProgramState state = state_on(db);
    ScriptedDialogService dialogs;
    QStringList opened_pages;
    WorkbookWriter write_workbook;
    int mod_add_shown = 0;

    std::unique_ptr<ModClassWindow> open_window() {
        PageOutput output{db.file_path(QString()), PageStamp::program(),
                          [this](const QString& path) { opened_pages << path; }, write_workbook};
        auto window =
            std::make_unique<ModClassWindow>(state, dialogs, output, [this](QWidget* over) {
                ++mod_add_shown;
                // The real dialog, answered at once: the name is added and the dialog closes.
                ModAddDialog dialog(state, dialogs, over);
                dialog.findChild<QPlainTextEdit*>(QStringLiteral("Text1"))
                    ->setPlainText(QStringLiteral("Aaa new modifier"));
                dialog.show();
                press_enter(dialog.findChild<QPlainTextEdit*>(QStringLiteral("Text1")));
                EXPECT_FALSE(dialog.isVisible());
            });
        window->show();
        return window;
    }
    template <typename W>
    static W* child(QWidget& form, const char* name) {
        W* widget = form.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    static void press_enter(QWidget* widget) {
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(widget, &enter);
    }
    QString class_name(long long id) const {
        Database core = Database::open_for_reading(state.core_db_path);
        Recordset rs =
            core.OpenRecordset(Select(QStringLiteral("Modifier Classes"))
                                   .where(Condition::eq(QStringLiteral("Class ID"), id)));
        return rs.Eof() ? QString() : rs.text(QStringLiteral("Class Name"));
    }
};

// Enter acts in three boxes only: the search box searches, the new-class box adds and the phrase
// editor moves on (tests below). In every other box it runs no button, so names typed there stay
// on the screen, unsaved, until their Save. On a button with the focus it presses that button.
TEST_F(ModClassWindowTest, EnterInAnyOtherBoxRunsNothingAndPressesAFocusedButton) {
    auto window = open_window();
    const QString modifier = child<QLineEdit>(*window, "Text2")->text();
    test::expect_enter_does_nothing(
        *window,
        {"Text2", "Text3", "Option1", "Option2", "Option3", "Option4", "Option5", "Option6",
         "Option7", "List2", "List1", "MSFlexGrid1", "Combo1", "Combo2", "Check1"});
    EXPECT_EQ(child<QLineEdit>(*window, "Text3")->text(), QStringLiteral("Nitrate additive12"));
    EXPECT_EQ(child<QLineEdit>(*window, "Text2")->text(), modifier + QStringLiteral("12"));
    EXPECT_EQ(class_name(11), QStringLiteral("Nitrate additive"));
    EXPECT_EQ(mod_add_shown, 0);
    EXPECT_TRUE(dialogs.asked().empty());
    expect_focused_buttons_take_enter(*window);
}

// The add-modifier dialog's name box adds on Enter (above); its buttons take Enter when they have
// the focus.
TEST_F(ModClassWindowTest, TheAddModifierDialogsButtonsTakeEnter) {
    ModAddDialog dialog(state, dialogs, nullptr);
    dialog.show();
    expect_focused_buttons_take_enter(dialog);
}

TEST_F(ModClassWindowTest, OpensOnTheFirstModifierWithItsClassShown) {
    auto window = open_window();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Modifier classes"));
    EXPECT_EQ(child<QLabel>(*window, "Label5")->text(), QStringLiteral("6"));
    EXPECT_EQ(child<QListWidget>(*window, "List2")->currentItem()->text(),
              QStringLiteral("Feed additive"));
    EXPECT_TRUE(child<QRadioButton>(*window, "Option2")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(*window, "Option4")->isChecked());
    EXPECT_EQ(child<QLineEdit>(*window, "Text3")->text(), QStringLiteral("Nitrate additive"));
    EXPECT_EQ(child<QLabel>(*window, "Label4")->text(), QStringLiteral("11"));
    EXPECT_EQ(child<QComboBox>(*window, "Combo2")->currentText(), QStringLiteral("3"));
    auto* grid = child<QTableWidget>(*window, "MSFlexGrid1");
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), QStringLiteral("Economic info"));
    EXPECT_EQ(grid->rowCount(), 2);
    EXPECT_TRUE(child<QPushButton>(*window, "Command7")->isEnabled());
}

TEST_F(ModClassWindowTest, PhrasesEditedInPlaceAreSavedWithTheClass) {
    auto window = open_window();
    auto* grid = child<QTableWidget>(*window, "MSFlexGrid1");
    auto* editor = child<QPlainTextEdit>(*window, "Text4");
    emit grid->cellClicked(0, 0);
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("Daily dosing in the ration"));
    EXPECT_NEAR(editor->width(), grid->columnWidth(0), 1);
    editor->setPlainText(QStringLiteral("Weekly dosing"));
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("Weekly dosing"));
    press_enter(editor);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("Licensed product"));
    press_enter(editor);
    EXPECT_FALSE(editor->isVisible());
    child<QComboBox>(*window, "Combo1")->setCurrentIndex(4);
    child<QLineEdit>(*window, "Text3")->setText(QStringLiteral("Nitrate product"));
    child<QPushButton>(*window, "Command7")->click();
    EXPECT_EQ(class_name(11), QStringLiteral("Nitrate product"));
    EXPECT_EQ(window->logic().phrases.phrases(),
              (QStringList{QStringLiteral("Weekly dosing"), QStringLiteral("Licensed product")}));
    EXPECT_EQ(window->logic().Combo1.Text(), QStringLiteral("4"));
    EXPECT_TRUE(dialogs.asked().empty());
}

// The modifier and class lists and the phrase grid, driven by the mouse and the keys on several
// entries each. Each click loads its record from inside the view's own signal; the view keeps its
// items through that, for one rebuilt there would go on reading the item it was handling after
// it was freed. After each step the window is up and shows the entry chosen.
TEST_F(ModClassWindowTest, TheListsAndPhrasesTakeClicksAndKeysOnEveryEntry) {
    auto window = open_window();
    auto* modifiers = child<QListWidget>(*window, "List2");
    auto* classes = child<QListWidget>(*window, "List1");
    const auto click_row = [](QListWidget& list, int row) {
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                          list.visualItemRect(list.item(row)).center());
    };
    ASSERT_EQ(modifiers->count(), 6);
    for (int row : {3, 0, 5, 1}) {
        SCOPED_TRACE(row);
        click_row(*modifiers, row);
        ASSERT_TRUE(window->isVisible());
        EXPECT_EQ(child<QLineEdit>(*window, "Text2")->text(), modifiers->item(row)->text());
    }
    QTest::keyClick(modifiers, Qt::Key_Up);
    EXPECT_EQ(child<QLineEdit>(*window, "Text2")->text(), modifiers->item(0)->text());
    // Feed additive's classes: No additive, Nitrate additive, Seaweed additive.
    ASSERT_EQ(classes->count(), 3);
    for (int row : {2, 0, 1}) {
        SCOPED_TRACE(row);
        click_row(*classes, row);
        ASSERT_TRUE(window->isVisible());
        EXPECT_EQ(child<QLineEdit>(*window, "Text3")->text(), classes->item(row)->text());
    }
    QTest::keyClick(classes, Qt::Key_Up);
    EXPECT_EQ(child<QLineEdit>(*window, "Text3")->text(), classes->item(0)->text());
    click_row(*classes, classes->row(
                            classes->findItems(QStringLiteral("Nitrate additive"), Qt::MatchExactly)
                                .front()));
    // Nitrate additive's two phrases, each clicked: the editor opens over it with its text.
    auto* grid = child<QTableWidget>(*window, "MSFlexGrid1");
    auto* editor = child<QPlainTextEdit>(*window, "Text4");
    ASSERT_EQ(grid->rowCount(), 2);
    for (int row : {1, 0}) {
        SCOPED_TRACE(row);
        const QString phrase = grid->item(row, 0)->text();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualItemRect(grid->item(row, 0)).center());
        ASSERT_TRUE(window->isVisible());
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(editor->toPlainText(), phrase);
    }
}

// Both sides of the editor, each with its own edit: the class's name, or the modifier's. Each
// command that shows another record of that side or fills its list anew (the modifier's commands
// fill the classes anew too), and every way of closing, asks first under "Save changes". Cancel
// keeps the edit and the command undone; No does the command without storing the edit; Yes
// stores it (the modifier's Save brings its classes in step) and then does the command. The core
// holds the edit after Yes only, every other row as it was beside the rows the command adds.
TEST_F(ModClassWindowTest, EveryCommandThatShowsAnotherRecordAsksFirstAboutAnEdit) {
    using Rows = std::map<std::string, std::vector<std::string>>;
    const auto replace_in = [](Rows& rows, const char* table, const std::string& from,
                               const std::string& to) {
        for (std::string& row : rows.at(table))
            if (const auto at = row.find(from); at != std::string::npos)
                row.replace(at, from.size(), to);
    };
    struct Command {
        const char* way;
        std::function<void(ModClassWindow&)> give;
        std::function<bool(ModClassWindow&)> done;
        bool adds_rows = false;
        std::function<void(Rows&)> acts = {};  // the rows the command itself changes
    };
    const auto seaweed_in_step = [&](Rows& rows) {
        replace_in(rows, "Modifier Classes", "|text Seaweed additive|whole 1|whole 2|null|null|",
                   "|text Seaweed additive|whole 1|whole 2|text 0|text 0|");
    };
    struct Edit {
        const char* box;
        const char* typed;
        const char* prompt;
        std::function<void(Rows&)> saved;  // the rows Yes changes
        std::vector<Command> commands;
    };
    const auto click_entry = [](const char* list, const char* text) {
        return [list, text](ModClassWindow& w) {
            auto* view = child<QListWidget>(w, list);
            const auto found = view->findItems(QString::fromLatin1(text), Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1) << text;
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                              view->visualItemRect(found.front()).center());
        };
    };
    const auto shows = [](const char* box, const char* text) {
        return [box, text](ModClassWindow& w) {
            return child<QLineEdit>(w, box)->text() == QLatin1String(text);
        };
    };
    const auto click = [](const char* button) {
        return [button](ModClassWindow& w) {
            QTest::mouseClick(child<QAbstractButton>(w, button), Qt::LeftButton);
        };
    };
    const auto closed = [](ModClassWindow& w) { return !w.isVisible(); };
    const auto search_soil = [](bool by_enter) {
        return [by_enter](ModClassWindow& w) {
            type_into(*child<QLineEdit>(w, "Text5"), QStringLiteral("soil"), by_enter);
            if (!by_enter) QTest::mouseClick(child<QPushButton>(w, "Command11"), Qt::LeftButton);
        };
    };
    const auto lists_soil_type = [](ModClassWindow& w) {
        return rows_of(*child<QListWidget>(w, "List2")) == QStringList{"Soil type"};
    };
    // The commands of the modifier side, which show another modifier and its classes.
    const auto modifier_commands = [&](const char* down_to) {
        return std::vector<Command>{
            {"a click on another modifier", click_entry("List2", "Fertiliser rate"),
             shows("Text2", "Fertiliser rate")},
            {"Down in the modifiers",
             [](ModClassWindow& w) {
                 QTest::keyClick(child<QListWidget>(w, "List2"), Qt::Key_Down);
             },
             shows("Text2", down_to)},
            {"Search", search_soil(false), lists_soil_type},
            {"Enter in the search box", search_soil(true), lists_soil_type},
            {"the Fixed filter", click("Option6"),
             [](ModClassWindow& w) {
                 return child<QRadioButton>(w, "Option6")->isChecked() &&
                        w.logic().type_filter == 1;
             }},
            {"New Modifier", click("Command2"),
             [this](ModClassWindow&) { return mod_add_shown > 0; }, true},
            {"Close", click("Command5"), closed},
            {"Escape", [](ModClassWindow& w) { QTest::keyClick(&w, Qt::Key_Escape); }, closed},
        };
    };
    std::vector<Command> class_commands = modifier_commands("Fertiliser rate");
    const auto add_kelp = [](bool by_enter) {
        return [by_enter](ModClassWindow& w) {
            type_into(*child<QLineEdit>(w, "Text1"), QStringLiteral("Kelp"), by_enter);
            if (!by_enter) QTest::mouseClick(child<QPushButton>(w, "Command1"), Qt::LeftButton);
        };
    };
    const auto lists_kelp = [](ModClassWindow& w) {
        return !child<QListWidget>(w, "List1")->findItems("Kelp", Qt::MatchExactly).isEmpty();
    };
    class_commands.insert(
        class_commands.end(),
        {
            {"a click on another class", click_entry("List1", "Seaweed additive"),
             shows("Text3", "Seaweed additive")},
            {"Add Class", add_kelp(false), lists_kelp, true},
            {"Enter in the new class's box", add_kelp(true), lists_kelp, true},
            // Saving the modifier brings its classes in step: a score never saved is written as
            // the "0" its list shows.
            {"the modifier's Save", click("Command6"),
             [this](ModClassWindow&) {
                 Database core = Database::open_for_reading(state.core_db_path);
                 return core.OpenRecordset(
                                Select(QStringLiteral("Modifier Classes"))
                                    .where(Condition::eq(QStringLiteral("Class ID"), 12)))
                            .text(QStringLiteral("Capital costs")) == QStringLiteral("0");
             },
             false, seaweed_in_step},
        });
    const Edit edits[] = {
        {"Text3", "Nitrate product",
         "Do you want to save changes to the class \"Nitrate additive\"?",
         [&](Rows& rows) {
             for (const char* table : {"Modifier Classes", "Mod Class Economics"})
                 replace_in(rows, table, "|text Nitrate additive|", "|text Nitrate product|");
         },
         class_commands},
        {"Text2", "Feed additives",
         "Do you want to save changes to the modifier \"Feed additive\"?",
         [&](Rows& rows) {
             replace_in(rows, "Modifiers", "|text Feed additive|", "|text Feed additives|");
             seaweed_in_step(rows);
         },
         modifier_commands("Fertiliser rate")},
    };
    const Rows fixture = database_rows(state.core_db_path);
    for (const Edit& edit : edits)
        for (const Command& command : edit.commands)
            for (const int answer : {msgbox::Cancel, msgbox::No, msgbox::Yes}) {
                SCOPED_TRACE(testing::Message()
                             << edit.box << ", " << command.way << ", answer " << answer);
                db.exec("DELETE FROM [Modifiers] WHERE [Modifier ID] > 6");
                db.exec("DELETE FROM [Modifier Classes] WHERE [Class Name] = 'Kelp'");
                db.exec(
                    "UPDATE [Modifiers] SET [Modifier Name] = 'Feed additive' "
                    "WHERE [Modifier ID] = 1");
                db.exec(
                    "UPDATE [Modifier Classes] SET [Class Name] = 'Nitrate additive' WHERE "
                    "[Class ID] = 11");
                db.exec(
                    "UPDATE [Modifier Classes] SET [Capital costs] = NULL, [Annual costs] = "
                    "NULL WHERE [Class ID] = 12");
                db.exec(
                    "UPDATE [Mod Class Economics] SET [Class Name] = 'Nitrate additive' "
                    "WHERE [Class ID] = 11");
                ASSERT_EQ(database_rows(state.core_db_path), fixture);
                mod_add_shown = 0;
                auto window = open_window();
                auto* box = child<QLineEdit>(*window, edit.box);
                type_into(*box, QString::fromUtf8(edit.typed), false);
                Rows expected = fixture;
                if (answer == msgbox::Yes) edit.saved(expected);
                const std::size_t asked = dialogs.asked().size();
                dialogs.answer_msgbox(answer);
                command.give(*window);
                ASSERT_EQ(dialogs.asked().size(), asked + 1);
                expect_save_question(dialogs.asked().back(), edit.prompt);
                EXPECT_EQ(command.done(*window), answer != msgbox::Cancel);
                if (command.acts && answer != msgbox::Cancel) command.acts(expected);
                const Rows rows = database_rows(state.core_db_path);
                if (command.adds_rows && answer != msgbox::Cancel)
                    expect_rows_lead(expected, rows);
                else
                    EXPECT_EQ(rows, expected);
                if (answer != msgbox::Cancel) continue;
                EXPECT_TRUE(window->isVisible());
                EXPECT_EQ(box->text(), edit.typed);
                EXPECT_EQ(child<QListWidget>(*window, "List2")->currentItem()->text(),
                          "Feed additive");
                EXPECT_TRUE(child<QRadioButton>(*window, "Option5")->isChecked());
                EXPECT_EQ(mod_add_shown, 0);
            }
}

TEST_F(ModClassWindowTest, ButtonsNeedASelectionAndNewModifierListsTheAddedOne) {
    auto window = open_window();
    auto* search = child<QLineEdit>(*window, "Text5");
    search->setText(QStringLiteral("nothing like it"));
    press_enter(search);
    EXPECT_EQ(child<QListWidget>(*window, "List2")->count(), 0);
    for (const char* name : {"Command6", "Command3", "Command1", "Command7", "Command4"})
        EXPECT_FALSE(child<QPushButton>(*window, name)->isEnabled()) << name;

    child<QPushButton>(*window, "Command2")->click();
    EXPECT_EQ(mod_add_shown, 1);
    EXPECT_EQ(child<QListWidget>(*window, "List2")->count(), 7);
    EXPECT_EQ(child<QLineEdit>(*window, "Text2")->text(), QStringLiteral("Aaa new modifier"));
    EXPECT_EQ(child<QLabel>(*window, "Label5")->text(), QStringLiteral("7"));
    EXPECT_TRUE(child<QPushButton>(*window, "Command6")->isEnabled());
    // The new modifier has no classes: the class buttons stay off.
    EXPECT_FALSE(child<QPushButton>(*window, "Command7")->isEnabled());
}

TEST_F(ModClassWindowTest, ThePrintButtonsOpenTheirPageAndExcelWritesUnderTheWaitPointer) {
    QWidget* shown = nullptr;
    Qt::CursorShape while_writing = Qt::ArrowCursor;
    write_workbook = [&](const Grid& grid, const QString& path) {
        while_writing = shown->cursor().shape();
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the pointer of this window only";
        return save_grid_workbook(grid, path);
    };
    auto window = open_window();
    shown = window.get();
    child<QPushButton>(*window, "Command9")->click();
    EXPECT_EQ(opened_pages, QStringList{db.file_path(QStringLiteral("print.htm"))});
    EXPECT_EQ(window->logic().pages.MSFlexGrid2.Cols(), 5);
    dialogs.answer_file(db.file_path(QStringLiteral("classes")));
    child<QPushButton>(*window, "Command10")->click();
    EXPECT_EQ(while_writing, Qt::WaitCursor);
    EXPECT_EQ(window->cursor().shape(), Qt::ArrowCursor);
    EXPECT_TRUE(QFile::exists(db.file_path(QStringLiteral("classes.xlsx"))));
}

// The names of `case_blind_names` as modifiers 21..24.
const QString kCaseBlindModifiers =
    QStringLiteral("INSERT INTO [Modifiers] VALUES (%1, '%2', 2, 2);");

// The modifier editor's search box (Enter) and its modifier list.
TEST(ModClassWindowCaseBlind, TheModifierSearchIgnoresTheCaseOfEveryLetter) {
    CaseBlindCore core{QStringLiteral("core_fixture.sql"), kCaseBlindModifiers};
    WorkbookWriter write_workbook;
    PageOutput output{core.db.file_path(QString()), PageStamp::program(), [](const QString&) {},
                      write_workbook};
    ModClassWindow window(core.state, core.dialogs, output, [](QWidget*) {});
    window.show();
    expect_case_blind_filter(
        [&](const QString& typed) {
            type_into(*window.findChild<QLineEdit*>(QStringLiteral("Text5")), typed);
        },
        [&] { return rows_of(*window.findChild<QListWidget*>(QStringLiteral("List2"))); });
}

// The add-modifier dialog refuses a name held in other letters' case.
TEST(ModClassWindowCaseBlind, AddingAModifierRefusesANameHeldInOtherLettersCase) {
    expect_case_blind_name_check([] {
        auto core =
            std::make_shared<CaseBlindCore>(QStringLiteral("core_fixture.sql"), kCaseBlindModifiers);
        return [core](const QString& typed) {
            ModAddDialog dialog(core->state, core->dialogs, nullptr);
            dialog.show();
            auto* box = dialog.findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
            type_keys(*box, typed);
            for (int i = 0; i < 3; ++i) core->dialogs.answer_msgbox(msgbox::OK);
            QTest::keyClick(box, Qt::Key_Return);
            return told(core->dialogs, "already exists");
        };
    });
}

}  // namespace
}  // namespace kestran::test
