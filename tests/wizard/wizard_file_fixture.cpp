#include "wizard_file_fixture.h"

#include "database.h"

namespace kestran::test {

WizardFiles::WizardFiles() {
    QDir(dir.path()).mkdir("dbases");
    state.files_db_path = dir.filePath("dbases/KESTRAN_Files.mdb");
    state.documents_folder = dir.filePath("documents");
    state.decimal_separator = QStringLiteral(".");
    state.current_total_emissions = -99;
    state.current_total_sequestration = -99;
    state.saved_total_emissions = -99;
    state.saved_total_sequestration = -99;
    state.current_farm_name = QStringLiteral("Hill farm");

    build_trees(TreeView1, TreeView2, TreeView3);
    TreeView1.node(1).Checked = true;  // E1
    TreeView2.node(1).Checked = true;  // C1
    TreeView2.node(2).Checked = true;  // S12 under C1
    TreeView2.node(5).Checked = true;  // S41 under C4
    TreeView3.node(1).Checked = true;  // M1
    TreeView3.node(3).Checked = true;  // N2

    for (const QStringList& row :
         {QStringList{"Dairy cows", "120", "head", "1"}, QStringList{"Grassland", "", "ha", "8"},
          QStringList{"Arable land", "35.5", "ha", "7"}}) {
        const int r = MSFlexGrid2.Rows();
        MSFlexGrid2.setRows(r + 1);
        for (int c = 0; c < 4; ++c) MSFlexGrid2.setTextMatrix(r, c, row[c]);
    }
    for (const auto& [name, id, selected] :
         {std::tuple{"Feed additive", 1, true}, {"Crust", 4, false}, {"Tillage", 6, false}}) {
        List5.AddItem(name);
        List5.setItemData(List5.NewIndex(), id);
        List5.setSelected(List5.NewIndex(), selected);
    }

    // Result grids with an empty cell in each.
    int n = 0;
    for (Grid* g : stored_result_grids(ctx)) {
        *g = Grid(3, 2);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 2; ++c)
                if (r != 1 || c != 1)
                    g->setTextMatrix(r, c, QStringLiteral("g%1r%2c%3").arg(++n).arg(r).arg(c));
    }
}

void WizardFiles::build_trees(TreeModel& t1, TreeModel& t2, TreeModel& t3) {
    t1.Clear();
    t2.Clear();
    t3.Clear();
    t1.Add(0, "1-E1", "Dairy");
    t1.Add(0, "2-E6", "Arable");
    const int c1 = t2.Add(0, "1-C1", "Dairy cows");
    t2.Add(c1, "2-S12", "Enteric fermentation");
    t2.Add(c1, "3-S41", "Shared sub-component");
    const int c4 = t2.Add(0, "4-C4", "Pigs");
    t2.Add(c4, "5-S41", "Shared sub-component");
    const int m1 = t3.Add(0, "1-M1", "Feed additive");
    t3.Add(m1, "2-N1", "No additive");
    t3.Add(m1, "3-N2", "3-NOP");
}

QStringList WizardFiles::ticked(const TreeModel& tree) {
    QStringList keys;
    for (int i = 1; i <= tree.Count(); ++i)
        if (tree.node(i).Checked) keys << tree.node(i).Key;
    return keys;
}

QStringList WizardFiles::rows(const QString& path, const QString& table) {
    Database db = Database::open(path);
    const TableDef def = db.table_def(table);
    QStringList rows;
    for (Recordset rs = db.OpenRecordset(Select(table)); !rs.Eof(); rs.MoveNext()) {
        QStringList fields;
        for (const FieldDef& f : def.fields) fields << rs.text(f.name);
        rows << fields.join("|");
    }
    return rows;
}

AssessmentFile WizardFiles::file(WritableCheck writable) {
    return AssessmentFile(state, dialogs,
                          {TreeView1, TreeView2, TreeView3, MSFlexGrid2, List5, List3, List2},
                          flags, stored_result_grids(ctx), ctx.core_data, std::move(writable));
}

}  // namespace kestran::test
