/*
 * Draws the launcher bar: three sections, each a clickable header over an icon list, plus a
 * description label, all placed from LauncherBar's geometry. Header clicks, item choices, resizes
 * and timer ticks go to the LauncherBar, and restack() then copies its stack and sections into
 * widget geometry. An event filter on the headers, lists and list viewports turns mouse, key and
 * context-menu events into bar calls and model commands. A 1 ms timer steps the bar while it is
 * moving.
 */
#include "launcher_widget.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>

#include "main_window_model.h"
#include "twips.h"

namespace kestran {
namespace {

// Twips; px converts them where they are used. The description height and kLayoutReserve are taken
// off the frame height to give the open section's height.
constexpr int kBarWidth = 3015;
constexpr int kListWidth = 2775;
constexpr int kListLeft = 120;
constexpr int kDescriptionHeight = 1575;
constexpr int kLayoutReserve = 375 + 375 + 440;

struct HeaderLook {
    int section;
    const char* name;
    const char* list;
    const char* background;
    const char* text;
};
// headers_ and lists_ are stored under these section numbers. The loops from 1 to 3 in restack and
// section_of read them under exactly those numbers.
constexpr HeaderLook kHeaders[] = {
    {LauncherBar::kFarm, "Label1", "ListView3", "rgb(255,255,128)", "black"},
    {LauncherBar::kPolicy, "Label8", "ListView2", "rgb(0,128,0)", "white"},
    {LauncherBar::kToolbox, "Label5", "ListView1", "rgb(128,64,0)", "white"},
};

}  // namespace

LauncherWidget::LauncherWidget(MainWindowModel& model, const QString& graphics_folder,
                               QWidget* parent)
    : QFrame(parent), model_(model), bar_(model.launcher()) {
    setObjectName(QStringLiteral("Frame7"));
    setFixedWidth(px(kBarWidth));
    setAutoFillBackground(true);
    const QDir graphics(graphics_folder);
    for (const HeaderLook& look : kHeaders) {
        auto* header =
            new QLabel(QString::fromLatin1(LauncherBar::header_caption(look.section)), this);
        header->setObjectName(QString::fromLatin1(look.name));
        header->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        header->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; font: bold "
                                             "9.75pt 'Sans Serif'; padding-top: 4px; }")
                                  .arg(QLatin1String(look.background), QLatin1String(look.text)));
        header->setCursor(Qt::PointingHandCursor);
        header->installEventFilter(this);
        headers_[look.section] = header;

        auto* list = new QListWidget(this);
        list->setObjectName(QString::fromLatin1(look.list));
        list->setViewMode(QListView::IconMode);
        list->setIconSize(QSize(32, 32));
        list->setResizeMode(QListView::Adjust);
        list->setMovement(QListView::Static);
        list->setWordWrap(true);
        // Each grid cell is half the list width less 8 pixels wide and 84 pixels high, so two
        // icons fit in a row.
        list->setGridSize(QSize(px(kListWidth) / 2 - 8, 84));
        list->setFrameShape(QFrame::NoFrame);
        list->viewport()->installEventFilter(this);
        list->installEventFilter(this);
        for (const LauncherBar::Item& item : bar_.items(look.section)) {
            const QIcon icon(graphics.filePath(item.icon));
            list->addItem(new QListWidgetItem(icon, item.text));
            // farm_icons_ is keyed by the 1-based number of the item just added, the numbering
            // set_ghosted reads.
            if (look.section == LauncherBar::kFarm) farm_icons_[list->count()] = icon;
        }
        // Lists start hidden; restack shows one only when its section is visible and its list
        // height is above zero.
        list->hide();
        // The keyboard's arrows choose an item too: its description shows. The list makes its
        // first item current itself when it takes the focus, which chooses nothing.
        connect(list, &QListWidget::currentRowChanged, this,
                [this, section = look.section](int row) {
                    // keyed_section_ is set only by a non-Enter key press in this section, so only
                    // keyboard moves reach item_click. The row is 0-based and the bar's item
                    // number is 1-based.
                    if (row < 0 || keyed_section_ != section) return;
                    bar_.item_click(section, row + 1);
                    restack();
                });
        lists_[look.section] = list;
    }
    description_ = new QLabel(this);
    description_->setObjectName(QStringLiteral("Label3"));
    description_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    description_->setWordWrap(true);
    // Farm items 3 and 4 start greyed.
    set_ghosted(true);

    // With a 1 ms interval each step follows the last as soon as the event loop allows.
    timer_.setInterval(1);
    connect(&timer_, &QTimer::timeout, this, &LauncherWidget::tick);
}

// Expects the farm list to hold at least four items. Items 3 and 4, at rows 2 and 3, get a
// disabled pixmap of the icon kept in farm_icons_ and the disabled text colour, or their kept icon
// and active colour back.
void LauncherWidget::set_ghosted(bool ghosted) {
    QListWidget* farm = lists_[LauncherBar::kFarm];
    for (int n : {3, 4}) {
        QListWidgetItem* item = farm->item(n - 1);
        item->setIcon(ghosted ? QIcon(farm_icons_[n].pixmap(32, QIcon::Disabled)) : farm_icons_[n]);
        item->setForeground(ghosted ? palette().color(QPalette::Disabled, QPalette::Text)
                                    : palette().color(QPalette::Active, QPalette::Text));
    }
}

// The timer starts only when opening the remembered pane leaves the bar moving.
void LauncherWidget::open_remembered(int outlook_pane) {
    bar_.open_remembered(outlook_pane);
    if (bar_.moving()) timer_.start();
}

void LauncherWidget::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // The open height is the frame height less 1575 and the 1190 reserve, floored at 0. For
    // example, 9000 twips gives 9000 - 1575 - 1190 = 6235.
    bar_.set_open_height(std::max(0, twips(height()) - kDescriptionHeight - kLayoutReserve));
    restack();
}

void LauncherWidget::tick() {
    // restack also runs on the tick that stops the timer, so the last position is drawn.
    if (!bar_.step()) timer_.stop();
    restack();
}

// Each list sits just under its header, offset by kHeaderHeight from the header's top. raise
// brings the lists above the frame's other children, in section order.
void LauncherWidget::restack() {
    const LauncherBar::Stack stack = bar_.stack();
    for (int n = 1; n <= 3; ++n) {
        const LauncherBar::Section& section = bar_.section(n);
        headers_[n]->setGeometry(0, px(stack.header_top[n]), px(kBarWidth),
                                 px(stack.header_height[n]));
        headers_[n]->setToolTip(section.tooltip);
        lists_[n]->setGeometry(px(kListLeft),
                               px(stack.header_top[n]) + px(LauncherBar::kHeaderHeight),
                               px(kListWidth), px(section.list_height));
        lists_[n]->setVisible(section.visible && section.list_height > 0);
        lists_[n]->raise();
    }
    description_->setGeometry(0, px(stack.description_top), px(kBarWidth), px(kDescriptionHeight));
    description_->setText(bar_.description());
}

// Returns 1 to 3 for a section's header, list or list viewport, and 0 for any other object.
int LauncherWidget::section_of(QObject* watched) const {
    // Events reach the filter while the bar is still being built.
    for (int n = 1; n <= 3; ++n)
        if (watched == headers_[n] ||
            (lists_[n] && (watched == lists_[n] || watched == lists_[n]->viewport())))
            return n;
    return 0;
}

bool LauncherWidget::eventFilter(QObject* watched, QEvent* event) {
    const int section = section_of(watched);
    if (section == 0 || !lists_[section]) return QFrame::eventFilter(watched, event);
    QListWidget* list = lists_[section];
    // Only a release on a header acts: the bar switches sections, the timer runs the motion, and
    // the event is consumed. Other header events pass on unfiltered.
    if (watched == headers_[section]) {
        if (event->type() == QEvent::MouseButtonRelease) {
            bar_.header_click(section);
            timer_.start();
            restack();
            return true;
        }
        return false;
    }
    switch (event->type()) {
        case QEvent::FocusIn:
            // Clearing the section on focus-in keeps the list's own move to its first item from
            // choosing anything.
            keyed_section_ = 0;
            return false;
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // Cleared before setCurrentItem below, so the currentRowChanged it fires is ignored
            // and item_click runs only once. The press is consumed, so the list's own selection
            // handling never runs.
            keyed_section_ = 0;
            bar_.mouse_press();
            if (mouse->button() == Qt::RightButton && menus_[section]) {
                menus_[section]->popup(mouse->globalPosition().toPoint());
                return true;
            }
            QListWidgetItem* item = list->itemAt(mouse->position().toPoint());
            if (item) {
                list->setCurrentItem(item);
                bar_.item_click(section, list->row(item) + 1);
                restack();
            }
            return true;
        }
        case QEvent::ContextMenu: {
            // The right press has popped its section's menu up; the context-menu event that
            // follows the press is the list's too, and passed on up it would reach the window's
            // surface, whose general menu would take the section's place. The Menu key asks for
            // the same section's menu, beside the entry it highlights.
            auto* request = static_cast<QContextMenuEvent*>(event);
            if (request->reason() == QContextMenuEvent::Keyboard && menus_[section]) {
                const QRect entry = list->visualItemRect(list->currentItem());
                menus_[section]->popup(list->viewport()->mapToGlobal(
                    entry.isValid() ? entry.bottomLeft() : QPoint(0, 0)));
            }
            event->accept();
            return true;
        }
        case QEvent::MouseButtonRelease:
            // Only a release that the bar turns into a command acts. It arms second_click_ and
            // posts the command with a zero-delay timer, so the command runs after this event has
            // been handled.
            if (const auto pair = bar_.mouse_release()) {
                second_click_.arm();
                QTimer::singleShot(0, this, [this, p = *pair] { model_.launcher_command(p); });
            }
            return true;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Enter or Return on a current item runs that item's command at once. Any other key
            // marks this section as keyed and goes on to the list, so an arrow move reaches
            // currentRowChanged.
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && list->currentRow() >= 0) {
                model_.launcher_command(bar_.enter_key(section, list->currentRow() + 1));
                return true;
            }
            keyed_section_ = section;
            return false;
        }
        default:
            return false;
    }
}

}  // namespace kestran
