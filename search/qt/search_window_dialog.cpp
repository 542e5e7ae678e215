#include "search_window_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWebEngineView>

#include "dialog_keys.h"
#include "model_views.h"
#include "page_printing.h"
#include "qt_dialog_service.h"
#include "search_page.h"
#include "units_add_dialog.h"

namespace kestran {
namespace {

// Splitter bars stop 2500 twips (15 twips a pixel) short of either edge.
constexpr int kSplitterMargin = 167;

QToolButton* search_button(QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setToolTip(QStringLiteral("Search"));
    const QIcon icon = QIcon::fromTheme(QStringLiteral("edit-find"));
    if (icon.isNull())
        button->setText(QStringLiteral("Search"));
    else
        button->setIcon(icon);
    return button;
}

QSplitter* grey_splitter(Qt::Orientation orientation, QWidget* parent) {
    auto* splitter = new QSplitter(orientation, parent);
    splitter->setHandleWidth(5);
    splitter->setChildrenCollapsible(false);
    splitter->setStyleSheet(QStringLiteral("QSplitter::handle { background: #808080; }"));
    return splitter;
}

}  // namespace

SearchWindowDialog::SearchWindowDialog(Setup setup, QWidget* parent)
    : QDialog(parent), setup_(std::move(setup)) {
    SearchWindow::ClassChooser chooser = setup_.chooser;
    if (!chooser) chooser = [this](const QStringList& classes) { return choose_class(classes); };
    SearchWindow::WebOpener open_web = setup_.open_web;
    if (!open_web) open_web = [](const QString& url) { QDesktopServices::openUrl(QUrl(url)); };
    window_ = std::make_unique<SearchWindow>(*setup_.state, setup_.folder, setup_.stamp,
                                             std::move(chooser), std::move(open_web));
    bookmarks_ = std::make_unique<SearchBookmarks>(
        *window_, *setup_.state, *setup_.dialogs, *setup_.settings,
        [this](UnitsAddRequest request) {
            return show_units_add(*setup_.state, *setup_.dialogs, std::move(request), this);
        });
    setWindowTitle(QStringLiteral("Database Search"));
    build_widgets();
    build_menus();
    keep_enter_in_boxes(*this);

    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen && screen->size().width() > 800)
        resize(screen->size() * 14 / 15);
    else
        setWindowState(Qt::WindowMaximized);
}

SearchWindowDialog::~SearchWindowDialog() = default;

void SearchWindowDialog::build_widgets() {
    auto* outer = new QVBoxLayout(this);
    Picture4 = grey_splitter(Qt::Horizontal, this);
    Picture4->setObjectName(QStringLiteral("Picture4"));
    outer->addWidget(Picture4);

    auto* left = new QWidget(Picture4);
    auto* left_layout = new QVBoxLayout(left);
    left_layout->setContentsMargins(0, 0, 0, 0);
    TabStrip1 = new QTabBar(left);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    TabStrip1->addTab(QStringLiteral("Database"));
    TabStrip1->addTab(QStringLiteral("Bookmarks"));
    TabStrip1->setExpanding(false);
    left_layout->addWidget(TabStrip1);
    auto* panels = new QStackedWidget(left);
    left_layout->addWidget(panels, 1);

    Frame2 = new QWidget(panels);
    auto* frame2 = new QVBoxLayout(Frame2);
    frame2->setContentsMargins(4, 4, 4, 4);
    Option1 = new QRadioButton(QStringLiteral("All components"), Frame2);
    Option2 =
        new QRadioButton(QStringLiteral("Components common to more than one enterprise"), Frame2);
    Option1->setChecked(true);
    Check2 = new QCheckBox(QStringLiteral("Refine list with variable modifiers"), Frame2);
    auto* filter_row = new QHBoxLayout;
    Text1 = new QLineEdit(Frame2);
    Text1->setObjectName(QStringLiteral("Text1"));
    auto* Command6 = search_button(Frame2);
    filter_row->addWidget(Text1);
    filter_row->addWidget(Command6);
    List4 = new QListWidget(Frame2);
    List4->setObjectName(QStringLiteral("List4"));
    List4->hide();
    List1 = new QListWidget(Frame2);
    List1->setObjectName(QStringLiteral("List1"));
    for (QWidget* w : std::initializer_list<QWidget*>{Option1, Option2, Check2})
        frame2->addWidget(w);
    frame2->addLayout(filter_row);
    frame2->addWidget(List4, 1);
    frame2->addWidget(List1, 1);
    panels->addWidget(Frame2);

    Frame3 = new QWidget(panels);
    auto* frame3 = new QVBoxLayout(Frame3);
    frame3->setContentsMargins(4, 4, 4, 4);
    auto* Command4 = new QPushButton(QStringLiteral("Create New Bookmark File"), Frame3);
    auto* Command5 = new QPushButton(QStringLiteral("Browse for Bookmark File"), Frame3);
    auto* bookmark_filter = new QHBoxLayout;
    Text2 = new QLineEdit(Frame3);
    Text2->setObjectName(QStringLiteral("Text2"));
    auto* Command3 = search_button(Frame3);
    bookmark_filter->addWidget(Text2);
    bookmark_filter->addWidget(Command3);
    List3 = new QListWidget(Frame3);
    List3->setObjectName(QStringLiteral("List3"));
    frame3->addWidget(Command4);
    frame3->addWidget(Command5);
    frame3->addLayout(bookmark_filter);
    frame3->addWidget(List3, 1);
    panels->addWidget(Frame3);

    Frame1 = new QWidget(left);
    auto* frame1 = new QVBoxLayout(Frame1);
    frame1->setContentsMargins(4, 4, 4, 4);
    auto* Label1 = new QLabel(QStringLiteral("Options:"), Frame1);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Check1 = new QCheckBox(QStringLiteral("Automatically search upon selecting modifier classes"),
                           Frame1);
    Check1->setChecked(true);
    auto* Command7 = new QPushButton(QStringLiteral("Bookmark data currently displayed"), Frame1);
    frame1->addWidget(Label1);
    frame1->addWidget(Check1);
    frame1->addWidget(Command7);
    left_layout->addWidget(Frame1);
    auto* Command1 = new QPushButton(QStringLiteral("Close"), left);
    auto* close_row = new QHBoxLayout;
    close_row->addWidget(Command1);
    close_row->addStretch();
    left_layout->addLayout(close_row);

    Picture5 = grey_splitter(Qt::Vertical, Picture4);
    Picture5->setObjectName(QStringLiteral("Picture5"));
    WebBrowser1 = make_search_pane(Picture5, [this](const QUrl& target) {
        follow_link(target);
        return false;
    });
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    WebBrowser2 = make_search_pane(Picture5);
    WebBrowser2->setObjectName(QStringLiteral("WebBrowser2"));
    Picture4->setStretchFactor(1, 1);
    Picture4->setSizes({300, 700});
    Picture5->setSizes({300, 400});

    connect(Picture4, &QSplitter::splitterMoved, this,
            [this](int position) { clamp_splitter(*Picture4, position); });
    connect(Picture5, &QSplitter::splitterMoved, this,
            [this](int position) { clamp_splitter(*Picture5, position); });
    connect(TabStrip1, &QTabBar::currentChanged, this,
            [this](int index) { select_tab(index + 1); });
    connect(Command6, &QToolButton::clicked, this, &SearchWindowDialog::rebuild_component_list);
    connect(Text1, &QLineEdit::returnPressed, this, &SearchWindowDialog::rebuild_component_list);
    connect(Option1, &QRadioButton::clicked, this, &SearchWindowDialog::rebuild_component_list);
    connect(Option2, &QRadioButton::clicked, this, &SearchWindowDialog::rebuild_component_list);
    connect(Check2, &QCheckBox::clicked, this, [this](bool ticked) {
        window_->controls.Text1 = Text1->text();
        window_->controls.Option2 = Option2->isChecked();
        window_->set_refine_with_modifiers(ticked);
        refresh();
    });
    connect(List1, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0) return;
        window_->controls.List1.setListIndex(row);
        window_->component_selection();
        refresh();
    });
    connect(List4, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0) return;
        window_->controls.List4.setListIndex(row);
        window_->refine_by_modifier();
        refresh();
    });
    connect(Check1, &QCheckBox::clicked, this, [this](bool ticked) {
        window_->set_auto_search(ticked);
        refresh();
    });
    connect(Command4, &QPushButton::clicked, this, [this] {
        bookmarks_->Command4_click();
        refresh();
    });
    connect(Command5, &QPushButton::clicked, this, [this] {
        bookmarks_->Command5_click();
        refresh();
    });
    const auto filter_bookmarks = [this] {
        window_->controls.Text2 = Text2->text();
        bookmarks_->Command3_click();
        refresh();
    };
    connect(Command3, &QToolButton::clicked, this, filter_bookmarks);
    connect(Text2, &QLineEdit::returnPressed, this, filter_bookmarks);
    connect(List3, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0) return;
        window_->controls.List3.setListIndex(row);
        bookmarks_->restore_selected();
        refresh();
    });
    connect(Command7, &QPushButton::clicked, this, [this] {
        bookmarks_->Command7_click();
        refresh();
    });
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
}

void SearchWindowDialog::build_menus() {
    auto* bar = new QMenuBar(this);
    layout()->setMenuBar(bar);
    QMenu* file = bar->addMenu(QStringLiteral("File"));
    QAction* print = file->addAction(QStringLiteral("&Print"));
    print->setObjectName(QStringLiteral("mnuFilePrint"));
    print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(print, &QAction::triggered, this, &SearchWindowDialog::print_results);
    file->addSeparator();
    connect(file->addAction(QStringLiteral("&Close")), &QAction::triggered, this, &QDialog::accept);

    QMenu* options = bar->addMenu(QStringLiteral("Options"));
    mnuOptionsSpecific = options->addAction(QStringLiteral("Select specific data for component"));
    mnuOptionsRange = options->addAction(QStringLiteral("Show data range for component"));
    for (QAction* item : {mnuOptionsSpecific, mnuOptionsRange}) {
        item->setCheckable(true);
        connect(item, &QAction::triggered, this, [this, item] {
            window_->set_range_mode(item == mnuOptionsRange);
            refresh();
        });
    }
    mnuOptionsSpecific->setChecked(true);

    mnuMods = bar->addMenu(QStringLiteral("Mods"));
    mnuMods->menuAction()->setVisible(false);
}

void SearchWindowDialog::load() {
    window_->load();
    bookmarks_->load();
    refresh();
}

void SearchWindowDialog::select_tab(int tab) {
    if (tab == 1) {
        window_->controls.TabStrip1 = 1;
        window_->component_selection();
    } else {
        bookmarks_->select_bookmarks_tab();
    }
    refresh();
}

void SearchWindowDialog::rebuild_component_list() {
    window_->controls.Text1 = Text1->text();
    window_->controls.Option2 = Option2->isChecked();
    window_->build_component_list();
    refresh();
}

void SearchWindowDialog::refresh() {
    SearchControls& c = window_->controls;
    show_list(c.List1, *List1);
    show_list(c.List3, *List3);
    show_list(c.List4, *List4);
    List4->setVisible(c.Check2);
    {
        const QSignalBlocker blocker(TabStrip1);
        TabStrip1->setCurrentIndex(c.TabStrip1 - 1);
    }
    qobject_cast<QStackedWidget*>(Frame2->parentWidget())
        ->setCurrentWidget(c.TabStrip1 == 1 ? Frame2 : Frame3);
    Check1->setChecked(c.Check1);
    mnuOptionsRange->setChecked(c.mnuOptionsRange);
    mnuOptionsSpecific->setChecked(!c.mnuOptionsRange);

    mnuMods->clear();
    if (window_->mnuMods_visible) {
        const QStringList classes = window_->menu_synch();
        for (int i = 0; i < classes.size(); ++i)
            connect(mnuMods->addAction(classes[i]), &QAction::triggered, this, [this, i] {
                window_->choose_class(i);
                refresh();
            });
    }
    mnuMods->menuAction()->setVisible(window_->mnuMods_visible);

    const QDir folder(setup_.folder);
    show_page_file(*WebBrowser1, folder.filePath(window_->WebBrowser1));
    show_page_file(*WebBrowser2, folder.filePath(window_->WebBrowser2));
}

void SearchWindowDialog::follow_link(const QUrl& target) {
    const QString text = target.toString();
    const SearchLinkKind kind = classify_search_link(text).kind;
    if (kind == SearchLinkKind::Navigate) {
        // Another page of the program folder: shown as any page the window sets.
        if (target.isLocalFile())
            QTimer::singleShot(0, this, [this, target] { WebBrowser1->load(target); });
        return;
    }
    // The command runs once the browser has dropped the navigation, then the panes are shown.
    QTimer::singleShot(0, this, [this, text, kind] {
        window_->accept_navigation(text);
        if (kind != SearchLinkKind::WebAddress) refresh();
    });
}

int SearchWindowDialog::choose_class(const QStringList& classes) {
    QMenu menu(this);
    for (int i = 0; i < classes.size(); ++i) menu.addAction(classes[i])->setData(i);
    const QAction* chosen = menu.exec(QCursor::pos());
    return chosen ? chosen->data().toInt() : -1;
}

void SearchWindowDialog::clamp_splitter(QSplitter& splitter, int position) {
    const int total =
        splitter.orientation() == Qt::Horizontal ? splitter.width() : splitter.height();
    const int clamped = std::clamp(position, std::min(kSplitterMargin, total / 2),
                                   std::max(total - kSplitterMargin, total / 2));
    if (clamped == position) return;
    const QSignalBlocker blocker(&splitter);
    splitter.setSizes({clamped, total - clamped - splitter.handleWidth()});
}

void SearchWindowDialog::print_results() {
    QPrinter printer;
    printer.setResolution(kWebPagePrintResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        print_web_page_telling(*WebBrowser2->page(), printer, *setup_.dialogs);
}

void show_search_window(ProgramState& state, DialogService& dialogs, SettingsStore& settings,
                        QWidget* parent, bool bookmarks_tab) {
    SearchWindowDialog::Setup setup;
    setup.state = &state;
    setup.dialogs = &dialogs;
    setup.settings = &settings;
    setup.folder = QCoreApplication::applicationDirPath();
    SearchWindowDialog window(std::move(setup), parent);
    window.load();
    if (bookmarks_tab) window.select_tab(2);
    window.exec();
}

}  // namespace kestran
