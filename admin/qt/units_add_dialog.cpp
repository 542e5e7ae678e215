#include "units_add_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialog_keys.h"

namespace kestran {

UnitsAddDialog::UnitsAddDialog(const ProgramState& state, DialogService& dialogs,
                               UnitsAddRequest request, QWidget* parent)
    : QDialog(parent), model_(state, dialogs, std::move(request)) {
    setObjectName(QStringLiteral("UnitsAdd"));
    const UnitsAddRequest& r = model_.request();
    setWindowTitle(r.caption);

    auto* fields = new QGridLayout;
    auto* Label2 = new QLabel(r.label2, this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Text1 = new QLineEdit(model_.Text1, this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setMinimumWidth(320);
    // A proposed name is selected, so that the name the user types replaces it.
    Text1->selectAll();
    auto* Label3 = new QLabel(r.label3, this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setVisible(r.label3_visible);
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setVisible(r.text2_visible);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    for (int i = 0; i < model_.Combo1.ListCount(); ++i) Combo1->addItem(model_.Combo1.List(i));
    Combo1->setCurrentIndex(model_.Combo1.ListIndex());
    Combo1->setVisible(r.combo1_visible);
    Label2->setBuddy(Text1);
    fields->addWidget(Label2, 0, 0);
    fields->addWidget(Text1, 0, 1);
    fields->addWidget(Label3, 1, 0);
    fields->addWidget(Text2, 1, 1);
    fields->addWidget(Combo1, 1, 1);

    auto* buttons = new QHBoxLayout;
    auto* Command2 = new QPushButton(QStringLiteral("Cancel"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    auto* Command3 = new QPushButton(QStringLiteral("Duplicate"), this);
    Command3->setObjectName(QStringLiteral("Command3"));
    Command3->setVisible(r.duplicate_visible);
    auto* Command1 = new QPushButton(QStringLiteral("Create"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    buttons->addWidget(Command2);
    buttons->addStretch();
    buttons->addWidget(Command3);
    buttons->addStretch();
    buttons->addWidget(Command1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    keep_enter_in_boxes(*this);

    connect(Command2, &QPushButton::clicked, this, [this] {
        model_.Command2_click();
        reject();
    });
    connect(Command1, &QPushButton::clicked, this, [this] {
        take_boxes();
        model_.Command1_click();
        after_click();
    });
    connect(Command3, &QPushButton::clicked, this, [this] {
        take_boxes();
        model_.Command3_click();
        after_click();
    });
}

void UnitsAddDialog::take_boxes() {
    model_.Text1 = Text1->text();
    model_.Text2 = Text2->text();
    if (Combo1->currentIndex() >= 0) model_.Combo1.setListIndex(Combo1->currentIndex());
}

void UnitsAddDialog::after_click() {
    if (model_.closed()) {
        model_.result().created ? accept() : reject();
        return;
    }
    if (model_.focus_name()) Text1->setFocus();
}

UnitsAddResult show_units_add(const ProgramState& state, DialogService& dialogs,
                              UnitsAddRequest request, QWidget* parent) {
    UnitsAddDialog dialog(state, dialogs, std::move(request), parent);
    dialog.exec();
    return dialog.logic().result();
}

}  // namespace kestran
