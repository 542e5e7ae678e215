/*
 * Builds the "Add Component" form over a CompAdd logic object and moves values between them. The
 * two combos mirror the logic's lists from the start and report each new choice back at once,
 * while the name and the level option are copied in only when the user adds. A successful add
 * closes the dialog as accepted; a failed one leaves it open and moves focus to the control the
 * logic names.
 */
#include "comp_add_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "dialog_keys.h"
#include "model_widgets.h"

namespace kestran {

CompAddDialog::CompAddDialog(ProgramState& state, DialogService& dialogs, QWidget* parent)
    : QDialog(parent), model_(state, dialogs) {
    setObjectName(QStringLiteral("CompAdd"));
    setWindowTitle(QStringLiteral("Add Component"));
    // Only the close box stays in the title bar; the minimize and maximize buttons are removed.
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    auto* layout = new QGridLayout(this);
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    auto* Command1 = new QPushButton(QStringLiteral("Add"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Option1 = new QRadioButton(QStringLiteral("Primary"), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    // Primary starts checked, so an add without touching the options passes Option1 as true;
    // Secondary is never read, only implied by Option1 being false.
    Option1->setChecked(true);
    auto* Option2 = new QRadioButton(QStringLiteral("Secondary"), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    auto* Combo2 = new QComboBox(this);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    auto* Command2 = new QPushButton(QStringLiteral("Cancel"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    layout->addWidget(Text1, 0, 0, 1, 2);
    layout->addWidget(Command1, 0, 2);
    layout->addWidget(Option1, 1, 0);
    layout->addWidget(Option2, 1, 1);
    layout->addWidget(Combo1, 2, 0, 1, 2);
    layout->addWidget(Combo2, 3, 0, 1, 2);
    layout->addWidget(Command2, 4, 2);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);
    resize(420, sizeHint().height());
    keep_enter_in_boxes(*this);

    // The lists are filled before their signals are connected, so index changes made while filling
    // reach no slot and are not written back into the logic.
    show_list(model_.Combo1, *Combo1);
    show_list(model_.Combo2, *Combo2);
    connect(Combo1, &QComboBox::currentIndexChanged, this,
            [this](int index) { model_.Combo1.setListIndex(index); });
    connect(Combo2, &QComboBox::currentIndexChanged, this,
            [this](int index) { model_.Combo2.setListIndex(index); });
    connect(Command1, &QPushButton::clicked, this, &CompAddDialog::add);
    // Enter in the name box adds, as the button does; in the lists it does nothing.
    connect(Text1, &QLineEdit::returnPressed, this, &CompAddDialog::add);
    // The logic's cancel step runs first, then the dialog closes as rejected whatever that step
    // did.
    connect(Command2, &QPushButton::clicked, this, [this] {
        model_.Command2_click();
        reject();
    });
}

void CompAddDialog::add() {
    model_.Text1 = Text1->text();
    model_.Option1 = Option1->isChecked();
    // Closes as accepted only when the logic reports the component written; otherwise focus goes
    // to the control the logic's `focus` names, and stays where it is when that name is empty.
    if (model_.Command1_click()) return accept();
    focus_control(*this, model_.focus);
}

// The dialog and its logic live on the stack, so they are gone once exec returns.
void show_comp_add(ProgramState& state, DialogService& dialogs, QWidget* parent) {
    CompAddDialog dialog(state, dialogs, parent);
    dialog.exec();
}

}  // namespace kestran
