/*
 * Keeps a list box's entries in a vector, and keeps the current index and the newest-entry index
 * pointing at the right entries as entries are inserted and removed. Every indexed accessor goes
 * through item, which throws std::out_of_range for an index outside the list.
 */
#include "list_model.h"

#include <algorithm>
#include <stdexcept>

#include "text_compare.h"

namespace kestran {

void ListModel::AddItem(const QString& text) {
    auto pos = items_.end();
    if (sorted_) {
        // Alphabetical order, as a sorted list box orders: "12" before "9".
        pos = std::upper_bound(items_.begin(), items_.end(), text,
                               [](const QString& t, const Item& it) {
                                   return compare_alphabetically(t, it.text) < 0;
                               });
    }
    const int index = static_cast<int>(pos - items_.begin());
    items_.insert(pos, Item{text, 0, false});
    // The current entry is kept the same: with current 2 and an insert at 2, the current index
    // becomes 3.
    if (list_index_ >= index) ++list_index_;
    new_index_ = index;
}

void ListModel::RemoveItem(int index) {
    // Called only for its range check, so a bad index throws before anything is erased.
    item(index);
    items_.erase(items_.begin() + index);
    if (list_index_ == index)
        list_index_ = -1;
    else if (list_index_ > index)
        --list_index_;
    if (new_index_ >= static_cast<int>(items_.size())) new_index_ = -1;
}

void ListModel::Clear() {
    items_.clear();
    new_index_ = -1;
    list_index_ = -1;
}

const ListModel::Item& ListModel::item(int index) const {
    if (index < 0 || index >= ListCount()) throw std::out_of_range("ListModel: index out of range");
    return items_[static_cast<std::size_t>(index)];
}

ListModel::Item& ListModel::item(int index) {
    // Reuses the const overload's range check; the const_cast is sound because this object is not
    // const.
    return const_cast<Item&>(static_cast<const ListModel*>(this)->item(index));
}

const QString& ListModel::List(int index) const { return item(index).text; }
void ListModel::setList(int index, const QString& text) { item(index).text = text; }
long ListModel::ItemData(int index) const { return item(index).item_data; }
void ListModel::setItemData(int index, long data) { item(index).item_data = data; }
bool ListModel::Selected(int index) const { return item(index).selected; }
void ListModel::setSelected(int index, bool selected) { item(index).selected = selected; }

void ListModel::setListIndex(int index) {
    if (index < -1 || index >= ListCount())
        throw std::out_of_range("ListModel: ListIndex out of range");
    list_index_ = index;
    // The click callback runs on every set, even when the index is unchanged or -1.
    if (on_click_) on_click_();
}

QString ListModel::Text() const {
    return list_index_ < 0 ? QString() : items_[static_cast<std::size_t>(list_index_)].text;
}

}  // namespace kestran
