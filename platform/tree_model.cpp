#include "tree_model.h"

#include <stdexcept>

namespace kestran {

int TreeModel::Add(int parent, const QString& key, const QString& text, int image) {
    if (parent != 0) node(parent);
    nodes_.push_back(Node{key, text, image, false, false, parent, {}});
    const int index = Count();
    if (parent != 0) node(parent).children.push_back(index);
    return index;
}

void TreeModel::Clear() {
    nodes_.clear();
    selected_ = 0;
}

const TreeModel::Node& TreeModel::node(int index) const {
    if (index < 1 || index > Count()) throw std::out_of_range("TreeModel: node index out of range");
    return nodes_[static_cast<std::size_t>(index - 1)];
}

TreeModel::Node& TreeModel::node(int index) {
    return const_cast<Node&>(static_cast<const TreeModel*>(this)->node(index));
}

int TreeModel::index_of_key(const QString& key) const {
    for (int i = 1; i <= Count(); ++i)
        if (nodes_[static_cast<std::size_t>(i - 1)].Key == key) return i;
    return 0;
}

int TreeModel::first_child(int index) const {
    const Node& n = node(index);
    return n.children.empty() ? 1 : n.children.front();
}

int TreeModel::last_child(int index) const {
    const Node& n = node(index);
    return n.children.empty() ? 0 : n.children.back();
}

void TreeModel::setSelectedItem(int index) {
    if (index != 0) node(index);
    selected_ = index;
}

int ListViewModel::Add(const QString& text, std::vector<QString> sub_items, bool checked) {
    items_.push_back(Item{text, checked, std::move(sub_items)});
    return Count();
}

const ListViewModel::Item& ListViewModel::ListItems(int index) const {
    if (index < 1 || index > Count())
        throw std::out_of_range("ListViewModel: item index out of range");
    return items_[static_cast<std::size_t>(index - 1)];
}

ListViewModel::Item& ListViewModel::ListItems(int index) {
    return const_cast<Item&>(static_cast<const ListViewModel*>(this)->ListItems(index));
}

}  // namespace kestran
