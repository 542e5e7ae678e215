/*
 * Builds the assessments dialog over an AssessmentList and keeps the two in step: the list holds
 * rows, selection and search state, and the window draws them and relays the user's actions. Each
 * command that acts on rows first copies the view's selection into the list (take_selection), lets
 * the list act, then redraws every row from it (show_rows). showing_ marks a redraw so that the
 * selection signals it raises are not taken for clicks. show_selection_state then enables the Run
 * and Data commands and fills the status text from the list's state.
 */
#include "open_model_window.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

#include "dialog_keys.h"
#include "double_click.h"
#include "white_menus.h"

namespace kestran {
namespace {

// Column headings in column order; the last names the DateSort column, which is kept hidden.
const char* const kHeaders[] = {
    "Assessment Name",    "Farm",    "Emissions (tCO2e)", "Sequestration (tCO2)", "Location",
    "Date last modified", "DateSort"};

// A command of a menu or the toolbar.
template <typename Command>
QAction* command(QWidget* host, const QString& text, Command run, const QKeySequence& keys = {}) {
    // The host both shows and owns the action, and the connection ends with the host.
    auto* action = new QAction(text, host);
    action->setShortcut(keys);
    QObject::connect(action, &QAction::triggered, host, run);
    host->addAction(action);
    return action;
}

// A numbered picture from the graphics folder: 4 gives list4.png.
QIcon list_picture(const QDir& graphics, int n) {
    return QIcon(graphics.filePath(QStringLiteral("list%1.png").arg(n)));
}

}  // namespace

const std::vector<ListMenuPicture>& list_menu_pictures() {
    static const std::vector<ListMenuPicture> table{
        {0, 0, 1}, {0, 1, 2}, {0, 3, 3}, {1, 0, 4},  {1, 1, 5}, {1, 3, 10},
        {1, 4, 3}, {1, 6, 6}, {1, 7, 7}, {1, 9, 11}, {2, 0, 8}, {2, 2, 9},
    };
    return table;
}

OpenModelWindow::OpenModelWindow(AssessmentList& list, bool show_at_start,
                                 const QString& graphics_folder, QWidget* parent)
    : QDialog(parent), list_(list) {
    const QDir graphics(graphics_folder);
    setObjectName(QStringLiteral("OpenModel"));
    setWindowTitle(QStringLiteral("KESTRAN Assessments"));
    // The window can be maximised but not minimised.
    setWindowFlags((windowFlags() | Qt::WindowMaximizeButtonHint) & ~Qt::WindowMinimizeButtonHint);
    // Four fifths of a wide screen's width and two thirds of its height, centred; a small
    // screen gets the whole of it.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        if (area.width() > 800) {
            // A 1920 by 1080 screen gives a 1536 by 720 window.
            resize(area.width() * 4 / 5, area.height() * 2 / 3);
            move(area.center() - rect().center());
        } else {
            setWindowState(Qt::WindowMaximized);
        }
    }

    auto* menus = new QMenuBar;
    QMenu* file = menus->addMenu(QStringLiteral("File"));
    QMenu* edit = menus->addMenu(QStringLiteral("Edit"));
    QMenu* view = menus->addMenu(QStringLiteral("View"));

    // Wraps a list command so that the view's selection reaches the list before the command, and
    // the list's rows reach the view after it.
    auto after = [this](auto run) {
        return [this, run] {
            take_selection();
            run();
            show_rows();
        };
    };
    auto new_command = after([this] { list_.new_assessment(); });
    auto open_command = after([this] { list_.open_file(); });
    auto save_as = after([this] { list_.save_as(); });
    auto run_command = after([this] { list_.run_selected(); });
    auto data_command = after([this] { list_.edit_data(); });
    auto remove_command = after([this] { list_.remove(); });
    auto toggle_search = [this] { toggle_search_row(); };

    command(file, QStringLiteral("New"), new_command, QKeySequence(Qt::CTRL | Qt::Key_N));
    command(file, QStringLiteral("Open"), open_command, QKeySequence(Qt::CTRL | Qt::Key_O));
    file->addSeparator();
    command(file, QStringLiteral("Save As..."), save_as);
    file->addSeparator();
    command(file, QStringLiteral("Close"), [this] { reject(); });

    menu_run_ =
        command(edit, QStringLiteral("Run"), run_command, QKeySequence(Qt::CTRL | Qt::Key_R));
    // Compare is shown but disabled and does nothing, here and on the toolbar.
    command(edit, QStringLiteral("Compare"), [] {})->setEnabled(false);
    edit->addSeparator();
    // Takes the selection but, unlike the wrapped commands, redraws nothing afterwards.
    command(edit, QStringLiteral("Open folder where this file is located"), [this] {
        take_selection();
        list_.open_containing_folder();
    });
    command(edit, QStringLiteral("Save As..."), save_as);
    edit->addSeparator();
    // The list selects every row itself, so the view's selection is not taken first; the redraw
    // then shows all rows selected and the focus returns to the list.
    command(
        edit, QStringLiteral("Select All"),
        [this] {
            list_.select_all();
            show_rows();
            ListView1->setFocus();
        },
        QKeySequence(Qt::CTRL | Qt::Key_A));
    command(edit, QStringLiteral("Remove"), remove_command, QKeySequence(Qt::Key_Delete));
    edit->addSeparator();
    menu_data_ = command(edit, QStringLiteral("Edit data"), data_command);

    // Checkable, and kept in step with the toolbar's Find button by toggle_search_row.
    search_toolbar_ = command(view, QStringLiteral("Search Toolbar"), toggle_search);
    search_toolbar_->setCheckable(true);
    view->addSeparator();
    command(
        view, QStringLiteral("Refresh"), [this] { refresh(); }, QKeySequence(Qt::Key_F5));

    // Drop-down menus on white under a menu bar in the system's button colour.
    menus->setStyleSheet(QStringLiteral("QMenuBar { background-color: palette(button); }"));
    // Menus by place, for the picture table's menu numbers.
    const QMenu* const by_place[] = {file, edit, view};
    colour_menus_white({file, edit, view});
    // Item numbers count separators, which are actions of the menu: in Edit, item 3 is "Open
    // folder where this file is located", after Run, Compare and a separator.
    for (const ListMenuPicture& entry : list_menu_pictures())
        by_place[entry.menu]
            ->actions()
            .at(entry.item)
            ->setIcon(list_picture(graphics, entry.picture));

    auto* tools = new QToolBar;
    tools->setObjectName(QStringLiteral("Toolbar1"));
    tools->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    tools->setIconSize(QSize(16, 16));
    // Each toolbar button shows its text under a 16-pixel picture; the returned action lets the
    // constructor keep Data, Run and Find.
    auto tool = [&](const QString& text, const QString& tip, int picture, auto run) {
        QAction* action = command(tools, text, run);
        action->setToolTip(tip);
        action->setIcon(list_picture(graphics, picture));
        return action;
    };
    tool(QStringLiteral("New"), QStringLiteral("Create a New Assessment"), 1, new_command);
    tool(QStringLiteral("Open"), QStringLiteral("Open Assessment File"), 2, open_command);
    tools->addSeparator();
    // Data and Run are kept so that show_selection_state can enable them together with their menu
    // twins.
    data_ = tool(QStringLiteral("Data"), QStringLiteral("Edit data"), 11, data_command);
    run_ =
        tool(QStringLiteral("Run"), QStringLiteral("Run the selected assessment"), 4, run_command);
    tool(QStringLiteral("Compare"), QStringLiteral("Compare results from two or more assessments"),
         5, [] {})
        ->setEnabled(false);
    tools->addSeparator();
    find_ =
        tool(QStringLiteral("Find"), QStringLiteral("Show the search toolbar"), 8, toggle_search);
    find_->setCheckable(true);
    tools->addSeparator();
    tool(QStringLiteral("Remove"),
         QStringLiteral("Remove the assessment selected from the list below"), 7, remove_command);

    search_row_ = new QWidget;
    auto* search = new QHBoxLayout(search_row_);
    search->setContentsMargins(0, 0, 0, 0);
    Text2 = new QLineEdit;
    Text2->setObjectName(QStringLiteral("Text2"));
    auto* go = new QPushButton(QStringLiteral("Search"));
    go->setToolTip(QStringLiteral("Search"));
    auto* all = new QPushButton(QStringLiteral("All"));
    all->setToolTip(QStringLiteral("Show all"));
    by_assessment_ = new QRadioButton(QStringLiteral("Assessment"));
    by_assessment_->setChecked(true);
    by_farm_ = new QRadioButton(QStringLiteral("Farm"));
    search->addWidget(Text2, 1);
    search->addWidget(go);
    search->addWidget(all);
    search->addWidget(by_assessment_);
    search->addWidget(by_farm_);
    // The search row starts hidden; Find or the View menu shows it.
    search_row_->setVisible(false);
    // Enter in the box, the Search button or a click on either field choice runs the search.
    connect(Text2, &QLineEdit::returnPressed, this, [this] { run_search(); });
    connect(go, &QPushButton::clicked, this, [this] { run_search(); });
    connect(by_assessment_, &QRadioButton::clicked, this, [this] { run_search(); });
    connect(by_farm_, &QRadioButton::clicked, this, [this] { run_search(); });
    // All empties the box and asks the list for every row, without going through run_search.
    connect(all, &QPushButton::clicked, this, [this] {
        Text2->clear();
        list_.search_all();
        show_rows();
    });

    ListView1 = new QTableWidget(0, AssessmentRow::Count);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    QStringList headers;
    for (const char* h : kHeaders) headers << QString::fromLatin1(h);
    ListView1->setHorizontalHeaderLabels(headers);
    ListView1->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft);
    ListView1->horizontalHeader()->setStretchLastSection(false);
    ListView1->setColumnHidden(AssessmentRow::DateSort, true);
    ListView1->verticalHeader()->setVisible(false);
    // Whole rows are selected, several at once with the usual Ctrl and Shift clicks, and no cell
    // is edited in place.
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setShowGrid(false);
    // The list's width is known when its viewport is resized (the window's own resize comes
    // before the list is first laid out).
    ListView1->viewport()->installEventFilter(this);
    ListView1->setWordWrap(false);
    ListView1->setContextMenuPolicy(Qt::CustomContextMenu);
    // The context menu is the Edit menu itself, popped up at the cursor; its commands act on the
    // selection as it stands, since the eventFilter keeps the right press from the view.
    connect(ListView1, &QWidget::customContextMenuRequested, this,
            [this, edit](const QPoint& at) { edit->exec(ListView1->viewport()->mapToGlobal(at)); });
    connect(ListView1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        // The list handles a header click with the selection already taken, and the rows are
        // redrawn after it.
        take_selection();
        list_.header_clicked(column);
        show_rows();
    });
    // A click on a row that is already selected changes no selection, and is a click all the same.
    const auto row_clicked = [this] {
        // A redraw by show_rows sets the selection itself and raises this signal; the guard keeps
        // that from counting as a click.
        if (showing_) return;
        take_selection();
        // Only a current row is clicked; with nothing current the state is still refreshed.
        if (list_.current() >= 0) list_.click(list_.current());
        show_selection_state();
    };
    connect(ListView1, &QTableWidget::itemSelectionChanged, this, row_clicked);
    connect(ListView1, &QTableWidget::cellClicked, this, row_clicked);
    // A double-click opens the selection; when the list reports it opened, the dialog closes as
    // accepted, otherwise the rows are redrawn to show what the list now holds.
    on_double_click(*ListView1, [this](const QModelIndex&) {
        take_selection();
        if (list_.open_selected())
            accept();
        else
            show_rows();
    });

    auto* close = new QPushButton(QStringLiteral("Close"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* at_start = new QCheckBox(QStringLiteral("Show this dialog when the program starts"));
    at_start->setChecked(show_at_start);
    connect(at_start, &QCheckBox::toggled, this, [this, at_start](bool on) {
        list_.set_show_at_start(on);
        // A settings file that did not take the choice leaves the box as the file holds it.
        const QSignalBlocker quiet(at_start);
        at_start->setChecked(list_.show_at_start());
    });
    auto* open = new QPushButton(QStringLiteral("Open"));
    connect(open, &QPushButton::clicked, this, [this] {
        take_selection();
        if (list_.open_selected())
            accept();
        else
            show_rows();
    });
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(close);
    bottom->addWidget(at_start);
    bottom->addStretch();
    bottom->addWidget(open);

    // Two panels: the location of the row last clicked, and a narrower one.
    auto* status = new QStatusBar;
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setSizeGripEnabled(false);
    status_panel1_ = new QLabel;
    status_panel1_->setObjectName(QStringLiteral("Panel1"));
    auto* panel2 = new QLabel;
    panel2->setObjectName(QStringLiteral("Panel2"));
    // Panel 1 takes four parts of the bar's width to panel 2's one.
    status->addWidget(status_panel1_, 4);
    status->addWidget(panel2, 1);
    // Shown beside the first cell of every row.
    row_picture_ = QIcon(graphics.filePath(QStringLiteral("kmd_exticon.png")));

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menus);
    layout->addWidget(tools);
    layout->addWidget(search_row_);
    layout->addWidget(ListView1, 1);
    layout->addLayout(bottom);
    layout->addWidget(status);
    keep_enter_in_boxes(*this);

    // The list is opened before the first redraw, so the window opens showing its rows.
    list_.open();
    show_rows();
}

void OpenModelWindow::refresh() {
    list_.refresh();
    show_rows();
}

// The search text and field go to the list, then a refresh shows its rows; with Farm chosen and
// "Hill" typed, the list searches for Hill in the Farm field.
void OpenModelWindow::run_search() {
    list_.search_text = Text2->text();
    list_.search_field = by_farm_->isChecked() ? AssessmentList::SearchField::Farm
                                               : AssessmentList::SearchField::Assessment;
    refresh();
}

void OpenModelWindow::toggle_search_row() {
    // Both checkable commands take the row's new state, so the menu tick and the toolbar button
    // agree, and the list records it.
    const bool on = !search_row_->isVisible();
    search_row_->setVisible(on);
    find_->setChecked(on);
    search_toolbar_->setChecked(on);
    list_.search_row_visible = on;
}

void OpenModelWindow::show_rows() {
    // Every item is remade from the list's rows, so no earlier text or selection survives the
    // redraw.
    showing_ = true;
    const auto& rows = list_.rows();
    ListView1->setRowCount(static_cast<int>(rows.size()));
    const QAbstractItemModel* model = ListView1->model();
    // The rows are selected together, in one step: the view's own row selection takes the
    // modifier keys held at the moment as a click would, and without Ctrl each row would clear
    // the one before.
    QItemSelection chosen;
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        for (int c = 0; c < AssessmentRow::Count; ++c) {
            auto* item = new QTableWidgetItem(rows[r].cells[c]);
            // The emissions and sequestration totals are right-aligned, other cells left-aligned.
            const bool total = c == AssessmentRow::Emissions || c == AssessmentRow::Sequestration;
            item->setTextAlignment((total ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
            if (c == 0) item->setIcon(row_picture_);
            ListView1->setItem(r, c, item);
        }
        if (list_.is_selected(r))
            chosen.select(model->index(r, 0), model->index(r, AssessmentRow::Count - 1));
    }
    // ClearAndSelect replaces whatever the view had selected with the list's selection.
    ListView1->selectionModel()->select(chosen, QItemSelectionModel::ClearAndSelect);
    if (list_.current() >= 0)
        ListView1->setCurrentCell(list_.current(), 0, QItemSelectionModel::NoUpdate);
    showing_ = false;
    // Called after showing_ is cleared, so the state it shows follows the finished redraw.
    show_selection_state();
}

// Six visible columns share the list's width.
void OpenModelWindow::size_columns() {
    // With a 670-pixel viewport each column gets (670 - 10) / 6.6 = 100 pixels, so the six fill
    // 600 and leave a margin.
    const int width = ListView1->viewport()->width();
    for (int c = 0; c < AssessmentRow::DateSort; ++c)
        ListView1->setColumnWidth(c, static_cast<int>((width - 10) / 6.6));
}

bool OpenModelWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ListView1->viewport()) {
        // A width change spreads the columns again.
        if (event->type() == QEvent::Resize) size_columns();
        // The right button only pops up the Edit menu: the view would first make the row under
        // it the selected one, and the menu's commands would then act on that row alone.
        const bool press = event->type() == QEvent::MouseButtonPress ||
                           event->type() == QEvent::MouseButtonDblClick;
        // Returning true swallows the press before the view sees it.
        if (press && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) return true;
    }
    return QDialog::eventFilter(watched, event);
}

void OpenModelWindow::take_selection() {
    std::vector<int> chosen;
    for (const QModelIndex& index : ListView1->selectionModel()->selectedRows())
        chosen.push_back(index.row());
    // The current row counts only if it is selected; otherwise the first selected row the view
    // reports is used, or -1 with none: with rows 2 and 5 selected and row 7 current, the list
    // gets 2.
    const int current = ListView1->currentRow();
    list_.set_selection(chosen, std::find(chosen.begin(), chosen.end(), current) != chosen.end()
                                    ? current
                                    : (chosen.empty() ? -1 : chosen.front()));
}

void OpenModelWindow::show_selection_state() {
    list_.update_selection_state();
    // Run and Data, on the toolbar and in the Edit menu, are enabled or disabled together by the
    // list's state.
    for (QAction* action : {run_, data_, menu_run_, menu_data_})
        action->setEnabled(list_.run_enabled());
    // The first panel shows the list's status text.
    status_panel1_->setText(list_.status_text());
}

}  // namespace kestran
