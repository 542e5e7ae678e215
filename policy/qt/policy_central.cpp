#include "policy_central.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QCloseEvent>
#include <QColor>
#include <QDeadlineTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "column_fit.h"
#include "data_cell_editor.h"
#include "dialog_keys.h"
#include "double_click.h"
#include "entered_number.h"
#include "grid_escape.h"
#include "key_choice.h"
#include "number_box_keys.h"
#include "number_entry_keys.h"
#include "page_cover.h"
#include "page_printing.h"
#include "policy_grid_models.h"
#include "policy_page.h"
#include "policy_pictures.h"
#include "program_state.h"
#include "screen_filling.h"
#include "screen_flush.h"
#include "splitter_bar.h"
#include "splitter_rule.h"
#include "view_place.h"
#include "window_icons.h"
#include "window_progress.h"
#include "window_teardown.h"

namespace kestran {

namespace {

constexpr int px(int twips) { return twips / kTwipsPerPixel; }

// Run in a loaded page: once the page has drawn two frames in view, its title becomes this (from
// another, so that the browser reports the change even where the script ran before).
const QString kDrawnTitle = QStringLiteral("kestran-drawn");
const QString kDrawnScript =
    QStringLiteral(
        "document.title = ''; requestAnimationFrame(function() { requestAnimationFrame("
        "function() { document.title = '%1'; }); });")
        .arg(kDrawnTitle);

constexpr int kMeasuredRowsBeyondView = 300;

QDeadlineTimer printed_page_limit() {
    return QDeadlineTimer(PolicyPageLifecycle::kPrintedPageLimitMs);
}

QPushButton* make_button(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

// A panel in a scrolling place of its own: where the pane is narrower or lower than the panel's
// controls need (a small screen, the splitter far to the right), the panel scrolls within the
// pane rather than widening the window past the screen.
QScrollArea* scrolling(QWidget* panel) {
    auto* place = new QScrollArea;
    place->setFrameShape(QFrame::NoFrame);
    place->setWidgetResizable(true);
    place->setWidget(panel);
    return place;
}

QTableView* make_grid(QWidget* parent, const char* name, QAbstractItemModel* model) {
    auto* view = new QTableView(parent);
    view->setObjectName(QString::fromLatin1(name));
    view->setModel(model);
    view->verticalHeader()->hide();
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return view;
}

// The window's progress display, which also keeps the window from taking commands while the
// calculation shows the wait pointer: the calculation lets events run, so that its page and bar
// are drawn, and no command may change the project under it.
class PolicyRunProgress : public WindowProgress {
  public:
    PolicyRunProgress(QWidget* window, std::function<void(bool)> lock)
        : WindowProgress(window), lock_(std::move(lock)) {}
    void set_busy(bool busy) override {
        WindowProgress::set_busy(busy);
        lock_(busy);
    }

  private:
    std::function<void(bool)> lock_;
};

}  // namespace

PolicyCentral::PolicyCentral(PolicyCentralSetup setup, QWidget* parent)
    : QDialog(parent), dialogs_(setup.dialogs) {
    setObjectName(QStringLiteral("PolicyCentral"));
    setWindowTitle(QStringLiteral("KESTRAN Policy Assessment"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowFlag(Qt::WindowMinimizeButtonHint);
    printer_.setResolution(kWebPagePrintResolution);
    progress_ =
        std::make_unique<PolicyRunProgress>(this, [this](bool busy) { lock_for_run(busy); });
    calculation_ = setup.make_calculation(*this, *progress_);
    model_ = std::make_unique<PolicyCentralModel>(
        PolicyCentralParts{setup.state, setup.dialogs, setup.settings, *calculation_, setup.openers,
                           setup.program_folder},
        *this);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* bar = new QMenuBar(this);
    outer->setMenuBar(bar);
    build_menus();
    build_toolbar();

    auto* middle = new QHBoxLayout;
    middle->setSpacing(0);
    build_tree();
    middle->addWidget(TreeView1_);
    Picture4_ = new SplitterBar(
        [this](int left, int x, int grab) {
            return splitter_drag_left(left, x, grab, width() * kTwipsPerPixel);
        },
        [this](int left) { place_splitter(left); }, this);
    // A running calculation shows its bar in the splitter's place.
    auto* bar_place = new QVBoxLayout(Picture4_);
    bar_place->setContentsMargins(0, 0, 0, 0);
    ProgressBar2_ = new QProgressBar(Picture4_);
    ProgressBar2_->setObjectName(QStringLiteral("ProgressBar2"));
    ProgressBar2_->setOrientation(Qt::Vertical);
    ProgressBar2_->setTextVisible(false);
    ProgressBar2_->hide();
    bar_place->addWidget(ProgressBar2_);
    middle->addWidget(Picture4_);

    panels_ = new QStackedWidget(this);
    panels_->addWidget(build_page_place());
    panels_->addWidget(scrolling(build_builder()));
    for (const int browser : {0, 1}) {
        explain_stopped_renderer(browser == 0 ? WebBrowser1_ : WebBrowser2_, browser);
        follow_page_loads(browser == 0 ? WebBrowser1_ : WebBrowser2_, browser);
    }
    panels_->addWidget(scrolling(build_data_panel()));
    panels_->addWidget(scrolling(build_notes_panel()));
    middle->addWidget(panels_, 1);
    middle->addSpacing(px(140));
    outer->addLayout(middle, 1);

    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setSizeGripEnabled(false);
    // Panel 1 stays empty, as wide as the tree beside the splitter; panel 2 shows the project.
    status_panel1_ = new QLabel(status);
    status_panel1_->setObjectName(QStringLiteral("StatusPanel1"));
    status->addWidget(status_panel1_);
    status_path_ = new QLabel(status);
    status_path_->setObjectName(QStringLiteral("StatusPanel2"));
    // A file's name is shown as it is spelt, whatever marks it holds; a long one is cut at the
    // window's edge rather than widening the window.
    status_path_->setTextFormat(Qt::PlainText);
    status_path_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    status->addWidget(status_path_, 1);
    outer->addWidget(status);
    keep_escape_in_grids(*this);
    keep_enter_in_boxes(*this);

    place_splitter(kSplitterStartLeft);
    fill_screen(*this);
    model_->form_load();
}

PolicyCentral::~PolicyCentral() { delete_child_widgets(*this); }

void PolicyCentral::build_menus() {
    auto* bar = static_cast<QMenuBar*>(layout()->menuBar());
    const auto add = [this](QMenu* menu, const char* name, const QString& caption,
                            std::function<void()> run) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, [run = std::move(run)] { run(); });
        commands_.push_back(action);
        return action;
    };
    PolicyCentralModel& m = *model_;
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    add(file, "mnuFileNew", QStringLiteral("&New Project"), [&m] {
        m.file_new();
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    add(file, "mnuFileOpen", QStringLiteral("&Open Project"), [&m] {
        m.file_open();
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    add(file, "mnuFileSave", QStringLiteral("&Save Project"), [&m] {
        m.file_save();
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    add(file, "mnuFileSaveAs", QStringLiteral("&Save Project As..."), [&m] { m.file_save_as(); });
    file->addSeparator();
    add(file, "mnuFilePrintPrev", QStringLiteral("Print Preview"),
        [&m] { m.print(PrintCommand::Preview); });
    add(file, "mnuFilePrint", QStringLiteral("&Print"), [&m] {
        m.print(PrintCommand::Print);
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    add(file, "mnuFilePageSet", QStringLiteral("Page Setup"),
        [&m] { m.print(PrintCommand::PageSetup); });
    file->addSeparator();
    for (int i = 0; i < 4; ++i) {
        const QByteArray name = QByteArray("mnuFileTemp") + QByteArray::number(i + 1);
        mnuFileTemp_[i] = add(file, name.constData(), QString(), [&m, i] { m.open_recent(i + 1); });
        mnuFileTemp_[i]->setVisible(false);
    }
    s6_ = file->addSeparator();
    s6_->setVisible(false);
    add(file, "mnuFileClose", QStringLiteral("&Close"), [&m] { m.file_close(); });

    QMenu* edit = bar->addMenu(QStringLiteral("Edit"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    mnuEdit_ = edit->menuAction();
    add(edit, "mnuEditCopy", QStringLiteral("Copy"), [&m] {
        m.copy();
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    add(edit, "mnuEditPaste", QStringLiteral("Paste"), [&m] {
        m.paste();
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));

    QMenu* tools = bar->addMenu(QStringLiteral("Tools"));
    tools->setObjectName(QStringLiteral("mnuTools"));
    add(tools, "mnuToolsFAW", QStringLiteral("Farm Assessment Wizard"),
        [&m] { m.farm_assessment_wizard(); });
    add(tools, "mnuToolsDatabase", QStringLiteral("Database Search"),
        [&m] { m.database_search(); });
    QMenu* help = bar->addMenu(QStringLiteral("Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    add(help, "mnuHelpShowMe", QStringLiteral("&Show Me"), [&m] {
        m.show_me();
    })->setShortcut(QKeySequence(Qt::Key_F1));
}

void PolicyCentral::build_toolbar() {
    auto* toolbar = new QToolBar(this);
    Toolbar1_ = toolbar;
    toolbar->setObjectName(QStringLiteral("Toolbar1"));
    toolbar->setIconSize(QSize(24, 24));
    const auto add = [this, toolbar](const QString& key, const QString& tip) {
        QAction* action = toolbar->addAction(toolbar_picture(key), tip);
        action->setObjectName(key);
        action->setToolTip(tip);
        connect(action, &QAction::triggered, this, [this, key] { model_->toolbar_click(key); });
        commands_.push_back(action);
        return action;
    };
    add(QStringLiteral("New"), QStringLiteral("New KESTRAN Policy Project"));
    add(QStringLiteral("Open"), QStringLiteral("Open KESTRAN Policy Project"));
    add(QStringLiteral("Save"), QStringLiteral("Save KESTRAN Policy Project"));
    toolbar->addSeparator();
    add(QStringLiteral("Calc"), QStringLiteral("Calculate results"));
    toolbar->addSeparator();
    add(QStringLiteral("Print"), QStringLiteral("Print"));
    toolbar->addSeparator();
    copy_button_ = add(QStringLiteral("Copy"), QStringLiteral("Copy"));
    paste_button_ = add(QStringLiteral("Paste"), QStringLiteral("Paste"));
    static_cast<QVBoxLayout*>(layout())->addWidget(toolbar);
}

void PolicyCentral::build_tree() {
    TreeView1_ = new QTreeWidget(this);
    TreeView1_->setObjectName(QStringLiteral("TreeView1"));
    TreeView1_->setHeaderHidden(true);
    WindowIcons pictures(project_tree_picture);
    const auto node = [&pictures](QTreeWidgetItem* item, const QString& key, int image) {
        item->setData(0, Qt::UserRole, key);
        item->setIcon(0, pictures(image));
        return item;
    };
    const auto child = [&node](QTreeWidgetItem* parent, const QString& key, const QString& text,
                               int image) {
        return node(new QTreeWidgetItem(parent, QStringList{text}), key, image);
    };
    QTreeWidgetItem* root =
        node(new QTreeWidgetItem(TreeView1_, QStringList{QStringLiteral("Project")}),
             QStringLiteral("P1"), 1);
    child(root, QStringLiteral("Y1"), QStringLiteral("Policy"), 3);
    child(root, QStringLiteral("D1"), QStringLiteral("Data"), 4);
    QTreeWidgetItem* results = child(root, QStringLiteral("R1"), QStringLiteral("Results"), 5);
    child(results, QStringLiteral("R2"), QStringLiteral("Total"), 6);
    child(results, QStringLiteral("R3"), QStringLiteral("By Circumstances"), 6);
    child(results, QStringLiteral("R4"), QStringLiteral("By Components"), 6);
    child(results, QStringLiteral("R5"), QStringLiteral("Data/Reference Sources"), 6);
    connect(TreeView1_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        model_->select_node(item->data(0, Qt::UserRole).toString());
    });
    // A node reached by a key shows its page as a clicked one does.
    choose_on_keys(*TreeView1_, [this](const QModelIndex& node) {
        return model_->select_node(node.data(Qt::UserRole).toString());
    });
}

QWidget* PolicyCentral::build_page_place() {
    // The browser lies under a plain cover, which the pane raises over it while the browser
    // would show an earlier page; under the cover it is in view, and draws.
    page_place_ = new QWidget(this);
    page_stack_ = new QStackedLayout(page_place_);
    page_stack_->setStackingMode(QStackedLayout::StackAll);
    page_stack_->setContentsMargins(0, 0, 0, 0);
    WebBrowser1_ = new QWebEngineView(page_place_);
    WebBrowser1_->setObjectName(QStringLiteral("WebBrowser1"));
    WebBrowser1_->setContextMenuPolicy(Qt::NoContextMenu);
    WebBrowser1_->setPage(new PolicyPage(
        [this](const QUrl& url) { model_->link_clicked(url.toString()); }, WebBrowser1_));
    const QWebEngineSettings& browser_fonts = *WebBrowser1_->settings();
    QFont page_font(browser_fonts.fontFamily(QWebEngineSettings::StandardFont));
    page_font.setPixelSize(browser_fonts.fontSize(QWebEngineSettings::DefaultFontSize));
    page_cover_ = new PageCover(page_font, page_place_);
    page_cover_->setObjectName(QStringLiteral("PageCover"));
    page_stack_->addWidget(page_cover_);
    page_stack_->addWidget(WebBrowser1_);
    page_stack_->setCurrentWidget(WebBrowser1_);
    return page_place_;
}

void PolicyCentral::show_browser_pane() {
    if (panels_->currentWidget() == page_place_) return;
    cover_browser();
    WebBrowser1_->page()->runJavaScript(kDrawnScript);
}

QWidget* PolicyCentral::build_builder() {
    PolicyCentralModel& m = *model_;
    Frame5_ = new QGroupBox(QStringLiteral("Policy Scenario Builder"), this);
    Frame5_->setObjectName(QStringLiteral("Frame5"));
    auto* frame = new QVBoxLayout(Frame5_);
    auto* top = new QHBoxLayout;
    auto* scenarios = new QVBoxLayout;
    auto* types = new QHBoxLayout;
    types->addWidget(new QLabel(QStringLiteral("Type of project:"), Frame5_));
    options_ = new QButtonGroup(this);
    const char* names[3] = {"Option1", "Option2", "Option3"};
    const QString captions[3] = {QStringLiteral("Change in practices project only"),
                                 QStringLiteral("Change in numbers only project"),
                                 QStringLiteral("Change in practices project")};
    for (int i = 0; i < 3; ++i) {
        Option_[i] = new QRadioButton(captions[i], Frame5_);
        Option_[i]->setObjectName(QString::fromLatin1(names[i]));
        options_->addButton(Option_[i], i + 1);
        if (i > 0) types->addWidget(Option_[i]);
        connect(Option_[i], &QRadioButton::clicked, this, [this, i] {
            if (!syncing_) model_->option_click(QString::number(i + 1));
        });
    }
    Option_[0]->hide();
    types->addStretch();
    scenarios->addLayout(types);
    scenarios->addSpacing(px(240));
    scenarios->addWidget(new QLabel(QStringLiteral("Baseline and Future Scenarios:"), Frame5_));
    auto* rows = new QGridLayout;
    rows->addWidget(new QLabel(QStringLiteral("Baseline"), Frame5_), 0, 0);
    Label6_ = new QLabel(QStringLiteral("Future"), Frame5_);
    Label6_->setObjectName(QStringLiteral("Label6"));
    rows->addWidget(Label6_, 1, 0);
    Label2_ = new QLabel(Frame5_);
    Label1_ = new QLabel(Frame5_);
    Label2_->setObjectName(QStringLiteral("Label2"));
    Label1_->setObjectName(QStringLiteral("Label1"));
    for (QLabel* label : {Label2_, Label1_}) {
        // A farm's name, shown as it is spelt.
        label->setTextFormat(Qt::PlainText);
        label->setAutoFillBackground(true);
        label->setMinimumWidth(px(3000));
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
    }
    rows->addWidget(Label2_, 0, 1);
    rows->addWidget(Label1_, 1, 1);
    const struct {
        const char* name;
        const char* caption;
        int row;
        int col;
        void (PolicyCentralModel::*command)();
    } scenario_buttons[] = {
        {"Command10", "Edit", 0, 2, &PolicyCentralModel::edit_baseline},
        {"Command7", "Create", 0, 3, &PolicyCentralModel::create_baseline},
        {"Command16", "Import...", 0, 4, &PolicyCentralModel::import_baseline},
        {"Command3", "Duplicate", 0, 5, &PolicyCentralModel::duplicate},
        {"Command5", "Edit", 1, 2, &PolicyCentralModel::edit_future},
        {"Command9", "Create", 1, 3, &PolicyCentralModel::create_future},
        {"Command17", "Import...", 1, 4, &PolicyCentralModel::import_future},
    };
    for (const auto& b : scenario_buttons) {
        QPushButton* button = make_button(Frame5_, b.name, QString::fromLatin1(b.caption));
        connect(button, &QPushButton::clicked, this, [&m, command = b.command] { (m.*command)(); });
        rows->addWidget(button, b.row, b.col);
        buttons_[button->objectName()] = button;
    }
    buttons_[QStringLiteral("Command3")]->setToolTip(QStringLiteral("Copy baseline to future"));
    rows->setColumnStretch(6, 1);
    scenarios->addLayout(rows);
    scenarios->addStretch();
    top->addLayout(scenarios);

    auto* factors = new QVBoxLayout;
    factors->addWidget(new QLabel(QStringLiteral("Normalisation factors:"), Frame5_));
    factors_model_ = new TickGridModel(m.project.MSFlexGrid3, this);
    MSFlexGrid3_ = make_grid(Frame5_, "MSFlexGrid3", factors_model_);
    keep_current_cell(*MSFlexGrid3_, m.project.MSFlexGrid3);
    connect(MSFlexGrid3_, &QTableView::clicked, this, [this](const QModelIndex& index) {
        const QScopedValueRollback<TickGridModel*> clicked(clicked_ticks_, factors_model_);
        model_->factor_click(index.row() + 1, index.column());
    });
    factors->addWidget(MSFlexGrid3_);
    auto* factor_buttons = new QHBoxLayout;
    const struct {
        const char* name;
        const char* caption;
        std::function<void()> run;
    } factor_commands[] = {
        {"Command2", "Add", [&m] { m.add_factor_show(); }},
        {"Command4", "Delete", [&m] { m.delete_factor(); }},
        {"Command1", "Load from Settings", [&m] { m.load_from_settings(); }},
    };
    for (const auto& c : factor_commands) {
        QPushButton* button = make_button(Frame5_, c.name, QString::fromLatin1(c.caption));
        connect(button, &QPushButton::clicked, this, c.run);
        factor_buttons->addWidget(button);
    }
    factors->addLayout(factor_buttons);
    Frame1_ = new QGroupBox(QStringLiteral("Add normalisation factor"), Frame5_);
    Frame1_->setObjectName(QStringLiteral("Frame1"));
    auto* entry = new QGridLayout(Frame1_);
    entry->addWidget(new QLabel(QStringLiteral("Title:"), Frame1_), 0, 0);
    entry->addWidget(new QLabel(QStringLiteral("Value (tCO2e):"), Frame1_), 1, 0);
    Text4_ = new QLineEdit(Frame1_);
    Text5_ = new QLineEdit(Frame1_);
    Text4_->setObjectName(QStringLiteral("Text4"));
    Text5_->setObjectName(QStringLiteral("Text5"));
    Text5_->installEventFilter(this);
    connect(Text4_, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!syncing_) model_->window.factor_title = t;
    });
    connect(Text5_, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!syncing_) model_->window.factor_value = t;
    });
    entry->addWidget(Text4_, 0, 1);
    entry->addWidget(Text5_, 1, 1);
    QPushButton* add = make_button(Frame1_, "Command8", QStringLiteral("Add"));
    QPushButton* cancel = make_button(Frame1_, "Command12", QStringLiteral("Cancel"));
    connect(add, &QPushButton::clicked, this, [&m] { m.add_factor_confirm(); });
    connect(cancel, &QPushButton::clicked, this, [&m] { m.add_factor_cancel(); });
    entry->addWidget(add, 2, 0);
    entry->addWidget(cancel, 2, 1);
    for (QWidget* control : std::initializer_list<QWidget*>{Text4_, add, cancel})
        control->installEventFilter(this);
    factors->addWidget(Frame1_);
    top->addSpacing(px(240));
    top->addLayout(factors, 1);
    frame->addLayout(top);

    summary_ = new QStackedWidget(Frame5_);
    WebBrowser2_ = new QWebEngineView(summary_);
    WebBrowser2_->setObjectName(QStringLiteral("WebBrowser2"));
    WebBrowser2_->setContextMenuPolicy(Qt::NoContextMenu);
    WebBrowser2_->setPage(new PolicyPage(nullptr, WebBrowser2_));
    data_select_model_ = new TickGridModel(m.project.DataSelectGrid, this);
    DataSelectGrid_ = make_grid(summary_, "DataSelectGrid", data_select_model_);
    connect(DataSelectGrid_, &QTableView::clicked, this, [this](const QModelIndex& index) {
        const int row = index.row();
        const int col = index.column();
        {
            const QScopedValueRollback<TickGridModel*> clicked(clicked_ticks_, data_select_model_);
            model_->data_select_click(row + 1, col);
        }
        DataSelectGrid_->setCurrentIndex(data_select_model_->index(row, col));
        DataSelectGrid_->setFocus();
    });
    summary_->addWidget(WebBrowser2_);
    summary_->addWidget(DataSelectGrid_);
    frame->addWidget(summary_, 1);
    return Frame5_;
}

QWidget* PolicyCentral::build_data_panel() {
    Data_Frame_ = new QGroupBox(QStringLiteral("Data"), this);
    Data_Frame_->setObjectName(QStringLiteral("Data_Frame"));
    auto* column = new QVBoxLayout(Data_Frame_);
    auto* buttons = new QHBoxLayout;
    QPushButton* create =
        make_button(Data_Frame_, "Command18", QStringLiteral("Create Excel Proforma"));
    QPushButton* import =
        make_button(Data_Frame_, "Command19", QStringLiteral("Import Excel Proforma"));
    connect(create, &QPushButton::clicked, this, [this] { model_->create_proforma(); });
    connect(import, &QPushButton::clicked, this, [this] { model_->import_proforma(); });
    buttons->addWidget(create);
    buttons->addWidget(import);
    buttons->addStretch();
    column->addLayout(buttons);
    PolicyProject& p = model_->project;
    data_model_ = new DataGridModel(
        p.FixedModsData, p.FixedModsDataID,
        [this](int row, int col, const QString& text) { model_->cell_edited(row, col, text); },
        this);
    FixedModsData_ = make_grid(Data_Frame_, "FixedModsData", data_model_);
    edit_on_double_click(*FixedModsData_);
    FixedModsData_->verticalHeader()->setMinimumSectionSize(px(600));
    FixedModsData_->verticalHeader()->setDefaultSectionSize(px(600));
    FixedModsData_->setItemDelegate(new DataCellEditor(
        [this] { return model_->decimal_separator(); },
        [this](int row, int col, const QString& text) { model_->editor_closed(row, col, text); },
        [this] {
            const QModelIndex at = FixedModsData_->currentIndex();
            if (at.row() + 1 < data_model_->rowCount())
                FixedModsData_->setCurrentIndex(data_model_->index(at.row() + 1, at.column()));
            FixedModsData_->setFocus();
        },
        [this](int row, int col, const QString& text) {
            model_->typed_value_refused(row, col, text);
        },
        FixedModsData_));
    FixedModsData_->installEventFilter(this);
    column->addWidget(FixedModsData_, 1);
    return Data_Frame_;
}

QWidget* PolicyCentral::build_notes_panel() {
    NotesFrame_ = new QGroupBox(QStringLiteral("Notes"), this);
    NotesFrame_->setObjectName(QStringLiteral("NotesFrame"));
    auto* column = new QVBoxLayout(NotesFrame_);
    Text1_ = new QPlainTextEdit(NotesFrame_);
    Text1_->setObjectName(QStringLiteral("Text1"));
    connect(Text1_, &QPlainTextEdit::textChanged, this, [this] {
        if (syncing_) return;
        model_->project.Text1 = Text1_->toPlainText();
        model_->project.project_modified = 1;
    });
    column->addWidget(Text1_, 1);
    QPushButton* close = make_button(NotesFrame_, "Command6", QStringLiteral("Close"));
    connect(close, &QPushButton::clicked, this, [this] { model_->close_notes(); });
    column->addWidget(close, 0, Qt::AlignHCenter);
    return NotesFrame_;
}

void PolicyCentral::show_panel(QWidget* panel) {
    while (panel->parentWidget() != panels_) panel = panel->parentWidget();
    panels_->setCurrentWidget(panel);
}

void PolicyCentral::place_splitter(int left_twips) {
    Picture4_->left_twips = left_twips;
    TreeView1_->setFixedWidth(std::max(0, px(left_twips)));
    status_panel1_->setFixedWidth(TreeView1_->width());
}

void PolicyCentral::size_columns() {
    const auto ratios = [](QTableView* view, std::initializer_list<double> parts) {
        const int width = std::max(0, view->viewport()->width() - px(200));
        int col = 0;
        for (double part : parts) {
            if (col < view->model()->columnCount())
                view->setColumnWidth(col, static_cast<int>(width * part));
            view->setColumnHidden(col, part == 0);
            ++col;
        }
    };
    ratios(MSFlexGrid3_, {0.1, 0.7, 0.2});
    MSFlexGrid3_->setColumnWidth(0, std::max(MSFlexGrid3_->columnWidth(0), px(900)));
    ratios(DataSelectGrid_, {0.4, 0.1, 0, 0.4});
    // Fitting measures hundreds of rows, a noticeable while on a busy machine: it waits until the
    // grid is in view, rather than holding back a results click's waiting page.
    const int cols = data_model_->columnCount();
    if (cols > 0 && FixedModsData_->isVisibleTo(this)) {
        const int width = std::max(0, FixedModsData_->viewport()->width() - px(400)) / cols;
        // Each column gets its share, or more where its title ("... (Baseline)") or a value needs;
        // the values are measured on the rows in view and a few hundred more, as the grid may
        // hold tens of thousands of circumstances and is fitted at every refresh.
        fit_columns(*FixedModsData_, std::vector<int>(static_cast<std::size_t>(cols), width),
                    std::max(FixedModsData_->width() / 2, 1),
                    MeasuredRows{kMeasuredRowsBeyondView});
    }
}

void PolicyCentral::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (!isMinimized()) size_columns();
}

void PolicyCentral::refresh() {
    syncing_ = true;
    const PolicyProject& p = model_->project;
    const PolicyWindowState& w = model_->window;
    for (int i = 0; i < 3; ++i) {
        Option_[i]->setEnabled(w.options_enabled);
    }
    options_->setExclusive(false);
    for (int i = 0; i < 3; ++i) Option_[i]->setChecked(p.project_type == QString::number(i + 1));
    options_->setExclusive(true);
    for (auto& [name, button] : buttons_) button->setEnabled(p.is_enabled(name));
    Label2_->setText(p.Label2);
    Label1_->setText(p.Label1);
    Label6_->setEnabled(w.future_row_enabled);
    QPalette label = Label1_->palette();
    label.setColor(QPalette::Window, w.future_row_enabled ? QColor(0xE0, 0xE0, 0xE0)
                                                          : palette().color(QPalette::Button));
    Label1_->setPalette(label);
    Label2_->setPalette(label);
    summary_->setCurrentWidget(w.data_select_visible ? static_cast<QWidget*>(DataSelectGrid_)
                                                     : WebBrowser2_);
    Frame1_->setVisible(w.add_factor_visible);
    if (Text4_->text() != w.factor_title) Text4_->setText(w.factor_title);
    if (Text5_->text() != w.factor_value) Text5_->setText(w.factor_value);
    if (Text1_->toPlainText() != p.Text1) Text1_->setPlainText(p.Text1);
    status_path_->setText(w.status_path);
    mnuEdit_->setEnabled(w.edit_commands_enabled);
    copy_button_->setEnabled(w.edit_commands_enabled);
    paste_button_->setEnabled(w.edit_commands_enabled);
    for (int i = 0; i < 4; ++i) {
        mnuFileTemp_[i]->setText(w.recent_menu.captions[static_cast<size_t>(i)]);
        mnuFileTemp_[i]->setVisible(!w.recent_menu.captions[static_cast<size_t>(i)].isEmpty());
    }
    s6_->setVisible(w.recent_menu.separator_visible);
    switch (w.panel) {
        case PolicyPanel::Page:
            if (!pages.loading(0)) show_browser_pane();
            break;
        case PolicyPanel::Builder:
            show_panel(Frame5_);
            break;
        case PolicyPanel::Data:
            show_panel(Data_Frame_);
            break;
        case PolicyPanel::Notes:
            show_panel(NotesFrame_);
            break;
    }
    refresh_tree(w);
    if (w.timer_on) QTimer::singleShot(250, this, [this] { model_->timer_fired(); });
    model_->window.timer_on = false;
    if (!static_cast<DataCellEditor*>(FixedModsData_->itemDelegate())->editing())
        refresh_data_grid();
    for (TickGridModel* ticks : {factors_model_, data_select_model_}) {
        if (ticks == clicked_ticks_)
            ticks->show_cells();
        else
            ticks->refresh();
    }
    size_columns();
    syncing_ = false;
}

// The tree keeps the branches the user folded or unfolded through every refresh; opening or
// creating a project shows them all once.
void PolicyCentral::refresh_tree(const PolicyWindowState& w) {
    if (w.tree_expansions != tree_expansions_shown_) {
        tree_expansions_shown_ = w.tree_expansions;
        TreeView1_->expandAll();
    }
    // "Calc" and the page links select their node as a click would, and show it. Before a node
    // is chosen none is highlighted: a refused one does not stay so.
    if (w.selected_node.isEmpty()) {
        TreeView1_->setCurrentItem(nullptr);
        return;
    }
    const QTreeWidgetItem* current = TreeView1_->currentItem();
    if (current && current->data(0, Qt::UserRole).toString() == w.selected_node) return;
    for (QTreeWidgetItemIterator it(TreeView1_); *it; ++it) {
        if ((*it)->data(0, Qt::UserRole).toString() != w.selected_node) continue;
        TreeView1_->setCurrentItem(*it);
        for (QTreeWidgetItem* parent = (*it)->parent(); parent; parent = parent->parent())
            parent->setExpanded(true);
    }
}

void PolicyCentral::refresh_data_grid() {
    // The model's reset forgets the current cell, while the user's next key is meant for it: the
    // row Enter stepped down to, the cell Tab went on to.
    const QModelIndex current = FixedModsData_->currentIndex();
    const int row = current.row();
    const int col = current.column();
    const ViewPlace place(*FixedModsData_, ViewPlace::Entries::ByCell);
    data_model_->refresh();
    if (current.isValid() && row < data_model_->rowCount() && col < data_model_->columnCount())
        FixedModsData_->setCurrentIndex(data_model_->index(row, col));
    place.put_back(*FixedModsData_);
}

void PolicyCentral::explain_stopped_renderer(QWebEngineView* view, int browser) {
    connect(view->page(), &QWebEnginePage::renderProcessTerminated, this, [this, view, browser] {
        // Not from inside the browser's own signal: the page is replaced on the next turn.
        QTimer::singleShot(0, view, [this, view, browser] {
            if (pages.renderer_stopped(browser) == PolicyPageLifecycle::RendererAnswer::Reload)
                view->reload();
            else
                view->setHtml(renderer_stopped_page());
        });
    });
}

void PolicyCentral::follow_page_loads(QWebEngineView* view, int browser) {
    connect(view, &QWebEngineView::loadFinished, this, [this, view, browser](bool ok) {
        pages.load_finished(browser, view->url().toString(), ok);
        if (view != WebBrowser1_ || pages.loading(browser)) return;
        // A page loaded under the cover lifts it once drawn.
        if (pages.browser_covered()) view->page()->runJavaScript(kDrawnScript);
        if (model_->window.panel == PolicyPanel::Page) show_browser_pane();
        // A page that never says it is drawn (its script not run, a renderer that hangs) is
        // shown all the same after a while, rather than leaving the pane blank.
        QTimer::singleShot(pages.undrawn_page_limit_ms, this,
                           [this, view, browser, url = view->url()] {
                               if (view->url() != url || pages.loading(browser) ||
                                   !pages.browser_covered() || waiting_page_covered_)
                                   return;
                               page_drawn(browser);
                           });
    });
    connect(view, &QWebEngineView::titleChanged, this, [this, browser](const QString& title) {
        if (title == kDrawnTitle) page_drawn(browser);
    });
}

void PolicyCentral::page_drawn(int browser) {
    pages.page_drawn(browser);
    if (browser != 0 || pages.browser_covered() || waiting_page_covered_) return;
    page_stack_->setCurrentWidget(WebBrowser1_);
    // A page drawn under the browser would go on moving its pictures there unseen.
    page_cover_->clear();
}

QWebEngineView* PolicyCentral::view_of(Browser browser) const {
    return browser == Browser::WebBrowser1 ? WebBrowser1_ : WebBrowser2_;
}

int PolicyCentral::index_of(Browser browser) { return browser == Browser::WebBrowser1 ? 0 : 1; }

void PolicyCentral::show_page(Browser browser, const QString& path) {
    const QUrl page = QUrl::fromLocalFile(path);
    // The page after the waiting page lifts the cover that drew it once this one has drawn.
    if (browser == Browser::WebBrowser1 && waiting_page_covered_) {
        waiting_page_covered_ = false;
        pages.browser_shown_again();
    }
    pages.page_requested(index_of(browser), page.toString());
    view_of(browser)->load(page);
}

void PolicyCentral::show_waiting_page(Browser browser, const QString& path) {
    // The calculation that follows lets the window's events run only now and then, and the
    // browser's renderer puts a page on the screen in its own time, a second or more on a busy
    // machine; meanwhile the browser would show its earlier page. The pane's cover draws the
    // waiting page itself, on the screen before the calculation starts, and stays up until the
    // next page has drawn. The browser loads the waiting page under it, so that a page that never
    // says it is drawn still leaves the browser on the waiting page, not an earlier one.
    QWebEngineView* view = view_of(browser);
    if (view == WebBrowser1_) {
        cover_browser();
        page_cover_->draw_page(path);
        put_on_screen(*page_place_);
    }
    // A large page still loading would keep the waiting page back until it had finished.
    view->stop();
    show_page(browser, path);
    if (view == WebBrowser1_) waiting_page_covered_ = true;
}

void PolicyCentral::cover_browser() {
    pages.browser_shown_again();
    page_cover_->clear();
    page_stack_->setCurrentWidget(page_cover_);
    panels_->setCurrentWidget(page_place_);
}

bool PolicyCentral::print_shown_page(Browser browser) {
    // A page written just before (the data grid's) is printed once it has loaded.
    pages.wait_for(index_of(browser), PolicyPageLifecycle::PageWait::Printed, printed_page_limit());
    return print_web_page_telling(*view_of(browser)->page(), printer_, dialogs_);
}

void PolicyCentral::print_page(Browser browser, PrintCommand command) {
    QWebEngineView* view = view_of(browser);
    if (command == PrintCommand::PageSetup) {
        QPageSetupDialog dialog(&printer_, this);
        dialog.exec();
    } else if (command == PrintCommand::Preview) {
        preview_web_page(this, *view->page(), printer_, dialogs_, std::nullopt, [this, browser] {
            pages.wait_for(index_of(browser), PolicyPageLifecycle::PageWait::Printed,
                           printed_page_limit());
        });
    } else {
        QPrintDialog dialog(&printer_, this);
        if (dialog.exec() == QDialog::Accepted) print_shown_page(browser);
    }
}

void PolicyCentral::focus_notes() {
    Text1_->setFocus();
    Text1_->moveCursor(QTextCursor::End);
}

void PolicyCentral::focus_factor_field(const QString& control) {
    (control == u"Text4" ? Text4_ : Text5_)->setFocus();
}

void PolicyCentral::set_busy(bool busy) {
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
    if (busy) focus_while_busy_.emplace(*this);
    FixedModsData_->setVisible(!busy);
    if (!busy) focus_while_busy_.reset();
}

GridSelection PolicyCentral::data_selection() {
    const QModelIndex current = FixedModsData_->currentIndex();
    GridSelection s;
    s.row = current.isValid() ? current.row() + 1 : 1;
    s.col = current.isValid() ? current.column() : 0;
    s.far_row = s.row;
    s.far_col = s.col;
    const QModelIndexList selected = FixedModsData_->selectionModel()->selectedIndexes();
    for (const QModelIndex& index : selected) {
        const int row = index.row() + 1;
        if (std::abs(row - s.row) > std::abs(s.far_row - s.row)) s.far_row = row;
        if (std::abs(index.column() - s.col) > std::abs(s.far_col - s.col))
            s.far_col = index.column();
    }
    return s;
}

void PolicyCentral::select_data_block(const GridBlock& block) {
    if (block.top < 1) return;
    const QModelIndex top_left = data_model_->index(block.top - 1, block.left);
    const QModelIndex bottom_right = data_model_->index(block.bottom - 1, block.right);
    FixedModsData_->setCurrentIndex(top_left);
    FixedModsData_->selectionModel()->select(QItemSelection(top_left, bottom_right),
                                             QItemSelectionModel::ClearAndSelect);
}

QString PolicyCentral::clipboard_text() { return QGuiApplication::clipboard()->text(); }

void PolicyCentral::set_clipboard_text(const QString& text) {
    QGuiApplication::clipboard()->clear();
    QGuiApplication::clipboard()->setText(text);
}

void PolicyCentral::close_window() { close(); }

void PolicyCentral::lock_for_run(bool locked) {
    run_locks_ += locked ? 1 : -1;
    const bool usable = run_locks_ == 0;
    if (locked && run_locks_ == 1) focus_before_run_.emplace(*this);
    layout()->menuBar()->setEnabled(usable);
    Toolbar1_->setEnabled(usable);
    TreeView1_->setEnabled(usable);
    panels_->setEnabled(usable);
    for (QAction* action : commands_) action->setEnabled(usable);
    if (usable) focus_before_run_.reset();
    // Copy and Paste follow the panel again.
    if (usable) refresh();
}

bool PolicyCentral::closing_refused() { return calculation_->running() || run_locks_ > 0; }

void PolicyCentral::closeEvent(QCloseEvent* event) {
    if (pages.hold_close() || closing_refused()) {
        event->ignore();
        return;
    }
    if (!closing_checked_ && !model_->query_unload()) {
        event->ignore();
        return;
    }
    closing_checked_ = true;
    QDialog::closeEvent(event);
}

void PolicyCentral::reject() {
    if (pages.hold_close() || closing_refused()) return;
    if (closing_checked_ || model_->query_unload()) {
        closing_checked_ = true;
        QDialog::reject();
    }
}

void PolicyCentral::grid_key(QKeyEvent* event) {
    const QModelIndex at = FixedModsData_->currentIndex();
    if (!at.isValid()) return;
    const QChar key = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter
                          ? QChar(kEnterKey)
                      : event->text().isEmpty() ? QChar()
                                                : event->text().at(0);
    if (key.isNull() || !data_cell_editable(model_->project.FixedModsDataID, at.column())) return;
    const DataGridKey outcome =
        data_grid_key(key, at.data().toString(), model_->decimal_separator());
    if (!outcome.start_edit) {
        say_at_box(FixedModsData_->viewport(),
                   typed_key_refusal(key, at.data().toString(), model_->decimal_separator()),
                   FixedModsData_->visualRect(at));
        return;
    }
    static_cast<DataCellEditor*>(FixedModsData_->itemDelegate())->pending_edit_text =
        outcome.pending_edit_text;
    FixedModsData_->edit(at);
    if (auto* editor = qobject_cast<QLineEdit*>(FixedModsData_->indexWidget(at))) {
        editor->deselect();
        editor->end(false);
    }
}

bool PolicyCentral::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Escape in the entry frame leaves the entry, as its Cancel does; the window would take it as
    // its close and ask about the whole project.
    if (key->key() == Qt::Key_Escape && watched->isWidgetType() &&
        Frame1_->isAncestorOf(static_cast<QWidget*>(watched))) {
        model_->add_factor_cancel();
        Frame5_->findChild<QPushButton*>(QStringLiteral("Command2"))->setFocus();
        return true;
    }
    // A paste by its keys goes in whole and is read as typing reads it on Add.
    if (watched == Text5_) return number_box_refuses_key(Text5_, key, model_->decimal_separator());
    // Tab and Shift+Tab are no typing: they leave the grid, as from every grid of the window.
    const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
    if (watched == FixedModsData_ && !tab && !key->text().isEmpty() &&
        !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        grid_key(key);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace kestran
