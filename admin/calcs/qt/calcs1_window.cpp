/*
 * A modal Qt dialog that draws the widgetless model `model_` (a Calcs1 holding an EquationEditor)
 * at designed positions converted by from_twips. User events write the widget's value into the
 * model field of the same name, call the model's handler and mostly then call refresh. refresh
 * copies every model field back into its widget with `refreshing_` set, so that signals fired by
 * those writes are not taken for user input. The token picker `frame4_` is laid over the grid's
 * current cell whenever the model says it is open. Sizecontrols, run on each resize of `client_`,
 * stretches the panes.
 */
#include "calcs1_window.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "calculation_listing_window.h"
#include "dialog_keys.h"
#include "double_click.h"
#include "grid_escape.h"
#include "grid_table_model.h"
#include "key_choice.h"
#include "list_widgets.h"
#include "named_widget.h"
#include "tree_widgets.h"
#include "twips.h"
#include "window_teardown.h"

namespace kestran {
namespace {

using Mode = EquationEditor::Mode;

}  // namespace

Calcs1Window::Calcs1Window(const ProgramState& state, DialogService& dialogs, Calcs1Windows windows,
                           QWidget* parent)
    : QDialog(parent),
      model_(state, dialogs, std::move(windows), this),
      tree_pictures_([this](int image) {
          // Tree image numbers 2, 3, 4 and 5 take these icons in order; std::clamp sends numbers
          // below 2 to the first and above 5 to the last.
          static constexpr QStyle::StandardPixmap kPictures[] = {
              QStyle::SP_DirIcon, QStyle::SP_DirOpenIcon, QStyle::SP_FileDialogDetailedView,
              QStyle::SP_FileIcon};
          return style()->standardIcon(kPictures[std::clamp(image - 2, 0, 3)]);
      }) {
    setWindowTitle(QStringLiteral("Calculations"));
    // The designed places fit the classic 8-point dialog font.
    QFont small = font();
    small.setPointSize(8);
    // Set before build, so the widgets made there inherit the smaller font.
    setFont(small);
    build();
    // The token picker is the grid's editor, laid over it.
    keep_escape_in_grids(*this, {frame4_});
    keep_enter_in_boxes(*this);
    // The model loads its data before the first refresh, which then shows it.
    model_.Form_Load();
    refresh();
    // Sized last, when every widget Sizecontrols moves already exists.
    resize(from_twips(QSize(10635, 7905)));
}

Calcs1Window::~Calcs1Window() { delete_child_widgets(*this); }

void Calcs1Window::set_busy(bool busy) {
    if (busy)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

void Calcs1Window::done(int result) {
    // The model's closing check runs first and the window refreshes either way to show what it
    // changed; it closes only when the check agrees. File > Close and the Close button reach here
    // through accept.
    const bool close = model_.query_close();
    refresh();
    if (close) QDialog::done(result);
}

void Calcs1Window::build() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* menu_bar = new QMenuBar(this);
    layout->setMenuBar(menu_bar);
    client_ = new QWidget(this);
    layout->addWidget(client_);
    // Resize events of the client area reach eventFilter, which lays out the panes.
    client_->installEventFilter(this);

    // File, Data, Mode, View.
    QMenu* file = menu_bar->addMenu(QStringLiteral("&File"));
    connect(named(file->addAction(QStringLiteral("&Close")), "mnuFileClose"), &QAction::triggered,
            this, &QDialog::accept);
    QMenu* data = menu_bar->addMenu(QStringLiteral("Data"));
    QAction* database = named(data->addAction(QStringLiteral("&Database")), "mnuDataDatabase");
    database->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    connect(database, &QAction::triggered, this, [this] {
        model_.mnuDataDatabase_Click();
        refresh();
    });
    connect(named(data->addAction(QStringLiteral("Data &Items")), "mnuDataItems"),
            &QAction::triggered, this, [this] {
                model_.mnuDataItems_Click();
                refresh();
            });
    mode_menu_ = named(menu_bar->addMenu(QStringLiteral("&Mode")), "mnuMode");
    const std::pair<const char*, const char*> modes[] = {{"&Data item", "mnuModeDataItem"},
                                                         {"&Function", "mnuModeFunction"},
                                                         {"&Database source", "mnuModeDatabase"},
                                                         {"&Value", "mnuModeValue"}};
    // Action i chooses Mode i+1, the enum's values 1..4 being in the menu's order.
    for (int i = 0; i < 4; ++i)
        connect(named(mode_menu_->addAction(QString::fromUtf8(modes[i].first)), modes[i].second),
                &QAction::triggered, this, [this, i] { choose_mode(static_cast<Mode>(i + 1)); });
    QMenu* view = menu_bar->addMenu(QStringLiteral("&View"));
    connect(named(view->addAction(QStringLiteral("&All Calculations")), "mnuViewAll"),
            &QAction::triggered, this, [this] { model_.mnuViewAll_Click(); });
    connect(named(view->addAction(QStringLiteral("Data-Comp-Calcs")), "mnuViewDataComp"),
            &QAction::triggered, this, [this] { model_.mnuViewDataComp_Click(); });

    // Left pane.
    frame2_ = named(new QFrame(client_), "Frame2");
    frame2_->setGeometry(from_twips(QRect(0, 0, 5775, 7935)));
    text3_ = named(new QLineEdit(frame2_), "Text3");
    text3_->setGeometry(from_twips(QRect(120, 120, 4335, 375)));
    combo3_ = named(new QComboBox(frame2_), "Combo3");
    combo3_->setGeometry(from_twips(QRect(4440, 120, 735, 375)));
    auto* search = named(new QPushButton(frame2_), "Command13");
    search->setGeometry(from_twips(QRect(5160, 120, 495, 375)));
    search->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    search->setToolTip(QStringLiteral("Search"));
    tree_ = named(new QTreeWidget(frame2_), "TreeView1");
    tree_->setHeaderHidden(true);
    tree_->setGeometry(from_twips(QRect(120, 600, 5535, 3855)));
    tree_hint_ = named(new QLabel(frame2_), "TreeHint");
    tree_hint_->setWordWrap(true);
    tree_hint_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    tree_hint_->setContentsMargins(6, 6, 6, 6);
    tree_hint_->setForegroundRole(QPalette::PlaceholderText);

    frame5_ = named(new QFrame(frame2_), "Frame5");
    frame5_->setGeometry(from_twips(QRect(0, 4560, 5775, 3375)));
    list1_ = named(new QListWidget(frame5_), "List1");
    list1_->setGeometry(from_twips(QRect(120, 0, 5535, 1035)));
    check1_ = named(new QCheckBox(QStringLiteral("Suspend"), frame5_), "Check1");
    check1_->setGeometry(from_twips(QRect(120, 1080, 1215, 240)));
    command4_ = named(new QPushButton(QStringLiteral("New Calculation"), frame5_), "Command4");
    command4_->setGeometry(from_twips(QRect(120, 1320, 1575, 375)));
    text1_ = named(new QLineEdit(frame5_), "Text1");
    text1_->setGeometry(from_twips(QRect(1800, 1320, 2895, 375)));
    combo2_ = named(new QComboBox(frame5_), "Combo2");
    combo2_->setGeometry(from_twips(QRect(4800, 1320, 855, 375)));
    command11_ = named(new QPushButton(QStringLiteral("Save"), frame5_), "Command11");
    command11_->setGeometry(from_twips(QRect(120, 1800, 1575, 375)));
    combo1_ = named(new QComboBox(frame5_), "Combo1");
    combo1_->setGeometry(from_twips(QRect(1800, 1800, 3855, 375)));
    command12_ = named(new QPushButton(QStringLiteral("Delete Calculation"), frame5_), "Command12");
    command12_->setGeometry(from_twips(QRect(120, 2280, 1575, 375)));
    text2_ = named(new QTextEdit(frame5_), "Text2");
    text2_->setGeometry(from_twips(QRect(1800, 2280, 3855, 975)));
    auto* close = named(new QPushButton(QStringLiteral("Close"), frame5_), "Command1");
    close->setGeometry(from_twips(QRect(120, 2880, 1575, 375)));

    picture4_ = named(new QFrame(client_), "Picture4");
    picture4_->setGeometry(from_twips(QRect(5760, 0, 72, 8175)));
    picture4_->setAutoFillBackground(true);
    picture4_->setStyleSheet(QStringLiteral("background-color: rgb(128, 128, 128);"));
    picture4_->setCursor(Qt::SizeHorCursor);

    // Right pane.
    grid_model_ = std::make_unique<GridTableModel>(model_.equation.MSFlexGrid1);
    grid_ = named(new QTableView(client_), "MSFlexGrid1");
    grid_->setModel(grid_model_.get());
    keep_current_cell(*grid_, model_.equation.MSFlexGrid1);
    // Nothing is edited in place: tokens enter the grid only through the picker.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->verticalHeader()->hide();
    // Column 0 takes the grid's width; the DP ID and Type columns stay hidden.
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    grid_->setGeometry(from_twips(QRect(5880, 120, 4695, 5655)));
    build_controls_frame();

    frame4_ = named(new QFrame(client_), "Frame4");
    frame4_->setAutoFillBackground(true);
    frame4_->setBackgroundRole(QPalette::ToolTipBase);
    frame4_->hide();
    text5_ = named(new QLineEdit(frame4_), "Text5");
    list5_ = named(new QListWidget(frame4_), "List5");

    // Events.
    connect(text3_, &QLineEdit::textEdited, this,
            [this](const QString& text) { model_.Text3 = text; });
    // Enter in the search box is handled by its filter, which keeps the key from the dialog.
    text3_->installEventFilter(this);
    connect(search, &QPushButton::clicked, this, [this] {
        model_.Command13_Click();
        refresh();
    });
    connect(combo3_, &QComboBox::activated, this, [this](int index) {
        model_.Combo3.setListIndex(index);
        model_.Combo3_Click(true);
        refresh();
    });
    // A node or a calculation reached by a key is chosen as a clicked one is: the commands act
    // on the entry shown. An equation kept by the question keeps the highlight on its entry.
    const auto choose = [this](const std::function<bool()>& choice) {
        // Whether the choice was taken is returned for choose_on_keys; the widgets are refreshed
        // in either case.
        const bool taken = choice();
        refresh();
        return taken;
    };
    const auto choose_node = [this, choose](int index) {
        return choose([this, index] { return model_.TreeView1_NodeClick(index); });
    };
    connect(tree_, &QTreeWidget::itemClicked, this, [choose_node](QTreeWidgetItem* item) {
        // Each tree item carries its node index in Qt::UserRole.
        choose_node(item->data(0, Qt::UserRole).toInt());
    });
    choose_on_keys(*tree_, [choose_node](const QModelIndex& node) {
        return choose_node(node.data(Qt::UserRole).toInt());
    });
    const auto choose_calculation = [this, choose](int row) {
        return choose([this, row] { return model_.choose_calculation(row); });
    };
    connect(list1_, &QListWidget::itemClicked, this,
            [this, choose_calculation](QListWidgetItem* item) {
                choose_calculation(list1_->row(item));
            });
    choose_on_keys(*list1_, [choose_calculation](const QModelIndex& entry) {
        return choose_calculation(entry.row());
    });
    connect(check1_, &QCheckBox::toggled, this, [this](bool on) {
        // refresh's setChecked emits toggled as well; the guard keeps that write from coming back
        // into the model.
        if (!refreshing_) model_.Check1 = on ? 1 : 0;
    });
    connect(text1_, &QLineEdit::textEdited, this,
            [this](const QString& text) { model_.Text1 = text; });
    connect(combo2_, &QComboBox::activated, this, [this](int i) { model_.Combo2.setListIndex(i); });
    connect(combo1_, &QComboBox::activated, this, [this](int i) { model_.Combo1.setListIndex(i); });
    // Wraps a model handler given as a member pointer, so that each button runs it and then
    // refreshes.
    const auto command = [this](QPushButton* button, void (Calcs1::*click)()) {
        connect(button, &QPushButton::clicked, this, [this, click] {
            (model_.*click)();
            refresh();
        });
    };
    command(command4_, &Calcs1::Command4_Click);
    command(command11_, &Calcs1::Command11_Click);
    command(command12_, &Calcs1::Command12_Click);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                // The view shows token rows only, so view row r is grid row r+1, row 0 being the
                // header. The picker closes when the user moves the cell, not when refresh does.
                if (refreshing_ || !current.isValid()) return;
                model_.equation.set_current_cell(current.row() + 1, current.column());
                frame4_->hide();
            });
    // A click closes the picker even on the current cell, where currentChanged does not fire.
    connect(grid_, &QTableView::clicked, this, [this] {
        model_.equation.hide_picker();
        frame4_->hide();
    });
    on_double_click(*grid_, [this](const QModelIndex&) { open_picker(); });
    // Right-click pops up the Mode menu at the pointer.
    connect(grid_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { mode_menu_->popup(grid_->viewport()->mapToGlobal(at)); });
    // The picker sits at fixed client coordinates over a cell, so scrolling closes it rather than
    // leave it over another row.
    for (QScrollBar* bar : {grid_->verticalScrollBar(), grid_->horizontalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            model_.equation.hide_picker();
            frame4_->hide();
        });
    // The picker's list takes the user's choice of an entry by a click, or by Enter on the entry
    // the keys highlighted (its filter): a key in it moves the highlight only, as in the box.
    connect(list5_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { commit_picker_entry(list5_->row(item)); });
    list5_->installEventFilter(this);
    // Keys in List5 move the model's highlight only and report the key as taken; a click or Enter
    // commits.
    choose_on_keys(*list5_, [this](const QModelIndex& entry) {
        model_.equation.List5.setListIndex(entry.row());
        return true;
    });
    connect(text5_, &QLineEdit::textEdited, this,
            [this](const QString& text) { model_.equation.Text5 = text; });
    // Enter in the box commits in either mode: the typed value, or in a list mode the highlighted
    // entry.
    connect(text5_, &QLineEdit::returnPressed, this, [this] {
        model_.equation.commit_from_box();
        refresh();
    });
}

void Calcs1Window::build_controls_frame() {
    frame1_ = named(new QGroupBox(QStringLiteral("Controls"), client_), "Frame1");
    frame1_->setGeometry(from_twips(QRect(5880, 5880, 4695, 1935)));
    auto* layout = new QGridLayout(frame1_);
    const std::pair<const char*, const char*> options[] = {{"Data item", "Option1"},
                                                           {"Function", "Option2"},
                                                           {"Database source", "Option3"},
                                                           {"Value", "Option4"}};
    // The radio buttons fill column 0.
    for (int i = 0; i < 4; ++i) {
        options_[i] =
            named(new QRadioButton(QString::fromUtf8(options[i].first)), options[i].second);
        layout->addWidget(options_[i], i, 0);
        connect(options_[i], &QRadioButton::clicked, this,
                [this, i] { choose_mode(static_cast<Mode>(i + 1)); });
    }
    EquationEditor& eq = model_.equation;
    // Each command says whether the grid takes the focus after it.
    struct Button {
        const char* caption;
        const char* name;
        std::function<bool()> run;
    };
    // Wraps a command without a result so that it never sends the focus to the grid.
    const auto stays = [](std::function<void()> command) {
        return [command = std::move(command)] {
            command();
            return false;
        };
    };
    // The lambdas hold `eq` by reference; it is `model_.equation`, part of this window's model.
    const Button buttons[] = {
        {"Add rows", "Command3", stays([&eq] { eq.add_row(); })},
        {"Delete rows", "Command7", stays([&eq] { eq.delete_row(); })},
        {"Copy", "Command9", stays([&eq] { eq.copy(); })},
        {"Move up", "Command5", [&eq] { return eq.move_up(); }},
        {"Move down", "Command6", [&eq] { return eq.move_down(); }},
        {"Paste", "Command10", stays([&eq] { eq.paste(); })},
        {"Display", "Command8", stays([this] { model_.Command8_Click(); })},
        {"Save", "Command2", stays([this] { model_.Command2_Click(); })},
    };
    for (int i = 0; i < 8; ++i) {
        auto* button =
            named(new QPushButton(QString::fromUtf8(buttons[i].caption)), buttons[i].name);
        // i%4 gives the row and 1+i/4 the column: Add rows, Delete rows, Copy and Move up in
        // column 1, then Move down, Paste, Display and Save in column 2.
        layout->addWidget(button, i % 4, 1 + i / 4);
        connect(button, &QPushButton::clicked, this, [this, run = buttons[i].run] {
            // Refresh comes before setFocus, so the grid takes the focus with the moved row
            // already current.
            const bool grid_focus = run();
            refresh();
            if (grid_focus) grid_->setFocus();
        });
    }
}

void Calcs1Window::choose_mode(Mode mode) {
    model_.equation.choose_mode(mode);
    refresh();
}

void Calcs1Window::refresh() {
    // Every write below may emit its widget's signals; handlers that check `refreshing_` ignore
    // them.
    refreshing_ = true;
    const TreeModel& tree = model_.TreeView1;
    show_tree(tree, *tree_, [this](int image) { return tree_pictures_(image); });
    // Written only when different, so a refresh during typing does not reset the box's text and
    // cursor.
    if (text3_->text() != model_.Text3) text3_->setText(model_.Text3);
    show_list(model_.Combo3, *combo3_);
    tree_->setVisible(model_.tree_visible);
    tree_hint_->setText(model_.tree_hint);
    // The hint shows only over an empty tree with a hint to give; it is raised above the tree and
    // inset 2 pixels inside it.
    tree_hint_->setVisible(tree.Count() == 0 && !model_.tree_hint.isEmpty());
    tree_hint_->raise();
    tree_hint_->setGeometry(tree_->geometry().adjusted(2, 2, -2, -2));
    show_list(model_.List1, *list1_);
    list1_->setVisible(model_.list1_visible);
    check1_->setChecked(model_.Check1 == 1);
    if (text1_->text() != model_.Text1) text1_->setText(model_.Text1);
    show_list(model_.Combo2, *combo2_);
    show_list(model_.Combo1, *combo1_);
    text2_->setPlainText(model_.Text2);
    text2_->setAlignment(Qt::AlignCenter);
    command4_->setEnabled(model_.new_calculation_enabled());
    command11_->setEnabled(model_.calculation_selected());
    command12_->setEnabled(model_.calculation_selected());
    const int mode = static_cast<int>(model_.equation.mode());
    // Only the option whose number i+1 equals the mode is checked.
    for (int i = 0; i < 4; ++i) options_[i]->setChecked(i + 1 == mode);
    // The grid refreshes before the picker is placed, because place_picker reads the current
    // cell's rectangle from the view.
    refresh_grid();
    show_list(model_.equation.List5, *list5_);
    if (text5_->text() != model_.equation.Text5) text5_->setText(model_.equation.Text5);
    if (model_.equation.picker_visible())
        place_picker();
    else
        frame4_->hide();
    refreshing_ = false;
}

void Calcs1Window::refresh_grid() {
    grid_model_->refresh();
    // Hidden again after each model refresh, so only the display text column shows.
    grid_->setColumnHidden(EquationEditor::kDpIdCol, true);
    grid_->setColumnHidden(EquationEditor::kTypeCol, true);
}

void Calcs1Window::open_picker() {
    if (!model_.equation.open_picker()) return;
    // The model decides whether the picker opens; when it does, refresh places it and the box
    // takes the focus for typing.
    refresh();
    text5_->setFocus();
}

void Calcs1Window::place_picker() {
    const Grid& grid = model_.equation.MSFlexGrid1;
    // grid.Row()-1 because the view has no header row; the rectangle is mapped into `client_`, the
    // picker's parent.
    const QRect cell = grid_->visualRect(grid_model_->index(grid.Row() - 1, 0));
    const QPoint top_left = grid_->viewport()->mapTo(client_, cell.topLeft());
    const int width = grid_->columnWidth(0);
    const int box_height = to_pixels(300);
    text5_->setGeometry(0, 0, width, box_height);
    int height = box_height;
    if (model_.equation.mode() != Mode::Value) {
        // In a list mode the frame reaches to to_pixels(60) above the client's bottom, never
        // shorter than the box, with the list below the box from to_pixels(360). Say the client is
        // 500 high, the cell top is at 100, to_pixels(60) is 4 and to_pixels(360) is 24: the frame
        // is 396 high and the list 372; in Value mode the frame is one box high.
        height = std::max(client_->height() - top_left.y() - to_pixels(60), box_height);
        list5_->setGeometry(0, to_pixels(360), width, std::max(height - to_pixels(360), 0));
    }
    list5_->setVisible(model_.equation.mode() != Mode::Value);
    frame4_->setGeometry(top_left.x(), top_left.y(), width, height);
    frame4_->show();
    frame4_->raise();
}

bool Calcs1Window::eventFilter(QObject* watched, QEvent* event) {
    // Any resize of the client area lays the panes out again; the event still passes on.
    if (watched == client_ && event->type() == QEvent::Resize) Sizecontrols();
    // The search box's Enter searches, as the search button does, and goes no further.
    if (watched == text3_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // 13, the carriage return code, is passed as the key the search handler receives.
            model_.Text3_KeyPress(13);
            refresh();
            return true;
        }
    }
    if (watched == list5_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // currentRow is -1 with no row current, which commit_from_list ignores.
            commit_picker_entry(list5_->currentRow());
            // The picker closes: what is typed next goes to the equation's grid it was opened on.
            grid_->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Calcs1Window::commit_picker_entry(int row) {
    model_.equation.commit_from_list(row);
    refresh();
}

void Calcs1Window::Sizecontrols() {
    // Nothing is laid out while minimized.
    if (isMinimized()) return;
    // Laid out on the client area: the left pane keeps its width, the grid takes the extra
    // width, the tree and the grid the extra height, the record area and "Controls" stay at
    // the bottom. Below the designed size nothing shrinks past nothing.
    const int h = client_->height();
    const int w = client_->width();
    const int margin = to_pixels(60);
    picture4_->resize(picture4_->width(), h);
    frame2_->resize(frame2_->width(), h);
    // Controls sits a margin above the bottom but never above the grid's top; the grid then fills
    // down to a margin above Controls and to to_pixels(120) short of the right edge.
    frame1_->move(frame1_->x(), std::max(h - frame1_->height() - margin, grid_->y()));
    grid_->resize(std::max(w - grid_->x() - to_pixels(120), 0),
                  std::max(frame1_->y() - grid_->y() - margin, 0));
    // The record area likewise sits at the bottom but not above the tree's top, and the tree fills
    // the height down to a margin above it.
    frame5_->move(0, std::max(h - frame5_->height(), tree_->y()));
    tree_->resize(tree_->width(), std::max(frame5_->y() - tree_->y() - margin, 0));
    tree_hint_->setGeometry(tree_->geometry().adjusted(2, 2, -2, -2));
    // An open picker moves with its cell.
    if (model_.equation.picker_visible()) place_picker();
}

void show_calcs1(const ProgramState& state, DialogService& dialogs, QWidget* parent,
                 Calcs1Windows windows) {
    QWidget* owner = nullptr;
    // The default listing action is set only when the caller gives none. It captures `owner` by
    // reference, which is set to the dialog once it exists and before exec can run the action, so
    // the listing shows over this dialog.
    if (!windows.big_grid)
        windows.big_grid = [&dialogs, &owner](CalculationListing& listing) {
            show_calculation_listing(listing, dialogs, QCoreApplication::applicationDirPath(),
                                     owner);
        };
    Calcs1Window window(state, dialogs, std::move(windows), parent);
    owner = &window;
    window.exec();
}

}  // namespace kestran
