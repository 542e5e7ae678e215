/*
 * Lays out the "Components" window over a CompMan logic object and routes nearly every user event
 * through run(). run() copies the text boxes, the level option and the list ticks into the logic,
 * calls one logic step, then rewrites every list, label and box from the logic and moves focus
 * where the logic asks. The logic therefore holds the state between events, and anything a step
 * changes shows at once. Each way of closing passes through done(), which lets the logic keep the
 * window open.
 */
#include "comp_man_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "comp_add_dialog.h"
#include "dialog_keys.h"
#include "double_click.h"
#include "model_widgets.h"
#include "named_widget.h"

namespace kestran {

CompManDialog::CompManDialog(ProgramState& state, DialogService& dialogs, CompManOpeners openers,
                             QWidget* parent)
    : QDialog(parent), model_(state, dialogs, std::move(openers)) {
    setObjectName(QStringLiteral("CompMan"));
    setWindowTitle(QStringLiteral("Components"));
    resize(900, 620);

    auto* left = new QVBoxLayout;
    auto* search = new QHBoxLayout;
    // Object names are what focus_control looks up, so each control the logic may ask to focus
    // must keep the name given here.
    Text1 = named(new QLineEdit(this), "Text1");
    auto* Command6 = named(new QPushButton(QStringLiteral("Search"), this), "Command6");
    Command6->setToolTip(QStringLiteral("Search"));
    search->addWidget(Text1, 1);
    search->addWidget(Command6);
    left->addLayout(search);
    Combo1 = named(new QComboBox(this), "Combo1");
    left->addWidget(Combo1);
    auto* counts = new QHBoxLayout;
    Label4 = named(new QLabel(this), "Label4");
    counts->addWidget(Label4);
    counts->addStretch();
    counts->addWidget(named(new QLabel(QStringLiteral("1000 max"), this), "Label5"));
    left->addLayout(counts);
    List1 = named(new QListWidget(this), "List1");
    left->addWidget(List1, 1);
    auto* list_buttons = new QHBoxLayout;
    auto* Command1 = named(new QPushButton(QStringLiteral("Add New"), this), "Command1");
    auto* Command3 = named(new QPushButton(QStringLiteral("New crop"), this), "Command3");
    auto* Command4 = named(new QPushButton(QStringLiteral("Delete"), this), "Command4");
    list_buttons->addWidget(Command1);
    list_buttons->addWidget(Command3);
    list_buttons->addWidget(Command4);
    left->addLayout(list_buttons);
    // The group's visibility follows the logic's Frame1 flag on each refresh, so "New crop" shows
    // only while the logic sets it.
    Frame1 = named(new QGroupBox(QStringLiteral("New crop"), this), "Frame1");
    auto* frame = new QGridLayout(Frame1);
    Text3 = named(new QLineEdit(Frame1), "Text3");
    Text4 = named(new QLineEdit(Frame1), "Text4");
    auto* Command7 = named(new QPushButton(QStringLiteral("Add"), Frame1), "Command7");
    auto* Command8 = named(new QPushButton(QStringLiteral("Close"), Frame1), "Command8");
    frame->addWidget(Text3, 0, 0);
    frame->addWidget(Text4, 0, 1);
    frame->addWidget(Command7, 1, 0);
    frame->addWidget(Command8, 1, 1);
    left->addWidget(Frame1);

    auto* right = new QGridLayout;
    right->addWidget(named(new QLabel(QStringLiteral("Edit:"), this), "Label1"), 0, 0);
    Text2 = named(new QLineEdit(this), "Text2");
    right->addWidget(Text2, 0, 1);
    Label6 = named(new QLabel(this), "Label6");
    right->addWidget(Label6, 0, 2);
    right->addWidget(named(new QLabel(QStringLiteral("Category:"), this), "Label3"), 1, 0);
    Combo2 = named(new QComboBox(this), "Combo2");
    right->addWidget(Combo2, 1, 1, 1, 2);
    Option1 = named(new QRadioButton(QStringLiteral("Primary"), this), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("Secondary"), this), "Option2");
    auto* levels = new QHBoxLayout;
    levels->addWidget(Option1);
    levels->addWidget(Option2);
    levels->addStretch();
    right->addLayout(levels, 2, 1, 1, 2);
    right->addWidget(
        named(new QLabel(QStringLiteral("Linked components (shared data):"), this), "Label2"), 3, 0,
        1, 3);
    List3 = named(new QListWidget(this), "List3");
    right->addWidget(List3, 4, 0, 1, 3);
    right->addWidget(named(new QLabel(QStringLiteral("Crop"), this), "Label7"), 5, 0, 1, 3);
    List2 = named(new QListWidget(this), "List2");
    List2->setMaximumHeight(110);
    right->addWidget(List2, 6, 0, 1, 3);
    // The linked-components list and the edit column take the spare space when the window grows.
    right->setRowStretch(4, 1);
    right->setColumnStretch(1, 1);

    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    auto* bottom = new QHBoxLayout;
    auto* Command5 = named(new QPushButton(QStringLiteral("Close"), this), "Command5");
    auto* Command2 = named(new QPushButton(QStringLiteral("Save"), this), "Command2");
    bottom->addWidget(Command5);
    bottom->addStretch();
    bottom->addWidget(Command2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(bottom);
    keep_enter_in_boxes(*this);

    // Set once here; refresh never changes it, so the button keeps this state for the life of the
    // window.
    Command1->setEnabled(model_.Command1_enabled());
    // The Search button and Enter in the search box run the same logic step.
    connect(Command6, &QPushButton::clicked, this,
            [this] { run([this] { model_.Command6_click(); }); });
    connect(Text1, &QLineEdit::returnPressed, this,
            [this] { run([this] { model_.Command6_click(); }); });
    // A category or component choice goes through run, since the logic may refill the lists and
    // boxes in response.
    connect(Combo1, &QComboBox::currentIndexChanged, this,
            [this](int index) { run([this, index] { model_.choose_category(index); }); });
    connect(List1, &QListWidget::currentRowChanged, this,
            [this](int row) { run([this, row] { model_.choose_component(row); }); });
    on_double_click(*List1,
                    [this](const QModelIndex&) { run([this] { model_.List1_dblclick(); }); });
    // Only the index is stored: no controls are taken and nothing is redrawn, so this choice shows
    // no other effect until the next event.
    connect(Combo2, &QComboBox::currentIndexChanged, this,
            [this](int index) { model_.Combo2.setListIndex(index); });
    connect(Command1, &QPushButton::clicked, this,
            [this] { run([this] { model_.Command1_click(); }); });
    connect(Command2, &QPushButton::clicked, this,
            [this] { run([this] { model_.Command2_click(); }); });
    connect(Command3, &QPushButton::clicked, this,
            [this] { run([this] { model_.Command3_click(); }); });
    connect(Command4, &QPushButton::clicked, this,
            [this] { run([this] { model_.Command4_click(); }); });
    connect(Command7, &QPushButton::clicked, this,
            [this] { run([this] { model_.Command7_click(); }); });
    connect(Command8, &QPushButton::clicked, this,
            [this] { run([this] { model_.Command8_click(); }); });
    // "Close" goes through accept, which calls done, so it asks about edits like every other way
    // of closing.
    connect(Command5, &QPushButton::clicked, this, &QDialog::accept);
    // The first refresh shows the logic's starting state in every control.
    refresh();
}

// The question runs inside run so the edits still in the controls are taken first; the window
// closes only when the logic answers true.
void CompManDialog::done(int result) {
    bool leave = false;
    run([this, &leave] { leave = model_.may_leave_component(); });
    if (leave) QDialog::done(result);
}

void CompManDialog::take_controls() {
    model_.Text1 = Text1->text();
    model_.Text2 = Text2->text();
    model_.Text3 = Text3->text();
    model_.Text4 = Text4->text();
    model_.Option1 = Option1->isChecked();
    // Copies the check states of both tick lists into the logic's lists.
    take_ticks(*List2, model_.List2);
    take_ticks(*List3, model_.List3);
}

// Taking the controls first lets the step see the current edits; refresh afterwards shows its
// result, and focus comes last so it lands on the redrawn form.
void CompManDialog::run(const std::function<void()>& event) {
    take_controls();
    event();
    refresh();
    focus_control(*this, model_.focus);
}

void CompManDialog::refresh() {
    show_list(model_.Combo1, *Combo1);
    show_list(model_.List1, *List1);
    show_list(model_.List3, *List3, true);
    show_list(model_.List2, *List2, true);
    show_list(model_.Combo2, *Combo2);
    Label4->setText(model_.Label4);
    Label6->setText(model_.Label6);
    Text1->setText(model_.Text1);
    Text2->setText(model_.Text2);
    Text3->setText(model_.Text3);
    Text4->setText(model_.Text4);
    // Both options are set so the pair always matches Option1; setting Option2 is what moves the
    // choice when Option1 turns false.
    Option1->setChecked(model_.Option1);
    Option2->setChecked(!model_.Option1);
    Frame1->setVisible(model_.Frame1);
}

// The add-component opener captures `shown` by reference and it is set after construction, so the
// add dialog opens over this window; the opener is only reached from a click during exec.
void show_comp_man(ProgramState& state, DialogService& dialogs, QWidget* parent,
                   std::function<void(const QString& component_name)> data_editor) {
    CompManOpeners openers;
    // May be empty; the logic then does nothing on a double-click.
    openers.data_editor = std::move(data_editor);
    CompManDialog* shown = nullptr;
    openers.comp_add = [&] { show_comp_add(state, dialogs, shown); };
    CompManDialog dialog(state, dialogs, std::move(openers), parent);
    shown = &dialog;
    dialog.exec();
}

}  // namespace kestran
