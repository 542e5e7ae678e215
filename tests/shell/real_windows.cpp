/*
 * Builds the fixtures the window tests drive: each factory opens one real window on a temporary
 * core database, or on models filled by hand, finds its view by object name and picks a target
 * cell and another cell. The returned Opened carries an acted lambda that reports in words what
 * the window has done, to compare with expected. The windows hold references into their databases,
 * stores and models, so each factory puts those into a shared fixture that the Opened keeps alive,
 * and the lambdas capture that fixture or pointers into the window the Opened owns. row_of,
 * core_rows and open_editors are the helpers these lambdas and the cell choices rely on.
 */
#include "real_windows.h"

#include <QAbstractItemView>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "assessment_list.h"
#include "build_paths.h"
#include "calcs1_window.h"
#include "calculation_listing.h"
#include "calculation_listing_window.h"
#include "case1_window.h"
#include "comp_man_dialog.h"
#include "data3_window.h"
#include "database.h"
#include "energy_sources.h"
#include "energy_sources_frame.h"
#include "file_management.h"
#include "link_tree_dialog.h"
#include "link_tree_editor.h"
#include "mod_class_window.h"
#include "open_model_window.h"
#include "policy_central.h"
#include "policy_window_fakes.h"
#include "quantities_grid_view.h"
#include "reference_editor_dialog.h"
#include "reference_picker_dialog.h"
#include "settings_dialog.h"
#include "settings_store.h"
#include "tree_check_rules.h"
#include "update_verifier.h"
#include "user_database_files.h"
#include "window_memory.h"
#include "wizard_models.h"
#include "wizard_steps.h"

namespace kestran::test {

// Exact, whole-text match: anything other than one match fails the test, and when nothing matches
// the row is -1.
int row_of(QListWidget* list, const QString& text) {
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    EXPECT_EQ(found.size(), 1) << text.toStdString();
    return found.isEmpty() ? -1 : list->row(found.front());
}

// Rows of a core table as "field|field" texts.
QStringList core_rows(const ProgramState& state, const QString& table, const QStringList& fields) {
    // Opens the core database afresh on each call, so the rows read include whatever the window
    // has written so far. With fields Parent ID and Child ID, a link from 2 to 10 reads "2|10".
    QStringList rows;
    Database core = Database::open_for_reading(state.core_db_path);
    for (Recordset rs = core.OpenRecordset(Select(table)); !rs.Eof(); rs.MoveNext()) {
        QStringList values;
        for (const QString& field : fields) values << rs.text(field);
        rows << values.join(u'|');
    }
    return rows;
}

// The cells whose editor is open, as "editing row,column".
QStringList open_editors(const QAbstractItemView& view) {
    // Walks every cell and reports those holding an index widget, which is how an editor opened on
    // a cell shows up.
    QStringList open;
    const QAbstractItemModel& model = *view.model();
    for (int r = 0; r < model.rowCount(); ++r)
        for (int c = 0; c < model.columnCount(); ++c)
            if (view.indexWidget(model.index(r, c)))
                open << QStringLiteral("editing %1,%2").arg(r).arg(c);
    return open;
}

Opened comp_man() {
    auto core = std::make_shared<Core>();
    // Shared by the opener and acted, so each name the data editor is opened on can be read back
    // after the double-click.
    auto opened_on = std::make_shared<QStringList>();
    CompManOpeners openers;
    openers.data_editor = [opened_on](const QString& name) { *opened_on << name; };
    auto window = std::make_unique<CompManDialog>(core->state, core->dialogs, openers);
    auto* list = control<QListWidget>(*window, "List1");
    Opened o;
    o.dialogs = &core->dialogs;
    o.other = {row_of(list, QStringLiteral("Arable land")), 0};
    o.target = {row_of(list, QStringLiteral("Hedgerows")), 0};
    o.view = list;
    o.window = std::move(window);
    o.acted = [opened_on] { return *opened_on; };
    o.expected = {QStringLiteral("Hedgerows")};
    // The fixture pairs the core database and the name list, keeping both alive for as long as the
    // window and acted are.
    o.fixture = std::make_shared<std::pair<std::shared_ptr<Core>, std::shared_ptr<QStringList>>>(
        core, opened_on);
    return o;
}

namespace {

// The structure editors' candidate list, with one more component to add: its links after.
template <typename Editor>
Opened link_tree(const char* component_sql, const QString& candidate, const QString& table,
                 const QStringList& fields, const QString& added) {
    // The editor is kept in the fixture with the core, because the dialog is built on it by
    // reference and must not outlive it.
    struct Fixture {
        Core core;
        std::unique_ptr<Editor> editor;
    };
    auto f = std::make_shared<Fixture>();
    // The component is inserted first and the state is rebuilt after it, so the editor opens on a
    // database that already holds it.
    f->core.db.exec(QString::fromLatin1(component_sql));
    f->core.state = test::state_on(f->core.db);
    f->editor = std::make_unique<Editor>(f->core.state, f->core.dialogs);
    // The structure pointer is set only for CompStructure and stays null for other editors.
    CompStructure* structure = nullptr;
    if constexpr (std::is_same_v<Editor, CompStructure>) structure = f->editor.get();
    auto window = std::make_unique<LinkTreeDialog>(*f->editor, structure, QStringLiteral("Links"));
    auto* list = control<QListWidget>(*window, "List1");
    Opened o;
    o.dialogs = &f->core.dialogs;
    o.target = {row_of(list, candidate), 0};
    // The other row is any row but the target: row 0, unless the target is row 0, in which case
    // row 1.
    o.other = {o.target.first == 0 ? 1 : 0, 0};
    o.view = list;
    o.window = std::move(window);
    // Only the links whose last field is the added component's ID count, so the fixture's own
    // links never match.
    o.acted = [f, table, fields, added] {
        QStringList links;
        for (const QString& row : core_rows(f->core.state, table, fields))
            if (row.endsWith(u'|' + added)) links << row;
        return links;
    };
    o.fixture = f;
    return o;
}

}  // namespace

Opened comp_structure() {
    // Orchard (10), a second-level component of no first-level one; the tree's first node,
    // selected as the editor opens, is Arable land (2).
    Opened o = link_tree<CompStructure>(
        "INSERT INTO [Components] VALUES (10, 'Orchard', 2, 2, 0);", QStringLiteral("Orchard"),
        QStringLiteral("Component Structure"),
        {QStringLiteral("Parent ID"), QStringLiteral("Child ID")}, QStringLiteral("10"));
    // The double-click links the selected first node, Arable land (2), as parent to Orchard (10).
    o.expected = {QStringLiteral("2|10")};
    return o;
}

Opened ent_map() {
    // Woodland (10), a first-level component of no enterprise; the tree's first node, selected
    // as the editor opens, is Arable (2).
    Opened o = link_tree<EntMap>("INSERT INTO [Components] VALUES (10, 'Woodland', 2, 1, 0);",
                                 QStringLiteral("Woodland"), QStringLiteral("Enterprise Stucture"),
                                 {QStringLiteral("Parent ID"), QStringLiteral("Child ID")},
                                 QStringLiteral("10"));
    // As for Orchard, the selected Arable (2) becomes Woodland's (10) parent.
    o.expected = {QStringLiteral("2|10")};
    return o;
}

// The calculation editor on "Enteric methane" of Dairy cows: ~1~ * CH4, three token rows.
Opened calcs1() {
    auto core = std::make_shared<Core>();
    // Shown first so that visibility checks on its frames in acted mean something.
    auto window = std::make_unique<Calcs1Window>(core->state, core->dialogs, Calcs1Windows{});
    window->show();
    control<QPushButton>(*window, "Command13")->click();
    auto* tree = control<QTreeWidget>(*window, "TreeView1");
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->text(0) == QStringLiteral("Dairy cows")) emit tree->itemClicked(*it, 0);
    auto* calculations = control<QListWidget>(*window, "List1");
    // Chosen as a user chooses it: the list loads a calculation on a click, not on a move made
    // by the program.
    calculations->setCurrentRow(row_of(calculations, QStringLiteral("Enteric methane")));
    emit calculations->itemClicked(calculations->currentItem());
    auto* grid = control<QTableView>(*window, "MSFlexGrid1");
    // ~1~, * and CH4 take one row each, so the target at row 2 is the CH4 token.
    EXPECT_EQ(grid->model()->rowCount(), 3);
    Opened o;
    o.dialogs = &core->dialogs;
    o.view = grid;
    o.other = {0, 0};
    o.target = {2, 0};
    QWidget* picker = control<QWidget>(*window, "Frame4");
    auto* sources = control<QRadioButton>(*window, "Option3");
    // Empty until the picker frame shows; after that, the current cell's text and whether the
    // sources option is checked.
    o.acted = [grid, picker, sources]() -> QStringList {
        if (!picker->isVisible()) return {};
        const QModelIndex at = grid->currentIndex();
        return {QStringLiteral("picker on %1, %2")
                    .arg(at.data().toString(),
                         sources->isChecked() ? QStringLiteral("sources") : QStringLiteral("?"))};
    };
    o.expected = {QStringLiteral("picker on CH4, sources")};
    o.window = std::move(window);
    o.fixture = core;
    return o;
}

// The listing of all calculations: a double-click on a "Description" cell sorts by description.
Opened calculation_listing() {
    // The listing is kept in the fixture, because the window is built on it by reference.
    struct Fixture {
        Core core;
        std::unique_ptr<CalculationListing> listing;
    };
    auto f = std::make_shared<Fixture>();
    f->listing = std::make_unique<CalculationListing>(f->core.state);
    // allcalcs fills the listing before the window is built on it.
    f->listing->allcalcs();
    auto window = std::make_unique<CalculationListingWindow>(*f->listing, f->core.dialogs,
                                                             f->core.db.file_path(QString()));
    auto* grid = control<QTableView>(*window, "MSFlexGrid1");
    Opened o;
    o.dialogs = &f->core.dialogs;
    o.view = grid;
    o.other = {0, 1};
    o.target = {1, 3};
    // Column 3 holds the descriptions.
    const auto column = [grid] {
        QStringList texts;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            texts << grid->model()->index(r, 3).data().toString();
        return texts;
    };
    // Captured before any click, so acted stays empty until the column's order changes and then
    // names the first description.
    const QStringList unsorted = column();
    o.acted = [column, unsorted]() -> QStringList {
        const QStringList now = column();
        if (now == unsorted) return {};
        return {QStringLiteral("first %1").arg(now.front())};
    };
    // "Biodiversity ..." is the first of the fixture's descriptions in order.
    o.expected = {QStringLiteral("first Biodiversity")};
    o.window = std::move(window);
    o.fixture = f;
    return o;
}

namespace {

// The component data editor's grid as it opens on its fixture.
struct Data3Fixture {
    Core core{QStringLiteral("data_editor_fixture.sql")};
    Data3Memory memory;
    SettingsStore settings;
    QStringList picked;
};

}  // namespace

// The caller gives the target cell and what acted should report for it, so one fixture serves
// several cells of the grid.
Opened data3(std::pair<int, int> target, QStringList expected) {
    auto f = std::make_shared<Data3Fixture>();
    auto window =
        std::make_unique<Data3Window>(f->core.state, f->memory, f->settings, f->core.dialogs);
    Data3Window* shown = window.get();
    // Each picker is replaced with one that records which picker it was and the display grid's row
    // and column when it was called, then returns no choice.
    const auto picker = [f, shown](const char* which) {
        return [f, shown, which](QWidget*) {
            const Grid& display = shown->frame().grids.display;
            f->picked << QStringLiteral("%1 on %2,%3")
                             .arg(QLatin1String(which))
                             .arg(display.Row())
                             .arg(display.Col());
            return std::optional<PickerResult>();
        };
    };
    window->ref_picker = picker("references");
    window->case_study_picker = picker("case studies");
    auto* box = control<QLineEdit>(*window, "Text5");
    Opened o;
    o.dialogs = &f->core.dialogs;
    o.view = control<QTableView>(*window, "MSFlexGrid1");
    o.other = {0, 0};
    o.target = target;
    // Adds the text box's cell to the picker calls, but only while the box is visible.
    o.acted = [f, box, shown] {
        QStringList acted = f->picked;
        const Grid& display = shown->frame().grids.display;
        if (box->isVisible())
            acted << QStringLiteral("box on %1,%2").arg(display.Row()).arg(display.Col());
        return acted;
    };
    o.expected = std::move(expected);
    o.window = std::move(window);
    o.fixture = f;
    return o;
}

namespace {

// The case-study editor with two options of "Other farm" added.
struct Case1Fixture {
    Core core{QStringLiteral("data_editor_fixture.sql")};
};

// The two options are inserted before the window is built, so it reads them as it opens.
std::unique_ptr<Case1Window> case1_on(Case1Fixture& f) {
    f.core.db.exec(
        "INSERT INTO [Case Studies Mitigation] ([MO ID], [CS ID], [MO Name], [Description]) "
        "VALUES (5, 2, 'Anaerobic digester', 'x'), (12, 2, 'Zero grazing', 'y')");
    return std::make_unique<Case1Window>(f.core.state, f.core.dialogs, CreateByName{});
}

}  // namespace

Opened case1_picker() {
    auto f = std::make_shared<Case1Fixture>();
    auto window = case1_on(*f);
    // Opens the options picker, so List2 holds the options to choose from.
    window->start_picker();
    auto* options = control<QListWidget>(*window, "List2");
    Opened o;
    o.dialogs = &f->core.dialogs;
    o.view = options;
    o.other = {row_of(options, QStringLiteral("Anaerobic digester")), 0};
    o.target = {row_of(options, QStringLiteral("Zero grazing")), 0};
    Case1Form* form = &window->form();
    // Reads List3, the options chosen so far; a double-click on Zero grazing should add it.
    o.acted = [form] {
        QStringList selected;
        for (int i = 0; i < form->List3.ListCount(); ++i) selected << form->List3.List(i);
        return selected;
    };
    o.expected = {QStringLiteral("Zero grazing")};
    o.window = std::move(window);
    o.fixture = f;
    return o;
}

Opened case1_grid() {
    auto f = std::make_shared<Case1Fixture>();
    auto window = case1_on(*f);
    auto* editor = control<QPlainTextEdit>(*window, "Text1");
    Case1Form* form = &window->form();
    Opened o;
    o.dialogs = &f->core.dialogs;
    o.view = control<QTableWidget>(*window, "MSFlexGrid1");
    o.other = {0, 1};
    o.target = {1, 1};
    // Empty until the text editor shows; then the form's current row and the editor's text.
    o.acted = [editor, form]() -> QStringList {
        if (!editor->isVisible()) return {};
        return {QStringLiteral("editor on %1: %2").arg(form->row()).arg(editor->toPlainText())};
    };
    // x is the Description that case1_on gives Anaerobic digester.
    o.expected = {QStringLiteral("editor on 1: x")};
    o.window = std::move(window);
    o.fixture = f;
    return o;
}

Opened reference_picker() {
    auto core = std::make_shared<Core>(QStringLiteral("database_search_fixture.sql"));
    auto window = std::make_unique<ReferencePickerDialog>(core->state, core->dialogs, QString());
    ReferencePickerDialog* picker = window.get();
    auto* grid = control<QTableWidget>(*window, "MSFlexGrid1");
    Opened o;
    o.dialogs = &core->dialogs;
    o.view = grid;
    o.other = {0, 1};
    o.target = {1, 1};
    o.acted = [picker] {
        QStringList chosen;
        for (int i = 0; i < picker->logic().List1.ListCount(); ++i)
            chosen << picker->logic().List1.List(i);
        return chosen;
    };
    // Taken from the grid itself, so the test does not depend on which reference the fixture puts
    // in row 1.
    o.expected = {grid->item(1, 1)->text()};
    o.window = std::move(window);
    o.fixture = core;
    return o;
}

Opened reference_editor() {
    auto core = std::make_shared<Core>(QStringLiteral("database_search_fixture.sql"));
    auto window = std::make_unique<ReferenceEditorDialog>(core->state, core->dialogs);
    ReferenceEditorDialog* editor = window.get();
    auto* grid = control<QTableWidget>(*window, "MSFlexGrid1");
    Opened o;
    o.dialogs = &core->dialogs;
    o.view = grid;
    o.other = {0, 1};
    o.target = {1, 1};
    o.acted = [editor]() -> QStringList {
        // Frame1 is true while a reference is being edited; Label1 then names it.
        if (!editor->logic().Frame1) return {};
        return {QStringLiteral("editing reference %1").arg(editor->logic().Label1)};
    };
    // Column 0 of row 1 names the reference the double-click should open.
    o.expected = {QStringLiteral("editing reference %1").arg(grid->item(1, 0)->text())};
    o.window = std::move(window);
    o.fixture = core;
    return o;
}

// The assessment list with two saved farms.
Opened assessment_list() {
    struct Fixture {
        QTemporaryDir folder;
        ProgramState state;
        SettingsStore store;
        ScriptedDialogService dialogs;
        std::unique_ptr<AssessmentList> list;
    };
    auto f = std::make_shared<Fixture>();
    // The temporary folder holds the files database and both farms, so nothing outside it is read.
    f->state.decimal_separator = QStringLiteral(".");
    f->state.files_db_path = f->folder.filePath(QStringLiteral("KESTRAN_Files.mdb"));
    f->state.documents_folder = f->folder.path();
    for (const QString& name : {QStringLiteral("Hill"), QStringLiteral("Vale")}) {
        const QString file = f->folder.filePath(name + QStringLiteral(".kmd"));
        create_farm_save_db(file);
        Database::open(file).execute(QStringLiteral("INSERT INTO [XSave Farm] VALUES (?)"),
                                     {name + QStringLiteral(" farm")});
        // Each farm is also recorded as a recent file, and the list is built on that state.
        remember_recent_file(f->state, name, name + QStringLiteral(" farm"), file);
    }
    f->list =
        std::make_unique<AssessmentList>(f->state, f->store, f->dialogs, AssessmentListHooks{});
    auto window = std::make_unique<OpenModelWindow>(
        *f->list, false, build_paths::program_dir() + QStringLiteral("/graphics"));
    Opened o;
    o.dialogs = &f->dialogs;
    o.view = control<QTableWidget>(*window, "ListView1");
    o.other = {0, 0};
    o.target = {1, 0};
    // Empty until a double-click opens an assessment; then the opened file's name.
    o.acted = [f]() -> QStringList {
        if (f->state.current_assessment_path.isEmpty()) return {};
        return {QFileInfo(f->state.current_assessment_path).fileName()};
    };
    // Built from the Name column of row 1, so it holds whatever order the list shows the two farms
    // in.
    o.expected = {o.view->model()->index(1, AssessmentRow::Name).data().toString() +
                  QStringLiteral(".kmd")};
    o.window = std::move(window);
    o.fixture = f;
    return o;
}

// The settings' normalisation factors: two rows of title and value.
Opened normalisation_factors() {
    struct Fixture {
        QTemporaryDir folder;
        ProgramState state;
        SettingsStore store;
        ScriptedDialogService dialogs;
        update::UpdateVerifier verifier{QByteArray()};
    };
    auto f = std::make_shared<Fixture>();
    f->state.decimal_separator = QStringLiteral(".");
    f->state.files_db_path = f->folder.filePath(QStringLiteral("KESTRAN_Files.mdb"));
    // The state is filled from a store with nothing saved, so the dialog opens on default values.
    read_settings(f->state, f->store);
    UpdateCheckSource updates;
    // The fetch returns an empty result at once and never reaches the network.
    updates.fetch = [](const QUrl&) { return update::FetchResult(); };
    auto window = std::make_unique<SettingsDialog>(SettingsDialog::Services{
        f->state, f->store, f->dialogs, updates, f->folder.path(), f->verifier, [](int) {}});
    // Switches to the tab that holds the grid, so the grid and its box can be shown.
    window->select_tab(SettingsDialog::DefaultValues);
    Opened o;
    o.dialogs = &f->dialogs;
    o.view = control<QTableWidget>(*window, "MSFlexGrid2");
    o.other = {0, 1};
    o.target = {1, 1};
    QAbstractItemView* view = o.view;
    o.acted = [view]() -> QStringList {
        // The editing box is a child of the grid, found by name; acted is empty while it is
        // missing or hidden.
        const auto* box = view->findChild<QLineEdit*>(QStringLiteral("Text1"));
        if (!box || !box->isVisible()) return {};
        return {QStringLiteral("box on %1,%2: %3")
                    .arg(view->currentIndex().row())
                    .arg(view->currentIndex().column())
                    .arg(box->text())};
    };
    o.expected = {QStringLiteral("box on 1,1: 5045400000")};
    o.window = std::move(window);
    o.fixture = f;
    return o;
}

// The wizard's quantities grid: three data items, the figure in column 1.
Opened quantities() {
    // Members are built in declaration order, and each later one takes references to earlier ones:
    // models to the trees, grid and lists, rules to models and flags, steps to all of them.
    // Reordering the members would hand a later one references to members not yet built.
    struct Fixture {
        Core core;
        TreeModel TreeView1, TreeView2, TreeView3;
        Grid MSFlexGrid2{4, 4};
        ListModel List5{true}, List3, List2, List6;
        ListViewModel ListView1;
        Grid MSFlexGrid4{2, 4};
        WizardFlags flags;
        WizardModels models{TreeView1, TreeView2, TreeView3, MSFlexGrid2, List5, List3, List2};
        TreeCheckRules rules{core.state, models, flags};
        WizardSteps steps{core.state, core.dialogs, models, {ListView1, List6, MSFlexGrid4},
                          flags,      rules};
    };
    auto f = std::make_shared<Fixture>();
    // Row 0 is the header; rows 1 to 3 hold the three data items, each figure in column 1.
    const char* rows[4][4] = {{"Information required", "Data", "Units", "Data Item ID"},
                              {"Milk produced", "100", "litres", "1"},
                              {"Cows", "80", "head", "2"},
                              {"Slurry", "12", "m3", "3"}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            f->MSFlexGrid2.setTextMatrix(r, c, QString::fromLatin1(rows[r][c]));
    // '.' is the decimal separator used while typing figures, and no callback is given.
    auto window = std::make_unique<QuantitiesGridView>(f->MSFlexGrid2, f->steps, u'.',
                                                       std::function<void()>());
    // refresh copies the hand-filled grid into the view before any clicks.
    window->refresh();
    QuantitiesGridView* grid = window.get();
    Opened o;
    o.dialogs = &f->core.dialogs;
    o.view = grid;
    o.other = {0, 1};
    o.target = {1, 1};
    o.acted = [f, grid]() -> QStringList {
        if (!grid->editor()->isVisible()) return {};
        return {QStringLiteral("editor on %1: %2")
                    .arg(f->MSFlexGrid2.Row())
                    .arg(grid->editor()->text())};
    };
    // View row 1 is grid row 2, Cows with 80, because grid row 0 is the header: the view's rows
    // are the data rows.
    o.expected = {QStringLiteral("editor on 2: 80")};
    o.window = std::move(window);
    o.fixture = f;
    return o;
}

// The wizard's energy-sources grid: two activities with their fuels.
Opened energy_sources() {
    struct Fixture {
        WizardFlags flags;
        EnergySources frame{flags};
    };
    auto f = std::make_shared<Fixture>();
    // Row 0 is the header, so three rows leave two activities.
    f->frame.MSFlexGrid1.setRows(3);
    f->frame.MSFlexGrid1.setTextMatrix(1, 0, QStringLiteral("Grain drying"));
    f->frame.MSFlexGrid1.setTextMatrix(1, 1, QStringLiteral("Diesel"));
    f->frame.MSFlexGrid1.setTextMatrix(2, 0, QStringLiteral("Milking"));
    f->frame.MSFlexGrid1.setTextMatrix(2, 1, QStringLiteral("Electricity"));
    // The list offers both fuels, so the one shown for a row follows that row's cell.
    for (const QString& fuel : {QStringLiteral("Diesel"), QStringLiteral("Electricity")})
        f->frame.Combo1.AddItem(fuel);
    auto window = std::make_unique<EnergySourcesFrame>(f->frame);
    Opened o;
    o.view = control<QTableView>(*window, "MSFlexGrid1");
    o.other = {0, 1};
    o.target = {1, 1};
    o.acted = [f]() -> QStringList {
        if (!f->frame.combo_visible()) return {};
        return {QStringLiteral("list on %1 at row %2")
                    .arg(f->frame.combo_text())
                    .arg(f->frame.MSFlexGrid1.Row())};
    };
    // View row 1 is grid row 2, Milking, whose fuel is Electricity.
    o.expected = {QStringLiteral("list on Electricity at row 2")};
    o.window = std::move(window);
    o.fixture = f;
    return o;
}

// The policy window's data grid: three circumstances, a modifier column and two figures.
Opened policy_data_grid() {
    struct Fixture {
        Core core{QStringLiteral("policy_fixture.sql")};
        SettingsStore settings;
    };
    auto f = std::make_shared<Fixture>();
    f->core.state.decimal_separator = QStringLiteral(".");
    f->core.state.documents_folder = f->core.db.file_path(QString());
    PolicyOpeners openers;
    // The openers do nothing, so no double-click can leave the window.
    openers.run_wizard = [](ProgramState&) {};
    openers.show_search = [] {};
    openers.open_document = [](const QString&) {};
    auto window = std::make_unique<PolicyCentral>(
        PolicyCentralSetup{f->core.state, f->core.dialogs, f->settings, openers,
                           f->core.db.file_path(QString()), [](PolicyPageView&, RunProgress&) {
                               return std::make_unique<test::FakePolicyCalculation>();
                           }});
    PolicyProject& p = window->model().project;
    // Row 0 and column 0 hold headings; the ID grid runs parallel to the data grid, with B1 and F1
    // for the two figure columns and -1- to -3- for the classes.
    p.FixedModsData = Grid(4, 3);
    p.FixedModsDataID = Grid(4, 3);
    p.FixedModsData.setTextMatrix(0, 0, QStringLiteral("Feed additive"));
    p.FixedModsData.setTextMatrix(0, 1, QStringLiteral("Cows (Baseline)"));
    p.FixedModsData.setTextMatrix(0, 2, QStringLiteral("Cows (Future)"));
    p.FixedModsDataID.setTextMatrix(0, 1, QStringLiteral("B1"));
    p.FixedModsDataID.setTextMatrix(0, 2, QStringLiteral("F1"));
    for (int r = 1; r < 4; ++r) {
        p.FixedModsData.setTextMatrix(r, 0, QStringLiteral("Class %1").arg(r));
        p.FixedModsDataID.setTextMatrix(r, 0, QStringLiteral("-%1-").arg(r));
        for (int c = 1; c < 3; ++c) p.FixedModsData.setTextMatrix(r, c, QStringLiteral("80"));
    }
    window->show();
    // Selected after show, so the data grid is laid out when the node's page opens.
    window->model().select_node(QStringLiteral("D1"));
    Opened o;
    o.dialogs = &f->core.dialogs;
    o.view = control<QTableView>(*window, "FixedModsData");
    o.other = {0, 1};
    o.target = {2, 2};
    QAbstractItemView* view = o.view;
    // The double-click should open a persistent editor on its own cell.
    o.acted = [view] { return open_editors(*view); };
    o.expected = {QStringLiteral("editing 2,2")};
    o.window = std::move(window);
    o.fixture = f;
    return o;
}

// The modifier editor on its first modifier's first class: two phrases in its grid, a click on a
// phrase opens the editor over it.
Opened mod_class_phrases() {
    auto core = std::make_shared<Core>();
    // The page output opens nothing, so no page can leave the test.
    PageOutput output{core->db.file_path(QString()), PageStamp::program(), [](const QString&) {},
                      WorkbookWriter()};
    auto window =
        std::make_unique<ModClassWindow>(core->state, core->dialogs, output, [](QWidget*) {});
    auto* editor = control<QPlainTextEdit>(*window, "Text4");
    Opened o;
    o.dialogs = &core->dialogs;
    o.view = control<QTableWidget>(*window, "MSFlexGrid1");
    o.other = {1, 0};
    o.target = {0, 0};
    // Empty until the phrase editor shows; then the phrase it holds.
    o.acted = [editor]() -> QStringList {
        if (!editor->isVisible()) return {};
        return {QStringLiteral("editor on %1").arg(editor->toPlainText())};
    };
    o.expected = {QStringLiteral("editor on Daily dosing in the ration")};
    o.window = std::move(window);
    o.fixture = core;
    return o;
}

}  // namespace kestran::test
