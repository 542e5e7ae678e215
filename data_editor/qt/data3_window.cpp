#include "data3_window.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "case1_window.h"
#include "column_widths.h"
#include "data3_placement.h"
#include "dialog_keys.h"
#include "dialog_service.h"
#include "double_click.h"
#include "editor_pages.h"
#include "grid_escape.h"
#include "grid_table_model.h"
#include "key_choice.h"
#include "list_widgets.h"
#include "named_widget.h"
#include "reference_picker_dialog.h"
#include "screen_filling.h"
#include "section_workbook.h"
#include "settings_store.h"
#include "shell_open.h"
#include "tree_widgets.h"
#include "view_place.h"
#include "window_teardown.h"
#include "window_wait_pointer.h"

namespace kestran {
namespace {

// The splitter position is stored in twips; the screen counts 15 to a pixel.
constexpr int kTwipsPerPixel = 15;

// The pictures of the tree (`ImageList1`): 1 component, 2 sub-component, 3 linked component.
QIcon tree_picture(int image) {
    const QStyle* style = QApplication::style();
    switch (image) {
        case 2:
            return style->standardIcon(QStyle::SP_FileIcon);
        case 3:
            return style->standardIcon(QStyle::SP_FileLinkIcon);
        default:
            return style->standardIcon(QStyle::SP_DirIcon);
    }
}
// Neither pane is narrower than this.
constexpr int kPaneMinimumTwips = 3250;

const QString kApp = QStringLiteral("KESTRAN_DB1");
const QString kSection = QStringLiteral("Settings");
const QString kSplitterKey = QStringLiteral("P4_left_data3");

}  // namespace

// `ProgressBar1` laid over the splitter bar while rows are read or written. Nothing else runs
// meanwhile, so the bar and the window are painted at once rather than on the event loop.
class Data3Window::LoadProgress : public SectionProgress {
  public:
    explicit LoadProgress(Data3Window& window) : window_(window), pointer_(window) {}
    void set_busy(bool busy) override { pointer_.set_busy(busy); }
    void show_bar(int max) override {
        QProgressBar& bar = *window_.progress_bar_;
        const QWidget* handle = window_.splitter_->handle(1);
        bar.setGeometry(QRect(handle->mapTo(&window_, QPoint(0, 0)), handle->size()));
        bar.setRange(0, max);
        bar.setValue(0);
        bar.show();
        bar.raise();
        bar.repaint();
    }
    // The bar repaints itself at once whenever the new value moves what it draws.
    void set_bar_value(int value) override { window_.progress_bar_->setValue(value); }
    void hide_bar() override { window_.progress_bar_->hide(); }
    void set_grid_visible(bool visible) override {
        window_.grid_->setVisible(visible);
        window_.combo2_->setVisible(visible);
        if (!visible) window_.repaint();
    }

  private:
    Data3Window& window_;
    WindowWaitPointer pointer_;
};

Data3Window::Data3Window(ProgramState& state, Data3Memory& memory, SettingsStore& settings,
                         DialogService& dialogs, QWidget* parent)
    : QDialog(parent),
      state_(state),
      memory_(memory),
      settings_(settings),
      dialogs_(dialogs),
      frame_(state, memory, dialogs),
      editor_(state, frame_.grids, frame_.Combo2),
      grid_model_(std::make_unique<GridTableModel>(frame_.grids.display)),
      tree_pictures_(tree_picture) {
    setObjectName(QStringLiteral("Data3"));
    setWindowTitle(QStringLiteral("Data Input"));
    build();
    keep_escape_in_grids(*this);
    keep_enter_in_boxes(*this);
    load_progress_ = std::make_unique<LoadProgress>(*this);
    frame_.set_progress(load_progress_.get());
    frame_.open();
    refresh();
}

Data3Window::~Data3Window() {
    frame_.set_progress(nullptr);
    // The panel is fitted to the bar no more while either goes.
    splitter_bar_->removeEventFilter(this);
    status1_->removeEventFilter(this);
    grid_room_->removeEventFilter(this);
    delete_child_widgets(*this);
}

void Data3Window::build() {
    auto* outer = new QVBoxLayout(this);
    auto* menus = new QMenuBar(this);
    outer->setMenuBar(menus);
    QMenu* file = menus->addMenu(QStringLiteral("&File"));
    QAction* save = file->addAction(QStringLiteral("&Save"));
    save->setObjectName(QStringLiteral("mnuFileSave"));
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(save, &QAction::triggered, this, [this] { grid_command([this] { frame_.save(); }); });
    connect(file->addAction(QStringLiteral("Excel Export")), &QAction::triggered, this, [this] {
        grid_command([this] {
            excel_export(state_, frame_.grids, frame_.selected_component_name(), dialogs_);
        });
    });
    connect(file->addAction(QStringLiteral("Excel Import")), &QAction::triggered, this,
            [this] { grid_command([this] { frame_.import_workbook(); }); });
    connect(file->addAction(QStringLiteral("&Close")), &QAction::triggered, this, &QDialog::accept);
    const auto program_file = [](const QString& name) {
        return QDir(QCoreApplication::applicationDirPath()).filePath(name);
    };
    const auto show_page = [this](const QString& path) { open_outside(path, dialogs_); };
    QMenu* create = menus->addMenu(QStringLiteral("&Create"));
    create->setObjectName(QStringLiteral("mnuCreate"));
    QAction* web = create->addAction(QStringLiteral("Web version"));
    web->setObjectName(QStringLiteral("mnuCreateWeb"));
    web->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    connect(web, &QAction::triggered, this, [this, program_file, show_page] {
        const QString error = write_web_version(
            frame_, state_, dialogs_, QCoreApplication::applicationDirPath(), PageStamp::program());
        refresh();
        if (!error.isEmpty()) {
            dialogs_.MsgBox(error, msgbox::OKOnly + msgbox::Exclamation,
                            QStringLiteral("Web version"));
            return;
        }
        show_page(program_file(QStringLiteral("web/index.htm")));
    });
    QAction* open_web = create->addAction(QStringLiteral("Open Web Index"));
    open_web->setObjectName(QStringLiteral("mnuCreateOpenWeb"));
    connect(open_web, &QAction::triggered, this, [program_file, show_page] {
        show_page(program_file(QStringLiteral("web/index.htm")));
    });
    html_display_ = [this, program_file, show_page] {
        const QString path = program_file(QStringLiteral("data1.htm"));
        const QString error = write_grid_page(frame_.grids.display, path, PageStamp::program());
        if (!error.isEmpty())
            dialogs_.MsgBox(error, msgbox::OKOnly + msgbox::Exclamation,
                            QStringLiteral("HTML Display"));
        else
            show_page(path);
    };
    QMenu* tree_menu = menus->addMenu(QStringLiteral("&Tree"));
    tree_menu->setObjectName(QStringLiteral("mnuTree"));
    connect(tree_menu->addAction(QStringLiteral("&Expand All")), &QAction::triggered, this,
            [this] { tree_->expandAll(); });
    connect(tree_menu->addAction(QStringLiteral("&Collapse All")), &QAction::triggered, this,
            [this] { tree_->collapseAll(); });

    splitter_ = named(new QSplitter(this), "Picture4");
    splitter_->setHandleWidth(5);  // the bar is 72 twips wide
    // Dragged past an edge, the bar stops at the pane's minimum width rather than hiding it.
    splitter_->setChildrenCollapsible(false);
    outer->addWidget(splitter_, 1);

    auto* left = new QWidget(splitter_);
    auto* left_layout = new QVBoxLayout(left);
    auto* search_row = new QHBoxLayout;
    text1_ = named(new QLineEdit(left), "Text1");
    auto* search = named(new QPushButton(QStringLiteral("Search"), left), "Command6");
    search_row->addWidget(text1_);
    search_row->addWidget(search);
    left_layout->addLayout(search_row);
    combo3_ = named(new QComboBox(left), "Combo3");
    combo1_ = named(new QComboBox(left), "Combo1");
    combo5_ = named(new QComboBox(left), "Combo5");
    combo4_ = named(new QComboBox(left), "Combo4");
    auto* filters = new QHBoxLayout;
    for (QComboBox* c : {combo3_, combo1_, combo5_, combo4_}) filters->addWidget(c);
    left_layout->addLayout(filters);
    tree_ = named(new QTreeWidget(left), "TreeView1");
    tree_->setHeaderHidden(true);
    tree_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tree_, &QTreeWidget::customContextMenuRequested, this,
            [this, tree_menu](QPoint at) { tree_menu->popup(tree_->viewport()->mapToGlobal(at)); });
    left_layout->addWidget(tree_, 1);
    auto* close = named(new QPushButton(QStringLiteral("Close"), left), "Command3");
    left_layout->addWidget(close, 0, Qt::AlignLeft);

    auto* right = named(new QWidget(splitter_), "Frame1");
    auto* right_layout = new QVBoxLayout(right);
    auto* top_row = new QHBoxLayout;
    auto* save_button = named(new QPushButton(QStringLiteral("Save (Ctrl+S)"), right), "Command2");
    combo2_ = named(new QComboBox(right), "Combo2");
    auto* add_modifier =
        named(new QPushButton(QStringLiteral("Add modifier >>"), right), "Command1");
    auto* add_rows = named(new QPushButton(QStringLiteral("Add rows"), right), "Command4");
    auto* html = named(new QPushButton(QStringLiteral("HTML Display"), right), "Command5");
    connect(html, &QPushButton::clicked, this, [this] { grid_command(html_display_); });
    top_row->addWidget(save_button);
    top_row->addWidget(html);
    top_row->addStretch(1);
    top_row->addWidget(combo2_);
    top_row->addWidget(add_modifier);
    top_row->addWidget(add_rows);
    right_layout->addLayout(top_row);
    tabs_ = named(new QTabBar(right), "TabStrip1");
    for (int n = 1; n <= kSectionCount; ++n) tabs_->addTab(section_layout(n).tab_caption);
    right_layout->addWidget(tabs_);
    grid_ = named(new QTableView(right), "MSFlexGrid1");
    grid_->setModel(grid_model_.get());
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Hidden while a section fills, the grid keeps its place, as does the modifier list.
    for (QWidget* w : {static_cast<QWidget*>(grid_), static_cast<QWidget*>(combo2_)}) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    }
    right_layout->addWidget(grid_, 1);

    auto* bottom = new QHBoxLayout;
    auto* delete_row = named(new QPushButton(QStringLiteral("Delete row"), right), "Command7");
    auto* delete_grid = named(new QPushButton(QStringLiteral("Delete grid"), right), "Command13");
    auto* delete_modifier =
        named(new QPushButton(QStringLiteral("Delete Modifier"), right), "Command8");
    delete_modifier_ = delete_modifier;
    for (QWidget* w : {static_cast<QWidget*>(delete_row), static_cast<QWidget*>(delete_grid),
                       static_cast<QWidget*>(delete_modifier)})
        bottom->addWidget(w);
    bottom->addStretch(1);
    auto* frame3 = named(new QFrame(right), "Frame3");
    auto* strip = new QHBoxLayout(frame3);
    strip->setContentsMargins(0, 0, 0, 0);
    const char* options[] = {"Cell", "Row", "Col", "Grid"};
    for (int i = 0; i < 4; ++i) {
        copy_options_[i] = new QRadioButton(QString::fromLatin1(options[i]), frame3);
        copy_options_[i]->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        strip->addWidget(copy_options_[i]);
    }
    copy_options_[0]->setChecked(true);
    auto* copy = named(new QPushButton(QStringLiteral("Copy"), frame3), "Command11");
    auto* paste = named(new QPushButton(QStringLiteral("Paste"), frame3), "Command12");
    strip->addWidget(copy);
    strip->addWidget(paste);
    bottom->addWidget(frame3);
    right_layout->addLayout(bottom);

    auto* status = named(new QStatusBar(this), "StatusBar1");
    status1_ = new QLabel(status);
    status2_ = new QLabel(status);
    status->addWidget(status1_);
    // A long cell text is cut at the window's edge rather than widening the window.
    status2_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    status->addWidget(status2_, 1);
    outer->addWidget(status);
    progress_bar_ = named(new QProgressBar(this), "ProgressBar1");
    progress_bar_->setOrientation(Qt::Vertical);
    progress_bar_->setTextVisible(false);
    progress_bar_->hide();

    // The floating cell editor and the notes box, over the grid.
    frame4_ = named(new QFrame(grid_->viewport()), "Frame4");
    auto* f4 = new QVBoxLayout(frame4_);
    f4->setContentsMargins(0, 0, 0, 0);
    text5_ = named(new QLineEdit(frame4_), "Text5");
    list5_ = named(new QListWidget(frame4_), "List5");
    f4->addWidget(text5_);
    f4->addWidget(list5_, 1);
    frame4_->hide();
    text5_->installEventFilter(this);
    list5_->installEventFilter(this);
    frame2_ = named(new QFrame(right), "Frame2");
    frame2_->setFrameShape(QFrame::Box);
    frame2_->setAutoFillBackground(true);
    auto* f2 = new QVBoxLayout(frame2_);
    f2->addWidget(new QLabel(QStringLiteral("Notes"), frame2_));
    text2_ = named(new QPlainTextEdit(frame2_), "Text2");
    f2->addWidget(text2_);
    auto* f2_buttons = new QHBoxLayout;
    auto* ok = named(new QPushButton(QStringLiteral("OK"), frame2_), "Command10");
    auto* cancel = named(new QPushButton(QStringLiteral("Cancel"), frame2_), "Command9");
    f2_buttons->addWidget(ok);
    f2_buttons->addWidget(cancel);
    f2->addLayout(f2_buttons);
    frame2_->resize(420, 260);
    frame2_->hide();

    const int left_px =
        settings_.GetSetting(kApp, kSection, kSplitterKey, QStringLiteral("3000")).toInt() /
        kTwipsPerPixel;
    // Whole pixels up, so that a pane at its minimum is still 3250 twips wide.
    const int pane_minimum_px = (kPaneMinimumTwips + kTwipsPerPixel - 1) / kTwipsPerPixel;
    left->setMinimumWidth(pane_minimum_px);
    right->setMinimumWidth(pane_minimum_px);
    // The window takes its size from the screen after this: the right pane alone grows or
    // shrinks with it, so the left pane opens as wide as it was left. A stored edge nearer
    // either side of the window opens at the nearest the panes' minimum widths allow.
    splitter_->setStretchFactor(1, 1);
    splitter_->setSizes({std::max(left_px, pane_minimum_px), 800});
    // Panel 1 reaches to the splitter bar wherever the bar or the panel goes.
    splitter_bar_ = splitter_->handle(1);
    splitter_bar_->installEventFilter(this);
    status1_->installEventFilter(this);
    place_on_screen();

    connect(search, &QPushButton::clicked, this, [this] {
        frame_.Text1 = text1_->text();
        frame_.search();
        refresh();
    });
    connect(text1_, &QLineEdit::returnPressed, search, &QPushButton::click);
    // A filter box chooses by the mouse and by the keys; a word typed into it once it is over, so
    // that the section filter's question about the grid's edits comes after the word.
    const auto bind = [this](QComboBox* combo, ListModel& list) {
        choose_on_keys(*combo, [this, combo, &list](int i) { choose_combo(combo, list, i); });
    };
    bind(combo3_, frame_.Combo3);
    bind(combo1_, frame_.Combo1);
    bind(combo5_, frame_.Combo5);
    bind(combo4_, frame_.Combo4);
    bind(combo2_, frame_.Combo2);
    // A component reached by a key is loaded as a clicked one is, after the same question about
    // the grid's edits; kept edits keep the highlight on their component.
    const auto choose_node = [this](int index) {
        bool taken = false;
        grid_command([this, index, &taken] { taken = frame_.node_click(index); });
        return taken;
    };
    connect(tree_, &QTreeWidget::itemClicked, this, [choose_node](QTreeWidgetItem* item) {
        choose_node(item->data(0, Qt::UserRole).toInt());
    });
    choose_on_keys(*tree_, [choose_node](const QModelIndex& node) {
        return choose_node(node.data(Qt::UserRole).toInt());
    });
    connect(tabs_, &QTabBar::tabBarClicked, this, [this](int index) {
        if (refreshing_ || index < 0) return;
        bool reloaded = false;
        grid_command([this, index, &reloaded] { reloaded = frame_.tab_click(index + 1); });
        // The bar selects the clicked tab after this signal; a kept grid takes its tab back then.
        if (!reloaded)
            QMetaObject::invokeMethod(
                this, [this] { refresh(); }, Qt::QueuedConnection);
    });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(save_button, &QPushButton::clicked, save, &QAction::trigger);
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& index) {
                if (refreshing_ || !index.isValid()) return;
                frame_.grids.display.setRow(index.row() + 1);
                frame_.grids.display.setCol(index.column());
                leave_cell();
            });
    connect(grid_, &QTableView::clicked, this, [this] {
        const QScopedValueRollback<bool> clicked(grid_clicked_, true);
        editor_.grid_click();
        refresh();
    });
    grid_->installEventFilter(this);
    grid_room_ = grid_->viewport();
    grid_room_->installEventFilter(this);
    // A double-click opens the cell's editor, as Enter does.
    on_double_click(*grid_, [this](const QModelIndex&) {
        if (editor_.grid_enabled()) open_cell_editor();
    });
    connect(text5_, &QLineEdit::textEdited, this, [this](const QString& text) {
        editor_.set_box_text(text);
        grid_model_->refresh();
    });
    connect(list5_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        editor_.list().setListIndex(list5_->row(item));
        editor_.commit_list_choice();
        refresh();
    });
    // A key in the list moves only its highlight: Enter, in the list or in the box, commits the
    // entry highlighted.
    choose_on_keys(*list5_, [this](const QModelIndex& entry) {
        editor_.list().setListIndex(entry.row());
        return true;
    });
    connect(text2_, &QPlainTextEdit::textChanged, this,
            [this] { editor_.set_notes_text(text2_->toPlainText()); });
    connect(ok, &QPushButton::clicked, this, [this] {
        editor_.notes_ok();
        refresh();
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        editor_.notes_cancel();
        refresh();
    });
    connect(add_modifier, &QPushButton::clicked, this,
            [this] { grid_command([this] { editor_.add_modifier(); }); });
    connect(add_rows, &QPushButton::clicked, this, [this] {
        grid_command([this] { editor_.add_row(); });
        // What is typed next goes into the new row: left on the button, the keys would be lost,
        // and a Space would add a further row.
        grid_->setFocus(Qt::OtherFocusReason);
    });
    connect(delete_row, &QPushButton::clicked, this,
            [this] { grid_command([this] { editor_.delete_row(); }); });
    connect(delete_grid, &QPushButton::clicked, this,
            [this] { grid_command([this] { editor_.delete_grid(); }); });
    connect(delete_modifier, &QPushButton::clicked, this,
            [this] { grid_command([this] { editor_.delete_modifier(); }); });
    connect(copy, &QPushButton::clicked, this, [this] {
        int mode = GridClipboard::Cell;
        for (int i = 0; i < 4; ++i)
            if (copy_options_[i]->isChecked()) mode = i + 1;
        grid_command([this, mode] {
            clipboard_.copy(frame_.grids, static_cast<GridClipboard::Mode>(mode));
        });
    });
    connect(paste, &QPushButton::clicked, this,
            [this] { grid_command([this] { clipboard_.paste(frame_.grids, frame_.Combo2); }); });
}

void Data3Window::grid_command(const std::function<void()>& command) {
    if (editor_.close_for_command()) refresh();
    command();
    refresh();
}

void Data3Window::choose_combo(QComboBox* combo, ListModel& list, int index) {
    if (refreshing_) return;
    const auto choose = [&list, index] { list.setListIndex(index); };
    // The section filter loads its section's tab.
    if (combo == combo1_) {
        grid_command(choose);
        return;
    }
    choose();
    refresh();
}

void Data3Window::leave_cell() {
    editor_.current_cell_changed();
    show_editor(frame4_, false);
}

void Data3Window::open_on_component(const QString& component_name) {
    for (int i = 0; i < frame_.Combo3.ListCount(); ++i)
        if (frame_.Combo3.List(i) == QStringLiteral("2nd")) frame_.Combo3.setListIndex(i);
    frame_.TreeComp(component_name);
    frame_.get_data_hub();
    refresh();
}

void Data3Window::place_on_screen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->geometry();
    const Data3Placement placement = data3_placement(area.size());
    if (placement.maximised) {
        fill_screen(*this);
        return;
    }
    const QSize size = placement.size_twips / kTwipsPerPixel;
    resize(size);
    move(area.center() - QPoint(size.width() / 2, size.height() / 2));
}

void Data3Window::refresh() {
    refreshing_ = true;
    const ViewPlace grid_place(*grid_, ViewPlace::Entries::ByCell);
    text1_->setText(frame_.Text1);
    show_list(frame_.Combo3, *combo3_);
    show_list(frame_.Combo1, *combo1_);
    show_list(frame_.Combo5, *combo5_);
    show_list(frame_.Combo4, *combo4_);
    show_list(frame_.Combo2, *combo2_);
    for (QComboBox* c : {combo1_, combo5_, combo4_})
        c->setEnabled(frame_.section_filters_enabled());
    show_tree(frame_.TreeView1, *tree_, [this](int image) { return tree_pictures_(image); });
    for (int n = 0; n < kSectionCount; ++n)
        tabs_->setTabText(n, frame_.tab_captions()[static_cast<std::size_t>(n)].isEmpty()
                                 ? section_layout(n + 1).tab_caption
                                 : frame_.tab_captions()[static_cast<std::size_t>(n)]);
    tabs_->setCurrentIndex(frame_.selected_tab() - 1);
    if (grid_clicked_)
        grid_model_->show_cells();
    else
        grid_model_->refresh();
    apply_column_widths();
    status1_->setText(frame_.status_panel1());
    status2_->setText(editor_.status_text());
    delete_modifier_->setEnabled(editor_.delete_modifier_enabled());
    grid_->setEnabled(editor_.grid_enabled());
    show_editor(frame2_, editor_.kind() == CellEditorKind::Notes);
    if (frame2_->isVisible()) {
        frame2_->move(grid_->x() + grid_->width() / 2 - frame2_->width() / 2,
                      grid_->y() + grid_->height() / 2 - frame2_->height() / 2);
        frame2_->raise();
    }
    show_editor(frame4_, editor_.box_visible());
    // Last, so that the view highlights the frame's current cell whatever moved it meanwhile.
    const Grid& display = frame_.grids.display;
    if (display.Row() > 0)
        grid_->setCurrentIndex(grid_model_->index(display.Row() - 1, display.Col()));
    grid_place.put_back(*grid_);
    refreshing_ = false;
}

void Data3Window::show_editor(QWidget* editor, bool visible) {
    // An editor hidden with the focus in it hands the focus on as Tab does: the box over the
    // cell lies in the grid, whose view would take that for Tab and move its current cell
    // without the frame. The display grid takes the focus first, on the cell just edited.
    if (!visible && editor->isAncestorOf(focusWidget())) grid_->setFocus(Qt::OtherFocusReason);
    editor->setVisible(visible);
}

void Data3Window::open_cell_editor() {
    const CellEditorKind kind = editor_.open();
    if (kind == CellEditorKind::RefPicker || kind == CellEditorKind::CaseStudyPicker) {
        const Picker& picker = kind == CellEditorKind::RefPicker ? ref_picker : case_study_picker;
        if (picker)
            if (const auto result = picker(this))
                editor_.apply_picker_result(result->ids, result->whole_column);
        refresh();
        return;
    }
    if (kind == CellEditorKind::Notes) {
        text2_->setPlainText(editor_.notes_text());
        text2_->moveCursor(QTextCursor::End);
        refresh();
        text2_->setFocus();
        return;
    }
    if (!editor_.box_visible()) return;
    list5_->clear();
    for (int i = 0; i < editor_.list().ListCount(); ++i) list5_->addItem(editor_.list().List(i));
    list5_->setCurrentRow(editor_.list().ListIndex());
    list5_->setVisible(kind == CellEditorKind::List);
    text5_->setText(editor_.box_text());
    text5_->setCursorPosition(static_cast<int>(editor_.box_text().size()));
    place_cell_editor();
    refresh();
    text5_->setFocus();
}

void Data3Window::place_cell_editor() {
    const QRect cell = grid_->visualRect(
        grid_model_->index(frame_.grids.display.Row() - 1, frame_.grids.display.Col()));
    const int height = editor_.kind() == CellEditorKind::List
                           ? std::max(grid_->viewport()->height() - cell.top() - 16, 80)
                           : text5_->sizeHint().height();
    frame4_->setGeometry(cell.left(), cell.top(), std::max(cell.width(), 120), height);
    frame4_->raise();
}

void Data3Window::apply_column_widths() {
    const Grid& display = frame_.grids.display;
    QStringList headers;
    for (int c = 0; c < display.Cols(); ++c) headers << display.TextMatrix(0, c);
    // The shares are of the room the columns have, the row numbers left of them taken off, so
    // that every column, the modifier columns that tell the rows apart last among them, is in
    // view together; the allowance for the vertical scroll bar is the rule's own.
    const std::vector<int> widths =
        section_column_widths(headers, grid_->maximumViewportSize().width() * kTwipsPerPixel);
    // A text wider than its column shows whole in its tooltip; cells never wrap, since a
    // wrapped figure reads as two numbers.
    grid_->setWordWrap(false);
    grid_->setTextElideMode(Qt::ElideRight);
    // In a narrow window the shares hold too, rather than the style's least width pushing the
    // last columns out of view.
    grid_->horizontalHeader()->setMinimumSectionSize(1);
    for (int c = 0; c < static_cast<int>(widths.size()); ++c)
        grid_->setColumnWidth(c, widths[static_cast<std::size_t>(c)] / kTwipsPerPixel);
}

void Data3Window::fit_status_panel1() {
    const int splitter_left = splitter_bar_->mapTo(this, QPoint(0, 0)).x();
    status1_->setFixedWidth(std::max(splitter_left - status1_->mapTo(this, QPoint(0, 0)).x(), 0));
}

bool Data3Window::eventFilter(QObject* watched, QEvent* event) {
    // The room for the columns changes with the grid and with the row numbers' width.
    if (watched == grid_room_ && event->type() == QEvent::Resize) apply_column_widths();
    if ((watched == splitter_bar_ || watched == status1_) &&
        (event->type() == QEvent::Move || event->type() == QEvent::Show))
        fit_status_panel1();
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == grid_) {
        if (!editor_.grid_enabled()) return true;
        if (enter) {
            open_cell_editor();
            return true;
        }
        if (!key->text().isEmpty() && key->text()[0].isPrint()) {
            editor_.set_pending_key(key->text());
            open_cell_editor();
            return true;
        }
    } else if (watched == text5_ || watched == list5_) {
        if (enter) {
            // Enter in the list, reached by the keyboard, chooses the item it shows selected,
            // as Enter in the box does.
            if (watched == list5_) editor_.list().setListIndex(list5_->currentRow());
            editor_.commit_enter();
            refresh();
            grid_->setFocus();
            return true;
        }
        if (watched == text5_ && editor_.kind() == CellEditorKind::List && !key->text().isEmpty()) {
            editor_.type_ahead(key->text());
            list5_->setCurrentRow(editor_.list().ListIndex());
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Data3Window::done(int result) {
    // The question about the grid's changes takes in the open notes box's text as every command
    // does; whatever the answer it is not lost: Cancel keeps it in its cell.
    bool may_close = false;
    grid_command([this, &may_close] { may_close = frame_.may_drop_grid(); });
    if (!may_close) return;
    settings_.SaveAndTell(kApp, kSection, kSplitterKey,
                          QString::number(splitter_->sizes().value(0) * kTwipsPerPixel));
    QDialog::done(result);
}

void show_data3(ProgramState& state, SettingsStore& settings, DialogService& dialogs,
                QWidget* parent, const QString& component_name, CreateByName create) {
    Data3Window window(state, state.data3, settings, dialogs, parent);
    window.ref_picker = [&state, &dialogs](QWidget* over) {
        std::optional<PickerResult> result;
        if (const auto chosen = show_reference_picker(state, dialogs, over, state.id_list_buffer))
            result = PickerResult{chosen->ids, chosen->all_rows};
        return result;
    };
    window.case_study_picker = [&state, &dialogs, create](QWidget* over) {
        std::optional<PickerResult> result;
        if (const auto ids = pick_case_studies(state, dialogs, over, create))
            result = PickerResult{*ids, false};
        return result;
    };
    if (!component_name.isEmpty()) window.open_on_component(component_name);
    window.exec();
}

}  // namespace kestran
