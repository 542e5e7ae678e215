#pragma once

#include <QString>
#include <functional>
#include <vector>

namespace kestran {

// The model behind a list box or combo box: entries of text with an integer tag, an optional
// alphabetically ordered insertion (`compare_alphabetically`), a current index whose setting runs
// the owner's click callback, and a selection flag per entry for multi-select lists.
class ListModel {
  public:
    explicit ListModel(bool sorted = false) : sorted_(sorted) {}

    bool Sorted() const { return sorted_; }

    // Adds an entry at the end, or at its place in alphabetical order when the list is sorted
    // (after the entries of the same text).
    void AddItem(const QString& text);
    void RemoveItem(int index);
    void Clear();

    int ListCount() const { return static_cast<int>(items_.size()); }
    // Index of the entry most recently added; -1 when none.
    int NewIndex() const { return new_index_; }

    const QString& List(int index) const;
    void setList(int index, const QString& text);
    long ItemData(int index) const;
    void setItemData(int index, long data);
    bool Selected(int index) const;
    void setSelected(int index, bool selected);

    // -1 when nothing is current.
    int ListIndex() const { return list_index_; }
    void setListIndex(int index);
    // Text of the current entry; empty when none.
    QString Text() const;

    void set_click_handler(std::function<void()> handler) { on_click_ = std::move(handler); }

  private:
    struct Item {
        QString text;
        long item_data = 0;
        bool selected = false;
    };
    const Item& item(int index) const;
    Item& item(int index);

    bool sorted_;
    std::vector<Item> items_;
    int new_index_ = -1;
    int list_index_ = -1;
    std::function<void()> on_click_;
};

}  // namespace kestran
