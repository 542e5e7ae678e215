#pragma once

#include <QChar>
#include <QString>

#include "tree_model.h"

namespace kestran {

// Node kinds of the selection trees, the letter after the dash of a node key.
inline constexpr QChar kEnterpriseKind = QLatin1Char('E');
inline constexpr QChar kComponentKind = QLatin1Char('C');
inline constexpr QChar kSubComponentKind = QLatin1Char('S');
inline constexpr QChar kModifierKind = QLatin1Char('M');
inline constexpr QChar kClassKind = QLatin1Char('N');

// A node's item code (the key after its first dash, "S41"), its kind letter and its ID.
QString item_code(const TreeModel& tree, int index);
QChar item_kind(const TreeModel& tree, int index);
long long item_id(const TreeModel& tree, int index);

}  // namespace kestran
