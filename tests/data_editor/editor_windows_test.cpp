#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <vector>

#include "case1_window.h"
#include "case_blind_windows.h"
#include "data_items_window.h"
#include "database_rows.h"
#include "editor_test_fixture.h"
#include "enter_in_boxes.h"
#include "given_inputs.h"
#include "held_key.h"
#include "qt_dialog_service.h"
#include "save_question.h"
#include "tab_walk.h"
#include "tabbed_to.h"
#include "tick_box_clicks.h"
#include "typed_words.h"
#include "user_double_click.h"
#include "x_server_keys.h"

namespace kestran {
namespace {

template <typename W>
W* control(QWidget& window, const char* name) {
    W* w = window.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

void click_entry(QListWidget* list, const QString& text) {
    const auto found = list->findItems(text, Qt::MatchExactly);
    ASSERT_FALSE(found.isEmpty()) << text.toStdString();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(found[0]).center());
}

// Saves a picture of the window when KESTRAN_SCREENSHOT names a folder.
void screenshot(QWidget& window, const QString& name) {
    const QString folder = qEnvironmentVariable("KESTRAN_SCREENSHOT_DIR");
    if (!folder.isEmpty()) window.grab().save(folder + QLatin1Char('/') + name);
}

// The question `first` opens, met by `then` as soon as it shows, and answered No by a click once
// it has been read; what came of it, as `hold_key` tells it.
test::HeldKey met_then_answered(const std::function<void()>& first,
                                const std::function<void(QMessageBox&)>& then) {
    test::HeldKey given;
    bool answered = false;
    QTimer user;
    user.callOnTimeout([&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        user.stop();
        given.questions << box->text();
        then(*box);
        given.open_after_release = box->isVisible();
        test::let_still_moment_pass();
        QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
        given.answered_by_press = !box->isVisible();
        answered = true;
    });
    user.start(10);
    first();
    EXPECT_TRUE(QTest::qWaitFor([&] { return answered; }));
    return given;
}

class DataItemsWindowTest : public test::EditorTest {
  protected:
    std::unique_ptr<DataItemsWindow> window;
    void SetUp() override {
        EditorTest::SetUp();
        window = std::make_unique<DataItemsWindow>(state, dialogs, CreateByName{});
        window->show();
    }

    // Delete of "WHEAT straw" given twice as users give it, by `give`, in the window with the
    // program's own questions: the first opens the question, and the second, given before it could
    // be read, answers nothing (it pressed the question's default Yes and deleted the item), even
    // with the question opened under the pointer; it stays open until a press or a click after a
    // still moment answers it (No), and no row of the core changes.
    void expect_second_give_answers_nothing(
        const std::function<test::HeldKey(QPushButton&)>& give) {
        QtDialogService asking;
        DataItemsWindow shown(state, asking, CreateByName{});
        shown.show();
        click_entry(control<QListWidget>(shown, "List1"), "WHEAT straw");
        const auto before = test::database_rows(state.core_db_path);
        const test::HeldKey given = give(*control<QPushButton>(shown, "Command4"));
        EXPECT_EQ(given.questions, QStringList{"Are you sure you want to delete this item"});
        EXPECT_TRUE(given.open_after_release);
        EXPECT_TRUE(given.answered_by_press);
        EXPECT_EQ(given.left_open, QStringList());
        EXPECT_EQ(test::database_rows(state.core_db_path), before);
        EXPECT_EQ(control<QListWidget>(shown, "List1")->count(), 4);
    }
};

TEST_F(DataItemsWindowTest, TypedEditsAreSavedAndACaseOnlyClashIsRefused) {
    screenshot(*window, "data_items.png");
    click_entry(control<QListWidget>(*window, "List1"), "WHEAT straw");
    auto* text2 = control<QLineEdit>(*window, "Text2");
    EXPECT_EQ(text2->text(), "WHEAT straw");
    text2->selectAll();
    QTest::keyClicks(text2, "ÅS");
    dialogs.answer_msgbox(msgbox::OK);
    QTest::mouseClick(control<QPushButton>(*window, "Command1"), Qt::LeftButton);
    EXPECT_EQ(dialogs.asked().back().title, "Data Item Name");
    EXPECT_EQ(read_data_item(state, 2).description, "WHEAT straw");
    text2->selectAll();
    QTest::keyClicks(text2, "Wheat chaff");
    auto* crops = control<QListWidget>(*window, "List3");
    crops->item(0)->setCheckState(Qt::Checked);  // Grass
    QTest::mouseClick(control<QPushButton>(*window, "Command1"), Qt::LeftButton);
    const DataItemFields saved = read_data_item(state, 2);
    EXPECT_EQ(saved.description, "Wheat chaff");
    EXPECT_EQ(saved.crop_id, 2);
    EXPECT_EQ(control<QListWidget>(*window, "List1")->currentItem()->text(), "Wheat chaff");
}

// A click on the tick box of a component or crop makes it the current entry, so Space turns it.
TEST_F(DataItemsWindowTest, AClickOnATickBoxMakesItsEntryTheOneSpaceTurns) {
    click_entry(control<QListWidget>(*window, "List1"), "WHEAT straw");
    for (const char* name : {"List2", "List3"}) {
        SCOPED_TRACE(name);
        test::expect_box_click_makes_its_entry_current(*control<QListWidget>(*window, name), 0, 1);
    }
}

// Every command that shows another item or fills the list anew, and closing, with the shown
// item's description edited, asks first through the one question of the window: Cancel keeps
// the edit, the highlight on the edited item and the command undone (a filter box as it was, no
// create dialog, no copies); No does the command without storing the edit (the create dialog's
// "Duplicate" still takes it as typed); Yes stores the edit and then does the command (an
// item chosen is found again in the list the save filled anew). The core holds the edit after Yes
// only, every other row as it was, beside the rows the command itself adds.
TEST_F(DataItemsWindowTest, EveryCommandThatShowsAnotherItemAsksFirstAboutAnEdit) {
    struct Command {
        const char* way;
        std::function<void(DataItemsWindow&)> give;
        // Whether the command has been done, with the created requests so far.
        std::function<bool(DataItemsWindow&, const std::vector<CreateByNameRequest>&)> done;
        bool adds_rows = false;
        // Answers to the command's own questions after the one about the edit.
        std::vector<int> own_answers = {};
    };
    const auto shows_winter_wheat = [](DataItemsWindow& w,
                                       const std::vector<CreateByNameRequest>&) {
        const auto* list = control<QListWidget>(w, "List1");
        return list->currentItem() && list->currentItem()->text() == "Winter wheat" &&
               control<QLineEdit>(w, "Text2")->text() == "Winter wheat";
    };
    const auto lists_winter_wheat_alone = [](DataItemsWindow& w,
                                             const std::vector<CreateByNameRequest>&) {
        return test::rows_of(*control<QListWidget>(w, "List1")) == QStringList{"Winter wheat"} &&
               control<QLineEdit>(w, "Text2")->text() == "Winter wheat";
    };
    const auto closed = [](DataItemsWindow& w, const std::vector<CreateByNameRequest>&) {
        return !w.isVisible();
    };
    const auto search_for = [](bool by_enter) {
        return [by_enter](DataItemsWindow& w) {
            test::type_into(*control<QLineEdit>(w, "Text1"), QStringLiteral("winter"), by_enter);
            if (!by_enter) QTest::mouseClick(control<QPushButton>(w, "Command13"), Qt::LeftButton);
        };
    };
    const Command commands[] = {
        {"a click on Winter wheat",
         [](DataItemsWindow& w) {
             click_entry(control<QListWidget>(w, "List1"), QStringLiteral("Winter wheat"));
         },
         shows_winter_wheat},
        {"Down in the list",
         [](DataItemsWindow& w) {
             QTest::keyClick(control<QListWidget>(w, "List1"), Qt::Key_Down);
         },
         shows_winter_wheat},
        {"Close", [](DataItemsWindow& w) { control<QPushButton>(w, "Command2")->click(); }, closed},
        {"Escape", [](DataItemsWindow& w) { QTest::keyClick(&w, Qt::Key_Escape); }, closed},
        {"Search", search_for(false), lists_winter_wheat_alone},
        {"Enter in the search box", search_for(true), lists_winter_wheat_alone},
        // Winter wheat is the fixture's only farm output.
        {"Show farm outputs only",
         [](DataItemsWindow& w) {
             QTest::mouseClick(control<QCheckBox>(w, "Check2"), Qt::LeftButton);
         },
         [lists_winter_wheat_alone](DataItemsWindow& w, const std::vector<CreateByNameRequest>& c) {
             return control<QCheckBox>(w, "Check2")->isChecked() && lists_winter_wheat_alone(w, c);
         }},
        {"New Item",
         [](DataItemsWindow& w) {
             QTest::mouseClick(control<QPushButton>(w, "Command3"), Qt::LeftButton);
         },
         [](DataItemsWindow&, const std::vector<CreateByNameRequest>& created) {
             return !created.empty();
         }},
        // "Winter wheat" copied as "Spring wheat", which is then listed alone.
        {"Add of New crop",
         [](DataItemsWindow& w) {
             QTest::mouseClick(control<QPushButton>(w, "Command5"), Qt::LeftButton);
             test::type_into(*control<QLineEdit>(w, "Text8"), QStringLiteral("Winter"), false);
             test::type_into(*control<QLineEdit>(w, "Text7"), QStringLiteral("Spring"), false);
             QTest::mouseClick(control<QPushButton>(w, "Command7"), Qt::LeftButton);
         },
         [](DataItemsWindow& w, const std::vector<CreateByNameRequest>&) {
             return test::rows_of(*control<QListWidget>(w, "List1")) == QStringList{"Spring wheat"};
         },
         true,
         {msgbox::Yes}},
    };
    const QString core = state.core_db_path;
    for (const Command& command : commands)
        for (const int answer : {msgbox::Cancel, msgbox::No, msgbox::Yes}) {
            SCOPED_TRACE(testing::Message() << command.way << ", answer " << answer);
            db.exec("DELETE FROM [Data Items] WHERE [Data ID] > 4");
            db.exec("DELETE FROM [Data-Comp Links] WHERE [Data ID] > 4");
            db.exec("UPDATE [Data Items] SET [Description] = 'WHEAT straw' WHERE [Data ID] = 2");
            ScriptedDialogService asking;
            std::vector<CreateByNameRequest> created;
            DataItemsWindow shown(state, asking, [&created](const CreateByNameRequest& request) {
                created.push_back(request);
                return CreateByNameResult{};
            });
            shown.show();
            auto* list = control<QListWidget>(shown, "List1");
            click_entry(list, "WHEAT straw");
            auto* text2 = control<QLineEdit>(shown, "Text2");
            text2->selectAll();
            QTest::keyClicks(text2, "Wheat chaff");
            auto expected = test::database_rows(core);
            if (answer == msgbox::Yes) {
                std::string& row = expected.at("Data Items").at(1);
                row.replace(row.find("WHEAT straw"), 11, "Wheat chaff");
            }
            asking.answer_msgbox(answer);
            if (answer != msgbox::Cancel)
                for (const int own : command.own_answers) asking.answer_msgbox(own);
            command.give(shown);
            ASSERT_GE(asking.asked().size(), 1u);
            test::expect_save_question(
                asking.asked().front(),
                "Do you want to save changes to the data item \"WHEAT straw\"?");
            EXPECT_EQ(asking.asked().size(),
                      answer == msgbox::Cancel ? 1u : 1u + command.own_answers.size());
            EXPECT_EQ(command.done(shown, created), answer != msgbox::Cancel);
            const auto rows = test::database_rows(core);
            if (command.adds_rows && answer != msgbox::Cancel)
                test::expect_rows_lead(expected, rows);
            else
                EXPECT_EQ(rows, expected);
            if (answer == msgbox::Cancel) {
                EXPECT_TRUE(shown.isVisible());
                EXPECT_EQ(text2->text(), "Wheat chaff");
                ASSERT_NE(list->currentItem(), nullptr);
                EXPECT_EQ(list->currentItem()->text(), "WHEAT straw");
                EXPECT_EQ(control<QLabel>(shown, "Label13")->text(), "2");
                EXPECT_FALSE(control<QCheckBox>(shown, "Check2")->isChecked());
                // The edit is still there for the Save the user meant to give.
                QTest::mouseClick(control<QPushButton>(shown, "Command1"), Qt::LeftButton);
                EXPECT_EQ(read_data_item(state, 2).description, "Wheat chaff");
            }
            // "Duplicate" takes the description as typed, stored or not.
            if (!created.empty()) {
                ASSERT_TRUE(created.front().shown_item.has_value());
                EXPECT_EQ(created.front().shown_item->description, "Wheat chaff");
            }
        }
    // An item left as it was shown asks nothing.
    DataItemsWindow shown(state, dialogs, CreateByName{});
    shown.show();
    const std::size_t asked = dialogs.asked().size();
    click_entry(control<QListWidget>(shown, "List1"), "Winter wheat");
    QTest::keyClick(control<QListWidget>(shown, "List1"), Qt::Key_Up);
    test::type_into(*control<QLineEdit>(shown, "Text1"), QStringLiteral("winter"));
    QTest::mouseClick(control<QCheckBox>(shown, "Check2"), Qt::LeftButton);
    control<QPushButton>(shown, "Command2")->click();
    EXPECT_EQ(dialogs.asked().size(), asked);
    EXPECT_FALSE(shown.isVisible());
}

TEST_F(DataItemsWindowTest, NewCropCopiesAfterEachYes) {
    auto* frame = control<QGroupBox>(*window, "Frame1");
    EXPECT_FALSE(frame->isVisible());
    QTest::mouseClick(control<QPushButton>(*window, "Command5"), Qt::LeftButton);
    EXPECT_TRUE(frame->isVisible());
    auto* word = control<QLineEdit>(*window, "Text8");
    EXPECT_EQ(word->text(), "wheat");
    auto* new_word = control<QLineEdit>(*window, "Text7");
    new_word->selectAll();
    QTest::keyClicks(new_word, "rye");
    dialogs.answer_msgbox(msgbox::No);
    dialogs.answer_msgbox(msgbox::Yes);
    QTest::mouseClick(control<QPushButton>(*window, "Command7"), Qt::LeftButton);
    auto* list = control<QListWidget>(*window, "List1");
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), "rye straw");
    EXPECT_TRUE(frame->isVisible());
    screenshot(*window, "data_items_new_crop.png");
}

// A refused description is the box to amend: the focus goes to it after the message, whether
// Save was clicked or Ctrl+S pressed in another box. A save that lands leaves the focus where
// the user had it.
TEST_F(DataItemsWindowTest, ARefusedDescriptionTakesTheFocus) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    click_entry(control<QListWidget>(*window, "List1"), "WHEAT straw");
    auto* text2 = control<QLineEdit>(*window, "Text2");
    auto* units = control<QLineEdit>(*window, "Text3");
    auto* save = control<QPushButton>(*window, "Command1");
    const struct {
        const char* label;
        QWidget* focus;  // where the focus is when the save is given
        std::function<void()> give_save;
    } ways[] = {
        {"Save clicked", save, [&] { QTest::mouseClick(save, Qt::LeftButton); }},
        {"Ctrl+S in the Units box", units,
         [&] {
             units->setFocus(Qt::MouseFocusReason);
             QTest::keyClick(units, Qt::Key_S, Qt::ControlModifier);
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.label);
        text2->selectAll();
        QTest::keyClicks(text2, "ås");  // another data item's description
        dialogs.answer_msgbox(msgbox::OK);
        const std::size_t asked = dialogs.asked().size();
        way.give_save();
        ASSERT_EQ(dialogs.asked().size(), asked + 1);
        EXPECT_EQ(dialogs.asked().back().title, "Data Item Name");
        EXPECT_EQ(read_data_item(state, 2).description, "WHEAT straw");
        EXPECT_EQ(QApplication::focusWidget(), text2);

        text2->selectAll();
        QTest::keyClicks(text2, "WHEAT straw");  // its own description passes
        way.give_save();
        EXPECT_EQ(dialogs.asked().size(), asked + 1);
        EXPECT_EQ(QApplication::focusWidget(), way.focus);
    }
}

// Enter in a field box runs nothing: no search, save or close answers it, so the item stays
// current, what was typed stays in the box and the next Save stores it. Only the search box
// searches on Enter.
TEST_F(DataItemsWindowTest, EnterInAFieldKeepsWhatWasTypedAndOnlyTheSearchBoxSearches) {
    const struct {
        const char* box;
        const char* typed;
        QString DataItemFields::*field;
        const char* stored;  // the fixture's value, item 2
    } fields[] = {
        {"Text5", "wh", &DataItemFields::short_text, "ws"},
        {"Text3", "kg", &DataItemFields::units, "t"},
        {"Text4", "kilogram", &DataItemFields::units_singular, "t"},
        {"Text2", "Wheat husks", &DataItemFields::description, "WHEAT straw"},  // renames: last
    };
    for (const auto& f : fields) {
        SCOPED_TRACE(f.box);
        window = std::make_unique<DataItemsWindow>(state, dialogs, CreateByName{});
        window->show();
        auto* list = control<QListWidget>(*window, "List1");
        const int listed = list->count();
        click_entry(list, "WHEAT straw");
        auto* box = control<QLineEdit>(*window, f.box);
        box->selectAll();
        QTest::keyClicks(box, f.typed);
        EXPECT_EQ(test::buttons_clicked_by_enter(*window, *box), QStringList());
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(box->text(), f.typed);
        EXPECT_EQ(list->count(), listed);
        ASSERT_NE(list->currentItem(), nullptr);
        EXPECT_EQ(list->currentItem()->text(), "WHEAT straw");
        EXPECT_EQ(control<QLabel>(*window, "Label13")->text(), "2");
        EXPECT_EQ(read_data_item(state, 2).*f.field, f.stored);
        QTest::mouseClick(control<QPushButton>(*window, "Command1"), Qt::LeftButton);
        EXPECT_EQ(read_data_item(state, 2).*f.field, f.typed);
    }

    // "wheat" is in "WHEAT straw" and "Winter wheat", the first in alphabetical order shown.
    window = std::make_unique<DataItemsWindow>(state, dialogs, CreateByName{});
    window->show();
    test::type_into(*control<QLineEdit>(*window, "Text1"), QStringLiteral("wheat"));
    EXPECT_EQ(test::rows_of(*control<QListWidget>(*window, "List1")),
              (QStringList{"Wheat husks", "Winter wheat"}));
    EXPECT_EQ(control<QLabel>(*window, "Label11")->text(), "2");
    EXPECT_EQ(control<QLineEdit>(*window, "Text2")->text(), "Wheat husks");
}

// Enter in every other box leaves a description typed and not yet saved on the screen, and
// runs nothing; in the economic text it is the line break typed there. On a button with the
// focus it presses that button.
TEST_F(DataItemsWindowTest, EnterInTheOtherBoxesRunsNothingAndPressesAFocusedButton) {
    click_entry(control<QListWidget>(*window, "List1"), "WHEAT straw");
    auto* text2 = control<QLineEdit>(*window, "Text2");
    text2->selectAll();
    QTest::keyClicks(text2, "Wheat husks");
    QTest::mouseClick(control<QPushButton>(*window, "Command5"), Qt::LeftButton);
    test::expect_enter_does_nothing(
        *window, {"Combo1", "Combo2", "Combo3", "Combo4", "Text6", "Check1", "Check2", "List1",
                  "List2", "List3", "Text8", "Text7"});
    EXPECT_EQ(text2->text(), "Wheat husks");
    EXPECT_EQ(read_data_item(state, 2).description, "WHEAT straw");
    EXPECT_EQ(control<QListWidget>(*window, "List1")->count(), 4);
    QTest::mouseClick(control<QPushButton>(*window, "Command1"), Qt::LeftButton);
    EXPECT_EQ(read_data_item(state, 2).description, "Wheat husks");
    test::expect_focused_buttons_take_enter(*window);
}

// Tab goes through the form as through any desktop form: from "Data description" on, into the
// economic text and out of it again, where Ctrl+Tab types nothing either; the text saved then is
// the text shown, without a tab character.
TEST_F(DataItemsWindowTest, TabLeavesTheEconomicTextAndNoTabIsSaved) {
    click_entry(control<QListWidget>(*window, "List1"), "WHEAT straw");
    auto* text6 = control<QPlainTextEdit>(*window, "Text6");
    const QString economic = text6->toPlainText();
    ASSERT_FALSE(economic.isEmpty());
    control<QLineEdit>(*window, "Text2")->setFocus(Qt::MouseFocusReason);
    QStringList passed;
    for (int i = 0; i < 10; ++i) {
        QWidget* focus = window->focusWidget();
        ASSERT_NE(focus, nullptr);
        if (focus == text6) QTest::keyClick(text6, Qt::Key_Tab, Qt::ControlModifier);
        QTest::keyClick(focus, Qt::Key_Tab);
        passed << window->focusWidget()->objectName();
    }
    EXPECT_EQ(passed.count(QStringLiteral("Text6")), 1) << passed.join(", ").toStdString();
    EXPECT_EQ(text6->toPlainText(), economic);
    QTest::mouseClick(control<QPushButton>(*window, "Command1"), Qt::LeftButton);
    const QString saved = read_data_item(state, 2).economic_text;
    EXPECT_EQ(saved, economic);
    EXPECT_FALSE(saved.contains(u'\t'));
}

// Enter held on "Delete" past the key's repeat delay: the question opens once, as the key comes
// up, and stays open for the user to answer; nothing is deleted meanwhile.
TEST_F(DataItemsWindowTest, AHeldEnterOnDeleteLeavesItsQuestionOpen) {
    QtDialogService asking;
    DataItemsWindow shown(state, asking, CreateByName{});
    shown.show();
    click_entry(control<QListWidget>(shown, "List1"), "WHEAT straw");
    const test::HeldKey held = test::hold_key(*control<QPushButton>(shown, "Command4"), Qt::Key_Return);
    EXPECT_EQ(held.questions, QStringList{"Are you sure you want to delete this item"});
    EXPECT_TRUE(held.open_after_release);
    EXPECT_TRUE(held.answered_by_press);
    EXPECT_EQ(read_data_item(state, 2).description, "WHEAT straw");
    EXPECT_EQ(control<QListWidget>(shown, "List1")->count(), 4);
}

// The buttons of the window that ask before they write: Delete, and the new crop's Add, which
// asks "Create …?" for each item it would copy (the next once one is answered).
struct AskingButton {
    const char* button;
    std::function<void(DataItemsWindow&)> prepare;
    QStringList questions;
};
std::vector<AskingButton> asking_buttons() {
    return {
        {"Command4",
         [](DataItemsWindow& w) {
             click_entry(control<QListWidget>(w, "List1"), "WHEAT straw");
         },
         {"Are you sure you want to delete this item"}},
        {"Command7",
         [](DataItemsWindow& w) {
             QTest::mouseClick(control<QPushButton>(w, "Command5"), Qt::LeftButton);
             auto* new_word = control<QLineEdit>(w, "Text7");
             new_word->selectAll();
             QTest::keyClicks(new_word, "rye");
         },
         {"Create Winter rye?", "Create rye straw?"}},
    };
}

// Space and Enter held, as X sends them, on each button that asks: the question opens once and
// stays open however the repeats came, and a press given after it showed answers it; no row of
// the core changes.
TEST_F(DataItemsWindowTest, AKeyHeldOnAButtonThatAsksLeavesItsQuestionOpen) {
    for (const AskingButton& b : asking_buttons()) {
        for (const test::ButtonKey& key : test::kButtonKeys) {
            SCOPED_TRACE(std::string(b.button) + ", " + key.name);
            QtDialogService asking;
            DataItemsWindow shown(state, asking, CreateByName{});
            shown.show();
            b.prepare(shown);
            const auto before = test::database_rows(state.core_db_path);
            test::Hold hold;
            hold.modifiers = key.modifiers;
            const test::HeldKey held =
                test::hold_key(*control<QPushButton>(shown, b.button), key.key, hold);
            EXPECT_EQ(held.questions, b.questions);
            EXPECT_TRUE(held.open_after_release);
            EXPECT_TRUE(held.answered_by_press);
            EXPECT_EQ(held.left_open, QStringList());
            EXPECT_EQ(test::database_rows(state.core_db_path), before);
        }
    }
}

// The same on the X server itself, its own repeats read by Qt as they come (run on the xcb
// platform under Xvfb): the question stays open and no row changes, whatever Qt marked.
TEST_F(DataItemsWindowTest, AKeyHeldOnTheXServerLeavesTheQuestionOfDeleteOpen) {
    test::XServerKeys keys;
    if (!keys.connected()) GTEST_SKIP() << "not on an X display";
    const AskingButton remove = asking_buttons().front();
    for (const test::ButtonKey& key : test::kButtonKeys) {
        SCOPED_TRACE(key.name);
        QtDialogService asking;
        DataItemsWindow shown(state, asking, CreateByName{});
        shown.show();
        remove.prepare(shown);
        const auto before = test::database_rows(state.core_db_path);
        test::Hold hold;
        hold.modifiers = key.modifiers;
        hold.source = &keys;
        const test::HeldKey held =
            test::hold_key(*control<QPushButton>(shown, remove.button), key.key, hold);
        EXPECT_EQ(held.questions, remove.questions);
        EXPECT_TRUE(held.open_after_release);
        EXPECT_TRUE(held.answered_by_press);
        EXPECT_EQ(held.left_open, QStringList());
        EXPECT_EQ(test::database_rows(state.core_db_path), before);
    }
}

// Tab held in the search box, as X sends it or on the X server itself, goes round the window's
// controls one a repeat, in the order single presses take, through the lists, the boxes, the
// combo boxes and the buttons alike; nothing asks on the way, as nothing was edited.
void expect_held_tab_crosses_data_items(ProgramState& state, test::KeySource* source) {
    QtDialogService asking;
    DataItemsWindow shown(state, asking, CreateByName{});
    shown.show();
    auto* search = control<QLineEdit>(shown, "Text1");
    shown.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&shown));
    const QStringList cycle = test::tab_walk(*search);
    ASSERT_GT(cycle.size(), 10) << cycle.join(", ").toStdString();
    search->setFocus();
    const test::TabbedTo tabbed(shown);
    test::Hold hold;
    hold.source = source;
    const test::HeldKey held = test::hold_key(*search, Qt::Key_Tab, hold);
    EXPECT_EQ(held.questions, QStringList());
    EXPECT_GE(tabbed.names.size(), 1 + hold.repeats);
    EXPECT_EQ(tabbed.names, test::round_from_first(cycle, tabbed.names.size()));
    EXPECT_TRUE(shown.isVisible());
}

TEST_F(DataItemsWindowTest, AHeldTabCrossesTheWindow) {
    expect_held_tab_crosses_data_items(state, nullptr);
}

TEST_F(DataItemsWindowTest, AHeldTabCrossesTheWindowOnTheXServer) {
    test::XServerKeys keys;
    if (!keys.connected()) GTEST_SKIP() << "not on an X display";
    expect_held_tab_crosses_data_items(state, &keys);
}

TEST_F(DataItemsWindowTest, ADoubleTapOrADoubleClickOnDeleteLeavesItsQuestionOpen) {
    const struct {
        const char* way;
        std::function<test::HeldKey(QPushButton&)> give;
    } ways[] = {
        {"Space tapped twice",
         [](QPushButton& remove) { return test::tap_key_twice(remove, Qt::Key_Space); }},
        {"a double-click",
         [](QPushButton& remove) {
             return met_then_answered([&] { QTest::mouseClick(&remove, Qt::LeftButton); },
                                      [](QMessageBox& box) {
                                          QAbstractButton* yes = box.button(QMessageBox::Yes);
                                          QTest::mouseDClick(yes, Qt::LeftButton);
                                          QTest::mouseRelease(yes, Qt::LeftButton);
                                      });
         }},
        // The question was on the screen at once; the Return, given 350 ms after the click, was
        // handled 200 ms later still.
        {"Return 350 ms after the click, handled late",
         [](QPushButton& remove) {
             return met_then_answered([&] { test::give_click(remove); },
                                      [](QMessageBox&) {
                                          test::wait_for_questions_on_screen();
                                          test::question_clock_ms += 350;
                                          test::give_tap(Qt::Key_Return);
                                          test::question_clock_ms += 200;
                                          QCoreApplication::processEvents();
                                      });
         }},
        // The program, held up 600 ms once the first tap had shown the question, handles the
        // second tap, given 200 ms after the first, when it goes on.
        {"Space tapped twice, the program held up between the taps",
         [](QPushButton& remove) {
             remove.window()->activateWindow();
             EXPECT_TRUE(QTest::qWaitForWindowActive(remove.window()));
             remove.setFocus(Qt::TabFocusReason);
             return met_then_answered([] { test::give_tap(Qt::Key_Space); },
                                      [](QMessageBox&) {
                                          test::question_clock_ms += 140;
                                          test::give_tap(Qt::Key_Space);
                                          test::question_clock_ms += 600;
                                          QCoreApplication::processEvents();
                                      });
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        expect_second_give_answers_nothing(way.give);
    }
}

// The double tap on the X server itself, the second press going to the question once the server
// gave it the focus.
TEST_F(DataItemsWindowTest, ADoubleTapOnTheXServerLeavesTheQuestionOfDeleteOpen) {
    test::XServerKeys keys;
    if (!keys.connected()) GTEST_SKIP() << "not on an X display";
    test::Hold hold;
    hold.source = &keys;
    expect_second_give_answers_nothing(
        [&](QPushButton& remove) { return test::tap_key_twice(remove, Qt::Key_Space, hold); });
}

// The names of `case_blind_names` as data items 21..24 and as mitigation options 21..24 of
// case study 1, their names and descriptions alike.
// The data item list and the two tick lists, driven by the mouse and the keys on several
// entries. A click on a data item shows it from inside the list's own signal, ticking the lists
// beside it in place; a tick or Space changes that entry's tick and nothing else. A list rebuilt
// inside its own signal would go on reading the item it was handling after it was freed. After
// each step the window is up and shows the entry chosen.
TEST_F(DataItemsWindowTest, TheListsTakeClicksKeysAndTicksOnEveryEntry) {
    auto* items = control<QListWidget>(*window, "List1");
    auto* description = control<QLineEdit>(*window, "Text2");
    ASSERT_EQ(items->count(), 4);
    for (int row : {2, 0, 3, 1}) {
        SCOPED_TRACE(row);
        QTest::mouseClick(items->viewport(), Qt::LeftButton, {},
                          items->visualItemRect(items->item(row)).center());
        ASSERT_TRUE(window->isVisible());
        EXPECT_EQ(description->text(), items->item(row)->text());
    }
    QTest::keyClick(items, Qt::Key_Up);
    EXPECT_EQ(description->text(), items->item(0)->text());
    for (const char* name : {"List2", "List3"})
        for (int row : {0, 1, 0}) {
            SCOPED_TRACE(QStringLiteral("%1 row %2").arg(name).arg(row).toStdString());
            auto* ticks = control<QListWidget>(*window, name);
            const int count = ticks->count();
            const bool before = ticks->item(row)->checkState() == Qt::Checked;
            test::click_tick_box(*ticks, ticks->model()->index(row, 0));
            ASSERT_TRUE(window->isVisible());
            EXPECT_EQ(ticks->item(row)->checkState() == Qt::Checked, !before);
            // A click on the entry's text makes it current, its tick as it was; Space ticks it.
            QTest::mouseClick(ticks->viewport(), Qt::LeftButton, {},
                              ticks->visualItemRect(ticks->item(row)).center());
            EXPECT_EQ(ticks->item(row)->checkState() == Qt::Checked, !before);
            QTest::keyClick(ticks, Qt::Key_Space);
            EXPECT_EQ(ticks->item(row)->checkState() == Qt::Checked, before);
            EXPECT_EQ(ticks->count(), count);
            EXPECT_EQ(description->text(), items->item(0)->text());
        }
    // The ticks the lists show are the ones Save takes.
    auto* components = control<QListWidget>(*window, "List2");
    test::click_tick_box(*components, components->model()->index(1, 0));
    EXPECT_EQ(window->form().List2.Selected(1), components->item(1)->checkState() == Qt::Checked);
}

struct CaseBlindEditorCore : test::CaseBlindCore {
    CaseBlindEditorCore()
        : CaseBlindCore(QStringLiteral("data_editor_fixture.sql"),
                        QStringLiteral("INSERT INTO [Data Items] ([Data ID], [Description]) "
                                       "VALUES (%1, '%2');"
                                       "INSERT INTO [Case Studies Mitigation] ([MO ID], [CS ID], "
                                       "[MO Name], [Description]) VALUES (%1, 1, '%2', '%2');")) {}
};

// The data item window's search box and item list.
TEST(CaseBlindDataEditorWindows, TheDataItemSearchIgnoresTheCaseOfEveryLetter) {
    CaseBlindEditorCore core;
    DataItemsWindow window(core.state, core.dialogs, CreateByName{});
    window.show();
    test::expect_case_blind_filter(
        [&](const QString& typed) { test::type_into(*control<QLineEdit>(window, "Text1"), typed); },
        [&] { return test::rows_of(*control<QListWidget>(window, "List1")); });
}

// The data item window's Save refuses a description another item holds in other letters' case.
TEST(CaseBlindDataEditorWindows, SavingADataItemRefusesADescriptionHeldInOtherLettersCase) {
    test::expect_case_blind_name_check([] {
        auto core = std::make_shared<CaseBlindEditorCore>();
        return [core](const QString& typed) {
            DataItemsWindow window(core->state, core->dialogs, CreateByName{});
            window.show();
            click_entry(control<QListWidget>(window, "List1"), QStringLiteral("WHEAT straw"));
            test::type_into(*control<QLineEdit>(window, "Text2"), typed, false);
            core->dialogs.answer_msgbox(msgbox::OK);
            QTest::mouseClick(control<QPushButton>(window, "Command1"), Qt::LeftButton);
            return test::told(core->dialogs, "already exists");
        };
    });
}

// The case study window's mitigation option search (Enter), over every case study's options.
TEST(CaseBlindDataEditorWindows, TheMitigationOptionSearchIgnoresTheCaseOfEveryLetter) {
    CaseBlindEditorCore core;
    // What Enter in the search box must not do: ask for a new case study.
    int created = 0;
    Case1Window window(core.state, core.dialogs, [&](const CreateByNameRequest&) {
        ++created;
        return CreateByNameResult{};
    });
    window.show();
    QTest::mouseClick(control<QCheckBox>(window, "Check1"), Qt::LeftButton);
    test::expect_case_blind_filter(
        [&](const QString& typed) { test::type_into(*control<QLineEdit>(window, "Text2"), typed); },
        [&] { return test::rows_of(*control<QListWidget>(window, "List2")); });
    EXPECT_EQ(created, 0);
}

class Case1WindowTest : public test::EditorTest {
  protected:
    std::unique_ptr<Case1Window> window;
    void SetUp() override {
        EditorTest::SetUp();
        db.exec(
            "INSERT INTO [Case Studies Mitigation] ([MO ID], [CS ID], [MO Name], "
            "[Description]) VALUES (5, 2, 'Anaerobic digester', 'x'), "
            "(12, 2, 'Zero grazing', 'y')");
        window = std::make_unique<Case1Window>(state, dialogs, CreateByName{});
        window->show();
    }
    QTableWidget* grid() { return control<QTableWidget>(*window, "MSFlexGrid1"); }
};

TEST_F(Case1WindowTest, AKeyOnAValueCellOpensTheEditorAndTheCellFollows) {
    screenshot(*window, "case1.png");
    EXPECT_EQ(grid()->item(0, 1)->text(), "Anaerobic digester");
    grid()->setCurrentCell(1, 1);
    QTest::keyClick(grid(), Qt::Key_Z);
    auto* text1 = control<QPlainTextEdit>(*window, "Text1");
    EXPECT_TRUE(text1->isVisible());
    EXPECT_EQ(text1->toPlainText(), "xz");
    QTest::keyClicks(text1, "q");
    EXPECT_EQ(grid()->item(1, 1)->text(), "xzq");
    grid()->setCurrentCell(0, 1);
    EXPECT_FALSE(text1->isVisible());
    QTest::mouseClick(control<QPushButton>(*window, "Command3"), Qt::LeftButton);
    Database core = Database::open_for_reading(state.core_db_path);
    Recordset rs =
        core.OpenRecordset(Select("Case Studies Mitigation").where(Condition::eq("MO ID", 5)));
    EXPECT_EQ(rs.text("Description"), "xzq");
}

// The fields share the grid's height whatever the window's size, so a long description wraps
// onto lines that show instead of being cut after one and a half.
// Enter acts in the option search box (above) and on a value cell, which it opens; in the lists
// and choices it runs no button, and in the open value editor it is a line break in the value,
// which the cell follows and nothing stores before Save. On a button with the focus it presses
// that button.
TEST_F(Case1WindowTest, EnterInAnyOtherBoxRunsNothingAndPressesAFocusedButton) {
    test::expect_enter_does_nothing(*window, {"List1", "List2", "Check1", "Option1", "Option2"});
    grid()->setCurrentCell(1, 1);
    QTest::keyClick(grid(), Qt::Key_Z);
    ASSERT_TRUE(control<QPlainTextEdit>(*window, "Text1")->isVisible());
    test::expect_enter_does_nothing(*window, {"Text1"});
    EXPECT_EQ(grid()->item(1, 1)->text(), "xz\n\n");  // the main Enter's, then the keypad's
    Database core = Database::open_for_reading(state.core_db_path);
    Recordset rs =
        core.OpenRecordset(Select("Case Studies Mitigation").where(Condition::eq("MO ID", 5)));
    EXPECT_EQ(rs.text("Description"), "x");
    test::expect_focused_buttons_take_enter(*window);
}

TEST_F(Case1WindowTest, TheFieldsShareTheGridsHeightAfterAResize) {
    for (const QSize size : {QSize(700, 520), QSize(640, 420)}) {
        window->resize(size);
        QApplication::processEvents();
        const int rows = grid()->rowCount();
        ASSERT_GT(rows, 0);
        int total = 0;
        for (int r = 0; r < rows; ++r) total += grid()->rowHeight(r);
        EXPECT_LE(grid()->viewport()->height() - total, rows) << size.width();
    }
}

TEST_F(Case1WindowTest, UnderCaseStudyAnOptionClickShowsItsCaseStudyReadOnly) {
    QTest::mouseClick(control<QRadioButton>(*window, "Option2"), Qt::LeftButton);
    EXPECT_EQ(grid()->item(0, 0)->text(), "CS Name");
    EXPECT_EQ(grid()->item(0, 1)->text(), "Other farm");
    QTest::mouseClick(control<QCheckBox>(*window, "Check1"), Qt::LeftButton);
    EXPECT_FALSE(control<QListWidget>(*window, "List1")->isEnabled());
    click_entry(control<QListWidget>(*window, "List2"), "Cover crops");
    EXPECT_EQ(grid()->item(0, 1)->text(), "Trial farm");
    EXPECT_TRUE(window->form().record.read_only());
}

TEST_F(Case1WindowTest, ThePickerHandsBackTheSelectedIDsInListOrder) {
    state.id_list_buffer = "12, 5, 12";
    window->start_picker();
    auto* selected = control<QListWidget>(*window, "List3");
    ASSERT_EQ(selected->count(), 3);
    EXPECT_EQ(selected->item(0)->text(), "Anaerobic digester");
    screenshot(*window, "case1_picker.png");
    QTest::mouseClick(control<QPushButton>(*window, "Command6"), Qt::LeftButton);
    ASSERT_TRUE(window->result());
    EXPECT_EQ(*window->result(), "5, 12, 12");
}

// Every command that loads another record into the grid or lays it out anew, and every way of
// closing, with a value typed into the shown option's grid asks first: Cancel keeps the value,
// the option shown and the command undone (a box or button as it was, no create dialog, the
// "Selected" list whole, the window open with nothing handed back); No does the command without
// storing the value; Yes stores it and then does the command. The core holds the value after Yes
// only, every other row as it was.
TEST_F(Case1WindowTest, EveryCommandThatLoadsAnotherRecordAsksFirstAboutAnEdit) {
    using Created = std::vector<CreateByNameRequest>;
    struct Command {
        const char* way;
        std::function<void(Case1Window&)> give;
        std::function<bool(Case1Window&, const Created&)> done;
    };
    const auto grid_of = [](Case1Window& w) { return control<QTableWidget>(w, "MSFlexGrid1"); };
    const auto shows = [grid_of](const char* option) {
        return [grid_of, option](Case1Window& w, const Created&) {
            return grid_of(w)->item(0, 1)->text() == QLatin1String(option);
        };
    };
    const auto ticked = [](const char* box) {
        return [box](Case1Window& w, const Created&) {
            return control<QAbstractButton>(w, box)->isChecked();
        };
    };
    const auto clicked = [](const char* button) {
        return [button](Case1Window& w) {
            QTest::mouseClick(control<QAbstractButton>(w, button), Qt::LeftButton);
        };
    };
    const auto created = [](Case1Window&, const Created& requests) { return !requests.empty(); };
    const auto closed = [](Case1Window& w, const Created&) { return !w.isVisible(); };
    const Command commands[] = {
        {"a click on an option",
         [](Case1Window& w) { click_entry(control<QListWidget>(w, "List2"), "Slurry lid"); },
         shows("Slurry lid")},
        {"Down in the options",
         [](Case1Window& w) { QTest::keyClick(control<QListWidget>(w, "List2"), Qt::Key_Down); },
         shows("Slurry lid")},
        {"a click on a case study",
         [](Case1Window& w) { click_entry(control<QListWidget>(w, "List1"), "UK: Trial farm"); },
         shows("Cover crops")},
        {"a click on a selected option",
         [](Case1Window& w) { click_entry(control<QListWidget>(w, "List3"), "Zero grazing"); },
         shows("Zero grazing")},
        {"Case study", clicked("Option2"), ticked("Option2")},
        {"Show All MOs", clicked("Check1"), ticked("Check1")},
        {"Enter in the option search box",
         [](Case1Window& w) {
             test::type_into(*control<QLineEdit>(w, "Text2"), QStringLiteral("store"));
         },
         shows("Slurry lid")},
        {"New Case Study", clicked("Command1"), created},
        {"New Mitigation Option", clicked("Command2"), created},
        // The entry before the removed first one is the new first: Zero grazing, loaded.
        {"Remove of Selected", clicked("Command5"), shows("Zero grazing")},
        {"Done", clicked("Command6"),
         [](Case1Window& w, const Created&) { return !w.isVisible() && w.result(); }},
        {"Escape", [](Case1Window& w) { QTest::keyClick(&w, Qt::Key_Escape); }, closed},
    };
    const QString core = state.core_db_path;
    for (const Command& command : commands)
        for (const int answer : {msgbox::Cancel, msgbox::No, msgbox::Yes}) {
            SCOPED_TRACE(testing::Message() << command.way << ", answer " << answer);
            db.exec("UPDATE [Case Studies Mitigation] SET [Description] = 'x' WHERE [MO ID] = 5");
            ScriptedDialogService asking;
            Created requests;
            Case1Window shown(state, asking, [&requests](const CreateByNameRequest& request) {
                requests.push_back(request);
                return CreateByNameResult{};
            });
            state.id_list_buffer = "12, 5";
            shown.start_picker();
            shown.show();
            QTableWidget* cells = grid_of(shown);
            ASSERT_EQ(cells->item(0, 1)->text(), "Anaerobic digester");
            cells->setCurrentCell(1, 1);
            QTest::keyClick(cells, Qt::Key_Z);
            ASSERT_EQ(cells->item(1, 1)->text(), "xz");
            auto expected = test::database_rows(core);
            if (answer == msgbox::Yes)
                for (std::string& row : expected.at("Case Studies Mitigation"))
                    if (row.find("Anaerobic digester") != std::string::npos)
                        row.replace(row.find("|text x|"), 8, "|text xz|");
            asking.answer_msgbox(answer);
            command.give(shown);
            ASSERT_EQ(asking.asked().size(), 1u);
            test::expect_save_question(
                asking.asked().front(),
                "Do you want to save changes to the mitigation option \"Anaerobic digester\"?");
            EXPECT_EQ(command.done(shown, requests), answer != msgbox::Cancel);
            EXPECT_EQ(test::database_rows(core), expected);
            if (answer != msgbox::Cancel) continue;
            EXPECT_TRUE(shown.isVisible());
            EXPECT_FALSE(shown.result());
            EXPECT_EQ(cells->item(0, 1)->text(), "Anaerobic digester");
            EXPECT_EQ(cells->item(1, 1)->text(), "xz");
            EXPECT_TRUE(control<QRadioButton>(shown, "Option1")->isChecked());
            EXPECT_FALSE(control<QCheckBox>(shown, "Check1")->isChecked());
            EXPECT_EQ(control<QListWidget>(shown, "List3")->count(), 2);
            // The value is still there for the Save the user meant to give.
            QTest::mouseClick(control<QPushButton>(shown, "Command3"), Qt::LeftButton);
            Database stored = Database::open_for_reading(core);
            EXPECT_EQ(stored
                          .OpenRecordset(
                              Select("Case Studies Mitigation").where(Condition::eq("MO ID", 5)))
                          .text("Description"),
                      "xz");
        }
}

// The three lists moved by the keys, beside the same by the mouse: each entry reached loads its
// record, as a click on it does, and Save writes the record of the option highlighted.
TEST_F(Case1WindowTest, AnEntryReachedByTheKeysIsLoadedAsAClickedOneIs) {
    auto* studies = control<QListWidget>(*window, "List1");
    auto* options = control<QListWidget>(*window, "List2");
    const auto name = [&] { return grid()->item(0, 1)->text(); };
    ASSERT_EQ(studies->currentItem()->text(), "IE: Other farm");
    ASSERT_EQ(name(), "Anaerobic digester");
    const struct {
        const char* step;
        std::function<void()> act;
        const char* study;
        const char* option;
    } steps[] = {
        {"Down in the case studies", [&] { QTest::keyClick(studies, Qt::Key_Down); },
         "UK: Trial farm", "Cover crops"},
        {"Up in the case studies", [&] { QTest::keyClick(studies, Qt::Key_Up); },
         "IE: Other farm", "Anaerobic digester"},
        {"Down in the options", [&] { QTest::keyClick(options, Qt::Key_Down); },
         "IE: Other farm", "Slurry lid"},
        {"End in the options", [&] { QTest::keyClick(options, Qt::Key_End); }, "IE: Other farm",
         "Zero grazing"},
        {"a click on an option", [&] { click_entry(options, "Slurry lid"); }, "IE: Other farm",
         "Slurry lid"},
        // Loaded once the typing pauses, the entry the word reached.
        {"zero typed in the options at a user's pace",
         [&] {
             options->setFocus();
             test::send_keys(*window, test::word_keys(QStringLiteral("zero")),
                             [&] { return name() == QStringLiteral("Zero grazing"); });
         },
         "IE: Other farm", "Zero grazing"},
        {"a click on a case study", [&] { click_entry(studies, "UK: Trial farm"); },
         "UK: Trial farm", "Cover crops"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        s.act();
        ASSERT_TRUE(window->isVisible());
        EXPECT_EQ(studies->currentItem()->text(), QString::fromLatin1(s.study));
        EXPECT_EQ(options->currentItem()->text(), QString::fromLatin1(s.option));
        EXPECT_EQ(name(), QString::fromLatin1(s.option));
    }

    // The picker's "Selected" list: each entry reached by a key shows its option.
    state.id_list_buffer = "12, 5, 2";
    window->start_picker();
    auto* selected = control<QListWidget>(*window, "List3");
    ASSERT_EQ(selected->count(), 3);
    selected->setFocus();
    QTest::keyClick(selected, Qt::Key_End);
    EXPECT_EQ(name(), "Zero grazing");
    QTest::keyClick(selected, Qt::Key_Up);
    EXPECT_EQ(name(), "Slurry lid");
}

// The field grid, clicked and keyed cell by cell as the user moves through it, after a click on
// each case study and on each of its options. The grid shows the record again inside its own
// signal (its current cell moved) and keeps its items through that, giving them their texts,
// rather than replacing the items the view is still handling. After each step the window is up,
// the cell chosen is current, every cell holds the item it held and every field shows the
// record's text.
TEST_F(Case1WindowTest, TheListsAndTheFieldGridTakeClicksAndKeysOnEveryEntry) {
    const Grid& record = window->form().record.MSFlexGrid1;
    const auto expect_record = [&] {
        ASSERT_TRUE(window->isVisible());
        ASSERT_EQ(grid()->rowCount(), record.Rows());
        for (int r = 0; r < record.Rows(); ++r)
            for (int c = 0; c < 2; ++c)
                EXPECT_EQ(grid()->item(r, c)->text(), record.TextMatrix(r, c)) << r << "," << c;
    };
    auto* studies = control<QListWidget>(*window, "List1");
    auto* options = control<QListWidget>(*window, "List2");
    for (int study : {1, 0}) {
        click_entry(studies, studies->item(study)->text());
        expect_record();
        for (int option = options->count() - 1; option >= 0; --option) {
            SCOPED_TRACE(options->item(option)->text().toStdString());
            click_entry(options, options->item(option)->text());
            expect_record();
        }
    }
    const int last = grid()->rowCount() - 1;
    ASSERT_GE(last, 2);
    // The cells' items, which every step keeps.
    std::vector<const QTableWidgetItem*> items;
    for (int r = 0; r <= last; ++r)
        for (int c = 0; c < 2; ++c) items.push_back(grid()->item(r, c));
    const struct {
        const char* step;
        std::function<void()> act;
        int row;
        int col;
    } steps[] = {
        {"a click on the second field's value",
         [&] {
             QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {},
                               grid()->visualItemRect(grid()->item(1, 1)).center());
         },
         1, 1},
        {"a click on the first field's name",
         [&] {
             QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {},
                               grid()->visualItemRect(grid()->item(0, 0)).center());
         },
         0, 0},
        {"Down", [&] { QTest::keyClick(grid(), Qt::Key_Down); }, 1, 0},
        {"Right", [&] { QTest::keyClick(grid(), Qt::Key_Right); }, 1, 1},
        {"Up", [&] { QTest::keyClick(grid(), Qt::Key_Up); }, 0, 1},
        {"a click on the last field's value",
         [&] {
             QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {},
                               grid()->visualItemRect(grid()->item(last, 1)).center());
         },
         last, 1},
        {"Home", [&] { QTest::keyClick(grid(), Qt::Key_Home); }, last, 0},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        s.act();
        expect_record();
        EXPECT_EQ(grid()->currentRow(), s.row);
        EXPECT_EQ(grid()->currentColumn(), s.col);
        EXPECT_EQ(window->form().row(), s.row);
        EXPECT_EQ(window->form().col(), s.col);
        for (int r = 0; r <= last; ++r)
            for (int c = 0; c < 2; ++c)
                EXPECT_EQ(grid()->item(r, c), items[static_cast<std::size_t>(r * 2 + c)])
                    << r << "," << c;
    }
}

}  // namespace
}  // namespace kestran
