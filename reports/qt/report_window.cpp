#include "report_window.h"

#include <QActionGroup>
#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QVBoxLayout>
#include <QWebEngineView>

#include "csv_export.h"
#include "dialog_keys.h"
#include "link_commands.h"
#include "mitigation_basket_panel.h"
#include "page_downloads.h"
#include "report_page.h"

namespace kestran {
namespace {

using Tab = ReportWindowModel::Tab;
using Series = ReportWindowModel::ChartSeries;
using Style = ReportWindowModel::ChartStyle;

const char* const kTextSizeNames[kReportZoomLevels] = {"Smallest", "Smaller", "Medium", "Larger",
                                                       "Largest"};

QRadioButton* option(QWidget* parent, const char* name, const QString& text) {
    auto* button = new QRadioButton(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

// A borderless group of radio buttons in a row.
QGroupBox* option_row(QWidget* parent, const char* name,
                      std::initializer_list<QRadioButton*> buttons) {
    auto* group = new QGroupBox(parent);
    group->setObjectName(QLatin1String(name));
    group->setFlat(true);
    group->setStyleSheet(QStringLiteral("QGroupBox { border: 0; margin: 0; padding: 0; }"));
    auto* row = new QHBoxLayout(group);
    row->setContentsMargins(0, 0, 0, 0);
    for (QRadioButton* button : buttons) {
        button->setParent(group);
        row->addWidget(button);
    }
    return group;
}

}  // namespace

Report1::Report1(ReportWindowInputs inputs, QWidget* parent)
    : QDialog(parent), in_(std::move(inputs)), model_(in_.state), basket_(in_.state, in_.dialogs) {
    setObjectName(QStringLiteral("Report1"));
    setWindowTitle(QStringLiteral("Report"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    if (!in_.open_external)
        in_.open_external = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    printer_.setResolution(kWebPagePrintResolution);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* menu_bar = new QMenuBar(this);
    layout->setMenuBar(menu_bar);
    build_menus(menu_bar);

    TabStrip1_ = new QTabBar(this);
    TabStrip1_->setObjectName(QStringLiteral("TabStrip1"));
    TabStrip1_->setExpanding(false);
    for (Tab tab : model_.tabs()) TabStrip1_->addTab(ReportWindowModel::tab_text(tab));
    layout->addWidget(TabStrip1_);

    WebBrowser1_ = new QWebEngineView(this);
    WebBrowser1_->setObjectName(QStringLiteral("WebBrowser1"));
    auto* page = new ReportPage([this](const QUrl& url) { run_link(url); }, WebBrowser1_);
    page->set_alert_handler([this](const QString& text) {
        in_.dialogs.MsgBox(text, msgbox::OKOnly + msgbox::Exclamation, QStringLiteral("Report"));
    });
    WebBrowser1_->setPage(page);
    new PageDownloads(*page, in_.state, in_.store, in_.dialogs);
    WebBrowser1_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(WebBrowser1_, &QWidget::customContextMenuRequested, this,
            [this] { mnuFile_->popup(QCursor::pos()); });
    // A zoom factor set before a page has loaded does not hold: set it again for each page.
    connect(WebBrowser1_, &QWebEngineView::loadFinished, this, [this] {
        if (in_.zoom.report_zoom)
            WebBrowser1_->setZoomFactor(report_zoom_factor(*in_.zoom.report_zoom));
    });
    layout->addWidget(WebBrowser1_, 1);
    layout->addWidget(build_bottom_frame());

    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("sbStatusBar"));
    status->setSizeGripEnabled(false);
    status->addWidget(new QLabel(model_.status_assessment(), status), 1);
    status->addWidget(new QLabel(model_.status_processing_time(), status), 1);
    layout->addWidget(status);

    Frame2_ = new MitigationBasketPanel(basket_, this);
    connect(Frame2_, &MitigationBasketPanel::apply_requested, this, &Report1::apply_basket);
    keep_enter_in_boxes(*this);

    connect(TabStrip1_, &QTabBar::currentChanged, this, [this](int index) {
        if (index < 0) return;
        model_.select_tab(model_.tabs()[static_cast<size_t>(index)]);
        show_current_page();
    });

    // Most of the screen on a large one; the whole of a small one.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    if (screen.width() > 800) {
        resize(screen.width() * 13 / 15, screen.height() * 13 / 15);
        move(screen.center() - rect().center());
    } else {
        setWindowState(Qt::WindowMaximized);
    }
    show_current_page();
}

Report1::~Report1() {
    if (in_.zoom.report_zoom_default)
        WebBrowser1_->setZoomFactor(report_zoom_factor(*in_.zoom.report_zoom_default));
}

void Report1::build_menus(QWidget* menu_host) {
    auto* bar = static_cast<QMenuBar*>(menu_host);
    mnuFile_ = bar->addMenu(QStringLiteral("&File"));
    mnuFile_->setObjectName(QStringLiteral("mnuFile"));
    const auto add = [this](QMenu* menu, const char* name, const QString& text, auto slot) {
        QAction* action = menu->addAction(text);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    add(mnuFile_, "mnuFileCSV", QStringLiteral("Export data as CSV"), &Report1::export_csv);
    mnuFile_->addSeparator();
    add(mnuFile_, "mnuFilePrintPreview", QStringLiteral("Print Preview"), &Report1::print_preview);
    add(mnuFile_, "mnuFilePrint", QStringLiteral("Print"), &Report1::print_page)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    add(mnuFile_, "mnuFilePageSetup", QStringLiteral("Page Setup"), &Report1::page_setup);
    mnuFile_->addSeparator();
    add(mnuFile_, "mnuFileClose", QStringLiteral("Close"), &QDialog::reject);

    QMenu* view = bar->addMenu(QStringLiteral("&View"));
    view->setObjectName(QStringLiteral("mnuView"));
    QMenu* text_size = view->addMenu(QStringLiteral("Text Size"));
    text_size->setObjectName(QStringLiteral("mnuViewTsize"));
    auto* sizes = new QActionGroup(this);
    for (int level = kReportZoomLevels - 1; level >= 0; --level) {
        QAction* action = text_size->addAction(QLatin1String(kTextSizeNames[level]));
        action->setObjectName(QStringLiteral("mnuViewTsize%1").arg(level));
        action->setCheckable(true);
        sizes->addAction(action);
        connect(action, &QAction::triggered, this, [this, level] { set_text_size(level); });
        mnuViewTsize_[level] = action;
    }

    mnuSort_ = new QMenu(QStringLiteral("Sort by"), this);
    mnuSort_->setObjectName(QStringLiteral("mnuSort"));
    auto* kinds = new QActionGroup(this);
    const QString sort_texts[3] = {QStringLiteral("Emissions reduction potential"),
                                   QStringLiteral("Cost"), QStringLiteral("Cost and Emissions")};
    const char* const sort_names[3] = {"mnuSortEmissions", "mnuSortCost", "mnuSortCombo"};
    for (int kind = 1; kind <= 3; ++kind) {
        QAction* action = mnuSort_->addAction(sort_texts[kind - 1]);
        action->setObjectName(QLatin1String(sort_names[kind - 1]));
        action->setCheckable(true);
        kinds->addAction(action);
        connect(action, &QAction::triggered, this, [this, kind] { set_sort_kind(kind); });
        mnuSortItems_[kind - 1] = action;
    }
    mnuSortItems_[0]->setChecked(true);
    mnuSortAction_ = bar->addMenu(mnuSort_);
    mnuSortAction_->setEnabled(false);
}

QWidget* Report1::build_bottom_frame() {
    auto* frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(8, 4, 8, 4);

    Frame4_ = new QWidget(frame);
    Frame4_->setObjectName(QStringLiteral("Frame4"));
    auto* options = new QHBoxLayout(Frame4_);
    options->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(QStringLiteral("Chart options:"), Frame4_);
    label->setObjectName(QStringLiteral("Label2"));
    options->addWidget(label);
    Option1_ = option(Frame4_, "Option1", QStringLiteral("Emissions"));
    Option2_ = option(Frame4_, "Option2", QStringLiteral("Sequestration"));
    Option5_ = option(Frame4_, "Option5", QStringLiteral("Emissions with mitigation potential"));
    Option4_ = option(Frame4_, "Option4", QStringLiteral("Bar chart"));
    Option3_ = option(Frame4_, "Option3", QStringLiteral("Pie chart"));
    options->addWidget(option_row(Frame4_, "Frame5", {Option1_, Option2_, Option5_}));
    options->addSpacing(16);
    options->addWidget(option_row(Frame4_, "Frame6", {Option4_, Option3_}));
    Option5_->setEnabled(model_.mitigation_series_enabled());
    const auto on_click = [this](QRadioButton* button, auto change) {
        connect(button, &QRadioButton::clicked, this, [this, change] {
            change();
            sync_chart_options();
            show_current_page();
        });
    };
    on_click(Option1_, [this] { model_.select_chart_series(Series::Emissions); });
    on_click(Option2_, [this] { model_.select_chart_series(Series::Sequestration); });
    on_click(Option5_, [this] { model_.select_chart_series(Series::EmissionsWithMitigation); });
    on_click(Option4_, [this] { model_.select_chart_style(Style::Bar); });
    on_click(Option3_, [this] { model_.select_chart_style(Style::Pie); });
    sync_chart_options();
    row->addWidget(Frame4_);
    row->addStretch(1);

    auto* print = new QPushButton(QStringLiteral("Print"), frame);
    print->setObjectName(QStringLiteral("Command2"));
    connect(print, &QPushButton::clicked, this, &Report1::print_page);
    row->addWidget(print);
    auto* close = new QPushButton(QStringLiteral("Close"), frame);
    close->setObjectName(QStringLiteral("Command1"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(close);
    return frame;
}

void Report1::sync_chart_options() {
    Option1_->setChecked(model_.chart_series() == Series::Emissions);
    Option2_->setChecked(model_.chart_series() == Series::Sequestration);
    Option5_->setChecked(model_.chart_series() == Series::EmissionsWithMitigation);
    Option4_->setChecked(model_.chart_style() == Style::Bar);
    Option3_->setChecked(model_.chart_style() == Style::Pie);
    Option3_->setEnabled(model_.pie_chart_enabled());
}

void Report1::select_tab(Tab tab) {
    const auto& tabs = model_.tabs();
    const auto found = std::find(tabs.begin(), tabs.end(), tab);
    if (found != tabs.end()) TabStrip1_->setCurrentIndex(static_cast<int>(found - tabs.begin()));
}

void Report1::show_current_page() {
    mnuSortAction_->setEnabled(model_.sort_menu_enabled());
    Frame4_->setVisible(model_.chart_options_visible());
    WebBrowser1_->load(
        QUrl::fromLocalFile(QDir(in_.program_folder).filePath(model_.current_page())));
}

void Report1::set_sort_kind(int kind) {
    model_.set_sort_kind(kind);
    mnuSortItems_[kind - 1]->setChecked(true);
    show_current_page();
}

void Report1::set_text_size(int level) {
    in_.zoom.report_zoom = level;
    mnuViewTsize_[level]->setChecked(true);
    WebBrowser1_->setZoomFactor(report_zoom_factor(level));
}

void Report1::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (zoom_taken_) return;
    zoom_taken_ = true;
    set_text_size(report_zoom_at_show(in_.zoom, report_zoom_level(WebBrowser1_->zoomFactor())));
}

void Report1::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    Frame2_->place_top_right(WebBrowser1_->y());
}

void Report1::run_link(const QUrl& url) {
    const QPoint click = mapFromGlobal(QCursor::pos());
    switch (report_link_action(url.toString(), in_.grids.MitPotMain, basket_)) {
        case ReportLinkAction::Follow:
            WebBrowser1_->load(url);
            break;
        case ReportLinkAction::OpenInBrowser:
            in_.open_external(url);
            break;
        case ReportLinkAction::ShowSortMenu:
            mnuSort_->popup(QCursor::pos());
            break;
        case ReportLinkAction::OptionAdded:
            Frame2_->option_added(click);
            break;
        case ReportLinkAction::Nothing:
            break;
    }
}

void Report1::export_csv() {
    const Grid* grid = grid_for_csv(model_.current_tab(), in_.grids);
    if (!grid) return;
    export1(*grid, in_.state, in_.store, in_.dialogs);
}

bool Report1::print_shown_page() {
    return print_web_page_telling(*WebBrowser1_->page(), printer_, in_.dialogs, kReportNarrowPaper);
}

void Report1::print_page() {
    QPrintDialog dialog(&printer_, this);
    if (dialog.exec() == QDialog::Accepted) print_shown_page();
}

void Report1::print_preview() {
    preview_web_page(this, *WebBrowser1_->page(), printer_, in_.dialogs, kReportNarrowPaper);
}

void Report1::page_setup() {
    QPageSetupDialog dialog(&printer_, this);
    dialog.exec();
}

void Report1::apply_basket() {
    basket_.apply(in_.TreeView3, in_.state);
    accept();
}

}  // namespace kestran
