#include "widget_kind.h"

#include <QObject>

namespace kestran {

__attribute__((no_sanitize("vptr"))) bool is_widget(const QObject* object) {
    return object && object->isWidgetType();
}

}  // namespace kestran
