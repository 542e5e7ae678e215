#pragma once

#include <QIcon>
#include <QString>

namespace kestran {

// The pictures of the policy window's toolbar buttons, drawn for the key of each ("New",
// "Open", "Save", "Calc", "Print", "Copy", "Paste").
QIcon toolbar_picture(const QString& key);

}  // namespace kestran
