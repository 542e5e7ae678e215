// The modifier editor's window on a copy of the shipped core: a class saved while "Fixed" is
// shown, then its variable modifier saved, and the dairy farm entered in the wizard's steps on
// the core as that leaves it, whose lookups follow the file as it stands.

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include "assess_hub.h"
#include "assessment_run.h"
#include "case_blind_windows.h"
#include "database.h"
#include "grid_titles.h"
#include "lookup_tables.h"
#include "mod_class_window.h"
#include "shipped_core_db.h"
#include "wizard_dairy_run.h"

namespace kestran::test {
namespace {

void choose(QListWidget& list, const QString& text) {
    const QList<QListWidgetItem*> found = list.findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    list.setCurrentItem(found.front());
}

long long stored_mod_type(const QString& core, long long class_id) {
    Database db = Database::open_for_reading(core);
    Recordset rs =
        db.OpenRecordset(Select(QStringLiteral("Modifier Classes"))
                             .where(Condition::eq(QStringLiteral("Class ID"), class_id)));
    return rs.Eof() || rs.is_null(QStringLiteral("Mod Type"))
               ? 0
               : rs.whole(QStringLiteral("Mod Type"));
}

// The option row of a class in the mitigation options of the dairy farm with its manure housed
// as solid manure (sub-component 34), as the results show its cells: the emissions with the
// option and now, the reduction and the reduction of the farm's total.
QStringList option_of_class(const QString& core, const QString& class_id) {
    WizardDairyRun farm("N1", core, {"S12", "S34"});
    EXPECT_EQ(farm.steps.step(), 5);
    AssessmentRun run{farm.state,   farm.ctx,      farm.selection, farm.progress,
                      farm.dialogs, farm.settings, nullptr,        {}};
    EXPECT_TRUE(assess_hub(run));
    const Grid& options = farm.ctx.miti.MitPotMain;
    for (int r = 1; r < options.Rows(); ++r)
        if (options.TextMatrix(r, MitPotMainCol::ClassId) == class_id)
            return {options.TextMatrix(r, MitPotMainCol::PotentialSingle),
                    options.TextMatrix(r, MitPotMainCol::Current),
                    options.TextMatrix(r, MitPotMainCol::Reduction),
                    options.TextMatrix(r, MitPotMainCol::ReductionOfTotal)};
    ADD_FAILURE() << "no option of class " << class_id.toStdString();
    return {};
}

// Class 28, "Crude protein 2 percentage points lower", of the variable modifier 12, "Dietary
// crude protein". The modifier's Save brings each class's copy of the Mod Type in step with the
// modifier, so the class the administrator saved as fixed is variable again, and the farm's
// option for it is the shipped core's.
//
// The option's figures, by hand. Housed solid manure of dairy cows, per head and year (factor
// rows of key -27- and -28-): CH4 0.005986584 t and N2O 0.00132151 t, or 0.00115302 t with 2
// points less crude protein; at 25 and 298: 0.1496646 + 0.3938100 = 0.5434746 t CO2e now and
// 0.1496646 + 0.3436000 = 0.4932646 t with the option. 100 cows, half the year at pasture: 50
// housed, so 27.17373 t now and 24.66323 t with it, 2.51050 t less: 9.2% of the component's;
// with the cows' enteric methane, 100 x 0.117 t CH4 x 25 = 292.5 t, the farm's total is
// 319.67373 t, of which 2.51050 t is 0.8%.
TEST(ModifierSaveOnTheShippedCore, TheModifiersSaveBringsItsClassesBackToItsType) {
    QTemporaryDir dir;
    copy_of_shipped_core_db(dir);
    const QString core = dir.filePath(QStringLiteral("kestran1.mdb"));
    const QStringList shipped = option_of_class(shipped_core_db_path(), QStringLiteral("28"));

    ProgramState state;
    state.core_db_path = core;
    ScriptedDialogService dialogs;
    ModClassWindow window(state, dialogs, PageOutput{dir.path(), PageStamp::program(), {}, {}},
                          [](QWidget*) {});
    window.show();
    choose(child_named<QListWidget>(window, "List2"), QStringLiteral("Dietary crude protein"));
    choose(child_named<QListWidget>(window, "List1"),
           QStringLiteral("Crude protein 2 percentage points lower"));
    child_named<QRadioButton>(window, "Option1").click();
    child_named<QPushButton>(window, "Command7").click();
    EXPECT_EQ(stored_mod_type(core, 28), 1);
    child_named<QRadioButton>(window, "Option2").click();
    child_named<QPushButton>(window, "Command6").click();
    EXPECT_TRUE(dialogs.asked().empty());
    EXPECT_EQ(stored_mod_type(core, 28), 2);
    EXPECT_EQ(stored_mod_type(core, 27), 2);

    const QStringList figures{"24.66", "27.17", "9.2", "0.8"};
    EXPECT_EQ(shipped, figures);
    EXPECT_EQ(option_of_class(core, QStringLiteral("28")), figures);
}

}  // namespace
}  // namespace kestran::test
