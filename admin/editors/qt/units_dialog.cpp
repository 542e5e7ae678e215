#include "units_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialog_keys.h"
#include "model_widgets.h"

namespace kestran {

UnitsDialog::UnitsDialog(const ProgramState& state, DialogService& dialogs,
                         std::function<void()> new_unit, QWidget* parent)
    : QDialog(parent), model_(state, dialogs, std::move(new_unit)) {
    setObjectName(QStringLiteral("Units"));
    setWindowTitle(QStringLiteral("Units"));
    resize(457, 306);
    auto* layout = new QGridLayout(this);
    auto* Command1 = new QPushButton(QStringLiteral("New Unit"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    auto* Label1 = new QLabel(QStringLiteral("Long name:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    auto* Label2 = new QLabel(QStringLiteral("Short name:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    auto* Command3 = new QPushButton(QStringLiteral("Close"), this);
    Command3->setObjectName(QStringLiteral("Command3"));
    Command4 = new QPushButton(QStringLiteral("Delete"), this);
    Command4->setObjectName(QStringLiteral("Command4"));
    Command2 = new QPushButton(QStringLiteral("Save"), this);
    Command2->setObjectName(QStringLiteral("Command2"));

    auto* boxes = new QVBoxLayout;
    boxes->addWidget(Label1);
    boxes->addWidget(Text1);
    boxes->addWidget(Label2);
    boxes->addWidget(Text2);
    boxes->addStretch();
    layout->addWidget(Command1, 0, 0, Qt::AlignLeft);
    layout->addWidget(List1, 1, 0, 1, 2);
    layout->addLayout(boxes, 1, 2);
    layout->addWidget(Command3, 2, 0, Qt::AlignLeft);
    layout->addWidget(Command4, 2, 1, Qt::AlignRight);
    layout->addWidget(Command2, 2, 2, Qt::AlignRight);
    layout->setColumnStretch(1, 1);
    layout->setColumnStretch(2, 1);
    keep_enter_in_boxes(*this);

    Command1->setEnabled(model_.Command1_enabled());
    connect(List1, &QListWidget::currentRowChanged, this,
            [this](int row) { run([this, row] { model_.choose_unit(row); }); });
    connect(Command1, &QPushButton::clicked, this,
            [this] { run([this] { model_.Command1_click(); }); });
    connect(Command2, &QPushButton::clicked, this,
            [this] { run([this] { model_.Command2_click(); }); });
    connect(Command4, &QPushButton::clicked, this,
            [this] { run([this] { model_.Command4_click(); }); });
    connect(Command3, &QPushButton::clicked, this, &QDialog::accept);
    refresh();
}

void UnitsDialog::done(int result) {
    bool leave = false;
    run([this, &leave] { leave = model_.may_leave_unit(); });
    if (leave) QDialog::done(result);
}

void UnitsDialog::run(const std::function<void()>& event) {
    model_.Text1 = Text1->text();
    model_.Text2 = Text2->text();
    event();
    refresh();
    focus_control(*this, model_.focus);
}

void UnitsDialog::refresh() {
    show_list(model_.List1, *List1);
    Text1->setText(model_.Text1);
    Text2->setText(model_.Text2);
    Command2->setEnabled(model_.Command2_enabled());
    Command4->setEnabled(model_.Command4_enabled());
}

void show_units(const ProgramState& state, DialogService& dialogs, QWidget* parent,
                std::function<void()> new_unit) {
    UnitsDialog dialog(state, dialogs, std::move(new_unit), parent);
    dialog.exec();
}

}  // namespace kestran
