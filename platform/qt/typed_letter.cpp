#include "typed_letter.h"

#include <QKeyEvent>

namespace kestran {

bool types_a_letter(const QKeyEvent& key) {
    return !key.text().isEmpty() && key.text().front().isPrint() &&
           !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

}  // namespace kestran
