#pragma once

#include <QIcon>
#include <QString>

namespace kestran {

// The pictures of the policy window's toolbar buttons, drawn for the key of each ("New",
// "Open", "Save", "Calc", "Print", "Copy", "Paste").
QIcon toolbar_picture(const QString& key);

// The pictures of the project tree's nodes by their image number, the same whether a node is
// selected or not: 1 a folder with a page (the project), 3 a page with a seal (the policy), 4 a
// table (the data), 5 a bar chart (the results), 6 a page of results. Any other number has no
// picture.
QIcon project_tree_picture(int image);

}  // namespace kestran
