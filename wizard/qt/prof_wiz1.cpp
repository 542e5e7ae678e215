/*
 * Lays out the assessment wizard's window over a WizardSession that holds every model. One stack
 * holds five step frames, the progress page and the unshown energy sources frame, with the menus,
 * the button row and the status bar around it. User actions go to the session, and show_state then
 * redraws the views, buttons, status panels and farm name from the models. The session calls back
 * through hooks when a run starts or ends, when the farm name needs the focus, and after a change
 * of its own. A file waiting to load is started by a single timer after the first show, with the
 * progress page up and Next greyed until it ends.
 */
#include "prof_wiz1.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenuBar>
#include <QScreen>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include "dialog_keys.h"
#include "energy_sources_frame.h"
#include "grid_escape.h"
#include "key_choice.h"
#include "screen_tab_order.h"
#include "selection_tree_nodes.h"
#include "text_compare.h"
#include "tick_box_press.h"
#include "tree_pictures.h"
#include "view_place.h"
#include "wizard_layout.h"

namespace kestran {

namespace {

// Delay after the first show before Timer1_Timer starts the load.
constexpr int kTimer1IntervalMs = 200;

// A row of the component list, which a header click sorts by that column's text in the one
// alphabetical order of the program's lists.
class ComponentListRow : public QTreeWidgetItem {
  public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // Compares the texts in the column the list is sorted by, using the program's alphabetical
    // comparison instead of Qt's own; an item not yet in a list compares column 0.
    bool operator<(const QTreeWidgetItem& other) const override {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        return compare_alphabetically(text(column), other.text(column)) < 0;
    }
};

// Bold at 9.75 points, for the step titles.
QLabel* bold_label(const QString& name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSizeF(9.75);
    label->setFont(font);
    return label;
}

QLabel* wrapped_label(const QString& name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    return label;
}

// The texts of a component row in the list's six columns.
QStringList row_texts(const ListViewModel::Item& row) {
    // Always six texts: Text and the first five sub-items, with blanks for missing ones, so a row
    // with two sub-items ends in three blanks.
    QStringList texts{row.Text};
    for (int c = 0; c < 5; ++c)
        texts << (c < static_cast<int>(row.ListSubItems.size()) ? row.ListSubItems[c] : QString());
    return texts;
}

// Whether the component list holds one item for each of the model's rows, with the row's
// texts, in whatever order a header click sorted them.
bool shows_rows(const QTreeWidget& view, const ListViewModel& rows) {
    if (view.topLevelItemCount() != rows.Count()) return false;
    for (int i = 0; i < view.topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = view.topLevelItem(i);
        // Each item carries its 1-based model row in column 0's user data, so the check holds
        // whatever header sort moved it; a row outside 1 to Count means the list is stale.
        const int row = item->data(0, Qt::UserRole).toInt();
        if (row < 1 || row > rows.Count()) return false;
        const QStringList texts = row_texts(rows.ListItems(row));
        for (int c = 0; c < texts.size(); ++c)
            if (item->text(c) != texts[c]) return false;
    }
    return true;
}

// Whether the modifier list holds the model's entries, in its order.
bool shows_entries(const QListWidget& view, const ListModel& entries) {
    // This list is never sorted, so its entries are matched by position.
    if (view.count() != entries.ListCount()) return false;
    for (int i = 0; i < view.count(); ++i)
        if (view.item(i)->text() != entries.List(i)) return false;
    return true;
}

void apply_widths(QTreeWidget* view, const std::vector<int>& widths) {
    // A width of 0 hides the column and any other width shows it, a positive one also setting it;
    // columns beyond either count are left alone.
    for (int c = 0; c < static_cast<int>(widths.size()) && c < view->columnCount(); ++c) {
        view->setColumnHidden(c, widths[c] == 0);
        if (widths[c] > 0) view->setColumnWidth(c, widths[c]);
    }
}

}  // namespace

ProfWiz1::ProfWiz1(ProgramState& state, DialogService& dialogs, SettingsStore& settings,
                   ReportDisplay* report, QWidget* parent)
    : QDialog(parent), tree_pictures_(tree_picture) {
    setObjectName(QStringLiteral("ProfWiz1"));
    setWindowTitle(QStringLiteral("Farm Assessment Wizard"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    setMinimumSize(wizard_minimum_size());

    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("sbStatusBar"));
    status->setSizeGripEnabled(true);
    // The two status panels share the bar's width equally and show the steps' two panel texts.
    panel1_ = new QLabel(status);
    panel2_ = new QLabel(status);
    status->addWidget(panel1_, 1);
    status->addWidget(panel2_, 1);

    stack_ = new QStackedWidget(this);
    // The progress page reports its own showing and hiding; when it is hidden, the stack goes back
    // to the current step's frame, steps counting from 1 and frames_ from 0.
    progress_ = new ProgressPage(
        this, panel1_,
        [this](bool visible) {
            stack_->setCurrentWidget(visible ? progress_ : frames_[session_->steps().step() - 1]);
        },
        stack_);

    // The session drives the window through these hooks: set_running around a run or load, the
    // focus for the farm name, and a redraw after a change of its own.
    WizardSession::WindowHooks hooks;
    hooks.running = [this](bool running) { set_running(running); };
    hooks.focus_farm_name = [this] { Text1_->setFocus(); };
    hooks.on_change = [this] { show_state(); };
    session_ = std::make_unique<WizardSession>(state, dialogs, *progress_, settings, report,
                                               std::move(hooks));
    WizardSession& s = *session_;
    auto changed = [this] { show_state(); };

    // The three selection trees draw the session's first three tree models and share its rules and
    // pictures; each change they report calls show_state.
    trees_[0] = new SelectionTreeView(s.TreeView1, s.rules(), tree_pictures_, changed);
    trees_[1] = new SelectionTreeView(s.TreeView2, s.rules(), tree_pictures_, changed);
    trees_[2] = new SelectionTreeView(s.TreeView3, s.rules(), tree_pictures_, changed);
    for (int i = 0; i < 3; ++i) {
        trees_[i]->setObjectName(QStringLiteral("TreeView%1").arg(i + 1));
        trees_[i]->setContextMenuPolicy(Qt::CustomContextMenu);
        // A right-click on any tree opens the Tree menu at the pointer, and that menu acts on the
        // current step's tree.
        connect(trees_[i], &QWidget::customContextMenuRequested, this,
                [this, i](const QPoint& pos) { tree_menu_->exec(trees_[i]->mapToGlobal(pos)); });
    }
    trees_[0]->setRootIsDecorated(false);
    MSFlexGrid2_ = new QuantitiesGridView(s.MSFlexGrid2, s.steps(), state.decimal_char(), changed);

    // frames_[i] is step i + 1; the step frames are named FR1, FR2, FR4, FR5 and FR6, as FR3 is
    // the energy sources frame.
    frames_[0] = step_frame(QStringLiteral("FR1"), QStringLiteral("Label12"),
                            QStringLiteral("Farm Enterprises"), QStringLiteral("Label13"),
                            QStringLiteral("Please select all the enterprises that are relevant "
                                           "to your farm by checking the boxes in the list "
                                           "below."),
                            trees_[0]);
    frames_[1] = step_frame(
        QStringLiteral("FR2"), QStringLiteral("Label22"), QStringLiteral("Components"),
        QStringLiteral("Label14"),
        QStringLiteral("Please select all the components that are relevant to the activities on "
                       "your farm by checking the boxes in the list below (expand the tree where "
                       "necessary by clicking on the + icons)."),
        trees_[1]);
    frames_[2] = step_frame(QStringLiteral("FR4"), QStringLiteral("Label32"),
                            QStringLiteral("Modifying variables"), QStringLiteral("Label16"),
                            QStringLiteral("Please select the relevant factors below that best "
                                           "describe your farm (check the boxes)."),
                            trees_[2]);
    frames_[3] = step_frame(QStringLiteral("FR5"), QStringLiteral("Label52"),
                            QStringLiteral("Quantities"), QStringLiteral("Label17"),
                            QStringLiteral("Please enter data for your farm in the grid below "
                                           "using the units indicated (type into the grid or "
                                           "double-click to edit)."),
                            MSFlexGrid2_);
    frames_[4] = build_step5();
    for (QWidget* frame : frames_) stack_->addWidget(frame);
    // The progress page follows the five frames; its own callback and set_running make it current.
    stack_->addWidget(progress_);
    // Kept with the steps but never made current: no step shows the energy sources.
    stack_->addWidget(new EnergySourcesFrame(s.energy_sources));
    keep_escape_in_grids(*this);

    build_menus();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menuBar_);
    layout->addWidget(stack_, 1);
    layout->addWidget(build_button_row());
    layout->addWidget(status);
    keep_enter_in_boxes(*this);

    place_window();
    // form_load reports whether a file still waits to be loaded; the load itself runs from
    // Timer1_Timer after the first show.
    timer_pending_ = s.form_load();
    {
        // The boxes take the state's values with their signals blocked; their handlers are on
        // clicked, which setChecked does not send anyway.
        const QSignalBlocker b7(Check7_);
        const QSignalBlocker b1(Check1_);
        Check7_->setChecked(state.no_mitigation == 1);
        Check1_->setChecked(state.auto_remove_zero_comp == 1);
    }
    show_state();
    // Until the load has run, the progress page is shown and Next is greyed; Timer1_Timer enables
    // Next again.
    if (timer_pending_) {
        stack_->setCurrentWidget(progress_);
        Command16_->setEnabled(false);
    }
}

ProfWiz1::~ProfWiz1() {
    // The views refer to the session's models: they go first.
    stack_->blockSignals(true);
    delete stack_;
    // With stack_ null, a show_state reached during the rest of the teardown returns at once.
    stack_ = nullptr;
}

// Each of steps 1 to 4 gets a bold title, a wrapped instruction and the step's control, which is
// moved into the frame and takes the spare height.
QWidget* ProfWiz1::step_frame(const QString& name, const QString& title_name, const QString& title,
                              const QString& instruction_name, const QString& instruction,
                              QWidget* control) {
    auto* frame = new QWidget;
    frame->setObjectName(name);
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(bold_label(title_name, title, frame));
    layout->addWidget(wrapped_label(instruction_name, instruction, frame));
    control->setParent(frame);
    layout->addWidget(control, 1);
    return frame;
}

// Step 5 holds the two mitigation boxes, the component list with its results, and the list of
// factors to keep fixed; every tick and header click is handed on to the session or the sort.
QWidget* ProfWiz1::build_step5() {
    auto* frame = new QWidget;
    frame->setObjectName(QStringLiteral("FR6"));
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(
        bold_label(QStringLiteral("Label18"), QStringLiteral("Mitigation options"), frame));
    Check7_ = new QCheckBox(QStringLiteral("Do not calculate any mitigation options"), frame);
    Check7_->setObjectName(QStringLiteral("Check7"));
    Check1_ = new QCheckBox(
        QStringLiteral("Automatically remove components with zero mitigation potential"), frame);
    Check1_->setObjectName(QStringLiteral("Check1"));
    layout->addWidget(Check7_);
    layout->addWidget(Check1_);
    layout->addWidget(wrapped_label(
        QStringLiteral("Label3"),
        QStringLiteral("The carbon emissions for each component of your farm are listed below "
                       "along with the potential to reduce those emissions. De-selecting "
                       "(un-check) a component will exlcude it from the mitigation options "
                       "assessment (and speed up the assessment), so you may wish to remove those "
                       "components with the least potential."),
        frame));
    Label10_ = wrapped_label(QStringLiteral("Label10"), QString(), frame);
    layout->addWidget(Label10_);
    ListView1_ = new QTreeWidget(frame);
    ListView1_->setObjectName(QStringLiteral("ListView1"));
    ListView1_->setRootIsDecorated(false);
    ListView1_->setColumnCount(6);
    ListView1_->setHeaderLabels(
        {QStringLiteral("Component"), QStringLiteral("Current tCO2e"),
         QStringLiteral("Lowest tCO2e"), QStringLiteral("Potential reduction"),
         QStringLiteral("% decrease in total CO2e"), QStringLiteral("Comp ID")});
    ListView1_->header()->setSectionsClickable(true);
    ListView1_->header()->setSortIndicatorShown(true);
    // The component list keeps a fixed height; the factor list below it takes the rest.
    ListView1_->setFixedHeight(169);
    layout->addWidget(ListView1_);
    Label7_ = wrapped_label(
        QStringLiteral("Label7"),
        QStringLiteral("If you would like to limit the mitigation options offered to those factors "
                       "that you can change on your farm, please deselect (un-check) any of the "
                       "options below and these will remain fixed (i.e. variations will not be "
                       "offered as potential mitigation options)."),
        frame);
    layout->addWidget(Label7_);
    List5_ = new QListWidget(frame);
    List5_->setObjectName(QStringLiteral("List5"));
    layout->addWidget(List5_, 1);

    connect(Check7_, &QCheckBox::clicked, this, [this](bool on) { session_->Check7_click(on); });
    connect(Check1_, &QCheckBox::clicked, this, [this](bool on) { session_->Check1_click(on); });
    connect(ListView1_, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem* item) { ListView1_item_changed(item); });
    // The click turns the order and sorts at once; show_step5_lists applies the same sort again to
    // rows it rebuilds.
    connect(ListView1_->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        sort_.column_click(column);
        sort_component_rows();
    });
    connect(List5_, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* item) { List5_item_changed(item); });
    // Letters typed move only the highlight: a space inside a word ticks no row on its way.
    for (QAbstractItemView* list :
         {static_cast<QAbstractItemView*>(ListView1_), static_cast<QAbstractItemView*>(List5_)}) {
        current_on_tick_box_press(*list);
        choose_on_keys(*list, [](const QModelIndex&) { return true; });
    }
    return frame;
}

// The row under the steps: Close, the farm name, then Back and Next.
QWidget* ProfWiz1::build_button_row() {
    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("Frame1"));
    auto* layout = new QHBoxLayout(row);
    Command8_ = new QPushButton(QStringLiteral("Close"), row);
    Command8_->setObjectName(QStringLiteral("Command8"));
    auto* label = new QLabel(QStringLiteral("Farm name:"), row);
    label->setObjectName(QStringLiteral("Label6"));
    Text1_ = new QLineEdit(row);
    Text1_->setObjectName(QStringLiteral("Text1"));
    label->setBuddy(Text1_);
    // Tab from the step's controls reaches the farm name before the buttons: a name typed after
    // one Tab lands in it, not on Close.
    take_tab_first_in_frame(*Text1_);
    Command15_ = new QPushButton(QStringLiteral("< Back"), row);
    Command15_->setObjectName(QStringLiteral("Command15"));
    Command16_ = new QPushButton(QStringLiteral("Next >"), row);
    Command16_->setObjectName(QStringLiteral("Command16"));
    for (QPushButton* b : {Command8_, Command15_, Command16_}) b->setMinimumWidth(113);
    // "HTML Rep": never made visible.
    auto* html_rep = new QPushButton(QStringLiteral("HTML Rep"), row);
    html_rep->setObjectName(QStringLiteral("Command12"));
    html_rep->setVisible(false);
    connect(html_rep, &QPushButton::clicked, this, [this] { session_->Command12_Click(); });
    layout->addWidget(Command8_);
    layout->addWidget(label);
    layout->addWidget(Text1_, 1);
    layout->addSpacing(8);
    layout->addWidget(Command15_);
    layout->addWidget(Command16_);
    // Close goes through reject, so it meets the same close questions as Esc and the close box.
    connect(Command8_, &QPushButton::clicked, this, &ProfWiz1::reject);
    connect(Command15_, &QPushButton::clicked, this, [this] { session_->back(); });
    connect(Command16_, &QPushButton::clicked, this, [this] { session_->next(); });
    // Each edit goes to the session; show_state writes the name back only when it differs, with
    // this signal blocked.
    connect(Text1_, &QLineEdit::textChanged, this,
            [this](const QString& text) { session_->Text1_Change(text); });
    return row;
}

// File > Open stays hidden; show_state enables Save and Save As only when the session may save.
void ProfWiz1::build_menus() {
    menuBar_ = new QMenuBar(this);
    file_menu_ = menuBar_->addMenu(QStringLiteral("File"));
    QAction* open = file_menu_->addAction(QStringLiteral("&Open"));
    open->setObjectName(QStringLiteral("mnuFileOpen"));
    open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    open->setVisible(false);
    connect(open, &QAction::triggered, this, [this] {
        session_->file().mnuFileOpen();
        show_state();
    });
    save_ = file_menu_->addAction(QStringLiteral("&Save"));
    save_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    save_as_ = file_menu_->addAction(QStringLiteral("Save &As..."));
    QAction* close = file_menu_->addAction(QStringLiteral("Close"));
    // Each file action redraws the window after the session has acted.
    connect(save_, &QAction::triggered, this, [this] {
        session_->save();
        show_state();
    });
    connect(save_as_, &QAction::triggered, this, [this] {
        session_->save_as();
        show_state();
    });
    connect(close, &QAction::triggered, this, &ProfWiz1::reject);
    tree_menu_ = menuBar_->addMenu(QStringLiteral("&Tree"));
    connect(tree_menu_->addAction(QStringLiteral("&Expand All")), &QAction::triggered, this,
            [this] { tree_menu(1); });
    connect(tree_menu_->addAction(QStringLiteral("&Collapse All")), &QAction::triggered, this,
            [this] { tree_menu(2); });
}

void ProfWiz1::tree_menu(int mode) {
    WizardSession& s = *session_;
    // Indexed by step - 1: at step 4, the quantities grid, there is no tree and nothing is
    // expanded; at step 5 the menu acts on the session's TreeView4.
    TreeModel* trees[] = {&s.TreeView1, &s.TreeView2, &s.TreeView3, nullptr, &s.TreeView4};
    if (TreeModel* tree = trees[s.steps().step() - 1]) tv_remote(*tree, mode);
    show_state();
}

void ProfWiz1::place_window() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the window keeps its default place and size.
    if (!screen) return;
    const WizardPlacement placement = wizard_placement(screen->availableGeometry());
    if (placement.maximised)
        setWindowState(windowState() | Qt::WindowMaximized);
    else
        setGeometry(placement.geometry);
}

void ProfWiz1::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only the first show sizes the columns and starts the load.
    if (shown_once_) return;
    shown_once_ = true;
    Sizecontrols();
    if (timer_pending_) {
        // Cleared before the timer starts, so the load is started only once.
        timer_pending_ = false;
        QTimer::singleShot(kTimer1IntervalMs, this, [this] { Timer1_Timer(); });
    }
}

void ProfWiz1::Timer1_Timer() {
    // The progress page stays up while the session loads.
    stack_->setCurrentWidget(progress_);
    // done is called directly rather than reject, so the close questions are not asked about a
    // file that failed to load.
    if (!session_->Start()) {
        // The message has said why the file cannot be loaded; a wizard showing part of it could
        // only save that part over the file.
        done(QDialog::Rejected);
        return;
    }
    // Next is enabled again only after a load that succeeded.
    Command16_->setEnabled(true);
    show_state();
}

void ProfWiz1::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    Sizecontrols();
}

void ProfWiz1::Sizecontrols() {
    // A minimised window keeps the column widths it had.
    if (isMinimized()) return;
    // Both the quantities grid and the component list take their widths from their ratios and
    // present width; a width of 0 hides the column.
    const std::vector<int> grid =
        column_widths(MSFlexGrid2_->width(), quantities_column_ratios(), true);
    for (int c = 0; c < static_cast<int>(grid.size()) && c < MSFlexGrid2_->columnCount(); ++c) {
        MSFlexGrid2_->setColumnHidden(c, grid[c] == 0);
        if (grid[c] > 0) MSFlexGrid2_->setColumnWidth(c, grid[c]);
    }
    apply_widths(ListView1_,
                 column_widths(ListView1_->width(), component_list_column_ratios(), false));
}

void ProfWiz1::show_state() {
    // A show_state reached while one is running, as from a view's refresh, returns at once, as
    // does one during teardown.
    if (showing_ || !stack_) return;
    showing_ = true;
    WizardSession& s = *session_;
    const int step = s.steps().step();
    for (SelectionTreeView* tree : trees_) tree->refresh();
    MSFlexGrid2_->refresh();
    show_step5_lists();
    // While the session is busy, the progress page stays current and the buttons keep what
    // set_running gave them.
    if (!s.busy()) stack_->setCurrentWidget(frames_[step - 1]);
    panel1_->setText(s.steps().status_panel1());
    panel2_->setText(s.steps().status_panel2());
    if (!s.busy()) {
        Command15_->setEnabled(s.steps().back_enabled());
        // When not busy, Next is enabled on every step and Back follows the steps' own rule.
        Command16_->setEnabled(true);
    }
    // A Ctrl+S typed ahead of the load finds Save greyed, not a farm still empty to write.
    save_->setEnabled(s.may_save());
    save_as_->setEnabled(s.may_save());
    // Set only when it differs and with signals blocked, so the session's Text1_Change is not
    // called back with its own name.
    if (Text1_->text() != s.farm_name()) {
        const QSignalBlocker blocker(Text1_);
        Text1_->setText(s.farm_name());
    }
    // Column widths are worked out again on every redraw.
    Sizecontrols();
    showing_ = false;
}

void ProfWiz1::show_step5_lists() {
    WizardSession& s = *session_;
    // A tick changes no row: the items stay and only their boxes follow the model, so that an
    // item whose box the list is still handling (a click, Space) is never taken from under it.
    // Other rows are built anew, each list staying where the user scrolled it.
    {
        const QSignalBlocker blocker(ListView1_);
        if (shows_rows(*ListView1_, s.ListView1)) {
            for (int i = 0; i < ListView1_->topLevelItemCount(); ++i) {
                QTreeWidgetItem* item = ListView1_->topLevelItem(i);
                // The model row comes from the item's data, not its place, as a header sort may
                // have moved it.
                const bool ticked =
                    s.ListView1.ListItems(item->data(0, Qt::UserRole).toInt()).Checked;
                item->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
            }
        } else {
            // ViewPlace keeps the scroll position across the clear and the rebuild.
            const ViewPlace place(*ListView1_);
            ListView1_->clear();
            for (int i = 1; i <= s.ListView1.Count(); ++i) {
                const ListViewModel::Item& row = s.ListView1.ListItems(i);
                auto* item = new ComponentListRow(ListView1_);
                const QStringList texts = row_texts(row);
                for (int c = 0; c < texts.size(); ++c) item->setText(c, texts[c]);
                // Model rows count from 1 here; List5's entries below count from 0.
                item->setData(0, Qt::UserRole, i);
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
                item->setCheckState(0, row.Checked ? Qt::Checked : Qt::Unchecked);
            }
            // Rebuilt rows take the sort of the last header click.
            sort_component_rows();
            place.put_back(*ListView1_);
        }
    }
    {
        const QSignalBlocker blocker(List5_);
        if (shows_entries(*List5_, s.List5)) {
            for (int i = 0; i < List5_->count(); ++i)
                List5_->item(i)->setCheckState(s.List5.Selected(i) ? Qt::Checked : Qt::Unchecked);
        } else {
            const ViewPlace place(*List5_);
            List5_->clear();
            for (int i = 0; i < s.List5.ListCount(); ++i) {
                auto* item = new QListWidgetItem(s.List5.List(i), List5_);
                item->setData(Qt::UserRole, i);
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
                item->setCheckState(s.List5.Selected(i) ? Qt::Checked : Qt::Unchecked);
            }
            place.put_back(*List5_);
        }
    }
    // The factor list and its label are shown and hidden together; options_enabled greys both
    // lists and the label.
    const bool shown = s.steps().List5_shown();
    List5_->setVisible(shown);
    Label7_->setVisible(shown);
    const bool options = s.steps().options_enabled();
    ListView1_->setEnabled(options);
    List5_->setEnabled(options);
    Label7_->setEnabled(options);
}

// Rows stay in model order until the first header click. A click on column 1 then sorts it
// descending, and a click on column 3 next sorts that one ascending, as the order turns whatever
// the column.
void ProfWiz1::sort_component_rows() {
    if (!sort_.sorted()) return;
    const Qt::SortOrder order = sort_.descending() ? Qt::DescendingOrder : Qt::AscendingOrder;
    ListView1_->sortItems(sort_.column(), order);
    ListView1_->header()->setSortIndicator(sort_.column(), order);
}

// Copies a user's tick into the model row the item carries, then lets the steps react and redraws;
// ticks that show_step5_lists sets happen with signals blocked and never come here.
void ProfWiz1::ListView1_item_changed(QTreeWidgetItem* item) {
    const int i = item->data(0, Qt::UserRole).toInt();
    // An item without a valid 1-based row changes nothing.
    if (i < 1 || i > session_->ListView1.Count()) return;
    session_->ListView1.ListItems(i).Checked = item->checkState(0) == Qt::Checked;
    session_->steps().ListView1_item_check();
    show_state();
}

// The same path for the factor list, whose entries count from 0; the steps' List5_item_check runs
// before List5_click.
void ProfWiz1::List5_item_changed(QListWidgetItem* item) {
    const int i = item->data(Qt::UserRole).toInt();
    if (i < 0 || i >= session_->List5.ListCount()) return;
    session_->List5.setSelected(i, item->checkState() == Qt::Checked);
    session_->steps().List5_item_check();
    session_->steps().List5_click();
    show_state();
}

// Greys Back, Next, Close and the File and Tree menus while the session runs, with the progress
// page up; when the run ends the window redraws, unless the session is still busy.
void ProfWiz1::set_running(bool running) {
    for (QWidget* w : {static_cast<QWidget*>(Command15_), static_cast<QWidget*>(Command16_),
                       static_cast<QWidget*>(Command8_)})
        w->setEnabled(!running);
    file_menu_->setEnabled(!running);
    tree_menu_->setEnabled(!running);
    if (running) stack_->setCurrentWidget(progress_);
    if (!running && !session_->busy()) show_state();
}

void ProfWiz1::reject() {
    // Esc, the close box, "Close" and File > Close all come here; a load or run in progress
    // keeps the window, as do the close questions.
    if (!session_->query_close()) return;
    QDialog::reject();
}

// Tells the session the window is closing before QDialog ends it; a failed load from Timer1_Timer
// comes this way too.
void ProfWiz1::done(int result) {
    session_->closed();
    QDialog::done(result);
}

}  // namespace kestran
