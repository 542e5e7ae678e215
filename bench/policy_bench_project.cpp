#include "policy_bench_project.h"

#include "build_paths.h"
#include "database.h"
#include "dialog_service.h"
#include "fixed_mod_variations.h"
#include "lookup_tables.h"
#include "run_progress.h"

namespace kestran {
namespace {

constexpr int kComponents = 10;
constexpr int kClassCounts[] = {5, 7, 10, 10, 10};

// Modifier m (1..5) has the classes 20m+1 .. 20m+count; component 100+i (i = 1..10) uses data
// item i and has emission rows for every pair of classes of the first two modifiers.
int class_id(int modifier, int k) { return 20 * modifier + k + 1; }

void build_core(const QString& path) {
    Database db = Database::create(path);
    db.exec_script(build_paths::source_file_text(QStringLiteral("data/core/schema.sql")));
    Transaction transaction(db);
    for (int m = 1; m <= 5; ++m) {
        db.execute(QStringLiteral("INSERT INTO [Modifiers] VALUES (?, ?, 1, 2)"),
                   {m, QStringLiteral("Modifier %1").arg(m)});
        for (int k = 0; k < kClassCounts[m - 1]; ++k)
            db.execute(
                QStringLiteral("INSERT INTO [Modifier Classes] VALUES (?, ?, ?, 1, '0', '0')"),
                {class_id(m, k), QStringLiteral("Class %1").arg(class_id(m, k)), m});
    }
    for (int i = 1; i <= kComponents; ++i) {
        const int comp = 100 + i;
        db.execute(QStringLiteral("INSERT INTO [Components] VALUES (?, ?, 1, 2, 0)"),
                   {comp, QStringLiteral("Source %1").arg(comp)});
        db.execute(QStringLiteral("INSERT INTO [Data Items] VALUES (?, ?, 'D', 'kg', 'kg', 0, 1, "
                                  "0, NULL, NULL, NULL)"),
                   {i, QStringLiteral("Item %1").arg(i)});
        db.execute(QStringLiteral("INSERT INTO [Data-Comp-Calcs] VALUES (?, ?)"), {comp, i});
        const QString data = QStringLiteral("~%1~").arg(i);
        const QString equations[] = {data + QStringLiteral("*CH4"),
                                     data + QStringLiteral("*N2O*0.5"),
                                     data + QStringLiteral("*tCe/100")};
        const int kinds[] = {3, 4, 6};  // CH4, N2O, CO2e: what each equation yields
        for (int c = 0; c < 3; ++c)
            db.execute(
                QStringLiteral("INSERT INTO [Calculations] VALUES (?, ?, 0, 1, 0, ?, '', 0, ?)"),
                {comp * 10 + c, comp, equations[c], kinds[c]});
        for (int m = 1; m <= 2; ++m)
            for (int k = 0; k < kClassCounts[m - 1]; ++k)
                db.execute(
                    QStringLiteral("INSERT INTO [Class-Comp-Tab] VALUES (?, ?, 'Emissions')"),
                    {class_id(m, k), comp});
        for (int a = 0; a < kClassCounts[0]; ++a)
            for (int b = 0; b < kClassCounts[1]; ++b)
                db.execute(QStringLiteral("INSERT INTO [Emissions] VALUES (?, 1, ?, ?, ?, ?, NULL, "
                                          "NULL, 1, '1, 2', '', '3', '')"),
                           {comp, QStringLiteral("-%1-%2-").arg(class_id(1, a)).arg(class_id(2, b)),
                            0.5 + a, 0.01 * (b + 1), 0.0001 * (a + b + 1)});
    }
    transaction.commit();
}

}  // namespace

void build_policy_bench_project(GeneratedPolicyProject& bench, int rows) {
    ProgramState& state = bench.state;
    state.core_db_path = bench.dir.filePath(QStringLiteral("kestran1.mdb"));
    build_core(state.core_db_path);
    state.decimal_separator = QStringLiteral(".");
    state.ch4_gwp = 25;
    state.n2o_gwp = 298;

    PolicyProject& project = bench.project;
    project.project_type = QStringLiteral("3");
    QString base_classes = QStringLiteral("-"), future_classes = QStringLiteral("-");
    for (int m = 1; m <= 5; ++m) {
        base_classes += QString::number(class_id(m, 0)) + QLatin1Char('-');
        future_classes += QString::number(class_id(m, m == 1 ? 1 : 0)) + QLatin1Char('-');
    }
    for (Grid* grid : {&project.CompGridID, &project.CompGridID_Future}) {
        grid->setRows(kComponents + 1);
        for (int i = 1; i <= kComponents; ++i) {
            grid->setTextMatrix(i, 0, QString::number(100 + i));
            grid->setTextMatrix(i, 1, grid == &project.CompGridID ? base_classes : future_classes);
            grid->setTextMatrix(i, 2, QStringLiteral("1"));
            grid->setTextMatrix(i, 3, QStringLiteral("2"));
        }
    }
    ScriptedDialogService dialogs;
    dialogs.answer_msgbox(msgbox::Yes);
    SilentProgress progress;
    generate_fixed_mod_variations(project, state, dialogs, progress);
    Grid& data = project.FixedModsData;
    Grid& ids = project.FixedModsDataID;
    if (rows > 0 && rows < data.Rows() - 1) {
        data.setRows(rows + 1);
        ids.setRows(rows + 1);
    }
    const int first = data.Cols();
    data.setCols(first + 2 * kComponents);
    ids.setCols(first + 2 * kComponents);
    for (int i = 1; i <= kComponents; ++i) {
        ids.setTextMatrix(0, first + 2 * (i - 1), QStringLiteral("B%1").arg(i));
        ids.setTextMatrix(0, first + 2 * (i - 1) + 1, QStringLiteral("F%1").arg(i));
    }
    for (int r = 1; r < data.Rows(); ++r)
        for (int c = first; c < data.Cols(); ++c)
            data.setTextMatrix(r, c, QString::number((r * 7 + c) % 97 + 0.5));
    project.single_data_row = 0;
}

}  // namespace kestran
