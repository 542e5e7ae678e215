#include "tree_widgets.h"

#include <QSignalBlocker>
#include <QTreeWidgetItemIterator>
#include <vector>

#include "view_place.h"

namespace kestran {

namespace {

int index_of(const QTreeWidgetItem* item) { return item ? item->data(0, Qt::UserRole).toInt() : 0; }

// The nodes in the order the view lists its items: each node followed by its children.
std::vector<int> in_view_order(const TreeModel& model) {
    std::vector<int> order;
    order.reserve(static_cast<std::size_t>(model.Count()));
    std::vector<int> waiting;
    for (int i = model.Count(); i >= 1; --i)
        if (model.node(i).Parent == 0) waiting.push_back(i);
    while (!waiting.empty()) {
        const int index = waiting.back();
        waiting.pop_back();
        order.push_back(index);
        const std::vector<int>& children = model.node(index).children;
        waiting.insert(waiting.end(), children.rbegin(), children.rend());
    }
    return order;
}

bool shows_nodes(const TreeModel& model, QTreeWidget& view) {
    const std::vector<int> order = in_view_order(model);
    std::size_t next = 0;
    for (QTreeWidgetItemIterator it(&view); *it; ++it, ++next) {
        if (next == order.size()) return false;
        const QTreeWidgetItem& item = **it;
        const TreeModel::Node& node = model.node(order[next]);
        if (index_of(&item) != order[next] || item.text(0) != node.Text ||
            item.data(0, kNodeImageRole).toInt() != node.Image ||
            index_of(item.parent()) != node.Parent)
            return false;
    }
    return next == order.size();
}

void build_items(const TreeModel& model, QTreeWidget& view,
                 const std::function<QIcon(int image)>& picture) {
    std::vector<QTreeWidgetItem*> items(static_cast<std::size_t>(model.Count()) + 1, nullptr);
    for (int i = 1; i <= model.Count(); ++i) {
        const TreeModel::Node& node = model.node(i);
        auto* item = node.Parent == 0
                         ? new QTreeWidgetItem(&view)
                         : new QTreeWidgetItem(items[static_cast<std::size_t>(node.Parent)]);
        item->setText(0, node.Text);
        item->setData(0, Qt::UserRole, i);
        item->setData(0, kNodeImageRole, node.Image);
        if (picture) item->setIcon(0, picture(node.Image));
        items[static_cast<std::size_t>(i)] = item;
    }
    for (int i = 1; i <= model.Count(); ++i)
        items[static_cast<std::size_t>(i)]->setExpanded(model.node(i).Expanded);
}

void show_selected(const TreeModel& model, QTreeWidget& view) {
    const int selected = model.SelectedItem();
    if (selected <= 0 || index_of(view.currentItem()) == selected) return;
    for (QTreeWidgetItemIterator it(&view); *it; ++it)
        if (index_of(*it) == selected) {
            view.setCurrentItem(*it);
            return;
        }
}

}  // namespace

void show_tree(const TreeModel& model, QTreeWidget& view,
               const std::function<QIcon(int image)>& picture) {
    const QSignalBlocker blocker(&view);
    if (shows_nodes(model, view)) {
        show_selected(model, view);
        return;
    }
    const ViewPlace place(view);
    view.clear();
    build_items(model, view, picture);
    show_selected(model, view);
    place.put_back(view);
}

}  // namespace kestran
