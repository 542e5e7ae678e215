// The wizard's ticked lists and trees ticked by the user through the window, with the mouse on
// the tick box and with Space: step 1's enterprise tree on a new farm, and step 5's component
// and modifier lists on a saved farm opened for editing.

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <vector>

#include "page_report.h"
#include "prof_wiz1.h"
#include "saved_farm_files.h"
#include "shipped_run.h"
#include "tick_box_clicks.h"
#include "wizard_session.h"

namespace kestran {
namespace {

// A wizard window on the shipped core data.
class WizardTicks : public testing::Test {
  protected:
    WizardTicks() {
        QDir(dir.path()).mkdir(QStringLiteral("dbases"));
        state.files_db_path = dir.filePath(QStringLiteral("dbases/KESTRAN_Files.mdb"));
    }

    QTemporaryDir dir;
    ProgramState state = test::shipped_run_state(dir);
    ScriptedDialogService dialogs;
    SettingsStore settings;
    test::PageReport report;
};

struct TreeTick {
    const char* node;
    test::TickBy by;
};

// The ticks as the session holds them, in the tree's order.
QStringList held_ticks(const TreeModel& tree) {
    QStringList ticks;
    for (int i = 1; i <= tree.Count(); ++i)
        ticks << tree.node(i).Text + (tree.node(i).Checked ? "+" : "-");
    return ticks;
}

// Each tick, by the box or by Space, turns that node alone, in the window and in the session,
// and the window stays: the tree follows its model in place while it handles the tick.
TEST_F(WizardTicks, EachTreeTickTurnsItsNodeAlone) {
    ProfWiz1 wizard(state, dialogs, settings, &report);
    wizard.show();
    WizardSession& s = wizard.session();
    auto* view = wizard.findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
    QStringList expected = test::shown_ticks(*view);
    ASSERT_EQ(expected, (QStringList{"Arable-", "Beef-", "Dairy-", "Grassland-", "Pigs-",
                                     "Poultry-", "Sheep-"}));

    const TreeTick ticks[] = {{"Dairy", test::TickBy::Click},
                              {"Beef", test::TickBy::Space},
                              {"Beef", test::TickBy::Click},
                              {"Dairy", test::TickBy::Space},
                              {"Sheep", test::TickBy::Click}};
    for (const TreeTick& tick : ticks) {
        SCOPED_TRACE(std::string(tick.node) +
                     (tick.by == test::TickBy::Click ? " by click" : " by Space"));
        const QString name = QString::fromLatin1(tick.node);
        expected = test::with_tick_turned(expected, name);

        ASSERT_TRUE(test::tick_by_user(*view, name, tick.by));

        ASSERT_TRUE(wizard.isVisible());
        EXPECT_EQ(s.steps().step(), 1);
        EXPECT_EQ(test::shown_ticks(*view), expected);
        EXPECT_EQ(held_ticks(s.TreeView1), expected);
    }
}

// 100 dairy cows housed half the year, 5,000 kg of fertiliser N and 20 t of ground limestone:
// six components (five with a modifier, the rows of step 5), with the variable modifiers feed
// additive, slurry store cover, crude protein, nitrification inhibitor and fertiliser N rate, and
// the fixed liming material.
QString save_mixed_farm(const QTemporaryDir& dir) {
    const QString path = dir.filePath(QStringLiteral("mixed.kmd"));
    Database farm = test::farm_ticking(
        path, {"E1", "C1", "S12", "S13", "S7", "C9", "S24", "S25", "S30", "M1", "N1",
               "M4", "N7", "M12", "N27", "M5", "N9", "M13", "N33", "M10", "N21"});
    farm.execute(
        QStringLiteral("INSERT INTO [XSave Data] VALUES (1, 100), (45, 50), (9, 5000), "
                       "(12, 20)"));
    return path;
}

struct TickStep {
    const char* list;
    const char* entry;
    test::TickBy by;
    // The entry's tick after the step, and the calculations and seconds the estimate then says.
    bool ticked;
    int calcs;
    int seconds;
};

// The ticks as the session holds them, in the order the view shows its entries.
QStringList held_ticks(const QTreeWidget& view, const ListViewModel& rows) {
    QStringList ticks;
    for (int i = 0; i < view.topLevelItemCount(); ++i) {
        const ListViewModel::Item& row =
            rows.ListItems(view.topLevelItem(i)->data(0, Qt::UserRole).toInt());
        ticks << row.Text + (row.Checked ? "+" : "-");
    }
    return ticks;
}
QStringList held_ticks(const ListModel& entries) {
    QStringList ticks;
    for (int i = 0; i < entries.ListCount(); ++i)
        ticks << entries.List(i) + (entries.Selected(i) ? "+" : "-");
    return ticks;
}

// The items behind a view's entries. The modifier list's model finds an item by its row, so a
// list rebuilt under a tick reads no freed item there and only a new item shows the rebuild.
std::vector<const void*> entry_items(const QAbstractItemView& view) {
    std::vector<const void*> items;
    for (int r = 0; r < view.model()->rowCount(); ++r)
        items.push_back(view.model()->index(r, 0).internalPointer());
    return items;
}

// The estimate with half a second a calculation.
QString estimate(int calcs, int seconds) {
    return QStringLiteral(
               "%1 potential mitigation calculations.  Estimated processing time: %2 "
               "seconds")
        .arg(calcs)
        .arg(seconds);
}

// A click on a tick box, or Space on its entry, changes that tick, the count of calculations
// and the estimate, and nothing else; the window stays, whichever list and however often. The
// list's items are built once, when the step is shown; a list rebuilt while it handles the tick
// reads the freed item and takes the program down.
//
// The calculations are, per ticked component, the product over its selected modifiers of the
// modifier's classes for that component in each factor table (Emissions E, Other impacts O; none
// has sequestration):
//   enteric fermentation: feed additive 4 (E)
//   housed slurry: store cover 4 x crude protein 2 (E and O)
//   fertiliser N direct N2O: inhibitor 2 x N rate 2 (E and O)
//   fertiliser N indirect N2O: inhibitor 2 x N rate 2 (E)
//   pasture, lime: none (liming material is fixed, so never offered)
// All ticked: E 4 + 8 + 4 + 4 = 20, O 8 + 4 = 12: 32, 16 seconds.
TEST_F(WizardTicks, StepFiveTicksChangeTheTickTheCountAndTheEstimateOnly) {
    state.seconds_per_calc = 0.5;
    state.current_assessment_path = save_mixed_farm(dir);
    state.wizard_mode = 1;
    ProfWiz1 wizard(state, dialogs, settings, &report);
    wizard.show();
    WizardSession& s = wizard.session();
    QTRY_VERIFY_WITH_TIMEOUT(!s.busy() && s.steps().step() == 5, 20000);
    auto* components = wizard.findChild<QTreeWidget*>(QStringLiteral("ListView1"));
    auto* modifiers = wizard.findChild<QListWidget*>(QStringLiteral("List5"));
    const auto* label10 = wizard.findChild<QLabel*>(QStringLiteral("Label10"));
    // A row for each component that a modifier applies to: pasture has none.
    ASSERT_EQ(
        test::shown_ticks(*components),
        (QStringList{"Dairy cows: enteric fermentation+", "Dairy cows: housed slurry+",
                     "Lime: CO2: Liming material: Ground limestone+",
                     "Mineral fertiliser N: direct N2O+", "Mineral fertiliser N: indirect N2O+"}));
    ASSERT_EQ(test::shown_ticks(*modifiers),
              (QStringList{"Dietary crude protein+", "Fertiliser N rate+",
                           "Methane-inhibiting feed additive+", "Nitrification inhibitor+",
                           "Slurry store cover+"}));
    EXPECT_EQ(label10->text(), estimate(32, 16));

    const TickStep steps[] = {
        // E 4 + 4 + 4 = 12, O 4: 16.
        {"ListView1", "Dairy cows: housed slurry", test::TickBy::Click, false, 16, 8},
        // E 4 + 4, O 4: 12.
        {"ListView1", "Dairy cows: enteric fermentation", test::TickBy::Click, false, 12, 6},
        // E 4 (indirect N2O): 4.
        {"ListView1", "Mineral fertiliser N: direct N2O", test::TickBy::Space, false, 4, 2},
        // E 8 + 4, O 8: 20.
        {"ListView1", "Dairy cows: housed slurry", test::TickBy::Click, true, 20, 10},
        // E 8 + 4 + 4, O 8 + 4: 28.
        {"ListView1", "Mineral fertiliser N: direct N2O", test::TickBy::Space, true, 28, 14},
        // Lime has no variable modifier: still 28.
        {"ListView1", "Lime: CO2: Liming material: Ground limestone", test::TickBy::Space, false,
         28, 14},
        // Slurry 2 (E) and 2 (O), fertiliser E 4 + 4, O 4: 16.
        {"List5", "Slurry store cover", test::TickBy::Click, false, 16, 8},
        // Slurry 2 and 2, fertiliser E 2 + 2, O 2: 10.
        {"List5", "Nitrification inhibitor", test::TickBy::Click, false, 10, 5},
        // Slurry none, fertiliser 2 + 2 + 2: 6.
        {"List5", "Dietary crude protein", test::TickBy::Space, false, 6, 3},
        // Slurry 4 and 4, fertiliser 6: 14.
        {"List5", "Slurry store cover", test::TickBy::Space, true, 14, 7},
        // Fertiliser none left: slurry 4 + 4 = 8.
        {"List5", "Fertiliser N rate", test::TickBy::Click, false, 8, 4},
        // Slurry 8 and 8: 16.
        {"List5", "Dietary crude protein", test::TickBy::Click, true, 16, 8},
        // Enteric fermentation's feed additive 4 more: 20.
        {"ListView1", "Dairy cows: enteric fermentation", test::TickBy::Space, true, 20, 10},
    };
    for (const TickStep& step : steps) {
        SCOPED_TRACE(QStringLiteral("%1 %2 by %3")
                         .arg(step.list, step.entry,
                              step.by == test::TickBy::Click ? QStringLiteral("click") : "Space")
                         .toStdString());
        auto* view = wizard.findChild<QAbstractItemView*>(QString::fromLatin1(step.list));
        QAbstractItemView* other =
            view == components ? static_cast<QAbstractItemView*>(modifiers) : components;
        const QStringList other_before = test::shown_ticks(*other);
        const std::vector<const void*> items_before = entry_items(*view);
        const std::vector<const void*> other_items_before = entry_items(*other);
        const QString name = QString::fromLatin1(step.entry);
        const QStringList expected = test::with_tick_turned(test::shown_ticks(*view), name);
        ASSERT_TRUE(expected.contains(name + (step.ticked ? "+" : "-")));

        ASSERT_TRUE(test::tick_by_user(*view, name, step.by));

        ASSERT_TRUE(wizard.isVisible());
        EXPECT_EQ(s.steps().step(), 5);
        EXPECT_EQ(test::shown_ticks(*view), expected);
        EXPECT_EQ(test::shown_ticks(*other), other_before);
        EXPECT_EQ(entry_items(*view), items_before);
        EXPECT_EQ(entry_items(*other), other_items_before);
        EXPECT_EQ(held_ticks(*components, s.ListView1), test::shown_ticks(*components));
        EXPECT_EQ(held_ticks(s.List5), test::shown_ticks(*modifiers));
        EXPECT_EQ(label10->text(), estimate(step.calcs, step.seconds));
        // An option changed: recalculate without the search's data being unsaved.
        EXPECT_EQ(s.flags().pending_run_kind, 1);
        EXPECT_EQ(s.flags().unsaved_changes, 0);
    }
}

}  // namespace
}  // namespace kestran
