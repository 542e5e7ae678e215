#include "split_report_window.h"

#include <QDesktopServices>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QWebEngineView>

#include "split_report_layout.h"
#include "split_report_page.h"
#include "split_report_tables.h"

namespace kestran {
namespace {

// Design measures in twips.
constexpr int kTitleHeight = 495;
constexpr int kButtonFrameTop = 480;
constexpr int kButtonFrameHeight = 495;
constexpr int kBrowserTop = 1080;
constexpr int kRightPaneGap = 140;
constexpr int kStepFrameHeight = 615;
constexpr int kButtonLeft = 120;
constexpr int kButtonGap = 105;
constexpr int kButtonTop = 120;
constexpr int kButtonWidth = 975;
constexpr int kButtonHeight = 375;
constexpr int kSplitterWidth = 72;

int px(int twips) { return twips / kTwipsPerPixel; }
int twips(int pixels) { return pixels * kTwipsPerPixel; }

QLabel* title_label(QWidget* parent, const char* name, const QString& text, const QString& style) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setPointSize(18);
    font.setBold(true);
    label->setFont(font);
    label->setAutoFillBackground(true);
    label->setStyleSheet(style);
    return label;
}

}  // namespace

SplitReportWindow::SplitReportWindow(Setup setup, QWidget* parent)
    : QWidget(parent), setup_(std::move(setup)), writer_(setup_.stamp) {
    if (!setup_.read_scenario) setup_.read_scenario = assessment_tables_reader();
    if (!setup_.open_web) setup_.open_web = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    report_ = std::make_unique<SplitReport>(
        SplitReportServices{*setup_.state, *setup_.dialogs, writer_, *this, setup_.folder,
                            setup_.read_scenario, setup_.run_wizard});
    setObjectName(QStringLiteral("SplitReport"));
    setWindowTitle(QStringLiteral("Policy Scenario Builder"));
    resize(px(11430), px(8025));
    build_widgets();
    report_->intro_html();
}

SplitReportWindow::~SplitReportWindow() = default;

QPushButton* SplitReportWindow::button(QWidget* frame, const char* name, const QString& caption) {
    // In a row from the frame's left edge, each as wide as the design's or as its caption needs.
    int left = px(kButtonLeft);
    for (const QPushButton* earlier : frame->findChildren<QPushButton*>())
        left = std::max(left, earlier->geometry().right() + 1 + px(kButtonGap));
    auto* b = new QPushButton(caption, frame);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(left, px(kButtonTop), std::max(px(kButtonWidth), b->sizeHint().width()),
                   px(kButtonHeight));
    live_buttons_.push_back(b);
    return b;
}

void SplitReportWindow::build_widgets() {
    Label1 = title_label(this, "Label1", QStringLiteral("Scenario 1"),
                         QStringLiteral("color: white; background: rgb(0, 0, 128);"));
    Label2 = title_label(this, "Label2", QStringLiteral("Scenario 2"),
                         QStringLiteral("color: black; background: rgb(255, 255, 192);"));

    const auto scenario_buttons = [this](const char* frame_name, int scenario,
                                         std::array<const char*, 4> names) {
        auto* frame = new QWidget(this);
        frame->setObjectName(QLatin1String(frame_name));
        connect(button(frame, names[0], QStringLiteral("Open")), &QPushButton::clicked, this,
                [this, scenario] { report_->open_scenario(scenario); });
        connect(button(frame, names[1], QStringLiteral("Create")), &QPushButton::clicked, this,
                [this] { report_->create_scenario(); });
        QPushButton* duplicate = button(frame, names[2], QStringLiteral("Duplicate"));
        live_buttons_.pop_back();
        duplicate->setEnabled(false);
        connect(button(frame, names[3], QStringLiteral("Edit")), &QPushButton::clicked, this,
                [this, scenario] { report_->edit_scenario(scenario); });
        return frame;
    };
    Frame1 = scenario_buttons("Frame1", 1, {"Command3", "Command4", "Command5", "Command9"});
    Frame2 = scenario_buttons("Frame2", 2, {"Command6", "Command7", "Command8", "Command10"});

    const auto browser = [this](const char* name, int scenario) {
        auto* view = new QWebEngineView(this);
        view->setObjectName(QLatin1String(name));
        view->setPage(new SplitReportPage(
            [this, scenario](const QUrl& url) {
                report_->before_navigate(scenario, url.toString());
            },
            [this](const QUrl& url) {
                if (split_report_link(url.toString()) == SplitReportLink::WebAddress)
                    setup_.open_web(url);
            },
            view));
        view->setContextMenuPolicy(Qt::NoContextMenu);
        return view;
    };
    WebBrowser1 = browser("WebBrowser1", 1);
    WebBrowser2 = browser("WebBrowser2", 2);

    Picture4 = new QFrame(this);
    Picture4->setObjectName(QStringLiteral("Picture4"));
    Picture4->setAutoFillBackground(true);
    Picture4->setStyleSheet(QStringLiteral("background: rgb(128, 128, 128);"));
    Picture4->setCursor(Qt::SizeHorCursor);
    Picture4->installEventFilter(this);

    Frame3 = new QWidget(this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    ProgressBar_Mit1 = new QProgressBar(Frame3);
    ProgressBar_Mit1->setObjectName(QStringLiteral("ProgressBar_Mit1"));
    ProgressBar2 = new QProgressBar(Frame3);
    ProgressBar2->setObjectName(QStringLiteral("ProgressBar2"));
    for (QProgressBar* bar : {ProgressBar_Mit1, ProgressBar2}) {
        bar->setTextVisible(false);
        bar->setValue(0);
    }
    connect(button(Frame3, "Command1", QStringLiteral("Close")), &QPushButton::clicked, this,
            &QWidget::close);
    QPushButton* print = button(Frame3, "Command2", QStringLiteral("Print"));
    live_buttons_.pop_back();
    print->setEnabled(false);
    const struct {
        const char* name;
        const char* caption;
        void (SplitReport::*step)();
    } steps[] = {{"Command11", "Get Data", &SplitReport::get_data},
                 {"Command13", "Compare", &SplitReport::compare},
                 {"Command12", "Fixed mod 1", &SplitReport::fixed_mod_1},
                 {"Command15", "Fixed mod 2", &SplitReport::fixed_mod_2},
                 {"Command14", "Data items", &SplitReport::data_items}};
    for (const auto& s : steps)
        connect(button(Frame3, s.name, QString::fromLatin1(s.caption)), &QPushButton::clicked, this,
                [this, step = s.step] { run_step(step); });
    // The bars run beside the buttons, one above the other.
    const int bars_left = live_buttons_.back()->geometry().right() + 1 + px(kButtonGap);
    ProgressBar_Mit1->setGeometry(bars_left, px(kButtonTop), px(5415), px(150));
    ProgressBar2->setGeometry(bars_left, px(kButtonTop + kButtonHeight - 150), px(5415), px(150));

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    panel1_ = new QLabel(StatusBar1);
    panel2_ = new QLabel(StatusBar1);
    StatusBar1->addWidget(panel1_);
    StatusBar1->addWidget(panel2_, 1);
    Picture4->move(px(6720), 0);
}

void SplitReportWindow::run_step(void (SplitReport::*step)()) {
    (report_.get()->*step)();
    ProgressBar_Mit1->setRange(0, report_->ProgressBar_Mit1.Max);
    ProgressBar_Mit1->setValue(report_->ProgressBar_Mit1.Value);
    ProgressBar2->setRange(0, report_->ProgressBar2.Max);
    ProgressBar2->setValue(report_->ProgressBar2.Value);
}

void SplitReportWindow::show_page(int scenario, const QString& path) {
    (scenario == 1 ? WebBrowser1 : WebBrowser2)->load(QUrl::fromLocalFile(path));
    panel1_->setText(report_->panel(1));
    panel2_->setText(report_->panel(2));
}

void SplitReportWindow::set_buttons_enabled(bool enabled) {
    for (QPushButton* b : live_buttons_) b->setEnabled(enabled);
}

void SplitReportWindow::centre_splitter() {
    Picture4->move(px(centred_splitter_left(twips(width()), kSplitterWidth)), 0);
    Sizecontrols();
}

void SplitReportWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    centre_splitter();
}

void SplitReportWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Sizecontrols();
}

void SplitReportWindow::Sizecontrols() {
    if (isMinimized()) return;
    const int w = width();
    const int h = height();
    const int status_height = StatusBar1->sizeHint().height();
    StatusBar1->setGeometry(0, h - status_height, w, status_height);
    const int splitter_left = Picture4->x();
    panel1_->setFixedWidth(std::max(splitter_left - 8, 0));
    const int steps_top = StatusBar1->y() - px(kStepFrameHeight);
    Frame3->setGeometry(0, steps_top, w, px(kStepFrameHeight));
    Picture4->setGeometry(splitter_left, 0, std::max(px(kSplitterWidth), 1), h);
    const int right_left = splitter_left + Picture4->width();
    const int browser_height = std::max(steps_top - px(kBrowserTop), 0);
    const int left_width = std::max(splitter_left, 0);
    const int right_width = std::max(w - right_left - px(kRightPaneGap), 0);
    WebBrowser1->setGeometry(0, px(kBrowserTop), left_width, browser_height);
    WebBrowser2->setGeometry(right_left, px(kBrowserTop), right_width, browser_height);
    Label1->setGeometry(0, 0, left_width, px(kTitleHeight));
    Frame1->setGeometry(0, px(kButtonFrameTop), left_width, px(kButtonFrameHeight));
    Label2->setGeometry(right_left, 0, right_width, px(kTitleHeight));
    Frame2->setGeometry(right_left, px(kButtonFrameTop), right_width, px(kButtonFrameHeight));
}

bool SplitReportWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != Picture4) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            grab_offset_ = twips(static_cast<QMouseEvent*>(event)->position().toPoint().x());
            dragging_ = true;
            return true;
        case QEvent::MouseMove:
            if (dragging_) {
                const int pointer =
                    twips(Picture4->x()) +
                    twips(static_cast<QMouseEvent*>(event)->position().toPoint().x());
                Picture4->move(px(splitter_left_after_drag(twips(width()), pointer, grab_offset_)),
                               0);
            }
            return true;
        case QEvent::MouseButtonRelease:
            Sizecontrols();
            dragging_ = false;
            return true;
        case QEvent::MouseButtonDblClick:
            centre_splitter();
            return true;
        default:
            return QWidget::eventFilter(watched, event);
    }
}

}  // namespace kestran
