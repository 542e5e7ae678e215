#include "calcs1_window.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "core_test_db.h"
#include "next_free_id.h"
#include "user_c_locale.h"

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

void choose_calculation(QWidget& window, const QString& text) {
    auto* list = child<QListWidget>(window, "List1");
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    list->setCurrentItem(found[0]);
}

// Adds a row, opens the picker on it in a mode and picks an entry (or types a value).
void add_token(QWidget& window, const char* option, const QString& entry) {
    click(window, "Command3");
    child<QRadioButton>(window, option)->click();
    auto* grid = child<QTableView>(window, "MSFlexGrid1");
    emit grid->doubleClicked(grid->currentIndex());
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

TEST(Calcs1Window, ACalculationComposedWithThePickerReopensWithTheSameTokens) {
    test::TempCoreDatabase db;
    ProgramState state = test::state_on(db);
    ScriptedDialogService dialogs;
    Calcs1Windows windows;
    windows.units_add = [&state](const NewCalculationRequest& request) {
        Database core = Database::open(state.core_db_path);
        core.execute(QStringLiteral("INSERT INTO [Calculations] ([Calc ID], [Component ID], "
                                    "[Mod Class], [Type], [Description]) VALUES (?, ?, ?, 1, ?)"),
                     {next_calculation_id(state), request.component_id.toLongLong(),
                      request.class_id.toLongLong(), QStringLiteral("Milk methane")});
    };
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

// Enter in the search box searches once: the message that nothing matched is closed by its own
// Enter and does not come back, as it did when the dialog's default button took the search
// box's Enter after it.
TEST(Calcs1Window, EnterInTheSearchBoxSearchesOnce) {
    test::TempCoreDatabase db;
    ProgramState state = test::state_on(db);
    ScriptedDialogService dialogs;
    Calcs1Window window(state, dialogs, {});
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* search = child<QPushButton>(window, "Command13");
    // The search button clicked once before, as a user who searched with it has.
    QTest::mouseClick(search, Qt::LeftButton);
    auto* box = child<QLineEdit>(window, "Text3");
    box->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(box, QStringLiteral("zzz"));
    const std::size_t before = dialogs.asked().size();
    dialogs.answer_msgbox(msgbox::OK);
    QTest::keyClick(box, Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(dialogs.asked().size(), before + 1);
    EXPECT_EQ(dialogs.asked().back().prompt,
              QStringLiteral("No 1st level component has \"zzz\" in its name."));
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
          window(state, dialogs, {}) {
        window.show();
        click(window, "Command13");
        click_node(window, QStringLiteral("Dairy cows"));
        choose_calculation(window, QStringLiteral("Enteric methane"));
    }
    static ProgramState with_separator(ProgramState state, const QString& separator) {
        state.decimal_separator = separator;
        return state;
    }
    void delete_rows() {
        for (int i = 0; i < 3; ++i) click(window, "Command7");
        EXPECT_TRUE(grid_texts(window).isEmpty());
    }
    void add_operator(const QString& op) { add_token(window, "Option2", op); }
    void type_value(const QString& typed) {
        click(window, "Command3");
        child<QRadioButton>(window, "Option4")->click();
        auto* grid = child<QTableView>(window, "MSFlexGrid1");
        emit grid->doubleClicked(grid->currentIndex());
        auto* box = child<QLineEdit>(window, "Text5");
        ASSERT_TRUE(box->isVisible());
        EXPECT_EQ(box->text(), "");
        QTest::keyClicks(box, typed);
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_FALSE(child<QWidget>(window, "Frame4")->isVisible());
    }
    // Save; the words of the message it shows, the empty text when it shows none.
    QString save() {
        const std::size_t before = dialogs.asked().size();
        dialogs.answer_msgbox(msgbox::OK);
        click(window, "Command2");
        if (dialogs.asked().size() == before) return {};
        EXPECT_EQ(dialogs.asked().back().title, "Cannot Save");
        return dialogs.asked().back().prompt;
    }

    test::TempCoreDatabase db;
    ProgramState state;
    ScriptedDialogService dialogs;
    Calcs1Window window;
};

const char* const kEntericMethane =
    "~1~*CH4 Number of dairy cows|1|1 *|1|2 CH4|2|3";

// The equation typed in place of the enteric methane's three rows: what Save stores, or the words
// it refuses with, the stored equation kept.
TEST(Calcs1Window, AnEquationTypedAsAValueIsStoredAsWrittenOrRefusedInWords) {
    struct Case {
        const char* typed;
        const char* stored;  // the equation and its tokens after Save; none when refused
        const char* refusal;
    };
    const Case cases[] = {
        // The evaluator would read 1e-400 as 1 x e - 400, and 1e5 as 1 x a name "e5".
        {"~1~*CH4*1e-400", nullptr,
         "This equation cannot be evaluated: \"1e-400\" is a number in exponent form, which the "
         "evaluator does not read as one number (it takes \"e\" for the constant e or a name); "
         "write it in plain digits. Nothing was saved."},
        {"~1~*CH4*1E5", nullptr,
         "This equation cannot be evaluated: \"1E5\" is a number in exponent form, which the "
         "evaluator does not read as one number (it takes \"e\" for the constant e or a name); "
         "write it in plain digits. Nothing was saved."},
        // Enter in the empty box gave a value row with nothing in it: Save stored "".
        {"", nullptr,
         "Row 1 of the equation holds an empty value: type the value and press Enter, or delete "
         "the row. Nothing was saved."},
        {"   ", nullptr,
         "Row 1 of the equation holds an empty value: type the value and press Enter, or delete "
         "the row. Nothing was saved."},
        {"-~1~*CH4", "-~1~*CH4 -~1~*CH4|0|4", nullptr},
        // The evaluator's own products: 2(3) is 2 x 3, 2pi is 2 x pi.
        {"~1~*CH4*2(3)", "~1~*CH4*2(3) ~1~*CH4*2(3)|0|4", nullptr},
        {"~1~*CH4/2pi", "~1~*CH4/2pi ~1~*CH4/2pi|0|4", nullptr},
        // A division by zero comes of the values, and the runs name it.
        {"~1~/(~1~-145)*CH4", "~1~/(~1~-145)*CH4 ~1~/(~1~-145)*CH4|0|4", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TypedEquation editor;
        editor.delete_rows();
        editor.type_value(QString::fromUtf8(c.typed));
        EXPECT_EQ(editor.save(), c.refusal ? QString::fromUtf8(c.refusal) : QString());
        EXPECT_EQ(stored_equation(editor.state, QStringLiteral("Enteric methane")),
                  QString::fromUtf8(c.stored ? c.stored : kEntericMethane));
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
        const QChar mark =
            QLocale(QString::fromLatin1(c.locale).section(QLatin1Char('.'), 0, 0))
                .decimalPoint()
                .at(0);
        TypedEquation editor{QString(mark)};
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

}  // namespace
}  // namespace kestran
