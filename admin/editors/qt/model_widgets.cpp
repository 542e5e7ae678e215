#include "model_widgets.h"

#include <QSignalBlocker>
#include <vector>

namespace kestran {

void show_list_model(const ListModel& model, QListWidget& view, bool tick_boxes) {
    const QSignalBlocker blocker(&view);
    view.clear();
    for (int i = 0; i < model.ListCount(); ++i) {
        auto* item = new QListWidgetItem(model.List(i), &view);
        if (tick_boxes) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(model.Selected(i) ? Qt::Checked : Qt::Unchecked);
        }
    }
    view.setCurrentRow(model.ListIndex());
}

void show_combo_model(const ListModel& model, QComboBox& view) {
    const QSignalBlocker blocker(&view);
    view.clear();
    for (int i = 0; i < model.ListCount(); ++i) view.addItem(model.List(i));
    view.setCurrentIndex(model.ListIndex());
}

void show_tree_model(const TreeModel& model, QTreeWidget& view) {
    const QSignalBlocker blocker(&view);
    view.clear();
    std::vector<QTreeWidgetItem*> items(static_cast<std::size_t>(model.Count()) + 1, nullptr);
    for (int i = 1; i <= model.Count(); ++i) {
        const TreeModel::Node& node = model.node(i);
        auto* item = node.Parent == 0
                         ? new QTreeWidgetItem(&view)
                         : new QTreeWidgetItem(items[static_cast<std::size_t>(node.Parent)]);
        item->setText(0, node.Text);
        item->setData(0, Qt::UserRole, i);
        items[static_cast<std::size_t>(i)] = item;
    }
    for (int i = 1; i <= model.Count(); ++i)
        items[static_cast<std::size_t>(i)]->setExpanded(model.node(i).Expanded);
    if (model.SelectedItem() > 0)
        view.setCurrentItem(items[static_cast<std::size_t>(model.SelectedItem())]);
}

void take_ticks(const QListWidget& view, ListModel& model) {
    for (int i = 0; i < view.count() && i < model.ListCount(); ++i)
        model.setSelected(i, view.item(i)->checkState() == Qt::Checked);
}

void focus_control(QWidget& form, const QString& name) {
    if (name.isEmpty()) return;
    if (auto* control = form.findChild<QWidget*>(name)) control->setFocus();
}

}  // namespace kestran
