#pragma once

#include <QAbstractItemView>
#include <QStringList>

namespace kestran {

// How far a list or tree is scrolled and which entry is current, noted before its entries are
// built anew and put back after, so that a rebuild moves nothing under the pointer: a
// double-click aimed at an entry still lands on it. An entry of a list or tree is known by its
// text and the texts of the entries above it in the tree; a cell of a grid by its row and column,
// as a grid keeps its top row by number whatever texts its rows hold.
class ViewPlace {
  public:
    enum class Entries { ByText, ByCell };

    explicit ViewPlace(const QAbstractItemView& view, Entries known_by = Entries::ByText);

    // The entry that was at the top is at the top again; when it is gone, the scroll bars stand
    // where they stood. The view scrolls on from there only when its current entry is another
    // than before (a command chose it), and only as far as it takes to show that entry.
    void put_back(QAbstractItemView& view) const;

  private:
    Entries known_by_;
    QStringList top_;
    int top_offset_ = 0;
    int vertical_ = 0;
    int horizontal_ = 0;
    QStringList current_;
    int current_row_ = -1;
    int current_column_ = -1;
};

}  // namespace kestran
