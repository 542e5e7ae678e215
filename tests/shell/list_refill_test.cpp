// Every list, tree and grid that its window refills after a command, in its real window on a
// small fixture: the view is scrolled so that its current entry is out of view, a command that
// leaves its entries as they are runs as the user runs it (a node click, a button), and the user
// double-clicks where an entry was shown. The view has kept its scrolling and its current entry,
// and the double-click acts on the entry that was shown there.

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "calcs1_window.h"
#include "case1_window.h"
#include "data3_window.h"
#include "data_items_window.h"
#include "mod_class_window.h"
#include "real_windows.h"
#include "units_dialog.h"
#include "user_double_click.h"

namespace kestran {
namespace {

using test::control;
using test::Opened;

struct RefillCase {
    const char* control;
    std::function<Opened()> open;
    // The command, as the user gives it in the opened window.
    std::function<void(QWidget& window)> command;
    // What the double-click has done, where the command makes it differ from the opener's.
    QStringList expected;
};

std::function<void(QWidget&)> click_node(const char* text) {
    return [text](QWidget& window) {
        auto* tree = control<QTreeWidget>(window, "TreeView1");
        const QList<QTreeWidgetItem*> found =
            tree->findItems(QString::fromUtf8(text), Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1) << text;
        tree->scrollToItem(found.front());
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          tree->visualItemRect(found.front()).center());
    };
}

std::function<void(QWidget&)> click_button(const char* name) {
    return [name](QWidget& window) {
        QTest::mouseClick(control<QAbstractButton>(window, name), Qt::LeftButton);
    };
}

std::function<void(QWidget&)> click_entry(const char* list, int row) {
    return [list, row](QWidget& window) {
        auto* view = control<QListWidget>(window, list);
        ASSERT_LT(row, view->count()) << list;
        view->scrollToItem(view->item(row));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualItemRect(view->item(row)).center());
    };
}

// A list whose click chooses its entry: the first entry is made current, the last one is
// clicked; `chosen` reads the entry the window's logic holds chosen.
Opened choosing_list(std::shared_ptr<void> fixture, std::unique_ptr<QWidget> window,
                     const char* list_name, std::function<QString()> chosen) {
    auto* list = control<QListWidget>(*window, list_name);
    Opened o;
    o.view = list;
    o.other = {0, 0};
    o.target = {list->count() - 1, 0};
    o.acted = [chosen] { return QStringList{chosen()}; };
    o.expected = {list->item(list->count() - 1)->text()};
    o.window = std::move(window);
    o.fixture = std::move(fixture);
    return o;
}

Opened units() {
    auto core = std::make_shared<test::Core>();
    auto window = std::make_unique<UnitsDialog>(core->state, core->dialogs, nullptr);
    auto* box = control<QLineEdit>(*window, "Text1");
    return choosing_list(core, std::move(window), "List1", [box] { return box->text(); });
}

Opened data_items() {
    auto core = std::make_shared<test::Core>();
    auto window = std::make_unique<DataItemsWindow>(core->state, core->dialogs, CreateByName{});
    DataItemsForm* form = &window->form();
    return choosing_list(core, std::move(window), "List1", [form] { return form->List1.Text(); });
}

// The modifiers, Feed additive first: its classes No, Nitrate and Seaweed additive.
Opened mod_class() {
    auto core = std::make_shared<test::Core>();
    auto window = std::make_unique<ModClassWindow>(
        core->state, core->dialogs,
        PageOutput{core->db.file_path(QString()), PageStamp::program(), [](const QString&) {}, {}});
    ModClass* logic = &window->logic();
    return choosing_list(core, std::move(window), "List2", [logic] { return logic->List2.Text(); });
}

// The case studies, with a third one added.
Opened case1() {
    auto core = std::make_shared<test::Core>(QStringLiteral("data_editor_fixture.sql"));
    core->db.exec(
        "INSERT INTO [Case Studies] VALUES (3, 'Third farm', 'FR', 'Dairy', 'Third', '')");
    auto window = std::make_unique<Case1Window>(core->state, core->dialogs, CreateByName{});
    Case1Form* form = &window->form();
    return choosing_list(core, std::move(window), "List1", [form] { return form->List1.Text(); });
}

// The calculations of Dairy cows: Enteric methane, Manure nitrous oxide, Milk cooling energy.
Opened calcs1_list() {
    Opened o = test::calcs1();
    auto* window = static_cast<Calcs1Window*>(o.window.get());
    std::unique_ptr<QWidget> shown = std::move(o.window);
    return choosing_list(o.fixture, std::move(shown), "List1",
                         [window] { return window->model().List1.Text(); });
}

// The policy window's tree node whose data the grid shows, clicked again: the window refreshes.
void click_policy_node(QWidget& window) {
    auto* tree = control<QTreeWidget>(window, "TreeView1");
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == QStringLiteral("D1")) {
            tree->scrollToItem(*it);
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                              tree->visualItemRect(*it).center());
            return;
        }
    ADD_FAILURE() << "no node D1";
}

// A button known by its caption, where it has no name of its own.
std::function<void(QWidget&)> click_caption(const char* caption) {
    return [caption](QWidget& window) {
        for (auto* button : window.findChildren<QAbstractButton*>())
            if (button->text() == QLatin1String(caption)) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        ADD_FAILURE() << "no button " << caption;
    };
}

// Data Input's grid: a double-click opens the box on the cell shown.
Opened data3_grid() { return test::data3({1, 0}, {QStringLiteral("box on 2,0")}); }

// Data Input's tree of first-level components: Alpha, Beta and Gamma herd (whose data would
// bring a message). The node clicked is the component whose data the window shows.
Opened data3_tree() {
    Opened o = test::data3({0, 0}, {});
    auto* window = static_cast<Data3Window*>(o.window.get());
    o.view = control<QTreeWidget>(*window, "TreeView1");
    o.other = {0, 0};
    o.target = {1, 0};
    o.acted = [window] { return QStringList{window->frame().status_panel1()}; };
    o.expected = {QStringLiteral("Beta herd")};
    return o;
}

const RefillCase kCases[] = {
    // Farm energy (3) is a first-level component.
    {"CompStructure_List1", test::comp_structure, click_node("Farm energy"), {"3|10"}},
    // Forestry (3) is an enterprise.
    {"EntMap_List1", test::ent_map, click_node("Forestry"), {"3|10"}},
    {"CompMan_List1", test::comp_man, click_button("Command3"), {}},
    // "Save" writes the unit's names unchanged.
    {"Units_List1", units, click_button("Command2"), {}},
    {"DataItems_List1", data_items, click_button("Command5"), {}},
    {"ModClass_List2", mod_class, click_entry("List1", 1), {}},
    // The grid shows the other table.
    {"Case1_List1", case1, click_button("Option2"), {}},
    // The component whose calculations the list shows.
    {"Calcs1_List1", calcs1_list, click_node("Dairy cows"), {}},
    // "Search" with no text lists the same components.
    {"Data3_TreeView1", data3_tree, click_button("Command6"), {}},
    // "Copy" copies the current row and leaves the equation as it is.
    {"Calcs1_MSFlexGrid1", test::calcs1, click_button("Option2"), {}},
    // The grid refreshes on the scrolling itself.
    {"ProfWiz1_MSFlexGrid1", test::energy_sources, [](QWidget&) {}, {}},
    {"Data3_MSFlexGrid1", data3_grid, click_button("Command6"), {}},
    {"PolicyCentral_FixedModsData", test::policy_data_grid, click_policy_node, {}},
    // "<<" with no reference chosen takes none back.
    {"Ref_Select_MSFlexGrid1", test::reference_picker, click_caption("<<"), {}},
};

class ListRefillTest : public testing::TestWithParam<RefillCase> {};

TEST_P(ListRefillTest, ACommandLeavesTheViewAsScrolledAndTheDoubleClickOnTheEntryShown) {
    const RefillCase& c = GetParam();
    Opened o = c.open();
    ASSERT_NE(o.view, nullptr);
    QAbstractItemView& view = *o.view;
    // Two entries of a list in view, one row of a grid under its headers (once shown: a grid
    // that wraps its texts has its rows' heights then), so that the current one can be scrolled
    // away.
    auto* grid = qobject_cast<QTableView*>(&view);
    if (!grid) view.setFixedHeight(view.sizeHintForRow(0) * 2 + 2 * view.frameWidth());
    o.window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(o.window.get()));
    if (grid) {
        view.setFixedHeight(grid->rowHeight(0) + grid->horizontalHeader()->height() +
                            2 * view.frameWidth());
        QCoreApplication::processEvents();
    }
    QAbstractItemModel& model = *view.model();
    const auto entry = [&model](std::pair<int, int> at) {
        return model.index(at.first, at.second);
    };
    ASSERT_TRUE(entry(o.other).isValid());
    view.scrollTo(entry(o.other));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {},
                      view.visualRect(entry(o.other)).center());
    const QString current = view.currentIndex().data().toString();
    ASSERT_EQ(current, entry(o.other).data().toString());
    ASSERT_TRUE(entry(o.target).isValid());
    view.scrollTo(entry(o.target), QAbstractItemView::PositionAtTop);
    ASSERT_FALSE(view.viewport()->rect().intersects(view.visualRect(view.currentIndex())));
    const int scrolled = view.verticalScrollBar()->value();
    const QPoint at = view.visualRect(entry(o.target)).center();
    const QString shown = entry(o.target).data().toString();

    c.command(*o.window);
    QCoreApplication::processEvents();
    EXPECT_EQ(view.verticalScrollBar()->value(), scrolled);
    EXPECT_EQ(view.currentIndex().data().toString(), current);
    EXPECT_EQ(view.indexAt(at).data().toString(), shown);

    test::user_double_click_at(view, at);
    QCoreApplication::processEvents();
    EXPECT_EQ(o.acted(), c.expected.isEmpty() ? o.expected : c.expected);
}

INSTANTIATE_TEST_SUITE_P(EveryRefilledList, ListRefillTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<RefillCase>& info) {
                             return std::string(info.param.control);
                         });

}  // namespace
}  // namespace kestran
