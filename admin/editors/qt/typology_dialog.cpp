/*
 * Builds the "Farm Typology" form over its logic object. The combo mirrors the logic's list and
 * reports each choice back at once, while the name and level boxes are copied in only when Add
 * runs. After each add the list below is redrawn from the logic, and focus moves to the control
 * the logic names.
 */
#include "typology_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "dialog_keys.h"
#include "model_widgets.h"

namespace kestran {

TypologyDialog::TypologyDialog(const ProgramState& state, DialogService& dialogs, QWidget* parent)
    : QDialog(parent), model_(state, dialogs) {
    setObjectName(QStringLiteral("Typology"));
    setWindowTitle(QStringLiteral("Farm Typology"));
    resize(336, 376);
    auto* layout = new QGridLayout(this);
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setPlaceholderText(QStringLiteral("Name"));
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setPlaceholderText(QStringLiteral("Level ID"));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    auto* Command1 = new QPushButton(QStringLiteral("Add"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    auto* Command2 = new QPushButton(QStringLiteral("Close"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    layout->addWidget(Text1, 0, 0);
    layout->addWidget(Text2, 0, 1);
    layout->addWidget(Combo1, 1, 0);
    layout->addWidget(Command1, 1, 1);
    layout->addWidget(List1, 2, 0, 1, 2);
    layout->addWidget(Command2, 3, 0, Qt::AlignLeft);
    layout->setColumnStretch(0, 3);
    layout->setColumnStretch(1, 1);
    keep_enter_in_boxes(*this);

    // Filled once, before its signal is connected, so filling writes nothing back; refresh never
    // touches it again.
    show_list(model_.Combo1, *Combo1);
    connect(Combo1, &QComboBox::currentIndexChanged, this,
            [this](int index) { model_.Combo1.setListIndex(index); });
    connect(Command1, &QPushButton::clicked, this, &TypologyDialog::add);
    connect(Command2, &QPushButton::clicked, this, &QDialog::accept);
    refresh();
}

// The list is redrawn whether or not the add wrote anything, and focus moves only when the logic
// names a control.
void TypologyDialog::add() {
    model_.Text1 = Text1->text();
    model_.Text2 = Text2->text();
    model_.Command1_click();
    refresh();
    focus_control(*this, model_.focus);
}

// Only the list is rewritten; the two boxes keep what the user typed after an add.
void TypologyDialog::refresh() { show_list(model_.List1, *List1); }

// Returns when the window closes; the dialog and its logic are destroyed with the stack frame.
void show_typology(const ProgramState& state, DialogService& dialogs, QWidget* parent) {
    TypologyDialog dialog(state, dialogs, parent);
    dialog.exec();
}

}  // namespace kestran
