#pragma once

namespace kestran {

// The sort of the step-5 component list: a header click sorts by that column as text, the order
// turning with every click whichever column is clicked (the first click of an opening sorts
// descending); the list keeps that sort when its rows are rebuilt.
class ListViewSort {
  public:
    void column_click(int column) {
        column_ = column;
        descending_ = !descending_;
    }
    bool sorted() const { return column_ >= 0; }
    int column() const { return column_; }
    bool descending() const { return descending_; }

  private:
    int column_ = -1;
    bool descending_ = false;
};

}  // namespace kestran
