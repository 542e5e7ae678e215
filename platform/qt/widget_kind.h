#pragma once

class QObject;

namespace kestran {

// Whether `object` is a widget. An application-wide event filter also sees the items of the page
// views, whose classes are built without run-time type information: the sanitizer build's check
// of an object's type on a call cannot read theirs and would take it for a fault. This asks the
// object's own flag, which reads no type information.
bool is_widget(const QObject* object);

}  // namespace kestran
