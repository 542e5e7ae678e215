#include "selection_node_codes.h"

#include "text_routines.h"

namespace kestran {

QString item_code(const TreeModel& tree, int index) {
    return get_dash_part(tree.node(index).Key, 1);
}

QChar item_kind(const TreeModel& tree, int index) {
    const QString code = item_code(tree, index);
    return code.isEmpty() ? QChar() : code.front();
}

long long item_id(const TreeModel& tree, int index) {
    return get_dash_part(tree.node(index).Key, 2).toLongLong();
}

}  // namespace kestran
