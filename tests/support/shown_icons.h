// The icons a list's or tree's entries show, each counted once however many entries share it:
// for the tests that a window makes each of its pictures once, whatever it shows them on.
#pragma once

#include <QAbstractItemModel>
#include <QIcon>
#include <set>

namespace kestran::test {

// Adds the icon of every entry under `parent`, the entries below each included, to `icons`, by
// `QIcon::cacheKey`: copies of one icon share it, and every icon made afresh gets its own.
inline void add_shown_icons(const QAbstractItemModel& model, std::set<qint64>& icons,
                            const QModelIndex& parent = {}) {
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex entry = model.index(row, 0, parent);
        const QIcon icon = entry.data(Qt::DecorationRole).value<QIcon>();
        if (!icon.isNull()) icons.insert(icon.cacheKey());
        add_shown_icons(model, icons, entry);
    }
}

}  // namespace kestran::test
