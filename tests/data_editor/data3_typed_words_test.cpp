// Data Input on the shipped core, with the program's own question boxes: a word typed into the
// component tree or the section filter at a user's pace, with an edit in the grid, asks about the
// edit once, after the word, and none of its letters answers; the user's answer, given after the
// question shows, is what happens to the edit.

#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "data3_window.h"
#include "database.h"
#include "program_state.h"
#include "qt_dialog_service.h"
#include "settings_store.h"
#include "shipped_core_db.h"
#include "typed_words.h"
#include "user_double_click.h"

namespace kestran {
namespace {

const QString kQuestion = QStringLiteral("Save changes to Emissions of Dairy cows: enteric fermentation?");

class Data3TypedWordsTest : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    QTemporaryDir config;
    ProgramState state;
    Data3Memory memory;
    SettingsStore settings;
    QtDialogService asking;
    std::unique_ptr<Data3Window> window;

    void SetUp() override { qputenv("XDG_CONFIG_HOME", config.path().toUtf8()); }
    // A fresh copy of the shipped core, and the window open on it.
    void open_window() {
        window.reset();
        state.core_db_path = dir.filePath(QStringLiteral("kestran1.mdb"));
        QFile::remove(state.core_db_path);
        test::copy_of_shipped_core_db(dir);
        state.decimal_separator = QStringLiteral(".");
        window = std::make_unique<Data3Window>(state, memory, settings, asking);
        window->show();
    }
    template <typename W>
    W* control(const char* name) {
        return window->findChild<W*>(QString::fromLatin1(name));
    }
    QTreeWidgetItem* node(const QString& text) {
        for (QTreeWidgetItemIterator it(control<QTreeWidget>("TreeView1")); *it; ++it)
            if ((*it)->text(0) == text) return *it;
        ADD_FAILURE() << "no node " << text.toStdString();
        return nullptr;
    }
    void click_node(const QString& text) {
        auto* tree = control<QTreeWidget>("TreeView1");
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          tree->visualItemRect(node(text)).center());
    }
    int ch4_column() { return window->frame().grids.column_of(QStringLiteral("tCH4")); }
    // The core's CH4 of the enteric fermentation of dairy cows, row 1.
    double stored_ch4() const {
        Database core = Database::open_for_reading(state.core_db_path);
        Recordset rs = core.OpenRecordset(
            Select(QStringLiteral("Emissions"))
                .where(Condition::eq(QStringLiteral("Component ID"), 12))
                .and_(Condition::eq(QStringLiteral("Sequence"), 1)));
        return rs.Eof() ? -1 : rs.field(QStringLiteral("CH4")).toDouble();
    }
    QString shown_ch4() {
        return window->frame().grids.display.TextMatrix(1, ch4_column());
    }

    // The user's steps: Dairy cows clicked and opened by Right, its enteric fermentation clicked
    // (at the second level, where the section filter acts, it is a first node of the tree), and
    // 0.5 typed into the tCH4 cell of row 1 by its box and entered.
    void edit_enteric_fermentation(bool second_level) {
        auto* tree = control<QTreeWidget>("TreeView1");
        if (second_level) {
            control<QComboBox>("Combo3")->setFocus();
            QTest::keyClick(control<QComboBox>("Combo3"), Qt::Key_End);
            ASSERT_TRUE(control<QComboBox>("Combo1")->isEnabled());
        } else {
            click_node(QStringLiteral("Dairy cows"));
            QTest::keyClick(tree, Qt::Key_Right);
        }
        click_node(QStringLiteral("Dairy cows: enteric fermentation"));
        ASSERT_EQ(window->frame().grids.component_id(), 12);
        ASSERT_GE(ch4_column(), 0);
        auto* grid = control<QTableView>("MSFlexGrid1");
        test::user_double_click(*grid, grid->model()->index(0, ch4_column()));
        auto* box = control<QLineEdit>("Text5");
        ASSERT_TRUE(box->isVisible());
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("0.5"));
        QTest::keyClick(box, Qt::Key_Return);
        ASSERT_EQ(shown_ch4(), QStringLiteral("0.5"));
        ASSERT_TRUE(window->frame().grids.edited());
        ASSERT_EQ(stored_ch4(), 0.117);
    }
};

bool question_open() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    return box && box->isVisible();
}

// Words typed into the tree and the section filter, a held letter, and a click for comparison:
// one question each, open once the keys are over, with the core and the grid as they were while
// it waits; the user's answer after it shows (Escape, or Alt with a button's letter) then
// decides. Chosen on each letter, "grassland" loaded Grassland on its "g" and answered No with its
// "n" (the 0.5 lost), "poultry" answered Yes with its "y" (the 0.5 written unasked), and "energy"
// in the filter answered No with its "n".
TEST_F(Data3TypedWordsTest, AWordTypedWithAnEditAsksOnceAndNoneOfItsLettersAnswers) {
    const struct {
        const char* typed;
        const char* into;
        std::vector<test::SentKey> keys;
        std::function<void()> click;  // instead of the keys
        Qt::Key answer;   // Escape: Cancel; a letter with Alt: its button
        double stored;    // CH4 of (12,1) after the answer
        const char* component;  // the component shown after the answer
        int section;            // and its section
    } cases[] = {
        {"grassland", "TreeView1", test::word_keys(QStringLiteral("grassland")), {},
         Qt::Key_Escape, 0.117, "Dairy cows: enteric fermentation", 1},
        {"poultry", "TreeView1", test::word_keys(QStringLiteral("poultry")), {}, Qt::Key_Y, 0.5,
         "Poultry", 1},
        {"p held", "TreeView1", test::held_keys(u'p'), {}, Qt::Key_Escape, 0.117,
         "Dairy cows: enteric fermentation", 1},
        {"a click on Grassland", "TreeView1", {}, [&] { click_node(QStringLiteral("Grassland")); },
         Qt::Key_Escape, 0.117, "Dairy cows: enteric fermentation", 1},
        {"energy", "Combo1", test::word_keys(QStringLiteral("energy")), {}, Qt::Key_N, 0.117,
         "Dairy cows: enteric fermentation", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        open_window();
        edit_enteric_fermentation(QLatin1String(c.into) == QLatin1String("Combo1"));
        if (HasFatalFailure()) return;
        control<QWidget>(c.into)->setFocus();
        bool waited_as_it_was = false;
        if (c.click) QTimer::singleShot(0, window.get(), c.click);
        const test::KeysSent sent =
            test::send_keys(*window, c.keys, question_open, [&](QMessageBox& box) {
                waited_as_it_was = stored_ch4() == 0.117 && shown_ch4() == QStringLiteral("0.5") &&
                                   window->frame().grids.component_id() == 12;
                QTest::keyClick(&box, c.answer,
                                c.answer == Qt::Key_Escape ? Qt::NoModifier : Qt::AltModifier);
            });
        EXPECT_EQ(sent.questions, QStringList{kQuestion});
        EXPECT_EQ(sent.open_after, kQuestion);
        EXPECT_TRUE(waited_as_it_was);
        EXPECT_EQ(stored_ch4(), c.stored);
        EXPECT_EQ(window->frame().status_panel1(), QString::fromLatin1(c.component));
        EXPECT_EQ(control<QTreeWidget>("TreeView1")->currentItem(),
                  node(QString::fromLatin1(c.component)));
        EXPECT_EQ(window->frame().selected_tab(), c.section);
        // Cancel keeps the edit in the grid; Yes wrote it and No dropped it.
        const bool kept = c.answer == Qt::Key_Escape;
        EXPECT_EQ(window->frame().grids.edited(), kept);
        if (kept) {
            EXPECT_EQ(shown_ch4(), QStringLiteral("0.5"));
        }
    }
    window.reset();
}

// A word with a pause inside it, the question about the edit opening in the pause and read
// through it: the letters typed after the pause at a user's pace answer nothing ("poultry"'s "y"
// wrote the edit unasked, "grassland"'s "n" dropped it), the question stays open and the core
// keeps its value while it waits. The user's own answer, once the keyboard has been still for
// the moment, is the other one the letters would have given: Escape (Cancel) keeps the edit
// unwritten after "ltry", Return (Yes, the default) writes it after "sland".
TEST_F(Data3TypedWordsTest, LettersTypedAfterTheQuestionOpensInAPauseAnswerNothing) {
    const struct {
        const char* before;
        const char* after;
        Qt::Key answer;
        double stored;
        bool edited;            // the 0.5 still in the grid, unsaved
        const char* component;  // shown after the answer
    } words[] = {
        {"pou", "ltry", Qt::Key_Escape, 0.117, true, "Dairy cows: enteric fermentation"},
        {"gras", "sland", Qt::Key_Return, 0.5, false, "Grassland"},
    };
    for (const auto& w : words) {
        SCOPED_TRACE(w.before);
        open_window();
        edit_enteric_fermentation(false);
        if (HasFatalFailure()) return;
        control<QWidget>("TreeView1")->setFocus();
        std::vector<test::SentKey> keys = test::word_keys(QString::fromLatin1(w.before));
        std::vector<test::SentKey> rest = test::word_keys(QString::fromLatin1(w.after));
        rest.front().wait_ms = 1500;
        rest.front().once_asked = true;
        keys.insert(keys.end(), rest.begin(), rest.end());
        bool waited_as_it_was = false;
        const test::KeysSent sent = test::send_keys(
            *window, keys, [] { return true; },
            [&](QMessageBox& box) {
                waited_as_it_was = stored_ch4() == 0.117 && shown_ch4() == QStringLiteral("0.5") &&
                                   window->frame().grids.component_id() == 12;
                QTest::keyClick(box.focusWidget(), w.answer);
            });
        EXPECT_EQ(sent.questions, QStringList{kQuestion});
        EXPECT_EQ(sent.open_after, kQuestion);
        EXPECT_TRUE(waited_as_it_was);
        EXPECT_EQ(stored_ch4(), w.stored);
        EXPECT_EQ(window->frame().grids.edited(), w.edited);
        EXPECT_EQ(window->frame().status_panel1(), QString::fromLatin1(w.component));
    }
    window.reset();
}

}  // namespace
}  // namespace kestran
