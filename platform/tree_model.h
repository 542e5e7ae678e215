#pragma once

#include <QString>
#include <vector>

namespace kestran {

// The model behind a tree view with check boxes. Nodes are numbered from 1 in the order they
// were added and are only ever added or all cleared together, so an index stays valid; the
// children of one node are added one after another and so hold consecutive indexes.
class TreeModel {
  public:
    struct Node {
        QString Key;
        QString Text;
        int Image = 0;
        bool Checked = false;
        bool Expanded = false;
        int Parent = 0;  // index of the parent node; 0 for a top-level node
        std::vector<int> children;
    };

    // Adds a node under `parent` (0 for the top level) and returns its index.
    int Add(int parent, const QString& key, const QString& text, int image = 0);
    void Clear();

    int Count() const { return static_cast<int>(nodes_.size()); }
    const Node& node(int index) const;
    Node& node(int index);

    // Index of the node with that key; 0 when none.
    int index_of_key(const QString& key) const;
    // Index range of a node's children; first > last when it has none.
    int first_child(int index) const;
    int last_child(int index) const;

    int SelectedItem() const { return selected_; }
    void setSelectedItem(int index);

  private:
    std::vector<Node> nodes_;
    int selected_ = 0;
};

// The model behind a list view with check boxes: items counted from 1, each with its text and
// the texts of its further columns.
class ListViewModel {
  public:
    struct Item {
        QString Text;
        bool Checked = false;
        std::vector<QString> ListSubItems;  // columns 1, 2, ... (stored from index 0)
    };

    int Add(const QString& text, std::vector<QString> sub_items = {}, bool checked = false);
    void Clear() { items_.clear(); }
    int Count() const { return static_cast<int>(items_.size()); }
    const Item& ListItems(int index) const;
    Item& ListItems(int index);

  private:
    std::vector<Item> items_;
};

}  // namespace kestran
