#pragma once

#include <QAbstractItemView>
#include <QStringList>

namespace kestran {

// How far a list or tree is scrolled and which entry is current, noted before its entries are
// built anew and put back after, so that a rebuild moves nothing under the pointer: a
// double-click aimed at an entry still lands on it. An entry is known by its text and the texts
// of the entries above it in the tree.
class ViewPlace {
  public:
    explicit ViewPlace(const QAbstractItemView& view);

    // The entry that was at the top is at the top again; when it is gone, the scroll bars stand
    // where they stood. The view scrolls on from there only when its current entry is another
    // than before (a command chose it), and only as far as it takes to show that entry.
    void put_back(QAbstractItemView& view) const;

  private:
    QStringList top_;
    int top_offset_ = 0;
    int vertical_ = 0;
    int horizontal_ = 0;
    QStringList current_;
};

}  // namespace kestran
