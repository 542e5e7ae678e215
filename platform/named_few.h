#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace kestran {

// How many of a long list a message names: enough to find the cause, without a message taller
// than the screen.
constexpr qsizetype kNamedAtMost = 5;

// The first `kNamedAtMost` of `count` things, each in the words `named(i)` gives it (asked for
// those alone), followed by "... and M more" when there are more.
QStringList first_few_named(qsizetype count, const std::function<QString(qsizetype)>& named);

}  // namespace kestran
