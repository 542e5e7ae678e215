// The wizard's ticked lists and trees ticked by the user through the window, with the mouse on
// the tick box, with Space and with a word typed: step 1's enterprise tree on a new farm, step
// 2's component tree, step 3's modifier tree and step 5's component and modifier lists on saved
// farms opened for editing.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <memory>
#include <vector>

#include "event_waits.h"
#include "page_report.h"
#include "prof_wiz1.h"
#include "saved_farm_files.h"
#include "shipped_run.h"
#include "tick_box_clicks.h"
#include "typed_words.h"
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

    // The wizard shown in front, as the user finds it; on the farm saved at `farm`, opened for
    // editing and loaded up to step 5.
    std::unique_ptr<ProfWiz1> shown_wizard(const QString& farm = QString()) {
        if (!farm.isEmpty()) {
            state.current_assessment_path = farm;
            state.wizard_mode = 1;
        }
        auto wizard = std::make_unique<ProfWiz1>(state, dialogs, settings, &report);
        wizard->show();
        wizard->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(wizard.get()));
        WizardSession& s = wizard->session();
        if (!farm.isEmpty())
            EXPECT_TRUE(test::wait_until([&] { return !s.busy() && s.steps().step() == 5; }));
        return wizard;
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
    const std::unique_ptr<ProfWiz1> shown = shown_wizard(save_mixed_farm(dir));
    ProfWiz1& wizard = *shown;
    WizardSession& s = wizard.session();
    ASSERT_EQ(s.steps().step(), 5);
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

// Every node of a tree as the window shows it, in order, closed branches too, each with its tick.
QStringList all_ticks(QTreeWidget& view) {
    QStringList ticks;
    for (QTreeWidgetItemIterator it(&view); *it; ++it)
        ticks << (*it)->text(0) + ((*it)->checkState(0) == Qt::Checked ? "+" : "-");
    return ticks;
}

// The session's ticks of the nodes a tree shows, in the order it shows them.
QStringList held_ticks(QTreeWidget& view, const TreeModel& tree) {
    QStringList ticks;
    for (QTreeWidgetItemIterator it(&view); *it; ++it) {
        const TreeModel::Node& node = tree.node((*it)->data(0, Qt::UserRole).toInt());
        ticks << node.Text + (node.Checked ? "+" : "-");
    }
    return ticks;
}

QString current_text(const QAbstractItemView& view) {
    return view.currentIndex().data().toString();
}

// The keyboard's interval for words, put back when the test is over.
class WordInterval {
  public:
    WordInterval() : usual_(QApplication::keyboardInputInterval()) {}
    ~WordInterval() { QApplication::setKeyboardInputInterval(usual_); }
    void set(int ms) { QApplication::setKeyboardInputInterval(ms); }

  private:
    int usual_;
};

// `word` typed into the window's focused control letter by letter at a user's pace, all but the
// last letter's release, which it answers. It starts after a pause of the desktop's interval
// between the letters of a word, so its first letter starts a word. While the other letters come
// that interval is a minute long, so that none starts a new word however slowly the machine hands
// them on; once the last letter is down it is as usual again, and so is the pause after its
// release.
test::SentKey type_word_to_last_release(QWidget& window, const QString& word) {
    const std::vector<test::SentKey> keys = test::word_keys(word);
    WordInterval interval;
    QTest::qWait(QApplication::keyboardInputInterval() + 1);
    test::send_keys(window, {keys.front()}, [] { return true; });
    interval.set(60000);
    test::send_keys(window, {keys.begin() + 1, keys.end() - 1}, [] { return true; });
    return keys.back();
}

// `word` typed as above, then the pause. Answers the ticks `shown` gave with every letter typed
// but the last one still down, before anything its pause chooses; returns once `shown` differs.
QStringList type_word_then_pause(QWidget& window, const QString& word,
                                 const std::function<QStringList()>& shown) {
    const test::SentKey release = type_word_to_last_release(window, word);
    const QStringList before = shown();
    test::send_keys(window, {release}, [&] { return shown() != before; });
    return before;
}

struct TypedWordCase {
    const char* word;
    // The enterprises ticked by a click first, each followed by Next to step 2.
    std::vector<const char*> enterprises;
    // The node the word reaches, and the whole tree after its choice: that node turned as a click
    // on it turns it, with the other nodes the check rules turn with it.
    const char* reached;
    QStringList after;
};

// A word typed into a selection tree turns one node: the one it reached, once the typing pauses,
// as a click on that node turns it. The nodes its letters pass on the way keep their ticks. Turned
// on each letter, a word turned every node a letter reached: "fuel" ticked "Fertilisers, manures
// and lime" with its automatic sub-components before "Fuel and electricity".
TEST_F(WizardTicks, AWordTypedIntoATreeTurnsTheNodeItReachedOnceTheTypingPauses) {
    const QStringList components{"Beef cattle-",
                                 "Beef cattle: dung and urine at pasture-",
                                 "Beef cattle: enteric fermentation-",
                                 "Beef cattle: housed manure management-",
                                 "Fertilisers, manures and lime-",
                                 "Lime: CO2-",
                                 "Mineral fertiliser N: direct N2O-",
                                 "Mineral fertiliser N: indirect N2O-",
                                 "Slurry N applied to land: direct N2O-",
                                 "Slurry N applied to land: indirect N2O-",
                                 "Solid manure N applied to land: direct N2O-",
                                 "Solid manure N applied to land: indirect N2O-",
                                 "Urea N: direct N2O-",
                                 "Urea N: indirect N2O-",
                                 "Urea: CO2-",
                                 "Fuel and electricity+",
                                 "Diesel combustion-",
                                 "Grid electricity-",
                                 "Heating oil combustion-",
                                 "LPG combustion-",
                                 "Natural gas combustion-",
                                 "Petrol combustion-",
                                 "Grassland-",
                                 "Grassland soils: grassland management-",
                                 "Trees and hedgerows-",
                                 "Woody biomass growth-"};
    const TypedWordCase cases[] = {
        {"beef",
         {},
         "Beef",
         {"Arable-", "Beef+", "Dairy-", "Grassland-", "Pigs-", "Poultry-", "Sheep-"}},
        {"dairy",
         {},
         "Dairy",
         {"Arable-", "Beef-", "Dairy+", "Grassland-", "Pigs-", "Poultry-", "Sheep-"}},
        {"fuel", {"Beef"}, "Fuel and electricity", components},
        // Its space is a letter too, no tick of "Fuel and electricity" on the way.
        {"fuel and", {"Beef"}, "Fuel and electricity", components},
    };
    for (const TypedWordCase& c : cases) {
        SCOPED_TRACE(c.word);
        const std::unique_ptr<ProfWiz1> shown = shown_wizard();
        ProfWiz1& wizard = *shown;
        WizardSession& s = wizard.session();
        for (const char* enterprise : c.enterprises) {
            auto* step1 = wizard.findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
            ASSERT_TRUE(
                test::tick_by_user(*step1, QString::fromLatin1(enterprise), test::TickBy::Click));
            wizard.findChild<QPushButton*>(QStringLiteral("Command16"))->click();
        }
        const int step = s.steps().step();
        auto* view = wizard.findChild<QTreeWidget*>(QStringLiteral("TreeView%1").arg(step));
        view->setFocus();
        const QStringList start = all_ticks(*view);
        s.flags().unsaved_changes = 0;

        const QStringList before_pause = type_word_then_pause(wizard, QString::fromLatin1(c.word),
                                                              [&] { return all_ticks(*view); });

        EXPECT_EQ(before_pause, start);
        EXPECT_EQ(all_ticks(*view), c.after);
        EXPECT_EQ(current_text(*view), QString::fromLatin1(c.reached));
        EXPECT_EQ(s.steps().step(), step);
        EXPECT_EQ(s.flags().unsaved_changes, 1);
        EXPECT_EQ(held_ticks(*view, step == 1 ? s.TreeView1 : s.TreeView2), c.after);
        s.flags().unsaved_changes = 0;
    }
}

// 80 beef cattle fed 3-NOP: enteric methane 80 x 0.0399 t x 25 = 79.8 t CO2e a year; fed
// nitrate, 80 x 0.04788 t x 25 = 95.76.
QString save_beef_farm(const QTemporaryDir& dir) {
    const QString path = dir.filePath(QStringLiteral("beef.kmd"));
    Database farm = test::farm_ticking(path, {"E2", "C2", "S14", "M1", "N2"});
    farm.execute(QStringLiteral("INSERT INTO [XSave Data] VALUES (2, 80)"));
    return path;
}

// The enteric methane step 5 shows for the beef cattle.
QString beef_enteric(ProfWiz1& wizard) {
    auto* list = wizard.findChild<QTreeWidget*>(QStringLiteral("ListView1"));
    const QList<QTreeWidgetItem*> rows =
        list->findItems(QStringLiteral("Beef cattle: enteric fermentation"), Qt::MatchExactly);
    return rows.size() == 1 ? rows.front()->text(1) : QString();
}

void press(ProfWiz1& wizard, const char* button) {
    auto* b = wizard.findChild<QPushButton*>(QString::fromLatin1(button));
    ASSERT_TRUE(b && b->isEnabled()) << button;
    b->click();
}

// "nitrate" typed into step 3 of a saved farm chooses the class it reached once the typing
// pauses, as a click on it does: the single-choice class moves from 3-NOP to nitrate, and so does
// the figure of step 5. Before the pause nothing has changed: a click on Next then goes on with
// 3-NOP, and step 5 shows the figure it showed.
TEST_F(WizardTicks, AWordTypedIntoTheModifierTreeChangesTheFarmOnlyOnceItsClassIsChosen) {
    const std::unique_ptr<ProfWiz1> shown = shown_wizard(save_beef_farm(dir));
    ProfWiz1& wizard = *shown;
    WizardSession& s = wizard.session();
    ASSERT_EQ(s.steps().step(), 5);
    ASSERT_EQ(beef_enteric(wizard), QStringLiteral("79.8"));
    auto* view = wizard.findChild<QTreeWidget*>(QStringLiteral("TreeView3"));
    const QStringList on_3nop{"Methane-inhibiting feed additive+", "3-NOP (3-nitrooxypropanol)+",
                              "Added fat (3 percentage points more fat in the ration)-",
                              "Nitrate (2.1% of the ration dry matter)-", "No additive-"};
    const auto back_to_step3 = [&] {
        press(wizard, "Command15");
        press(wizard, "Command15");
        ASSERT_EQ(s.steps().step(), 3);
        ASSERT_EQ(all_ticks(*view), on_3nop);
        view->setFocus();
    };
    const auto on_to_step5 = [&] {
        QTRY_VERIFY_WITH_TIMEOUT(!s.busy() && s.steps().step() == 4, 20000);
        press(wizard, "Command16");
        QTRY_VERIFY_WITH_TIMEOUT(!s.busy() && s.steps().step() == 5, 20000);
    };

    {
        SCOPED_TRACE("Next clicked before the pause");
        back_to_step3();
        const test::SentKey release = type_word_to_last_release(wizard, QStringLiteral("nitrate"));
        EXPECT_EQ(all_ticks(*view), on_3nop);
        EXPECT_EQ(current_text(*view), QStringLiteral("Nitrate (2.1% of the ration dry matter)"));
        QTest::mouseClick(wizard.findChild<QPushButton*>(QStringLiteral("Command16")),
                          Qt::LeftButton);
        test::send_keys(wizard, {release}, [] { return true; });
        on_to_step5();
        EXPECT_EQ(beef_enteric(wizard), QStringLiteral("79.8"));
        EXPECT_EQ(s.flags().unsaved_changes, 0);
    }
    {
        SCOPED_TRACE("the pause");
        back_to_step3();
        const QStringList before_pause = type_word_then_pause(wizard, QStringLiteral("nitrate"),
                                                              [&] { return all_ticks(*view); });
        EXPECT_EQ(before_pause, on_3nop);
        EXPECT_EQ(all_ticks(*view),
                  (QStringList{"Methane-inhibiting feed additive+", "3-NOP (3-nitrooxypropanol)-",
                               "Added fat (3 percentage points more fat in the ration)-",
                               "Nitrate (2.1% of the ration dry matter)+", "No additive-"}));
        EXPECT_EQ(held_ticks(*view, s.TreeView3), all_ticks(*view));
        EXPECT_EQ(s.flags().unsaved_changes, 1);
        press(wizard, "Command16");
        on_to_step5();
        EXPECT_EQ(beef_enteric(wizard), QStringLiteral("95.76"));
    }
    s.flags().unsaved_changes = 0;
}

// A click on an entry's tick box makes that entry current, as a click on its text does, so that
// Space then turns the entry the user clicked. Left where it was, the current entry was the one
// before the click, which Space turned instead.
TEST_F(WizardTicks, AClickOnATickBoxMakesItsEntryTheOneSpaceTurns) {
    const auto click_then_space = [](QAbstractItemView& view, const QString& current,
                                     const QString& clicked) {
        const auto row = [&view](const QString& text) {
            const QModelIndexList found = view.model()->match(
                view.model()->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchExactly);
            return found.isEmpty() ? view.model()->rowCount() : found.front().row();
        };
        test::expect_box_click_makes_its_entry_current(view, row(current), row(clicked));
    };
    {
        SCOPED_TRACE("step 1");
        ProfWiz1 wizard(state, dialogs, settings, &report);
        wizard.show();
        auto* view = wizard.findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
        click_then_space(*view, QStringLiteral("Arable"), QStringLiteral("Dairy"));
        EXPECT_EQ(held_ticks(*view, wizard.session().TreeView1), all_ticks(*view));
        EXPECT_EQ(wizard.session().TreeView1.SelectedItem(),
                  view->currentItem()->data(0, Qt::UserRole).toInt());
        wizard.session().flags().unsaved_changes = 0;
    }
    const std::unique_ptr<ProfWiz1> shown = shown_wizard(save_mixed_farm(dir));
    ProfWiz1& wizard = *shown;
    WizardSession& s = wizard.session();
    ASSERT_EQ(s.steps().step(), 5);
    const struct {
        const char* list;
        const char* current;
        const char* clicked;
    } cases[] = {
        {"List5", "Dietary crude protein", "Nitrification inhibitor"},
        {"ListView1", "Dairy cows: enteric fermentation", "Mineral fertiliser N: direct N2O"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        auto* view = wizard.findChild<QAbstractItemView*>(QString::fromLatin1(c.list));
        click_then_space(*view, QString::fromLatin1(c.current), QString::fromLatin1(c.clicked));
    }
    EXPECT_EQ(held_ticks(s.List5),
              test::shown_ticks(*wizard.findChild<QListWidget*>(QStringLiteral("List5"))));
}

// A word typed into a list of step 5 moves only its highlight, to the row the word reached: a space
// inside it ("slurry store") ticks none of the rows on the way, and the estimate stays.
TEST_F(WizardTicks, AWordTypedIntoAStepFiveListMovesOnlyItsHighlight) {
    state.seconds_per_calc = 0.5;
    const std::unique_ptr<ProfWiz1> shown = shown_wizard(save_mixed_farm(dir));
    ProfWiz1& wizard = *shown;
    WizardSession& s = wizard.session();
    ASSERT_EQ(s.steps().step(), 5);
    const auto* label10 = wizard.findChild<QLabel*>(QStringLiteral("Label10"));
    const struct {
        const char* list;
        const char* word;
        const char* reached;
    } cases[] = {
        {"List5", "slurry store", "Slurry store cover"},
        {"ListView1", "mineral fertiliser n: i", "Mineral fertiliser N: indirect N2O"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        auto* view = wizard.findChild<QAbstractItemView*>(QString::fromLatin1(c.list));
        view->setCurrentIndex(view->model()->index(0, 0));
        view->setFocus();
        const QStringList ticks = test::shown_ticks(*view);
        const QString estimate = label10->text();

        const test::SentKey release =
            type_word_to_last_release(wizard, QString::fromLatin1(c.word));
        test::send_keys(wizard, {release}, [] { return true; });

        EXPECT_EQ(current_text(*view), QString::fromLatin1(c.reached));
        EXPECT_EQ(test::shown_ticks(*view), ticks);
        EXPECT_EQ(label10->text(), estimate);
        EXPECT_EQ(s.flags().pending_run_kind, 0);
    }
}

}  // namespace
}  // namespace kestran
