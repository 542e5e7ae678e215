#include "calcs1_window.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <functional>

#include "case_blind_windows.h"
#include "core_test_db.h"
#include "database_rows.h"
#include "enter_in_boxes.h"
#include "held_key.h"
#include "next_free_id.h"
#include "qt_dialog_service.h"
#include "shown_icons.h"
#include "tree_nodes.h"
#include "typed_words.h"
#include "user_c_locale.h"
#include "user_double_click.h"

namespace kestran {
namespace {

template <typename W>
W* child(QWidget& window, const char* name) {
    W* widget = window.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

void click(QWidget& window, const char* name) { child<QPushButton>(window, name)->click(); }

void click_node(QWidget& window, const QString& text) {
    auto* tree = child<QTreeWidget>(window, "TreeView1");
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->text(0) == text) {
            emit tree->itemClicked(*it, 0);
            return;
        }
    ADD_FAILURE() << "no node " << text.toStdString();
}

// A click on the calculation, as the user chooses it.
void choose_calculation(QWidget& window, const QString& text) {
    auto* list = child<QListWidget>(window, "List1");
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    list->scrollToItem(found[0]);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(found[0]).center());
}

// Adds a row, opens the picker on it in a mode and picks an entry (or types a value).
void add_token(QWidget& window, const char* option, const QString& entry) {
    click(window, "Command3");
    child<QRadioButton>(window, option)->click();
    auto* grid = child<QTableView>(window, "MSFlexGrid1");
    test::user_double_click(*grid, grid->currentIndex());
    ASSERT_TRUE(child<QWidget>(window, "Frame4")->isVisible());
    if (QLatin1String(option) == QLatin1String("Option4")) {
        auto* box = child<QLineEdit>(window, "Text5");
        box->setText(entry);
        emit box->textEdited(entry);
        emit box->returnPressed();
    } else {
        auto* list = child<QListWidget>(window, "List5");
        const QList<QListWidgetItem*> found = list->findItems(entry, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << entry.toStdString();
        emit list->itemClicked(found[0]);
    }
    EXPECT_FALSE(child<QWidget>(window, "Frame4")->isVisible());
}

QStringList grid_texts(QWidget& window) {
    QAbstractItemModel* model = child<QTableView>(window, "MSFlexGrid1")->model();
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, 0).data().toString() + QLatin1Char('|') +
                     model->index(row, 1).data().toString() + QLatin1Char('|') +
                     model->index(row, 2).data().toString();
    return texts;
}

// The editor's windows, its "New Calculation" making the calculation "Milk methane" of the
// chosen component and class at once, as the create dialog does when the user types that.
Calcs1Windows making_milk_methane(const ProgramState& state) {
    Calcs1Windows windows;
    windows.units_add = [&state](const NewCalculationRequest& request) {
        Database core = Database::open(state.core_db_path);
        core.execute(QStringLiteral("INSERT INTO [Calculations] ([Calc ID], [Component ID], "
                                    "[Mod Class], [Type], [Description]) VALUES (?, ?, ?, 1, ?)"),
                     {next_calculation_id(state), request.component_id.toLongLong(),
                      request.class_id.toLongLong(), QStringLiteral("Milk methane")});
    };
    return windows;
}

TEST(Calcs1Window, ACalculationComposedWithThePickerReopensWithTheSameTokens) {
    test::TempCoreDatabase db;
    ProgramState state = test::state_on(db);
    ScriptedDialogService dialogs;
    const Calcs1Windows windows = making_milk_methane(state);
    QStringList composed;
    {
        Calcs1Window window(state, dialogs, windows);
        window.show();
        click(window, "Command13");
        click_node(window, QStringLiteral("Dairy cows"));
        EXPECT_TRUE(child<QPushButton>(window, "Command4")->isEnabled());
        click(window, "Command4");
        choose_calculation(window, QStringLiteral("Milk methane"));
        EXPECT_TRUE(grid_texts(window).isEmpty());
        add_token(window, "Option1", QStringLiteral("Milk produced"));
        add_token(window, "Option2", QStringLiteral("*"));
        add_token(window, "Option3", QStringLiteral("CH4"));
        add_token(window, "Option2", QStringLiteral("/"));
        add_token(window, "Option4", QStringLiteral("2"));
        composed = grid_texts(window);
        EXPECT_EQ(composed,
                  QStringList({"Milk produced|2|1", "*|1|2", "CH4|2|3", "/|4|2", "2|0|4"}));
        // A new calculation shows "CO2"; a methane equation is saved as CH4, with its Calc Type.
        auto* calc_type = child<QComboBox>(window, "Combo2");
        EXPECT_EQ(calc_type->currentText(), "CO2");
        calc_type->setCurrentIndex(calc_type->findText(QStringLiteral("CH4")));
        Q_EMIT calc_type->activated(calc_type->currentIndex());
        click(window, "Command2");
        window.accept();
    }
    Calcs1Window reopened(state, dialogs, windows);
    reopened.show();
    click(reopened, "Command13");
    click_node(reopened, QStringLiteral("Dairy cows"));
    choose_calculation(reopened, QStringLiteral("Milk methane"));
    EXPECT_EQ(grid_texts(reopened), composed);
    EXPECT_TRUE(dialogs.asked().empty());
    Database core = Database::open(state.core_db_path);
    Recordset rs = core.OpenRecordset(
        Select(QStringLiteral("Calculations"))
            .where(Condition::eq(QStringLiteral("Description"), QStringLiteral("Milk methane"))));
    EXPECT_EQ(rs.text(QStringLiteral("Equation")), "~2~*CH4/2");
    EXPECT_EQ(rs.whole(QStringLiteral("Calc Type")), 3);
}

// Enter in the search box and the Search button search alike: a search that finds nothing
// empties and hides the tree and shows no message, and the next that finds components shows the
// tree again.
TEST(Calcs1Window, ASearchThatFindsNothingHidesTheEmptyTreeWithoutAMessage) {
    const struct {
        const char* way;
        std::function<void(Calcs1Window&)> search;
    } ways[] = {
        {"Enter in the box",
         [](Calcs1Window& w) { QTest::keyClick(child<QLineEdit>(w, "Text3"), Qt::Key_Return); }},
        {"the Search button",
         [](Calcs1Window& w) {
             QTest::mouseClick(child<QPushButton>(w, "Command13"), Qt::LeftButton);
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        test::TempCoreDatabase db;
        ProgramState state = test::state_on(db);
        ScriptedDialogService dialogs;
        Calcs1Window window(state, dialogs, {});
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        auto* tree = child<QTreeWidget>(window, "TreeView1");
        auto* hint = child<QLabel>(window, "TreeHint");
        auto* box = child<QLineEdit>(window, "Text3");
        EXPECT_TRUE(hint->isVisible());
        way.search(window);
        ASSERT_TRUE(tree->isVisible());
        ASSERT_EQ(tree->topLevelItemCount(), 3);
        box->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(box, QStringLiteral("zzz"));
        way.search(window);
        QCoreApplication::processEvents();
        EXPECT_FALSE(tree->isVisible());
        EXPECT_EQ(tree->topLevelItemCount(), 0);
        EXPECT_FALSE(hint->isVisible());
        EXPECT_TRUE(dialogs.asked().empty());
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, QStringLiteral("dairy"));
        way.search(window);
        EXPECT_TRUE(tree->isVisible());
        EXPECT_EQ(test::roots_of(*tree), QStringList({"Dairy herd"}));
        EXPECT_TRUE(dialogs.asked().empty());
    }
}

// The tree's four pictures are made once for the window: every node of a kind shows the one
// icon, through every search.
TEST(Calcs1Window, EachPictureOfTheTreeIsMadeOnce) {
    test::TempCoreDatabase db;
    ProgramState state = test::state_on(db);
    ScriptedDialogService dialogs;
    Calcs1Window window(state, dialogs, {});
    window.show();
    auto* tree = child<QTreeWidget>(window, "TreeView1");
    std::set<qint64> icons;
    click(window, "Command13");
    ASSERT_EQ(test::opened_nodes(*tree).size(), 34u);
    test::add_shown_icons(*tree->model(), icons);
    EXPECT_EQ(icons.size(), 4u);
    auto* level = child<QComboBox>(window, "Combo3");
    level->setFocus(Qt::TabFocusReason);
    QTest::keyClick(level, Qt::Key_Down);
    ASSERT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("Dairy cows"));
    click(window, "Command13");
    test::add_shown_icons(*tree->model(), icons);
    EXPECT_EQ(icons.size(), 4u);
}

// Enter in the record's boxes, the lists, the tree and the equation grid runs nothing: no button
// of the editor answers it, so a description typed and not yet saved stays on the screen and the
// stored one stays as it was. (The search box's Enter, above, and the value box's, in the
// picker tests, are the two that act.) On a button with the focus it presses that button.
TEST(Calcs1Window, EnterInAnyOtherBoxRunsNothingAndPressesAFocusedButton) {
    test::TempCoreDatabase db;
    ProgramState state = test::state_on(db);
    ScriptedDialogService dialogs;
    const Calcs1Windows windows = making_milk_methane(state);
    Calcs1Window window(state, dialogs, windows);
    window.show();
    click(window, "Command13");
    click_node(window, QStringLiteral("Dairy cows"));
    click(window, "Command4");
    choose_calculation(window, QStringLiteral("Milk methane"));
    test::expect_enter_does_nothing(window, {"Text1", "Combo2", "Combo1", "Text2", "Check1",
                                             "List1", "Combo3", "TreeView1", "MSFlexGrid1"});
    EXPECT_EQ(child<QLineEdit>(window, "Text1")->text(), QStringLiteral("Milk methane12"));
    EXPECT_TRUE(dialogs.asked().empty());
    Database core = Database::open(state.core_db_path);
    Recordset rs = core.OpenRecordset(
        Select(QStringLiteral("Calculations"))
            .where(Condition::eq(QStringLiteral("Description"), QStringLiteral("Milk methane"))));
    EXPECT_FALSE(rs.Eof());    test::expect_focused_buttons_take_enter(window);
}

// The calculations editor's component search (box and Search) and the tree it fills, on the
// names of `case_blind_names` as first-level components 21..24.
TEST(Calcs1Window, TheComponentSearchIgnoresTheCaseOfEveryLetter) {
    test::CaseBlindCore core{QStringLiteral("core_fixture.sql"),
                             QStringLiteral("INSERT INTO [Components] VALUES (%1, '%2', 1, 1, 0);")};
    Calcs1Window window(core.state, core.dialogs, {});
    window.show();
    test::expect_case_blind_filter(
        [&](const QString& typed) {
            test::type_into(*child<QLineEdit>(window, "Text3"), typed, false);
            QTest::mouseClick(child<QPushButton>(window, "Command13"), Qt::LeftButton);
        },
        [&] { return test::nodes_of(*child<QTreeWidget>(window, "TreeView1")); });
}

TEST(Calcs1Window, ARightClickOnTheGridPopsUpTheModeMenu) {
    test::TempCoreDatabase db;
    ProgramState state = test::state_on(db);
    ScriptedDialogService dialogs;
    Calcs1Window window(state, dialogs, {});
    window.show();
    auto* grid = child<QTableView>(window, "MSFlexGrid1");
    EXPECT_EQ(grid->contextMenuPolicy(), Qt::CustomContextMenu);
    auto* menu = window.findChild<QMenu*>(QStringLiteral("mnuMode"));
    ASSERT_NE(menu, nullptr);
    emit grid->customContextMenuRequested(QPoint(10, 10));
    EXPECT_TRUE(menu->isVisible());
    menu->close();
    EXPECT_EQ(menu->actions().size(), 4);
}

TEST(Calcs1Window, ALayoutSmallerThanTheDesignShrinksNothingBelowNothing) {
    test::TempCoreDatabase db;
    ProgramState state = test::state_on(db);
    ScriptedDialogService dialogs;
    Calcs1Window window(state, dialogs, {});
    window.show();
    auto* grid = child<QTableView>(window, "MSFlexGrid1");
    auto* tree = child<QTreeWidget>(window, "TreeView1");
    const int designed_grid = grid->height();
    window.resize(window.width() + 200, window.height() + 100);
    QCoreApplication::processEvents();
    window.Sizecontrols();
    EXPECT_EQ(grid->height(), designed_grid + 100);
    window.resize(60, 60);
    QCoreApplication::processEvents();
    window.Sizecontrols();
    EXPECT_GE(grid->height(), 0);
    EXPECT_GE(grid->width(), 0);
    EXPECT_GE(tree->height(), 0);
}

// The stored equation of the calculation with the description, and its token rows as
// "text|DP ID|Type" in Sequence order.
QString stored_equation(const ProgramState& state, const QString& description) {
    Database core = Database::open_for_reading(state.core_db_path);
    Recordset rs = core.OpenRecordset(Select(QStringLiteral("Calculations"))
                                          .where(Condition::eq(QStringLiteral("Description"),
                                                               description)));
    QString stored = rs.text(QStringLiteral("Equation"));
    Recordset tokens = core.OpenRecordset(
        Select(QStringLiteral("Calculations Details"))
            .where(Condition::eq(QStringLiteral("Calc ID"),
                                 rs.whole(QStringLiteral("Calc ID")))));
    for (; !tokens.Eof(); tokens.MoveNext())
        stored += QLatin1Char(' ') + tokens.text(QStringLiteral("Data-Process")) +
                  QLatin1Char('|') + tokens.text(QStringLiteral("DP ID")) + QLatin1Char('|') +
                  tokens.text(QStringLiteral("Type"));
    return stored;
}

// The calculation editor as an administrator uses it on the dairy cows' "Enteric methane"
// (~1~*CH4): the picker opened on a new row in "Value" mode, the value typed key by key and
// Enter pressed in the box.
struct TypedEquation {
    explicit TypedEquation(const QString& decimal_separator = QStringLiteral("."))
        : state(with_separator(test::state_on(db), decimal_separator)),
          window(state, dialogs, new_calculation_dialog()) {
        window.show();
        click(window, "Command13");
        click_node(window, QStringLiteral("Dairy cows"));
        choose_calculation(window, QStringLiteral("Enteric methane"));
    }
    static ProgramState with_separator(ProgramState state, const QString& separator) {
        state.decimal_separator = separator;
        return state;
    }
    // New Calculation's dialog, counted as it shows: cancelled, or making "Milk methane" while
    // `creates` is set.
    Calcs1Windows new_calculation_dialog() {
        Calcs1Windows windows;
        windows.units_add = [this](const NewCalculationRequest& request) {
            ++new_calculation_dialogs;
            if (creates) making_milk_methane(state).units_add(request);
        };
        return windows;
    }
    void delete_rows() {
        for (int i = 0; i < 3; ++i) click(window, "Command7");
        EXPECT_TRUE(grid_texts(window).isEmpty());
    }
    void add_operator(const QString& op) { add_token(window, "Option2", op); }
    // Types into a new value row's box, pressing Enter after it or leaving the box open.
    void type_value(const QString& typed, bool enter = true) {
        click(window, "Command3");
        child<QRadioButton>(window, "Option4")->click();
        auto* grid = child<QTableView>(window, "MSFlexGrid1");
        test::user_double_click(*grid, grid->currentIndex());
        auto* box = child<QLineEdit>(window, "Text5");
        ASSERT_TRUE(box->isVisible());
        EXPECT_EQ(box->text(), "");
        QTest::keyClicks(box, typed);
        if (enter) QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(child<QWidget>(window, "Frame4")->isVisible(), !enter);
    }
    // Double-clicks the last row, a value, and types over its text without pressing Enter.
    void type_over_last_value(const QString& typed) {
        auto* grid = child<QTableView>(window, "MSFlexGrid1");
        const QModelIndex last = grid->model()->index(grid->model()->rowCount() - 1, 0);
        test::user_double_click(*grid, last);
        auto* box = child<QLineEdit>(window, "Text5");
        ASSERT_TRUE(box->isVisible());
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, typed);
        EXPECT_EQ(box->text(), typed);
    }
    // Runs a command that asks one question "Save changes" with `prompt`, answered `answer`.
    void run_asked(const std::function<void(TypedEquation&)>& run, int answer,
                   const QString& prompt) {
        const std::size_t asked = dialogs.asked().size();
        dialogs.answer_msgbox(answer);
        run(*this);
        ASSERT_EQ(dialogs.asked().size(), asked + 1);
        EXPECT_EQ(dialogs.asked().back().prompt, prompt);
        EXPECT_EQ(dialogs.asked().back().title, QStringLiteral("Save changes"));
    }
    // Save clicked; the words of the message it shows, the empty text when it shows none.
    QString save() {
        const std::size_t before = dialogs.asked().size();
        QTest::mouseClick(child<QPushButton>(window, "Command2"), Qt::LeftButton);
        if (dialogs.asked().size() == before) return {};
        EXPECT_EQ(dialogs.asked().back().title, "Cannot Save");
        return dialogs.asked().back().prompt;
    }
    // The refusals of Save, which offer OK alone, are answered as they come; any other question
    // takes the answer the test gives it.
    struct Dialogs : ScriptedDialogService {
        int MsgBox(const QString& prompt, int style, const QString& title) override {
            if (title == QLatin1String("Cannot Save")) answer_msgbox(msgbox::OK);
            return ScriptedDialogService::MsgBox(prompt, style, title);
        }
    };

    test::TempCoreDatabase db;
    ProgramState state;
    Dialogs dialogs;
    int new_calculation_dialogs = 0;
    bool creates = false;
    Calcs1Window window;
};

// The decimal mark of a locale ("de_DE.UTF-8"), as the program takes it for its own.
QString decimal_mark_of(const char* locale) {
    return QLocale(QString::fromLatin1(locale).section(QLatin1Char('.'), 0, 0)).decimalPoint();
}

const char* const kEntericMethane =
    "~1~*CH4 Number of dairy cows|1|1 *|1|2 CH4|2|3";
// The same with "*" and the value 2 added as `TypedEquation` adds them.
const char* const kEditedEntericMethane =
    "~1~*CH4*2 Number of dairy cows|1|1 *|1|2 CH4|2|3 *|1|2 2|0|4";

// The words Save refuses a value the evaluator would multiply by the constant e with: `quoted`
// is the value and its "e" as written.
QString times_e_refusal(const char* quoted) {
    return QStringLiteral(
               "This equation cannot be evaluated: \"%1\" is a value followed by \"e\" with no "
               "operator between them, which the evaluator reads as the value times the constant "
               "e: it has no exponent notation (\"1e-5\" reads 1 times e minus 5); write numbers "
               "in plain digits, and \"*e\" where the constant is meant. Nothing was saved.")
        .arg(QString::fromUtf8(quoted));
}

// The equation typed in place of the enteric methane's three rows: what Save stores, or the words
// it refuses with, the stored equation kept.
TEST(Calcs1Window, AnEquationTypedAsAValueIsStoredAsWrittenOrRefusedInWords) {
    struct Case {
        const char* typed;
        const char* stored;  // the equation and its tokens after Save; none when refused
        QString refusal;     // empty when stored
    };
    const Case cases[] = {
        // The evaluator would read 1e-400 as 1 x e - 400, and 1e5 as 1 x a name "e5".
        {"~1~*CH4*1e-400", nullptr, times_e_refusal("1e")},
        {"~1~E-3*CH4", nullptr, times_e_refusal("~1~E")},
        {"~1~*CH4*1e+-400", nullptr, times_e_refusal("1e")},
        {"~1~*CH4*1E5", nullptr,
         "This equation cannot be evaluated: \"e5\" is neither a data item, a database source "
         "nor a number. Nothing was saved."},
        // Enter in the empty box gave a value row with nothing in it: Save stored "".
        {"", nullptr,
         "Row 1 of the equation holds an empty value: type the value and press Enter, or delete "
         "the row. Nothing was saved."},
        {"   ", nullptr,
         "Row 1 of the equation holds an empty value: type the value and press Enter, or delete "
         "the row. Nothing was saved."},
        {"-~1~*CH4", "-~1~*CH4 -~1~*CH4|0|4", {}},
        // The evaluator's own products: 2(3) is 2 x 3, 2pi is 2 x pi.
        {"~1~*CH4*2(3)", "~1~*CH4*2(3) ~1~*CH4*2(3)|0|4", {}},
        {"~1~*CH4/2pi", "~1~*CH4/2pi ~1~*CH4/2pi|0|4", {}},
        // A division by zero comes of the values, and the runs name it.
        {"~1~/(~1~-145)*CH4", "~1~/(~1~-145)*CH4 ~1~/(~1~-145)*CH4|0|4", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TypedEquation editor;
        editor.delete_rows();
        editor.type_value(QString::fromUtf8(c.typed));
        EXPECT_EQ(editor.save(), c.refusal);
        EXPECT_EQ(stored_equation(editor.state, QStringLiteral("Enteric methane")),
                  QString::fromUtf8(c.stored ? c.stored : kEntericMethane));
    }
}

// Rows added after the enteric methane's ~1~*CH4 that put an "e" right after a value: the runs
// would multiply the methane, the cows or a number by e (0.117E-3 reads 0.117 x e - 3), so Save
// refuses in words and the stored equation stays, with either decimal mark. With "*" written
// before it the "e" is the constant, and the equation is stored.
TEST(Calcs1Window, AValueTheEvaluatorWouldMultiplyByEIsRefusedInWords) {
    struct Case {
        std::vector<const char*> rows;  // "*" the operator, any other a value typed
        const char* quoted;             // the value and its "e"; none when stored
    };
    const Case cases[] = {
        {{"E-3"}, "CH4E"},     {{"e-3"}, "CH4e"},    {{" E-3"}, "CH4 E"},   {{"E+-400"}, "CH4E"},
        {{"*1e--5"}, "1e"},    {{"*1e+(-5)"}, "1e"}, {{"*1E-(5)"}, "1E"},   {{"*", "1e-3"}, "1e"},
        {{"*", "2 E"}, "2 E"}, {{"*e-3"}, nullptr},  {{"*", "e"}, nullptr},
    };
    for (const char* locale : {"C", "de_DE.UTF-8"})
        for (const Case& c : cases) {
            QString rows;
            for (const char* row : c.rows) rows += QLatin1Char('|') + QLatin1String(row);
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(locale), rows).toStdString());
            const test::UserCLocale user(locale);
            TypedEquation editor{decimal_mark_of(locale)};
            for (const char* row : c.rows) {
                if (QLatin1String(row) == QLatin1String("*"))
                    editor.add_operator(QStringLiteral("*"));
                else
                    editor.type_value(QString::fromUtf8(row));
            }
            QString equation = QStringLiteral("~1~*CH4");
            for (const char* row : c.rows) equation += QString::fromUtf8(row);
            EXPECT_EQ(editor.save(), c.quoted ? times_e_refusal(c.quoted) : QString());
            EXPECT_EQ(
                stored_equation(editor.state, QStringLiteral("Enteric methane")).section(' ', 0, 0),
                c.quoted ? QStringLiteral("~1~*CH4") : equation);
        }
}

// A number typed as a value is read as every number typed in is: with the machine's decimal
// mark, the other mark parting the whole digits into groups of three; it is stored with ".".
TEST(Calcs1Window, ANumberTypedAsAValueIsReadByTheMachinesDecimalMark) {
    struct Case {
        const char* locale;
        const char* typed;
        const char* stored;  // none when refused
        const char* refusal;
    };
    const Case cases[] = {
        {"de_DE.UTF-8", "1.000", "~1~*CH4*1000", nullptr},
        {"de_DE.UTF-8", "0,5", "~1~*CH4*0.5", nullptr},
        {"fr_FR.UTF-8", "1.000", "~1~*CH4*1000", nullptr},
        {"fr_FR.UTF-8", "1.234,5", "~1~*CH4*1234.5", nullptr},
        {"de_DE.UTF-8", "0.5", nullptr,
         "Row 5 of the equation holds \"0.5\", which is no number: this computer's decimal mark "
         "is \",\", and \".\" may only part the whole digits into groups of three. Nothing was "
         "saved."},
        {"C", "1,000", "~1~*CH4*1000", nullptr},
        {"C", "0.5", "~1~*CH4*0.5", nullptr},
        {"C", "0,5", nullptr,
         "Row 5 of the equation holds \"0,5\", which is no number: this computer's decimal mark "
         "is \".\", and \",\" may only part the whole digits into groups of three. Nothing was "
         "saved."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.locale << " " << c.typed);
        const test::UserCLocale user(c.locale);
        TypedEquation editor{decimal_mark_of(c.locale)};
        editor.add_operator(QStringLiteral("*"));
        editor.type_value(QString::fromUtf8(c.typed));
        EXPECT_EQ(editor.save(), c.refusal ? QString::fromUtf8(c.refusal) : QString());
        EXPECT_EQ(stored_equation(editor.state, QStringLiteral("Enteric methane")).section(' ', 0, 0),
                  QString::fromUtf8(c.stored ? c.stored : "~1~*CH4"));
    }
}

// A stored value shows with the machine's mark and is stored again as itself.
TEST(Calcs1Window, AStoredValueReopensWithTheMachinesMarkAndSavesAsItself) {
    for (const char* locale : test::kCommaLocales) {
        SCOPED_TRACE(locale);
        const test::UserCLocale user(locale);
        TypedEquation editor{QStringLiteral(",")};
        click_node(editor.window, QStringLiteral("Dairy cows"));
        choose_calculation(editor.window, QStringLiteral("Milk cooling energy"));
        EXPECT_EQ(grid_texts(editor.window).last(), "0,05|0|4");
        EXPECT_EQ(editor.save(), QString());
        EXPECT_EQ(stored_equation(editor.state, QStringLiteral("Milk cooling energy")),
                  "~2~*0.05 Milk produced|2|1 *|1|2 0.05|0|4");
    }
}

// What the open value box holds is what Save stores, as if Enter had been pressed in it; an
// equation left with no token is refused. Before, Save read the row as it was under the box:
// an empty row, left out, so that the calculation lost its tokens and kept an empty equation,
// or the value the box was typed over.
TEST(Calcs1Window, SaveTakesWhatTheOpenValueBoxHolds) {
    struct Case {
        const char* what;
        std::function<void(TypedEquation&)> edit;
        const char* stored;  // none when refused
        const char* refusal;
    };
    const Case cases[] = {
        {"alone",
         [](TypedEquation& e) {
             e.delete_rows();
             e.type_value(QStringLiteral("~1~*CH4*2"), false);
         },
         "~1~*CH4*2 ~1~*CH4*2|0|4", nullptr},
        {"the box left empty",
         [](TypedEquation& e) {
             e.delete_rows();
             e.type_value(QString(), false);
         },
         nullptr,
         "Row 1 of the equation holds an empty value: type the value and press Enter, or delete "
         "the row. Nothing was saved."},
        {"after other rows",
         [](TypedEquation& e) {
             e.add_operator(QStringLiteral("*"));
             e.type_value(QStringLiteral("2"), false);
         },
         "~1~*CH4*2 Number of dairy cows|1|1 *|1|2 CH4|2|3 *|1|2 2|0|4", nullptr},
        {"typed over a saved value",
         [](TypedEquation& e) {
             e.type_value(QStringLiteral("*2"));
             EXPECT_EQ(e.save(), QString());
             e.type_over_last_value(QStringLiteral("*3"));
         },
         "~1~*CH4*3 Number of dairy cows|1|1 *|1|2 CH4|2|3 *3|0|4", nullptr},
        {"the equation emptied", [](TypedEquation& e) { e.delete_rows(); }, nullptr,
         "The equation holds no token. Add its rows, or remove the calculation with Delete "
         "Calculation. Nothing was saved."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TypedEquation editor;
        c.edit(editor);
        EXPECT_EQ(editor.save(), c.refusal ? QString::fromUtf8(c.refusal) : QString());
        EXPECT_FALSE(child<QWidget>(editor.window, "Frame4")->isVisible());
        EXPECT_EQ(stored_equation(editor.state, QStringLiteral("Enteric methane")),
                  QString::fromUtf8(c.stored ? c.stored : kEntericMethane));
    }
}

// Display and Copy read the grid too, and take the open box first as Save does.
TEST(Calcs1Window, DisplayAndCopyTakeWhatTheOpenValueBoxHolds) {
    TypedEquation editor;
    editor.type_value(QStringLiteral("*2"), false);
    click(editor.window, "Command8");
    EXPECT_EQ(child<QTextEdit>(editor.window, "Text2")->toPlainText(),
              " Number of dairy cows * CH4 *2");
    editor.type_over_last_value(QStringLiteral("*3"));
    click(editor.window, "Command9");
    click(editor.window, "Command10");
    EXPECT_EQ(grid_texts(editor.window).last(), "*3|0|4");
}

// A number reads the same in a value row of its own and inside a longer value. Where the
// machine's decimal mark is ",", the row of its own reads "1.000" as 1000, while the equation
// would read "*1.000" as 1 x 1 (stored as typed, Save read 1 for it): that is refused in words
// as "*2,5" is.
TEST(Calcs1Window, AValueReadsTheSameHoweverItIsSplitIntoRows) {
    struct Case {
        const char* locale;
        std::vector<const char*> rows;  // "*" the operator, any other a value typed
        const char* stored;             // the equation; none when refused
        const char* refusal;
    };
    // Both comma locales part groups with ".".
    const char* const dot_refusal =
        "Row 4 of the equation holds \"*1.000\", whose \".\" the equation would read as the "
        "decimal mark, while on this computer \",\" is the decimal mark and \".\" parts groups of "
        "three: type each number as a value row of its own. Nothing was saved.";
    const Case cases[] = {
        {"de_DE.UTF-8", {"*", "1.000"}, "~1~*CH4*1000", nullptr},
        {"de_DE.UTF-8", {"*1.000"}, nullptr, dot_refusal},
        {"de_DE.UTF-8", {"*", "2,5"}, "~1~*CH4*2.5", nullptr},
        {"de_DE.UTF-8", {"*2,5"}, nullptr,
         "This equation cannot be evaluated: a comma stands outside a function's brackets, where "
         "it separates nothing and one of the values beside it would be left out. Nothing was "
         "saved."},
        {"fr_FR.UTF-8", {"*1.000"}, nullptr, dot_refusal},
        {"de_DE.UTF-8", {"*(1+1)"}, "~1~*CH4*(1+1)", nullptr},
        // Where the mark is ".", both read 1.000 as 1.
        {"C", {"*", "1.000"}, "~1~*CH4*1.000", nullptr},
        {"C", {"*1.000"}, "~1~*CH4*1.000", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.locale << " " << c.rows.back());
        const test::UserCLocale user(c.locale);
        TypedEquation editor{decimal_mark_of(c.locale)};
        for (const char* row : c.rows) {
            if (QLatin1String(row) == QLatin1String("*"))
                editor.add_operator(QStringLiteral("*"));
            else
                editor.type_value(QString::fromUtf8(row));
        }
        EXPECT_EQ(editor.save(), c.refusal ? QString::fromUtf8(c.refusal) : QString());
        EXPECT_EQ(stored_equation(editor.state, QStringLiteral("Enteric methane")).section(' ', 0, 0),
                  QString::fromUtf8(c.stored ? c.stored : "~1~*CH4"));
    }
}

// Escape (outside the grid and its picker, which keep it), the close box or "Close" with an
// equation not saved asks first: Cancel keeps the window and the rows, No closes without them, Yes
// saves and closes, or keeps the window when Save refuses. An equation as loaded closes at once.
TEST(Calcs1Window, ClosingWithAnEquationNotSavedAsksFirst) {
    const auto escape = [](TypedEquation& e) { QTest::keyClick(&e.window, Qt::Key_Escape); };
    const auto close_box = [](TypedEquation& e) { e.window.close(); };
    const auto close_button = [](TypedEquation& e) { click(e.window, "Command1"); };
    const QString asked = QStringLiteral("Do you want to save changes to the equation?");
    struct Case {
        const char* what;
        std::function<void(TypedEquation&)> edit;
        std::function<void(TypedEquation&)> close;
        int answer;  // 0 when nothing is asked
        bool closed;
        const char* stored;
    };
    const Case cases[] = {
        {"nothing changed", [](TypedEquation&) {}, escape, 0, true, kEntericMethane},
        {"nothing changed, the close box", [](TypedEquation&) {}, close_box, 0, true,
         kEntericMethane},
        {"nothing changed, Close", [](TypedEquation&) {}, close_button, 0, true, kEntericMethane},
        {"a row added, Cancel", [](TypedEquation& e) { e.add_operator(QStringLiteral("*")); },
         escape, msgbox::Cancel, false, kEntericMethane},
        {"a row added, the close box, Cancel",
         [](TypedEquation& e) { e.add_operator(QStringLiteral("*")); }, close_box, msgbox::Cancel,
         false, kEntericMethane},
        {"a row added, No", [](TypedEquation& e) { e.add_operator(QStringLiteral("*")); },
         close_button, msgbox::No, true, kEntericMethane},
        {"rows added, Yes",
         [](TypedEquation& e) {
             e.add_operator(QStringLiteral("*"));
             e.type_value(QStringLiteral("2"));
         },
         escape, msgbox::Yes, true, kEditedEntericMethane},
        {"the open box typed in, Yes",
         [](TypedEquation& e) { e.type_value(QStringLiteral("*2"), false); }, escape, msgbox::Yes,
         true, "~1~*CH4*2 Number of dairy cows|1|1 *|1|2 CH4|2|3 *2|0|4"},
        {"the equation emptied, Yes, Save refuses", [](TypedEquation& e) { e.delete_rows(); },
         escape, msgbox::Yes, false, kEntericMethane},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TypedEquation editor;
        c.edit(editor);
        const QStringList rows = grid_texts(editor.window);
        const std::size_t before = editor.dialogs.asked().size();
        if (c.answer) editor.dialogs.answer_msgbox(c.answer);
        c.close(editor);
        // A Save that refuses says so after the question.
        const std::size_t refusals = c.answer == msgbox::Yes && !c.closed ? 1 : 0;
        ASSERT_EQ(editor.dialogs.asked().size(), before + (c.answer ? 1 : 0) + refusals);
        if (refusals) {
            EXPECT_EQ(editor.dialogs.asked().back().title, "Cannot Save");
        }
        if (c.answer) {
            EXPECT_EQ(editor.dialogs.asked()[before].prompt, asked);
            EXPECT_EQ(editor.dialogs.asked()[before].title, "Save changes");
            EXPECT_EQ(editor.dialogs.asked()[before].style, msgbox::YesNoCancel + msgbox::Question);
        }
        EXPECT_EQ(editor.window.isVisible(), !c.closed);
        if (!c.closed) {
            EXPECT_EQ(grid_texts(editor.window), rows);
        }
        EXPECT_EQ(stored_equation(editor.state, QStringLiteral("Enteric methane")),
                  QString::fromUtf8(c.stored));
    }
}

// Another calculation or another node chosen, by the mouse or by the keys, with the equation
// not saved asks first, as Close does: Cancel keeps the edited rows and leaves the highlight on
// the calculation and the node they belong to, No shows the entry chosen without storing them,
// Yes stores them and then shows it.
TEST(Calcs1Window, ChoosingAnotherEntryWithAnEquationNotSavedAsksFirst) {
    const struct {
        const char* way;
        bool in_tree;  // the node below Dairy cows, rather than the next calculation
        std::function<void(QTreeWidget&, QListWidget&)> choose;
    } ways[] = {
        {"a click on the next calculation", false,
         [](QTreeWidget&, QListWidget& list) {
             QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                               list.visualItemRect(list.item(1)).center());
         }},
        {"Down in the calculation list", false,
         [](QTreeWidget&, QListWidget& list) { QTest::keyClick(&list, Qt::Key_Down); }},
        {"a click on the next node", true,
         [](QTreeWidget& tree, QListWidget&) {
             QTreeWidgetItem* below = tree.itemBelow(tree.currentItem());
             QTest::mouseClick(tree.viewport(), Qt::LeftButton, {},
                               tree.visualItemRect(below).center());
         }},
        {"Down in the tree", true,
         [](QTreeWidget& tree, QListWidget&) { QTest::keyClick(&tree, Qt::Key_Down); }},
    };
    for (const auto& way : ways)
        for (const int answer : {msgbox::Cancel, msgbox::No, msgbox::Yes}) {
            SCOPED_TRACE(testing::Message() << way.way << ", answer " << answer);
            TypedEquation editor;
            auto* tree = child<QTreeWidget>(editor.window, "TreeView1");
            auto* list = child<QListWidget>(editor.window, "List1");
            ASSERT_EQ(tree->currentItem()->text(0), QStringLiteral("Dairy cows"));
            ASSERT_EQ(list->currentItem()->text(), QStringLiteral("Enteric methane"));
            const QString next_node = tree->itemBelow(tree->currentItem())->text(0);
            const QString next_calculation = list->item(1)->text();
            editor.add_operator(QStringLiteral("*"));
            editor.type_value(QStringLiteral("2"));
            const QStringList rows = grid_texts(editor.window);
            const std::size_t before = editor.dialogs.asked().size();
            editor.dialogs.answer_msgbox(answer);
            way.choose(*tree, *list);
            ASSERT_EQ(editor.dialogs.asked().size(), before + 1);
            EXPECT_EQ(editor.dialogs.asked().back().prompt,
                      QStringLiteral("Do you want to save changes to the equation?"));
            EXPECT_EQ(editor.dialogs.asked().back().title, QStringLiteral("Save changes"));
            EXPECT_EQ(
                stored_equation(editor.state, QStringLiteral("Enteric methane")),
                QString::fromUtf8(answer == msgbox::Yes ? kEditedEntericMethane : kEntericMethane));
            if (answer == msgbox::Cancel) {
                EXPECT_EQ(grid_texts(editor.window), rows);
                EXPECT_EQ(tree->currentItem()->text(0), QStringLiteral("Dairy cows"));
                EXPECT_EQ(list->currentItem()->text(), QStringLiteral("Enteric methane"));
                EXPECT_EQ(child<QLineEdit>(editor.window, "Text1")->text(),
                          QStringLiteral("Enteric methane"));
                // The same edit closes after its question.
                editor.dialogs.answer_msgbox(msgbox::No);
                click(editor.window, "Command1");
                EXPECT_FALSE(editor.window.isVisible());
            } else if (way.in_tree) {
                EXPECT_EQ(tree->currentItem()->text(0), next_node);
                EXPECT_NE(grid_texts(editor.window), rows);
            } else {
                EXPECT_EQ(list->currentItem()->text(), next_calculation);
                EXPECT_EQ(child<QLineEdit>(editor.window, "Text1")->text(), next_calculation);
                EXPECT_NE(grid_texts(editor.window), rows);
            }
        }
}

// The Suspend stored for the calculation with the description.
long long stored_suspend(const ProgramState& state, const QString& description) {
    Database core = Database::open_for_reading(state.core_db_path);
    Recordset rs =
        core.OpenRecordset(Select(QStringLiteral("Calculations"))
                               .where(Condition::eq(QStringLiteral("Description"), description)));
    return rs.whole(QStringLiteral("Suspend"));
}

// No table but the calculations (and their tokens, with `tokens`) changed from `before`.
void expect_calculation_rows_alone_changed(
    const std::map<std::string, std::vector<std::string>>& before,
    const std::map<std::string, std::vector<std::string>>& after, bool tokens) {
    for (const auto& [table, table_rows] : before) {
        if (table != "Calculations" && (table != "Calculations Details" || !tokens)) {
            EXPECT_EQ(after.at(table), table_rows) << table;
        }
    }
}

// Every command that fills the calculation list afresh, which loads the stored equation of the
// calculation it selects, asks first about an equation not saved, as choosing another entry
// does: Cancel keeps the edited rows and runs nothing, No runs the command without them, Yes
// stores them and then runs it. No other table changes.
TEST(Calcs1Window, ACommandThatFillsTheListAfreshAsksFirstAboutAnEquationNotSaved) {
    const auto new_calculation = [](TypedEquation& e) { click(e.window, "Command4"); };
    const struct {
        const char* command;
        bool creates;  // the dialog of New Calculation makes "Milk methane" rather than cancel
        std::function<void(TypedEquation&)> run;
        std::function<bool(TypedEquation&)> acted;
    } commands[] = {
        {"New Calculation, its dialog cancelled", false, new_calculation,
         [](TypedEquation& e) { return e.new_calculation_dialogs == 1; }},
        {"New Calculation, a calculation made", true, new_calculation,
         [](TypedEquation& e) {
             return e.new_calculation_dialogs == 1 &&
                    !child<QListWidget>(e.window, "List1")
                         ->findItems(QStringLiteral("Milk methane"), Qt::MatchExactly)
                         .isEmpty();
         }},
        {"the record's Save with Suspend ticked", false,
         [](TypedEquation& e) {
             child<QCheckBox>(e.window, "Check1")->click();
             click(e.window, "Command11");
         },
         [](TypedEquation& e) {
             return stored_suspend(e.state, QStringLiteral("Enteric methane")) == 1;
         }},
    };
    for (const auto& command : commands)
        for (const int answer : {msgbox::Cancel, msgbox::No, msgbox::Yes}) {
            SCOPED_TRACE(testing::Message() << command.command << ", answer " << answer);
            TypedEquation editor;
            editor.creates = command.creates;
            const QStringList loaded = grid_texts(editor.window);
            editor.add_operator(QStringLiteral("*"));
            editor.type_value(QStringLiteral("2"));
            const QStringList rows = grid_texts(editor.window);
            const auto before = test::database_rows(editor.state.core_db_path);
            ASSERT_NO_FATAL_FAILURE(
                editor.run_asked(command.run, answer,
                                 QStringLiteral("Do you want to save changes to the equation?")));
            const auto after = test::database_rows(editor.state.core_db_path);
            EXPECT_EQ(child<QListWidget>(editor.window, "List1")->currentItem()->text(),
                      QStringLiteral("Enteric methane"));
            if (answer == msgbox::Cancel) {
                EXPECT_EQ(after, before);
                EXPECT_EQ(grid_texts(editor.window), rows);
                EXPECT_EQ(editor.new_calculation_dialogs, 0);
                continue;
            }
            EXPECT_TRUE(command.acted(editor));
            EXPECT_EQ(
                stored_equation(editor.state, QStringLiteral("Enteric methane")),
                QString::fromUtf8(answer == msgbox::Yes ? kEditedEntericMethane : kEntericMethane));
            EXPECT_EQ(grid_texts(editor.window), answer == msgbox::Yes ? rows : loaded);
            expect_calculation_rows_alone_changed(before, after, answer == msgbox::Yes);
        }
}

// The record's fields typed over count as an edit not saved: every command that shows another
// record asks about the calculation first. Cancel keeps the fields (and an edited equation) and
// runs nothing, No runs the command with the stored record, Yes stores the edits and then runs
// it. Nothing but the calculation's row (and its tokens, with the equation edited) is written.
TEST(Calcs1Window, ACommandThatShowsAnotherRecordAsksFirstAboutTheRecordNotSaved) {
    const struct {
        const char* edit;
        std::function<void(TypedEquation&)> make;
        const char* description;  // stored on Yes
        long long suspend;        // stored on Yes
        bool equation;            // the equation edited too
    } edits[] = {
        {"the description typed over",
         [](TypedEquation& e) {
             auto* box = child<QLineEdit>(e.window, "Text1");
             box->setFocus(Qt::MouseFocusReason);
             QTest::keyClick(box, Qt::Key_End);
             QTest::keyClicks(box, QStringLiteral(" X"));
         },
         "Enteric methane X", 0, false},
        {"Suspend ticked", [](TypedEquation& e) { child<QCheckBox>(e.window, "Check1")->click(); },
         "Enteric methane", 1, false},
        {"Suspend ticked and the equation edited",
         [](TypedEquation& e) {
             child<QCheckBox>(e.window, "Check1")->click();
             e.add_operator(QStringLiteral("*"));
             e.type_value(QStringLiteral("2"));
         },
         "Enteric methane", 1, true},
    };
    const struct {
        const char* command;
        std::function<void(TypedEquation&)> run;
        std::function<bool(TypedEquation&)> acted;
    } commands[] = {
        {"a click on the next calculation",
         [](TypedEquation& e) {
             choose_calculation(e.window, QStringLiteral("Manure nitrous oxide"));
         },
         [](TypedEquation& e) {
             return child<QListWidget>(e.window, "List1")->currentItem()->text() ==
                        QStringLiteral("Manure nitrous oxide") &&
                    child<QLineEdit>(e.window, "Text1")->text() ==
                        QStringLiteral("Manure nitrous oxide");
         }},
        {"a click on the next node",
         [](TypedEquation& e) {
             auto* tree = child<QTreeWidget>(e.window, "TreeView1");
             QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                               tree->visualItemRect(tree->itemBelow(tree->currentItem())).center());
         },
         [](TypedEquation& e) {
             auto* tree = child<QTreeWidget>(e.window, "TreeView1");
             return tree->currentItem()->text(0) != QStringLiteral("Dairy cows");
         }},
        {"New Calculation, its dialog cancelled",
         [](TypedEquation& e) { click(e.window, "Command4"); },
         [](TypedEquation& e) { return e.new_calculation_dialogs == 1; }},
        {"Close", [](TypedEquation& e) { click(e.window, "Command1"); },
         [](TypedEquation& e) { return !e.window.isVisible(); }},
    };
    for (const auto& edit : edits)
        for (const auto& command : commands)
            for (const int answer : {msgbox::Cancel, msgbox::No, msgbox::Yes}) {
                SCOPED_TRACE(testing::Message()
                             << edit.edit << ", " << command.command << ", answer " << answer);
                TypedEquation editor;
                edit.make(editor);
                const QString typed = child<QLineEdit>(editor.window, "Text1")->text();
                const QStringList rows = grid_texts(editor.window);
                const auto before = test::database_rows(editor.state.core_db_path);
                ASSERT_NO_FATAL_FAILURE(editor.run_asked(
                    command.run, answer,
                    QStringLiteral("Do you want to save changes to the calculation?")));
                const auto after = test::database_rows(editor.state.core_db_path);
                if (answer == msgbox::Cancel) {
                    EXPECT_EQ(after, before);
                    EXPECT_TRUE(editor.window.isVisible());
                    EXPECT_EQ(editor.new_calculation_dialogs, 0);
                    EXPECT_EQ(child<QListWidget>(editor.window, "List1")->currentItem()->text(),
                              QStringLiteral("Enteric methane"));
                    EXPECT_EQ(child<QLineEdit>(editor.window, "Text1")->text(), typed);
                    EXPECT_EQ(child<QCheckBox>(editor.window, "Check1")->isChecked(),
                              edit.suspend == 1);
                    EXPECT_EQ(grid_texts(editor.window), rows);
                    continue;
                }
                EXPECT_TRUE(command.acted(editor));
                if (answer == msgbox::No) {
                    EXPECT_EQ(after, before);
                    if (editor.window.isVisible()) {
                        EXPECT_FALSE(child<QCheckBox>(editor.window, "Check1")->isChecked());
                    }
                    continue;
                }
                const QString description = QString::fromUtf8(edit.description);
                EXPECT_EQ(stored_suspend(editor.state, description), edit.suspend);
                EXPECT_EQ(
                    stored_equation(editor.state, description),
                    QString::fromUtf8(edit.equation ? kEditedEntericMethane : kEntericMethane));
                expect_calculation_rows_alone_changed(before, after, edit.equation);
            }
}

// A search rebuilds the tree alone: the calculation list, the record and an equation not saved
// stay as they are, nothing is asked or written, and Save then stores the edited rows.
TEST(Calcs1Window, ASearchKeepsAnEquationNotSavedAndAsksNothing) {
    const struct {
        const char* way;
        std::function<void(Calcs1Window&)> search;
        QStringList roots;
    } ways[] = {
        {"Search",
         [](Calcs1Window& w) { click(w, "Command13"); },
         {"Arable land", "Dairy herd", "Farm energy"}},
        {"Enter in the box, nothing found",
         [](Calcs1Window& w) {
             auto* box = child<QLineEdit>(w, "Text3");
             box->setFocus(Qt::MouseFocusReason);
             QTest::keyClicks(box, QStringLiteral("zzz"));
             QTest::keyClick(box, Qt::Key_Return);
         },
         {}},
        {"the level list",
         [](Calcs1Window& w) {
             auto* level = child<QComboBox>(w, "Combo3");
             level->setFocus(Qt::TabFocusReason);
             QTest::keyClick(level, Qt::Key_Down);
         },
         {"Dairy cows", "Diesel use", "Grassland", "Hedgerows", "Slurry store", "Winter wheat"}},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        TypedEquation editor;
        editor.add_operator(QStringLiteral("*"));
        editor.type_value(QStringLiteral("2"));
        const QStringList rows = grid_texts(editor.window);
        const auto before = test::database_rows(editor.state.core_db_path);
        const std::size_t asked = editor.dialogs.asked().size();
        way.search(editor.window);
        EXPECT_EQ(test::roots_of(*child<QTreeWidget>(editor.window, "TreeView1")), way.roots);
        EXPECT_EQ(editor.dialogs.asked().size(), asked);
        EXPECT_EQ(test::database_rows(editor.state.core_db_path), before);
        EXPECT_EQ(grid_texts(editor.window), rows);
        EXPECT_EQ(child<QListWidget>(editor.window, "List1")->currentItem()->text(),
                  QStringLiteral("Enteric methane"));
        EXPECT_EQ(editor.save(), QString());
        EXPECT_EQ(stored_equation(editor.state, QStringLiteral("Enteric methane")),
                  QString::fromUtf8(kEditedEntericMethane));
    }
}

// The equation grid, driven as an administrator drives it: every command that makes a token row
// current leaves the buttons that follow on that row. The dairy cows' "Enteric methane" loads as
// "Number of dairy cows", "*", "CH4".
TEST(Calcs1Window, TheButtonsAfterACommandActOnTheRowItMadeCurrent) {
    const auto click_row = [](TypedEquation& e, int row) {
        auto* grid = child<QTableView>(e.window, "MSFlexGrid1");
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row - 1, 0)).center());
    };
    const struct {
        const char* command;
        std::function<void(TypedEquation&)> make_current;
        const char* then;  // the button pressed next
        QStringList rows;  // the grid afterwards
    } cases[] = {
        {"loading the calculation: its last token row is current", [](TypedEquation&) {},
         "Command7", {"Number of dairy cows|1|1", "*|1|2"}},
        {"Add rows: the new row is current",
         [](TypedEquation& e) { click(e.window, "Command3"); }, "Command7",
         {"Number of dairy cows|1|1", "*|1|2", "CH4|2|3"}},
        {"a click on the first row", [&](TypedEquation& e) { click_row(e, 1); }, "Command6",
         {"*|1|2", "Number of dairy cows|1|1", "CH4|2|3"}},
        {"Move up: the moved token stays current",
         [&](TypedEquation& e) {
             click_row(e, 3);
             click(e.window, "Command5");
         },
         "Command5", {"CH4|2|3", "Number of dairy cows|1|1", "*|1|2"}},
        {"Move down: the moved token stays current",
         [&](TypedEquation& e) {
             click_row(e, 1);
             click(e.window, "Command6");
         },
         "Command6", {"*|1|2", "CH4|2|3", "Number of dairy cows|1|1"}},
        {"Save: the last token row becomes current",
         [&](TypedEquation& e) {
             click_row(e, 1);
             EXPECT_EQ(e.save(), QString());
         },
         "Command7", {"Number of dairy cows|1|1", "*|1|2"}},
        {"Copy, then Paste: the last row is current",
         [&](TypedEquation& e) {
             click_row(e, 1);
             click(e.window, "Command9");
             click(e.window, "Command10");
         },
         "Command7", {"Number of dairy cows|1|1", "*|1|2"}},
        {"Delete rows: the row below takes the place",
         [&](TypedEquation& e) {
             click_row(e, 1);
             click(e.window, "Command7");
         },
         "Command7", {"CH4|2|3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        TypedEquation editor;
        c.make_current(editor);
        click(editor.window, c.then);
        EXPECT_EQ(grid_texts(editor.window), c.rows);
    }
}

// Delete Calculation of the component's only calculation: the editor shows no calculation, as
// before one was chosen, rather than the grid, text and type of the one gone.
TEST(Calcs1Window, AfterDeleteCalculationTheDeletedOneIsNoLongerShown) {
    test::TempCoreDatabase db;
    ProgramState state = test::state_on(db);
    ScriptedDialogService dialogs;
    Calcs1Window window(state, dialogs, {});
    window.show();
    click(window, "Command13");
    click_node(window, QStringLiteral("Hedgerows"));
    choose_calculation(window, QStringLiteral("Hedgerow carbon"));
    ASSERT_FALSE(grid_texts(window).isEmpty());
    ASSERT_FALSE(child<QTextEdit>(window, "Text2")->toPlainText().trimmed().isEmpty());
    ASSERT_FALSE(child<QComboBox>(window, "Combo2")->currentText().isEmpty());
    dialogs.answer_msgbox(msgbox::Yes);
    click(window, "Command12");
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].title, "Delete");
    EXPECT_EQ(child<QListWidget>(window, "List1")->count(), 0);
    EXPECT_TRUE(grid_texts(window).isEmpty());
    EXPECT_EQ(child<QLineEdit>(window, "Text1")->text(), "");
    EXPECT_EQ(child<QTextEdit>(window, "Text2")->toPlainText().trimmed(), "");
    EXPECT_EQ(child<QComboBox>(window, "Combo2")->currentIndex(), -1);
    EXPECT_EQ(child<QComboBox>(window, "Combo1")->currentIndex(), -1);
    EXPECT_FALSE(child<QCheckBox>(window, "Check1")->isChecked());
    EXPECT_FALSE(child<QPushButton>(window, "Command11")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(window, "Command12")->isEnabled());
}

// Enter held on "Delete Calculation" past the key's repeat delay: the question opens once, as
// the key comes up, and stays open for the user to answer; the calculation stays meanwhile.
TEST(Calcs1Window, AHeldEnterOnDeleteCalculationLeavesItsQuestionOpen) {
    test::TempCoreDatabase db;
    ProgramState state = test::state_on(db);
    QtDialogService dialogs;
    Calcs1Window window(state, dialogs, {});
    window.show();
    click(window, "Command13");
    click_node(window, QStringLiteral("Hedgerows"));
    choose_calculation(window, QStringLiteral("Hedgerow carbon"));
    const test::HeldKey held = test::hold_key(*child<QPushButton>(window, "Command12"), Qt::Key_Return);
    EXPECT_EQ(held.questions,
              QStringList{QStringLiteral("Are you sure you want to delete this calculation?")});
    EXPECT_TRUE(held.open_after_release);
    EXPECT_TRUE(held.answered_by_press);
    EXPECT_EQ(child<QListWidget>(window, "List1")->count(), 1);
    EXPECT_FALSE(grid_texts(window).isEmpty());
}

// Space and Enter held, as X sends them, on each button of the editor that asks: "Delete
// Calculation", and "Close", "New Calculation" and the record's "Save" with an edited equation. The
// question opens once and stays open however the repeats came; a press given after it showed
// answers it (No, or Cancel where it has one); no row of the core changes and the window stays.
TEST(Calcs1Window, AKeyHeldOnAButtonThatAsksLeavesItsQuestionOpen) {
    const struct {
        const char* button;
        bool edits;
        QString question;
    } buttons[] = {
        {"Command12", false, "Are you sure you want to delete this calculation?"},
        {"Command1", true, "Do you want to save changes to the equation?"},
        {"Command4", true, "Do you want to save changes to the equation?"},
        {"Command11", true, "Do you want to save changes to the equation?"},
    };
    for (const auto& b : buttons) {
        for (const test::ButtonKey& k : test::kButtonKeys) {
            SCOPED_TRACE(std::string(b.button) + ", " + k.name);
            test::TempCoreDatabase db;
            ProgramState state = test::state_on(db);
            QtDialogService dialogs;
            Calcs1Window window(state, dialogs, {});
            window.show();
            click(window, "Command13");
            click_node(window, QStringLiteral("Hedgerows"));
            choose_calculation(window, QStringLiteral("Hedgerow carbon"));
            if (b.edits) add_token(window, "Option4", QStringLiteral("2"));
            const QStringList shown = grid_texts(window);
            const auto before = test::database_rows(state.core_db_path);
            test::Hold hold;
            hold.modifiers = k.modifiers;
            const test::HeldKey held =
                test::hold_key(*child<QPushButton>(window, b.button), k.key, hold);
            EXPECT_EQ(held.questions, QStringList{b.question});
            EXPECT_TRUE(held.open_after_release);
            EXPECT_TRUE(held.answered_by_press);
            EXPECT_EQ(held.left_open, QStringList());
            EXPECT_EQ(test::database_rows(state.core_db_path), before);
            EXPECT_TRUE(window.isVisible());
            EXPECT_EQ(child<QListWidget>(window, "List1")->count(), 1);
            EXPECT_EQ(grid_texts(window), shown);
        }
    }
}

// The tree, the calculation list, the grid and the picker's list, driven by the mouse and the
// keys on several entries each. The tree's and the lists' clicks refresh the window from inside
// the view's own signal; the view keeps its items through that, for one rebuilt there would go
// on reading the item it was handling after it was freed. After each step the window is up and
// shows what was chosen.
TEST(Calcs1Window, TheTreeListsAndGridTakeClicksAndKeysOnEveryEntry) {
    test::TempCoreDatabase db;
    ProgramState state = test::state_on(db);
    ScriptedDialogService dialogs;
    Calcs1Window window(state, dialogs, {});
    window.show();
    click(window, "Command13");
    auto* tree = child<QTreeWidget>(window, "TreeView1");
    const std::vector<QTreeWidgetItem*> nodes = test::opened_nodes(*tree);
    const auto click_item = [&](QTreeWidgetItem* node) {
        tree->scrollToItem(node);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          tree->visualItemRect(node).center());
    };
    ASSERT_GT(nodes.size(), 10u);
    for (QTreeWidgetItem* node : nodes) {
        SCOPED_TRACE(node->text(0).toStdString());
        click_item(node);
        ASSERT_TRUE(window.isVisible());
        EXPECT_EQ(window.model().TreeView1.SelectedItem(), node->data(0, Qt::UserRole).toInt());
        EXPECT_EQ(tree->currentItem(), node);
    }

    // Dairy cows has three calculations: Enteric methane, Manure nitrous oxide, Milk cooling
    // energy.
    click_item(tree->findItems(QStringLiteral("Dairy cows"), Qt::MatchExactly | Qt::MatchRecursive)
                   .front());
    auto* list = child<QListWidget>(window, "List1");
    ASSERT_EQ(list->count(), 3);
    const auto click_row = [&](QListWidget& view, int row) {
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {},
                          view.visualItemRect(view.item(row)).center());
    };
    for (int row : {2, 0, 1}) {
        click_row(*list, row);
        ASSERT_TRUE(window.isVisible());
        EXPECT_EQ(child<QLineEdit>(window, "Text1")->text(), list->item(row)->text());
    }
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(child<QLineEdit>(window, "Text1")->text(), QStringLiteral("Enteric methane"));

    // Enteric methane is ~1~*CH4: three tokens.
    auto* grid = child<QTableView>(window, "MSFlexGrid1");
    ASSERT_EQ(grid->model()->rowCount(), 3);
    for (int row : {2, 0, 1}) {
        const QModelIndex cell = grid->model()->index(row, 0);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
        ASSERT_TRUE(window.isVisible());
        EXPECT_EQ(grid->currentIndex(), cell);
    }
    // The operator of row 2 replaced from the picker's list, clicked as the user clicks it.
    child<QRadioButton>(window, "Option2")->click();
    test::user_double_click(*grid, grid->currentIndex());
    auto* picker = child<QListWidget>(window, "List5");
    ASSERT_TRUE(picker->isVisible());
    const QList<QListWidgetItem*> plus = picker->findItems(QStringLiteral("+"), Qt::MatchExactly);
    ASSERT_EQ(plus.size(), 1);
    QTest::mouseClick(picker->viewport(), Qt::LeftButton, {},
                      picker->visualItemRect(plus.front()).center());
    ASSERT_TRUE(window.isVisible());
    EXPECT_FALSE(child<QWidget>(window, "Frame4")->isVisible());
    // Each row "text|DP ID|Type": data item 1, the function "+" (code 2), the database source CH4.
    EXPECT_EQ(grid_texts(window), QStringList({"Number of dairy cows|1|1", "+|2|2", "CH4|2|3"}));
}

// The calculations of a component, as "description|component|class", in the table's order.
QStringList calculations_of(const ProgramState& state, int component) {
    Database core = Database::open_for_reading(state.core_db_path);
    QStringList rows;
    for (Recordset rs = core.OpenRecordset(
             Select(QStringLiteral("Calculations"))
                 .where(Condition::eq(QStringLiteral("Component ID"), component)));
         !rs.Eof(); rs.MoveNext())
        rows << rs.text(QStringLiteral("Description")) + u'|' +
                    rs.text(QStringLiteral("Component ID")) + u'|' +
                    rs.text(QStringLiteral("Mod Class"));
    return rows;
}

// The tree and the calculation list moved by the keys, beside the same by the mouse: New
// Calculation, Save and Delete Calculation act on the component and calculation highlighted.
TEST(Calcs1Window, TheCommandsActOnTheComponentAndCalculationTheKeysReach) {
    const struct {
        const char* reached_by;
        std::function<void(QTreeWidget&)> reach;
    } ways[] = {
        // Dairy herd's branch holds Dairy cows, Grassland and Slurry store, in that order.
        {"a click on Dairy herd, Right, Down",
         [](QTreeWidget& tree) {
             const QList<QTreeWidgetItem*> herd =
                 tree.findItems(QStringLiteral("Dairy herd"), Qt::MatchExactly);
             ASSERT_EQ(herd.size(), 1);
             tree.collapseAll();
             QTest::mouseClick(tree.viewport(), Qt::LeftButton, {},
                               tree.visualItemRect(herd.front()).center());
             QTest::keyClick(&tree, Qt::Key_Right);
             QTest::keyClick(&tree, Qt::Key_Down);
         }},
        {"a click on Dairy cows",
         [](QTreeWidget& tree) {
             QTreeWidgetItem* cows = tree.findItems(QStringLiteral("Dairy herd"), Qt::MatchExactly)
                                         .front()
                                         ->child(0);
             tree.expandItem(cows->parent());
             QTest::mouseClick(tree.viewport(), Qt::LeftButton, {},
                               tree.visualItemRect(cows).center());
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.reached_by);
        test::TempCoreDatabase db;
        ProgramState state = test::state_on(db);
        ScriptedDialogService dialogs;
        Calcs1Window window(state, dialogs, making_milk_methane(state));
        window.show();
        click(window, "Command13");
        auto* tree = child<QTreeWidget>(window, "TreeView1");
        way.reach(*tree);
        ASSERT_EQ(tree->currentItem()->text(0), QStringLiteral("Dairy cows"));
        auto* list = child<QListWidget>(window, "List1");
        ASSERT_EQ(list->count(), 3);

        click(window, "Command4");
        ASSERT_EQ(list->count(), 4);
        EXPECT_EQ(calculations_of(state, 5).last(), QStringLiteral("Milk methane|5|0"));
        // The new calculation, last in the list, reached by the keys and renamed.
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Home);
        QTest::keyClick(list, Qt::Key_End);
        ASSERT_EQ(child<QLineEdit>(window, "Text1")->text(), QStringLiteral("Milk methane"));
        child<QLineEdit>(window, "Text1")->clear();
        QTest::keyClicks(child<QLineEdit>(window, "Text1"), QStringLiteral("Milk methane (herd)"));
        click(window, "Command11");
        EXPECT_EQ(calculations_of(state, 5).last(), QStringLiteral("Milk methane (herd)|5|0"));
        // Up to the calculation before it, which Delete Calculation removes.
        QTest::keyClick(list, Qt::Key_End);
        QTest::keyClick(list, Qt::Key_Up);
        ASSERT_EQ(child<QLineEdit>(window, "Text1")->text(), QStringLiteral("Milk cooling energy"));
        dialogs.answer_msgbox(msgbox::Yes);
        click(window, "Command12");
        EXPECT_EQ(calculations_of(state, 5),
                  QStringList({"Enteric methane|5|0", "Manure nitrous oxide|5|0",
                               "Milk methane (herd)|5|0"}));
    }
}

// The picker's list commits an entry on Enter or a click, never on a letter or an arrow: "cost"
// typed into it at a user's pace, or Down, only highlights, the equation's row and the component
// search box staying as they were (a letter had put CO2 into the row and the rest of the word
// had gone to the search box); Enter then puts the highlighted entry in, a click the clicked one.
TEST(Calcs1Window, APickerCommitsItsEntryOnEnterOrAClickNeverOnALetterOrAnArrow) {
    const struct {
        const char* way;
        std::function<void(QListWidget&)> keys;
        std::function<void(QListWidget&)> commit;
        const char* highlighted;  // after the keys; none: the second entry
        const char* committed;    // none: the highlighted one
    } ways[] = {
        {"cost, then Enter",
         [](QListWidget& picker) {
             test::send_keys(*picker.window(), test::word_keys(QStringLiteral("cost")),
                             [] { return true; });
         },
         [](QListWidget& picker) { QTest::keyClick(&picker, Qt::Key_Return); }, "Cost", nullptr},
        {"Down, Down, then Enter",
         [](QListWidget& picker) {
             QTest::keyClick(&picker, Qt::Key_Down);
             QTest::keyClick(&picker, Qt::Key_Down);
         },
         [](QListWidget& picker) { QTest::keyClick(&picker, Qt::Key_Return); }, nullptr, nullptr},
        {"cost, then a click on N2O",
         [](QListWidget& picker) {
             test::send_keys(*picker.window(), test::word_keys(QStringLiteral("cost")),
                             [] { return true; });
         },
         [](QListWidget& picker) {
             const QListWidgetItem* n2o = picker.findItems(QStringLiteral("N2O"), Qt::MatchExactly).value(0);
             ASSERT_NE(n2o, nullptr);
             QTest::mouseClick(picker.viewport(), Qt::LeftButton, {},
                               picker.visualItemRect(n2o).center());
         },
         "Cost", "N2O"},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        test::TempCoreDatabase db;
        ProgramState state = test::state_on(db);
        ScriptedDialogService dialogs;
        Calcs1Window window(state, dialogs, making_milk_methane(state));
        window.show();
        click(window, "Command13");
        click_node(window, QStringLiteral("Dairy cows"));
        click(window, "Command4");
        choose_calculation(window, QStringLiteral("Milk methane"));
        click(window, "Command3");
        child<QRadioButton>(window, "Option3")->click();
        auto* grid = child<QTableView>(window, "MSFlexGrid1");
        test::user_double_click(*grid, grid->currentIndex());
        auto* picker = child<QListWidget>(window, "List5");
        ASSERT_TRUE(picker->isVisible());
        const QStringList row_before = grid_texts(window);
        ASSERT_EQ(row_before.size(), 1);
        picker->setFocus();
        picker->setCurrentRow(0);

        way.keys(*picker);
        // Past the word's pause, nothing is committed and nothing went elsewhere.
        QTest::qWait(2 * QApplication::keyboardInputInterval());
        EXPECT_TRUE(child<QWidget>(window, "Frame4")->isVisible());
        EXPECT_EQ(grid_texts(window), row_before);
        EXPECT_EQ(child<QLineEdit>(window, "Text3")->text(), QString());
        const QString highlighted =
            way.highlighted ? QString::fromLatin1(way.highlighted) : picker->item(2)->text();
        ASSERT_NE(picker->currentItem(), nullptr);
        EXPECT_EQ(picker->currentItem()->text(), highlighted);

        way.commit(*picker);
        EXPECT_FALSE(child<QWidget>(window, "Frame4")->isVisible());
        ASSERT_EQ(grid_texts(window).size(), 1);
        const QString committed = way.committed ? QString::fromLatin1(way.committed) : highlighted;
        EXPECT_TRUE(grid_texts(window).front().startsWith(committed + u'|'))
            << grid_texts(window).front().toStdString();
    }
}

}  // namespace
}  // namespace kestran
