/*
 * Checks each change to the box through `taken_`: a rewritten text replaces the input with the
 * cursor at its end, and a refused one is rejected.
 */
#include "entered_text_validator.h"

#include <QTimer>

namespace kestran {

EnteredTextValidator::EnteredTextValidator(Taken taken, Refused refused, QLineEdit* box)
    : QValidator(box), taken_(std::move(taken)), refused_(std::move(refused)), box_(box) {}

QValidator::State EnteredTextValidator::validate(QString& input, int& position) const {
    const std::optional<QString> taken = taken_(input);
    if (!taken) {
        // Queued to the event loop, so `refused` runs after the box restores its old text.
        QTimer::singleShot(0, box_, [refused = refused_, input] { refused(input); });
        return Invalid;
    }
    if (*taken != input) {
        input = *taken;
        position = static_cast<int>(input.size());
    }
    return Acceptable;
}

}  // namespace kestran
