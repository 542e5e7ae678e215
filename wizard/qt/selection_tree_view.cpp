#include "selection_tree_view.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>

#include "key_choice.h"
#include "tick_box_press.h"

namespace kestran {

namespace {

// Windows key codes of the keys the check rules tell apart.
int key_code(int qt_key) {
    switch (qt_key) {
        case Qt::Key_Left:
            return 37;
        case Qt::Key_Up:
            return 38;
        case Qt::Key_Right:
            return 39;
        case Qt::Key_Down:
            return 40;
        case Qt::Key_Space:
            return 32;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        default:
            return qt_key < 0x80 ? qt_key : 0;
    }
}

}  // namespace

SelectionTreeView::SelectionTreeView(TreeModel& model, TreeCheckRules& rules, WindowIcons& pictures,
                                     std::function<void()> changed, QWidget* parent)
    : QTreeWidget(parent),
      model_(model),
      rules_(rules),
      changed_(std::move(changed)),
      pictures_(pictures) {
    setHeaderHidden(true);
    setColumnCount(1);
    setUniformRowHeights(true);
    connect(this, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem* item, int) { item_changed(item); });
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
        if (const int i = index_of(item); i > 0 && !showing_) model_.node(i).Expanded = true;
    });
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
        if (const int i = index_of(item); i > 0 && !showing_) model_.node(i).Expanded = false;
    });
    // The highlight the user moved is the selected node, ticked or not: showing the model again
    // leaves it where it is.
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (const int i = index_of(item); i > 0 && !showing_) model_.setSelectedItem(i);
    });
    current_on_tick_box_press(*this);
    // Reaching a node from the keyboard is a click on it, which the rules ignore after an arrow
    // key. A word typed reaches its node once the typing pauses, so that the nodes its letters
    // pass on the way keep their ticks.
    choose_on_keys(*this, [this](const QModelIndex& entry) {
        if (const int node = index_of(itemFromIndex(entry)); node > 0) {
            model_.setSelectedItem(node);
            rules_.NodeClick(model_, node);
            after_event();
        }
        return true;
    });
}

int SelectionTreeView::index_of(const QTreeWidgetItem* item) const {
    return item ? item->data(0, Qt::UserRole).toInt() : 0;
}

void SelectionTreeView::refresh() {
    QStringList keys;
    keys.reserve(model_.Count());
    for (int i = 1; i <= model_.Count(); ++i) keys << model_.node(i).Key;
    if (keys != keys_) {
        keys_ = keys;
        rebuild();
    }
    showing_ = true;
    const QSignalBlocker blocker(this);
    for (int i = 1; i <= model_.Count(); ++i) {
        const TreeModel::Node& node = model_.node(i);
        items_[i]->setCheckState(0, node.Checked ? Qt::Checked : Qt::Unchecked);
        items_[i]->setExpanded(node.Expanded);
    }
    const int selected = model_.SelectedItem();
    if (selected > 0 && selected <= model_.Count()) setCurrentItem(items_[selected]);
    showing_ = false;
}

void SelectionTreeView::rebuild() {
    const QSignalBlocker blocker(this);
    clear();
    items_.assign(1, nullptr);
    for (int i = 1; i <= model_.Count(); ++i) {
        const TreeModel::Node& node = model_.node(i);
        auto* item =
            node.Parent == 0 ? new QTreeWidgetItem(this) : new QTreeWidgetItem(items_[node.Parent]);
        item->setText(0, node.Text);
        item->setIcon(0, pictures_(node.Image));
        item->setData(0, Qt::UserRole, i);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        items_.push_back(item);
    }
}

void SelectionTreeView::item_changed(QTreeWidgetItem* item) {
    const int i = index_of(item);
    if (showing_ || i <= 0) return;
    model_.node(i).Checked = item->checkState(0) == Qt::Checked;
    rules_.NodeCheck(model_, i);
    after_event();
}

void SelectionTreeView::mousePressEvent(QMouseEvent* event) {
    rules_.MouseDown(model_);
    // A click on a node's text toggles its tick as a click on the box does; the box toggles
    // itself, so only presses beside it count.
    const QPoint pos = event->position().toPoint();
    const QModelIndex index = indexAt(pos);
    text_press_node_ = index.isValid() && event->button() == Qt::LeftButton &&
                               visualRect(index).contains(pos) && !on_tick_box(*this, pos)
                           ? index_of(itemFromIndex(index))
                           : 0;
    QTreeWidget::mousePressEvent(event);
}

void SelectionTreeView::mouseReleaseEvent(QMouseEvent* event) {
    QTreeWidget::mouseReleaseEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    const int node = index.isValid() ? index_of(itemFromIndex(index)) : 0;
    if (node != 0 && node == text_press_node_) {
        model_.setSelectedItem(node);
        rules_.NodeClick(model_, node);
    }
    text_press_node_ = 0;
    rules_.MouseUp(model_);
    after_event();
}

void SelectionTreeView::keyPressEvent(QKeyEvent* event) {
    rules_.KeyDown(model_, key_code(event->key()));
    QTreeWidget::keyPressEvent(event);
    after_event();
}

void SelectionTreeView::after_event() {
    refresh();
    if (changed_) changed_();
}

}  // namespace kestran
