// The link editors on the shipped structure, driven by the keys and by the mouse: whichever way
// the user reaches a node, "Save", "Add <<" and "Delete >>" act on the node highlighted.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <functional>
#include <memory>

#include "core_test_db.h"
#include "database.h"
#include "database_rows.h"
#include "dialog_service.h"
#include "held_key.h"
#include "link_tree_dialog.h"
#include "qt_dialog_service.h"
#include "tab_walk.h"

namespace kestran::test {
namespace {

// The core database with the structure the program ships: Dairy cows (1) holds 12 enteric
// fermentation, 13 housed slurry, 34 housed solid manure and 7 dung and urine at pasture, in
// that order; Arable land (6) holds 22, 39 and 40 (Barley: crop residues); Beef cattle (2) 14,
// 15 and 27. The roots stand in name order: Arable land, Beef cattle, Dairy cows, ...
class ShippedStructureTest : public ::testing::Test {
  protected:
    ShippedStructureTest() : db(QString()) {
        db.exec(source_text(QStringLiteral("data/core/structure.sql")));
        state = state_on(db);
    }

    // The links as "parent|child|autocheck", in the table's order.
    QStringList links() const {
        Database core = Database::open_for_reading(state.core_db_path);
        QStringList rows;
        for (Recordset rs = core.OpenRecordset(Select(QStringLiteral("Component Structure")));
             !rs.Eof(); rs.MoveNext())
            rows << rs.text(QStringLiteral("Parent ID")) + u'|' +
                        rs.text(QStringLiteral("Child ID")) + u'|' +
                        rs.text(QStringLiteral("Autocheck"));
        return rows;
    }
    QString link(int parent, int child) const {
        for (const QString& row : links())
            if (row.startsWith(QStringLiteral("%1|%2|").arg(parent).arg(child))) return row;
        return {};
    }
    bool told(const QString& words) const {
        for (const auto& asked : dialogs.asked())
            if (asked.prompt.contains(words)) return true;
        return false;
    }

    TempCoreDatabase db;
    ProgramState state;
    ScriptedDialogService dialogs;
};

QTreeWidgetItem* node(QTreeWidget& tree, const QString& text) {
    for (QTreeWidgetItemIterator it(&tree); *it; ++it)
        if ((*it)->text(0) == text) return *it;
    ADD_FAILURE() << "no node " << text.toStdString();
    return nullptr;
}

// A click on the node, its branch opened first as the user opens it.
void click_node(QTreeWidget& tree, const QString& text) {
    QTreeWidgetItem* item = node(tree, text);
    if (!item) return;
    if (item->parent()) tree.expandItem(item->parent());
    tree.scrollToItem(item);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(item).center());
}

void press(QWidget& view, std::initializer_list<Qt::Key> keys) {
    for (Qt::Key key : keys) QTest::keyClick(&view, key);
}

void click(QWidget& window, const char* name) {
    auto* button = window.findChild<QAbstractButton*>(QString::fromLatin1(name));
    ASSERT_TRUE(button) << name;
    QTest::mouseClick(button, Qt::LeftButton);
}

struct StructureWindow {
    explicit StructureWindow(const ProgramState& state, DialogService& dialogs)
        : editor(state, dialogs),
          window(editor, &editor, QStringLiteral("Component Structure")) {
        window.show();
    }
    QTreeWidget& tree() { return *window.findChild<QTreeWidget*>(QStringLiteral("TreeView1")); }
    QListWidget& candidates() { return *window.findChild<QListWidget*>(QStringLiteral("List1")); }
    QString highlighted() { return tree().currentItem()->text(0); }

    CompStructure editor;
    LinkTreeDialog window;
};

const QString kSlurry = QStringLiteral("Dairy cows: housed slurry");
const QString kSolid = QStringLiteral("Dairy cows: housed solid manure");

// "Auto check" and "Save" write the flag of the link highlighted, reached by the keys from a
// root or from another link, or clicked.
TEST_F(ShippedStructureTest, SaveWritesTheAutoCheckOfTheLinkHighlighted) {
    const struct {
        const char* reached_by;
        std::function<void(StructureWindow&)> reach;
        QString highlighted;
        int child;
    } cases[] = {
        {"a click on Arable land, Down, Down, Right, Down, Down",
         [](StructureWindow& w) {
             click_node(w.tree(), QStringLiteral("Arable land"));
             press(w.tree(), {Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Down,
                              Qt::Key_Down});
         },
         kSlurry, 13},
        {"a click on the slurry, Down",
         [](StructureWindow& w) {
             click_node(w.tree(), kSlurry);
             press(w.tree(), {Qt::Key_Down});
         },
         kSolid, 34},
        {"a click on the solid manure", [](StructureWindow& w) { click_node(w.tree(), kSolid); },
         kSolid, 34},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reached_by);
        const QStringList before = links();
        {
            StructureWindow w(state, dialogs);
            c.reach(w);
            ASSERT_EQ(w.highlighted(), c.highlighted);
            auto* box = w.window.findChild<QCheckBox*>(QStringLiteral("Check1"));
            EXPECT_FALSE(box->isChecked());
            QTest::mouseClick(box, Qt::LeftButton);
            click(w.window, "Command4");
            EXPECT_FALSE(told(QStringLiteral("Select a link")));
        }
        QStringList expected = before;
        const QString row = QStringLiteral("1|%1|").arg(c.child);
        for (QString& link : expected)
            if (link.startsWith(row)) link = row + u'1';
        EXPECT_EQ(links(), expected);
        db.exec(QStringLiteral("UPDATE [Component Structure] SET [Autocheck] = 0 "
                               "WHERE [Parent ID] = 1 AND [Child ID] IN (13, 34)"));
    }
    EXPECT_EQ(link(1, 13), QStringLiteral("1|13|0"));
}

// "Add <<" writes the candidate under the root highlighted, reached by Up from another root or
// clicked; and a root reached by the keys shows the box unticked, as a click does.
TEST_F(ShippedStructureTest, AddWritesUnderTheRootHighlighted) {
    db.exec(QStringLiteral("DELETE FROM [Component Structure] WHERE [Child ID] = 40"));
    const struct {
        const char* reached_by;
        std::function<void(StructureWindow&)> reach;
    } cases[] = {
        {"a click on Beef cattle, Up",
         [](StructureWindow& w) {
             click_node(w.tree(), QStringLiteral("Beef cattle"));
             press(w.tree(), {Qt::Key_Up});
         }},
        {"a click on Arable land",
         [](StructureWindow& w) { click_node(w.tree(), QStringLiteral("Arable land")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reached_by);
        {
            StructureWindow w(state, dialogs);
            c.reach(w);
            ASSERT_EQ(w.highlighted(), QStringLiteral("Arable land"));
            const QList<QListWidgetItem*> barley =
                w.candidates().findItems(QStringLiteral("Barley: crop residues"), Qt::MatchExactly);
            ASSERT_EQ(barley.size(), 1);
            QTest::mouseClick(w.candidates().viewport(), Qt::LeftButton, {},
                              w.candidates().visualItemRect(barley.front()).center());
            click(w.window, "Command2");
        }
        EXPECT_FALSE(link(6, 40).isEmpty());
        EXPECT_EQ(link(2, 40), QString());
        db.exec(QStringLiteral("DELETE FROM [Component Structure] WHERE [Child ID] = 40"));
    }
}

// "Delete >>" asks about, and deletes, the link highlighted.
TEST_F(ShippedStructureTest, DeleteNamesAndRemovesTheLinkHighlighted) {
    for (bool by_keys : {true, false}) {
        SCOPED_TRACE(by_keys ? "a click on the slurry, Down" : "a click on the solid manure");
        const std::size_t asked = dialogs.asked().size();
        {
            StructureWindow w(state, dialogs);
            if (by_keys) {
                click_node(w.tree(), kSlurry);
                press(w.tree(), {Qt::Key_Down});
            } else {
                click_node(w.tree(), kSolid);
            }
            dialogs.answer_msgbox(msgbox::Yes);
            click(w.window, "Command1");
        }
        ASSERT_EQ(dialogs.asked().size(), asked + 1);
        EXPECT_EQ(dialogs.asked().back().prompt,
                  QStringLiteral("Are you sure you want to delete the relationship between "
                                 "Dairy cows and Dairy cows: housed solid manure?"));
        EXPECT_EQ(link(1, 34), QString());
        EXPECT_EQ(link(1, 13), QStringLiteral("1|13|0"));
        db.exec(QStringLiteral("INSERT INTO [Component Structure] VALUES (1, 34, 0)"));
    }
}

// Space and Enter held, as X sends them, on "Delete >>" of both link editors, a link clicked:
// the question opens once and stays open however the repeats came, a press given after it
// showed answers it (Cancel), and no row of the core changes.
TEST_F(ShippedStructureTest, AKeyHeldOnDeleteLeavesItsQuestionOpen) {
    for (const bool structure : {true, false}) {
        for (const test::ButtonKey& k : test::kButtonKeys) {
            SCOPED_TRACE(std::string(structure ? "structure, " : "enterprise map, ") + k.name);
            QtDialogService asking;
            CompStructure structure_editor(state, asking);
            EntMap map_editor(state, asking);
            const auto window =
                structure ? std::make_unique<LinkTreeDialog>(structure_editor, &structure_editor,
                                                             QStringLiteral("Component Structure"))
                          : std::make_unique<LinkTreeDialog>(
                                map_editor, nullptr,
                                QStringLiteral("Enterprise Component Structure"));
            window->show();
            auto* tree = window->findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
            click_node(*tree, tree->topLevelItem(2)->child(0)->text(0));
            const auto before = database_rows(state.core_db_path);
            Hold hold;
            hold.modifiers = k.modifiers;
            const HeldKey held = hold_key(
                *window->findChild<QPushButton*>(QStringLiteral("Command1")), k.key, hold);
            ASSERT_EQ(held.questions.size(), 1);
            EXPECT_TRUE(held.questions[0].startsWith(
                QStringLiteral("Are you sure you want to delete the relationship between ")))
                << held.questions[0].toStdString();
            EXPECT_TRUE(held.open_after_release);
            EXPECT_TRUE(held.answered_by_press);
            EXPECT_EQ(held.left_open, QStringList());
            EXPECT_EQ(database_rows(state.core_db_path), before);
        }
    }
}

// The enterprise map has no node handling of its own, but its commands act on the node
// highlighted all the same: "Add <<" on an enterprise reached by the keys.
TEST_F(ShippedStructureTest, TheEnterpriseMapAddsUnderTheEnterpriseHighlighted) {
    EntMap editor(state, dialogs);
    LinkTreeDialog window(editor, nullptr, QStringLiteral("Enterprise Component Structure"));
    window.show();
    auto* tree = window.findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
    // Enterprises in name order: Arable, Beef, Dairy, Grassland, Pigs, Poultry, Sheep.
    click_node(*tree, QStringLiteral("Arable"));
    press(*tree, {Qt::Key_Down, Qt::Key_Down});
    ASSERT_EQ(tree->currentItem()->text(0), QStringLiteral("Dairy"));
    auto* candidates = window.findChild<QListWidget*>(QStringLiteral("List1"));
    const QList<QListWidgetItem*> sheep =
        candidates->findItems(QStringLiteral("Sheep"), Qt::MatchExactly);
    ASSERT_EQ(sheep.size(), 1);
    candidates->setCurrentItem(sheep.front());
    click(window, "Command2");
    Database core = Database::open_for_reading(state.core_db_path);
    EXPECT_EQ(core.OpenRecordset(Select(QStringLiteral("Enterprise Stucture"))
                                     .where(Condition::eq(QStringLiteral("Parent ID"), 1))
                                     .and_(Condition::eq(QStringLiteral("Child ID"), 3)))
                  .RecordCount(),
              1);
    EXPECT_EQ(core.OpenRecordset(Select(QStringLiteral("Enterprise Stucture"))
                                     .where(Condition::eq(QStringLiteral("Parent ID"), 6))
                                     .and_(Condition::eq(QStringLiteral("Child ID"), 3)))
                  .RecordCount(),
              0);
}

// Tab goes through the link editors' controls as the screen shows them: the tree, the commands
// between the tree and the list from top to bottom, the list, then "Close" below the tree; Shift+Tab
// the other way. Each control stands left of, or below, the one before it in its column.
TEST_F(ShippedStructureTest, TabFollowsTheScreenInBothLinkEditors) {
    const auto walked = [](LinkTreeDialog& window, const QStringList& on_screen) {
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        auto* tree = window.findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
        EXPECT_EQ(tab_walk(*tree), on_screen);
        QStringList back = on_screen.mid(1);
        std::reverse(back.begin(), back.end());
        back.prepend(on_screen.front());
        EXPECT_EQ(tab_walk(*tree, true), back);
        const auto place = [&window](const QString& name) {
            const QWidget* w = window.findChild<QWidget*>(name);
            return QRect(w->mapTo(&window, QPoint(0, 0)), w->size());
        };
        // The commands' column lies between the tree and the list, top to bottom.
        for (int i = 2; i + 2 < on_screen.size(); ++i) {
            SCOPED_TRACE(on_screen[i].toStdString());
            EXPECT_GE(place(on_screen[i]).top(), place(on_screen[i - 1]).bottom());
        }
        EXPECT_GT(place(on_screen[1]).left(), place(QStringLiteral("TreeView1")).right());
        EXPECT_GT(place(QStringLiteral("List1")).left(), place(on_screen[1]).right());
        EXPECT_GT(place(QStringLiteral("Command3")).top(), place(QStringLiteral("TreeView1")).bottom());
    };
    {
        SCOPED_TRACE("the structure editor");
        StructureWindow w(state, dialogs);
        walked(w.window, {"TreeView1", "Command2", "Check1", "Command4", "Command1", "List1",
                          "Command3"});
    }
    {
        SCOPED_TRACE("the enterprise map");
        EntMap editor(state, dialogs);
        LinkTreeDialog window(editor, nullptr, QStringLiteral("Enterprise Component Structure"));
        window.show();
        walked(window, {"TreeView1", "Command2", "Command1", "List1", "Command3"});
    }
}

}  // namespace
}  // namespace kestran::test
