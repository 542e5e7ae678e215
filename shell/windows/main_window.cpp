/*
 * Builds the main window over the model: a white central frame with the launcher bar on the left
 * and, beside it, a column of title row, web page view and funder logo, plus a three-field status
 * bar. Every menu item is made through `add`, which files it by object name in `actions_`; later
 * steps (`setmenuicons`, `assessment_commands_changed`, `recent_files_changed`) find items only
 * through that name lookup. Menu commands, link clicks and logo clicks are forwarded to the model,
 * which calls back through the `MainWindowView` overrides here to change the page, the cursor and
 * which items are shown or enabled. The constructor's order matters: the launcher exists before
 * the menus are built, and the section menus and remembered section are handed to it only after.
 */
#include "main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QVBoxLayout>

#include "about_box.h"
#include "launcher_widget.h"
#include "menu_images.h"
#include "page_links.h"
#include "page_printing.h"
#include "page_view.h"
#include "twips.h"
#include "white_menus.h"

namespace kestran {
namespace {

// A picture that opens a web page when clicked.
class LinkPicture : public QLabel {
  public:
    LinkPicture(const QString& name, const QString& file, const QString& address,
                std::function<void()> open, QWidget* parent)
        : QLabel(parent), open_(std::move(open)) {
        setObjectName(name);
        setPixmap(QPixmap(file));
        setToolTip(address);
        setCursor(Qt::PointingHandCursor);
    }

  protected:
    // Runs on the release of any mouse button; neither the button nor the release position is
    // checked.
    void mouseReleaseEvent(QMouseEvent*) override { open_(); }

  private:
    std::function<void()> open_;
};

}  // namespace

// `graphics_` is the `graphics` subfolder of the program folder; every picture path below is
// resolved against it.
MainWindow::MainWindow(MainWindowModel& model, const QString& program_folder)
    : model_(model), graphics_(QDir(program_folder).filePath(QStringLiteral("graphics"))) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(model.pages().stamp().version_text);
    setWindowIcon(QIcon(QDir(graphics_).filePath(QStringLiteral("kestran.png"))));

    auto* frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("Frame6"));
    frame->setAutoFillBackground(true);
    QPalette white = frame->palette();
    white.setColor(QPalette::Window, Qt::white);
    frame->setPalette(white);
    // The general menu belongs to the frame's bare surface (and to the page, which asks for it
    // itself): a right press on a control of the frame, which passed its context-menu event on
    // up here, is that control's, and a launcher list's pops up its section's menu.
    frame->setContextMenuPolicy(Qt::CustomContextMenu);
    // `childAt` is null only over the frame's bare surface, so a request that arrives from a child
    // control's position is dropped here instead of showing the general menu.
    connect(frame, &QWidget::customContextMenuRequested, this, [this, frame](const QPoint& at) {
        if (!frame->childAt(at)) show_context_menu(frame->mapToGlobal(at));
    });
    setCentralWidget(frame);

    // Created before `build_menus`, whose last step ghosts launcher items;
    // `assessment_commands_changed` skips the launcher while `launcher_` is null, so creating it
    // later would miss that first ghosting.
    launcher_ = new LauncherWidget(model_, graphics_, frame);
    launcher_->setPalette(white);

    auto* title = new QLabel(QStringLiteral("Kestran Greenhouse Gas Abatement Planner"), frame);
    title->setObjectName(QStringLiteral("Label11"));
    QFont title_font(QStringLiteral("Arial"));
    title_font.setPointSizeF(21.75);
    title_font.setBold(true);
    title->setFont(title_font);
    title->setStyleSheet(QStringLiteral("color: rgb(0,0,128);"));
    auto* logo = new LinkPicture(
        QStringLiteral("Image2"), QDir(graphics_).filePath(QStringLiteral("kestran_logo.png")),
        kAboutPageTip, [this] { model_.help_website(); }, frame);
    auto* funder_frame = new QWidget(frame);
    funder_frame->setObjectName(QStringLiteral("Frame8"));
    auto* funder = new LinkPicture(
        QStringLiteral("Image5"), QDir(graphics_).filePath(QStringLiteral("funder_logo.png")),
        kAboutPageTip, [this] { model_.funding_body_website(); }, funder_frame);
    (new QHBoxLayout(funder_frame))->addWidget(funder);
    // The frame sits on the status bar; its picture, whose field runs to its lower edge, keeps
    // clear of it, or it reads as cut off there.
    funder_frame->layout()->setContentsMargins(0, 0, 0, px(120));

    // Links classified as `Follow` load in the page; every other link goes to the model as text.
    // The right-click callback reads `context_menu_` when it fires, so it only needs `build_menus`
    // to have run by the time of the first right click.
    page_ = new PageView(
        [](const QUrl& url) { return classify_link(url.toString()) == LinkAction::Follow; },
        [this](const QUrl& url) { model_.link_clicked(url.toString()); },
        [this](const QPoint& at) { show_context_menu(at); }, frame);

    page_->setMinimumSize(320, 240);
    auto* title_row = new QHBoxLayout;
    title_row->addWidget(title, 1, Qt::AlignVCenter);
    title_row->addSpacing(px(440));
    title_row->addWidget(logo, 0, Qt::AlignTop);
    auto* bottom_row = new QHBoxLayout;
    bottom_row->addStretch(1);
    bottom_row->addWidget(funder_frame);
    bottom_row->addSpacing(px(240));
    auto* column = new QVBoxLayout;
    column->addLayout(title_row);
    // Eight pixels less than 240 twips between the title row and the page.
    column->addSpacing(px(240) - 8);
    column->addWidget(page_, 1);
    column->addSpacing(px(120));
    column->addLayout(bottom_row);
    auto* layout = new QHBoxLayout(frame);
    // Only the right edge gets a margin, so the launcher sits flush against the left, top and
    // bottom of the frame.
    layout->setContentsMargins(0, 0, px(240), 0);
    layout->setSpacing(px(120));
    layout->addWidget(launcher_);
    layout->addLayout(column, 1);

    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("sbStatusBar"));
    status->setFixedHeight(px(300));
    // Three permanent fields in the ratio 2:6:2, so the middle one takes six tenths of the width.
    for (int stretch : {2, 6, 2}) status->addPermanentWidget(new QLabel(status), stretch);
    setStatusBar(status);

    build_menus();
    setmenuicons();
    // `section_menus_` is filled by `build_menus`, so this loop must follow it. The keys 1 to 3
    // index the launcher's four-slot array through `at`, which would throw for a key above 3.
    for (const auto& [section, menu] : section_menus_) launcher_->set_section_menu(section, menu);
    launcher_->open_remembered(model_.state().outlook_pane);
}

// A later item with the same object name replaces the earlier one in `actions_`. An empty `run`
// leaves the item unconnected, and an empty shortcut sets none.
QAction* MainWindow::add(QMenu* menu, const char* name, const QString& caption,
                         const std::function<void()>& run, const QKeySequence& shortcut) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty()) action->setShortcut(shortcut);
    if (run) connect(action, &QAction::triggered, this, run);
    actions_[action->objectName()] = action;
    return action;
}

void MainWindow::build_menus() {
    MainWindowModel& m = model_;
    // Each item made with `command` calls `fireexe` with its pair; the first number matches the
    // section key used in `section_menus_` (3 Farm Assessment, 2 Policy Assessment, 1 Toolbox).
    const auto command = [&m](int lv, int exe1) { return [&m, lv, exe1] { m.fireexe(lv, exe1); }; };
    // Separators are filed in `actions_` too, so `recent_files_changed` can find `s6` by name.
    const auto separator = [this](QMenu* menu, const char* name) {
        QAction* line = menu->addSeparator();
        line->setObjectName(QString::fromLatin1(name));
        actions_[line->objectName()] = line;
        return line;
    };
    const auto menu_of = [this](const char* name, const QString& title) {
        QMenu* menu = menuBar()->addMenu(title);
        menu->setObjectName(QString::fromLatin1(name));
        return menu;
    };

    QMenu* file = menu_of("mnuFile", QStringLiteral("File"));
    add(file, "mnuFileNew", QStringLiteral("New Assessment"), command(3, 2),
        QKeySequence(Qt::CTRL | Qt::Key_N));
    add(
        file, "mnuFileOpen", QStringLiteral("Open Assessment File"), [&m] { m.file_open(); },
        QKeySequence(Qt::CTRL | Qt::Key_O));
    separator(file, "s5");
    add(
        file, "mnuFilePrint", QStringLiteral("&Print"), [this] { print_page(); },
        QKeySequence(Qt::CTRL | Qt::Key_P));
    separator(file, "mnuFiles6");
    // Four recent-file slots, `mnuFileTemp1` to `mnuFileTemp4`, hidden and captionless until
    // `recent_files_changed` fills them; each captures its own `n`.
    for (int n = 1; n <= 4; ++n) {
        const QByteArray name = "mnuFileTemp" + QByteArray::number(n);
        add(file, name.constData(), QString(), [&m, n] {
            m.open_recent_file(n);
        })->setVisible(false);
    }
    // Hidden with the slots; `recent_files_changed` decides when it shows.
    separator(file, "s6")->setVisible(false);
    add(file, "mnuFileExit", QStringLiteral("Exit"), [this] { close(); });

    QMenu* farm = menu_of("mnuFarm", QStringLiteral("Farm Assessment"));
    add(farm, "mnuFarmOpen", QStringLiteral("Open Farm Assessment"), command(3, 1));
    add(farm, "mnuFarmNew", QStringLiteral("Create New Farm Assessment"), command(3, 2));
    add(farm, "mnuFarmEdit", QStringLiteral("Edit Farm Assessment"), command(3, 3));
    add(farm, "mnuFarmRun", QStringLiteral("Run Farm Assessment"), command(3, 4));
    QMenu* policy = menu_of("mnuDatabase", QStringLiteral("Policy Assessment"));
    add(policy, "mnuDatabaseOpen", QStringLiteral("KESTRAN Policy Project"), command(2, 1));
    QMenu* tools = menu_of("mnuTools", QStringLiteral("Toolbox"));
    add(tools, "mnuToolsSettings", QStringLiteral("Settings"), command(1, 1));
    add(tools, "mnuDatabaseCreate", QStringLiteral("Database Search"), command(1, 2));
    // Administration stays in the Toolbox menu but is hidden and disabled.
    QAction* admin = add(tools, "mnuToolsAdmin", QStringLiteral("Administration"), command(1, 3));
    admin->setVisible(false);
    admin->setEnabled(false);
    section_menus_ = {{3, farm}, {2, policy}, {1, tools}};

    // A second copy of the Farm, Policy and Toolbox commands plus Print, shown on right clicks
    // over the page or the frame's bare surface. Its Edit and Run items follow the same enabling
    // as the menu bar's.
    context_menu_ = new QMenu(QStringLiteral("All"), this);
    context_menu_->setObjectName(QStringLiteral("mnuAll"));
    add(context_menu_, "mnuAllOFA", QStringLiteral("Open Farm Assessment"), command(3, 1));
    add(context_menu_, "mnuAllNFA", QStringLiteral("Create New Farm Assessment"), command(3, 2));
    add(context_menu_, "mnuAllEFA", QStringLiteral("Edit Farm Assessment"), command(3, 3));
    add(context_menu_, "mnuAllRFA", QStringLiteral("Run Farm Assessment"), command(3, 4));
    add(context_menu_, "mnuAllPrint", QStringLiteral("Print"), [this] { print_page(); });
    separator(context_menu_, "mnuAlls1");
    add(context_menu_, "mnuAllOQ", QStringLiteral("KESTRAN Policy Project"), command(2, 1));
    separator(context_menu_, "mnuAlls2");
    add(context_menu_, "mnuAllSet", QStringLiteral("Settings"), command(1, 1));
    add(context_menu_, "mnuAllCNQ", QStringLiteral("Database Search"), command(1, 2));
    QAction* all_admin =
        add(context_menu_, "mnuAllAdmin", QStringLiteral("Administration"), command(1, 3));
    all_admin->setVisible(false);
    all_admin->setEnabled(false);

    QMenu* help = menu_of("mnuHelp", QStringLiteral("Help"));
    // Getting Started has no command and is disabled.
    add(help, "mnuHelpStart", QStringLiteral("Getting Started"), {})->setEnabled(false);
    separator(help, "s1");
    add(
        help, "mnuHelpShowMe", QStringLiteral("Show Me"), [&m] { m.help_show_me(); },
        QKeySequence(Qt::Key_F1));
    separator(help, "s2");
    add(help, "mnuHelpAbout", QStringLiteral("About"), [&m] { m.help_about(); });
    add(help, "mnuHelpWeb", QStringLiteral("KESTRAN website"), [&m] { m.help_website(); });
    separator(help, "s3");
    add(help, "mnuHelpUpdates", QStringLiteral("Check for updates"),
        [&m] { m.help_check_for_updates(); });

    // Drop-down menus on white under a menu bar in the system's own colour.
    colour_menus_white({file, farm, policy, tools, context_menu_, help});
    // Brings the Edit and Run items and the launcher's ghosting into line with the model before
    // the window is shown.
    assessment_commands_changed(model_.assessment_commands_available());
}

// An image entry whose item name matches no action is skipped.
void MainWindow::setmenuicons() {
    const QDir graphics(graphics_);
    for (const MenuImage& entry : main_menu_images())
        if (QAction* item = action(QString::fromLatin1(entry.item)))
            item->setIcon(QIcon(graphics.filePath(menu_image_file(entry.image))));
}

// Null for a name that `add` never filed.
QAction* MainWindow::action(const QString& name) const {
    const auto found = actions_.find(name);
    return found == actions_.end() ? nullptr : found->second;
}

void MainWindow::navigate(const QString& page_file) {
    page_->setUrl(QUrl::fromLocalFile(page_file));
}

// Paints the window at once instead of scheduling an update.
void MainWindow::repaint() { QWidget::repaint(); }

// Set on the central widget, so the wait cursor covers the frame and its children but not the menu
// bar or status bar.
void MainWindow::set_busy(bool busy) {
    if (busy)
        centralWidget()->setCursor(Qt::WaitCursor);
    else
        centralWidget()->unsetCursor();
}

// With `available` false, the launcher's Farm Assessment items 3 and 4 are ghosted and both the
// menu-bar and context-menu copies of Edit and Run are disabled.
void MainWindow::assessment_commands_changed(bool available) {
    if (launcher_) launcher_->set_ghosted(!available);
    for (const char* name : {"mnuFarmEdit", "mnuAllEFA", "mnuFarmRun", "mnuAllRFA"})
        if (QAction* item = action(QString::fromLatin1(name))) item->setEnabled(available);
}

// Captions are read at indexes 1 to 4, one per slot. Example: caption 1 is a file name and 2 to 4
// are empty, so only slot 1 shows, `any` becomes true and `s6` shows even if `separator_visible`
// is false.
void MainWindow::recent_files_changed(const RecentFilesMenu& menu) {
    bool any = false;
    for (int n = 1; n <= 4; ++n) {
        QAction* item = action(QStringLiteral("mnuFileTemp%1").arg(n));
        if (!item) return;
        item->setText(menu.captions[n]);
        item->setVisible(!menu.captions[n].isEmpty());
        any |= !menu.captions[n].isEmpty();
    }
    action(QStringLiteral("s6"))->setVisible(menu.separator_visible || any);
}

void MainWindow::show_about_box() {
    AboutBox box(
        model_.state(), model_.settings(), graphics_, [this] { model_.help_website(); }, this);
    box.exec();
}

// `exec` blocks until the menu closes, and a chosen item's command runs before it returns.
void MainWindow::show_context_menu(const QPoint& at) { context_menu_->exec(at); }

// `printer_` is non-null for the whole dialog and print, so a second Print request arriving during
// that time (through the shortcut or a menu) returns at once. It is reset whether the dialog was
// accepted or cancelled.
void MainWindow::print_page() {
    if (printer_) return;  // a page is being printed
    printer_ = std::make_unique<QPrinter>();
    printer_->setResolution(kWebPagePrintResolution);
    QPrintDialog dialog(printer_.get(), this);
    if (dialog.exec() == QDialog::Accepted)
        print_web_page_telling(*page_->page(), *printer_, model_.dialogs());
    printer_.reset();
}

// The open launcher section is stored before the close is accepted, and quitting the application
// closes every other top-level window with this one.
void MainWindow::closeEvent(QCloseEvent* event) {
    model_.store_open_launcher_section();
    event->accept();
    QApplication::quit();
}

}  // namespace kestran
