#pragma once

#include <QLineEdit>
#include <QString>
#include <QValidator>
#include <functional>
#include <optional>

namespace kestran {

// A box that takes a pasted or dropped text only as its keys could have typed it: the line edit
// puts every paste (keys, menu, middle click) and drop through its validator, which asks `taken`
// for the text the box takes in its place ("1,000" as "1000"). A text it does not take is handed
// to `refused` once the change is undone, so the message comes after the box shows its old text.
class EnteredTextValidator : public QValidator {
  public:
    using Taken = std::function<std::optional<QString>(const QString&)>;
    using Refused = std::function<void(const QString&)>;

    EnteredTextValidator(Taken taken, Refused refused, QLineEdit* box);
    State validate(QString& input, int& position) const override;

  private:
    Taken taken_;
    Refused refused_;
    QLineEdit* box_;
};

}  // namespace kestran
