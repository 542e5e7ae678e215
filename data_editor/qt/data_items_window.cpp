/*
 * The data items editor dialog: a three-column form whose widgets mirror the fields of `form_`,
 * the object that holds and acts on the item data. Text typed and boxes ticked are written
 * straight into matching form fields, while commands, combo choices and item choices go through
 * `run`, which calls the form and then redraws every widget from it with `refresh`. During a
 * redraw `refreshing_` is set, so that signals raised by the window's own updates do not write
 * back into the form. Every way of closing ends in `done`, which lets the form rule on the shown
 * item's edits before the dialog really closes.
 */
#include "data_items_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialog_keys.h"
#include "key_choice.h"
#include "list_widgets.h"
#include "named_widget.h"

namespace kestran {

// The form is opened before the first `refresh`, and both run after `build`, so the widgets exist
// and show the loaded state from the start.
DataItemsWindow::DataItemsWindow(ProgramState& state, DialogService& dialogs, CreateByName create,
                                 QWidget* parent)
    : QDialog(parent), form_(state, dialogs, std::move(create)) {
    setObjectName(QStringLiteral("DataItems"));
    setWindowTitle(QStringLiteral("Data Items"));
    build();
    keep_enter_in_boxes(*this);
    form_.open();
    refresh();
}

void DataItemsWindow::build() {
    auto* outer = new QVBoxLayout(this);
    auto* menus = new QMenuBar(this);
    outer->setMenuBar(menus);
    QMenu* file = menus->addMenu(QStringLiteral("&File"));
    QAction* save = file->addAction(QStringLiteral("&Save"));
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    QAction* close_action = file->addAction(QStringLiteral("&Close"));

    auto* columns = new QHBoxLayout;
    outer->addLayout(columns, 1);

    auto* left = new QVBoxLayout;
    auto* search_row = new QHBoxLayout;
    text1_ = named(new QLineEdit(this), "Text1");
    auto* search = named(new QPushButton(QStringLiteral("Search"), this), "Command13");
    search->setToolTip(QStringLiteral("Search"));
    search_row->addWidget(text1_, 1);
    search_row->addWidget(search);
    left->addLayout(search_row);
    auto* count_row = new QHBoxLayout;
    check2_ = named(new QCheckBox(QStringLiteral("Show farm outputs only"), this), "Check2");
    label11_ = named(new QLabel(this), "Label11");
    count_row->addWidget(check2_, 1);
    count_row->addWidget(label11_);
    // A fixed caption beside the `Label11` count; nothing updates it.
    count_row->addWidget(named(new QLabel(QStringLiteral("600 max"), this), "Label12"));
    left->addLayout(count_row);
    list1_ = named(new QListWidget(this), "List1");
    left->addWidget(list1_, 1);
    columns->addLayout(left, 2);

    auto* middle = new QVBoxLayout;
    label13_ = named(new QLabel(this), "Label13");
    label13_->setAutoFillBackground(true);
    // The tinted background takes effect because auto-fill is on and the style sheet sets the
    // colour; `refresh` only changes its text.
    label13_->setStyleSheet(QStringLiteral("background-color: #FFE0B0; padding: 2px 6px;"));
    middle->addWidget(label13_, 0, Qt::AlignLeft);
    auto* fields = new QFormLayout;
    text2_ = named(new QLineEdit(this), "Text2");
    text5_ = named(new QLineEdit(this), "Text5");
    text3_ = named(new QLineEdit(this), "Text3");
    text4_ = named(new QLineEdit(this), "Text4");
    combo1_ = named(new QComboBox(this), "Combo1");
    combo2_ = named(new QComboBox(this), "Combo2");
    combo3_ = named(new QComboBox(this), "Combo3");
    fields->addRow(QStringLiteral("Data description"), text2_);
    fields->addRow(QStringLiteral("Data description short"), text5_);
    fields->addRow(QStringLiteral("Units"), text3_);
    fields->addRow(QStringLiteral("Units singular"), text4_);
    fields->addRow(QStringLiteral("Modifier"), combo1_);
    fields->addRow(QStringLiteral("Modifier class"), combo2_);
    fields->addRow(QStringLiteral("Enterprise"), combo3_);
    middle->addLayout(fields);
    auto* economics = new QGridLayout;
    combo4_ = named(new QComboBox(this), "Combo4");
    text6_ = named(new QPlainTextEdit(this), "Text6");
    text6_->setMaximumHeight(90);
    economics->addWidget(new QLabel(QStringLiteral("Economic impact"), this), 0, 0, Qt::AlignTop);
    economics->addWidget(combo4_, 1, 0, Qt::AlignTop);
    // The notes box spans both rows of column 1, and that column and row stretch, so it takes the
    // spare width and height beside the label and combo.
    economics->addWidget(text6_, 0, 1, 2, 1);
    economics->setColumnStretch(1, 1);
    economics->setRowStretch(1, 1);
    middle->addLayout(economics);
    check1_ = named(new QCheckBox(QStringLiteral("Item is a farm output"), this), "Check1");
    middle->addWidget(check1_);
    auto* buttons = new QHBoxLayout;
    auto* save_button = named(new QPushButton(QStringLiteral("Save"), this), "Command1");
    auto* delete_button = named(new QPushButton(QStringLiteral("Delete"), this), "Command4");
    auto* new_item = named(new QPushButton(QStringLiteral("New Item"), this), "Command3");
    auto* new_crop = named(new QPushButton(QStringLiteral("New crop"), this), "Command5");
    auto* close = named(new QPushButton(QStringLiteral("Close"), this), "Command2");
    for (QPushButton* b : {save_button, delete_button, new_item, new_crop}) buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(close);
    middle->addLayout(buttons);
    frame1_ = named(new QGroupBox(QStringLiteral("New crop"), this), "Frame1");
    auto* crop_row = new QHBoxLayout(frame1_);
    text8_ = named(new QLineEdit(frame1_), "Text8");
    text7_ = named(new QLineEdit(frame1_), "Text7");
    auto* add = named(new QPushButton(QStringLiteral("Add"), frame1_), "Command7");
    auto* hide = named(new QPushButton(QStringLiteral("Close"), frame1_), "Command8");
    // A typed `initializer_list` is needed here because the list mixes line edits and buttons, and
    // a plain braced list would not deduce one type; the loop above holds only buttons.
    for (QWidget* w : std::initializer_list<QWidget*>{text8_, text7_, add, hide})
        crop_row->addWidget(w);
    middle->addWidget(frame1_);
    middle->addStretch(1);
    columns->addLayout(middle, 3);

    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Components"), this));
    list2_ = named(new QListWidget(this), "List2");
    right->addWidget(list2_, 3);
    right->addWidget(new QLabel(QStringLiteral("Crop"), this));
    list3_ = named(new QListWidget(this), "List3");
    right->addWidget(list3_, 1);
    columns->addLayout(right, 2);
    resize(1100, 620);

    // `textEdited` fires only when the user types, not on `setText` in `refresh`, so no
    // `refreshing_` guard is needed, and no redraw follows that would reset the cursor.
    connect(text1_, &QLineEdit::textEdited, this, [this](const QString& t) { form_.Text1 = t; });
    // Enter in the search box acts as a click on Search.
    connect(text1_, &QLineEdit::returnPressed, search, &QPushButton::click);
    connect(search, &QPushButton::clicked, this, [this] { run([this] { form_.search(); }); });
    // Kept edits keep the box as it was.
    connect(check2_, &QCheckBox::clicked, this,
            [this](bool on) { run([this, on] { form_.set_outputs_only(on); }); });
    // An item reached by a key is shown as a clicked one is, after the question about the
    // shown item's edits; kept edits keep the highlight on their item.
    const auto choose_item = [this](int row) {
        // `taken` carries the form's answer out of `run`; capturing it by reference is sound
        // because `run` calls the operation before returning.
        bool taken = false;
        run([this, row, &taken] { taken = form_.choose_item(row); });
        return taken;
    };
    connect(list1_, &QListWidget::itemClicked, this,
            [this, choose_item](QListWidgetItem* item) { choose_item(list1_->row(item)); });
    // The key handler gets back whether the form accepted the move, so a refused move can leave
    // the highlight where it was.
    choose_on_keys(*list1_,
                   [choose_item](const QModelIndex& entry) { return choose_item(entry.row()); });
    // Each connection holds a reference to a field of `form_`, a member of this window, and it
    // dies with the window because `this` is its context.
    const auto bind_text = [this](QLineEdit* edit, QString& field) {
        connect(edit, &QLineEdit::textEdited, this, [&field](const QString& t) { field = t; });
    };
    bind_text(text2_, form_.Text2);
    bind_text(text5_, form_.Text5);
    bind_text(text3_, form_.Text3);
    bind_text(text4_, form_.Text4);
    bind_text(text8_, form_.Text8);
    bind_text(text7_, form_.Text7);
    // Unlike `textEdited`, `textChanged` also fires on `setPlainText` in `refresh`, so the guard
    // stops a redraw from writing back.
    connect(text6_, &QPlainTextEdit::textChanged, this, [this] {
        if (!refreshing_) form_.Text6 = text6_->toPlainText();
    });
    // `clicked` comes only from the user, so a redraw's `setChecked` does not reach the form.
    connect(check1_, &QCheckBox::clicked, this, [this](bool on) { form_.Check1 = on; });
    const auto bind_combo = [this](QComboBox* combo, ListModel& list) {
        // `activated` fires only on a user choice; going through `run` lets whatever the new index
        // changes in the form show in every widget.
        connect(combo, qOverload<int>(&QComboBox::activated), this,
                [this, &list](int i) { run([&list, i] { list.setListIndex(i); }); });
    };
    bind_combo(combo1_, form_.Combo1);
    bind_combo(combo2_, form_.Combo2);
    bind_combo(combo3_, form_.Combo3);
    bind_combo(combo4_, form_.Combo4);
    const auto bind_ticks = [this](QListWidget* view, ListModel& list) {
        connect(view, &QListWidget::itemChanged, this, [this, view, &list](QListWidgetItem* item) {
            // `itemChanged` also fires when `show_list` sets check states during a redraw, so only
            // a user's tick is passed to the form.
            if (!refreshing_) list.setSelected(view->row(item), item->checkState() == Qt::Checked);
        });
    };
    bind_ticks(list2_, form_.List2);
    bind_ticks(list3_, form_.List3);
    connect(save, &QAction::triggered, this, [this] {
        // The form's answer is read after the redraw, so focus moves to the description box only
        // once the refused name is on screen.
        DataItemSave saved = DataItemSave::Saved;
        run([this, &saved] { saved = form_.save(); });
        // The refused description is the one to amend.
        if (saved == DataItemSave::NameTaken) text2_->setFocus(Qt::OtherFocusReason);
    });
    // The Save button, the menu entry and Ctrl+S all share one path.
    connect(save_button, &QPushButton::clicked, save, &QAction::trigger);
    connect(delete_button, &QPushButton::clicked, this,
            [this] { run([this] { form_.delete_item(); }); });
    connect(new_item, &QPushButton::clicked, this, [this] { run([this] { form_.new_item(); }); });
    // The "New crop" box's visibility is a form field, which `refresh` applies to `frame1_`.
    connect(new_crop, &QPushButton::clicked, this,
            [this] { run([this] { form_.Frame1_visible = true; }); });
    connect(hide, &QPushButton::clicked, this,
            [this] { run([this] { form_.Frame1_visible = false; }); });
    connect(add, &QPushButton::clicked, this, [this] { run([this] { form_.add_crop_copies(); }); });
    // `accept` ends in `done`, so closing by this button or by the menu is checked by the form
    // just as any other close is.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(close_action, &QAction::triggered, this, &QDialog::accept);
}

// The form is asked first; the redraw shows any effect of that question, for example a save made
// or edits kept, and when the form refuses the dialog stays open on the item.
void DataItemsWindow::done(int result) {
    const bool leave = form_.may_leave_item();
    refresh();
    if (leave) QDialog::done(result);
}

// Each command, whatever it touched, is followed by a full redraw, so no widget is left showing
// stale form state.
void DataItemsWindow::run(const std::function<void()>& operation) {
    operation();
    refresh();
}

// `refreshing_` stays set for the whole pass, since `show_list` and `setPlainText` below raise
// change signals that the handlers in `build` must ignore.
void DataItemsWindow::refresh() {
    refreshing_ = true;
    text1_->setText(form_.Text1);
    check2_->setChecked(form_.Check2);
    label11_->setText(form_.Label11);
    // A zero value shows an empty label rather than "0".
    label13_->setText(form_.Label13 == 0 ? QString() : QString::number(form_.Label13));
    show_list(form_.List1, *list1_);
    text2_->setText(form_.Text2);
    text5_->setText(form_.Text5);
    text3_->setText(form_.Text3);
    text4_->setText(form_.Text4);
    show_list(form_.Combo1, *combo1_);
    show_list(form_.Combo2, *combo2_);
    show_list(form_.Combo3, *combo3_);
    show_list(form_.Combo4, *combo4_);
    // The notes box is reset only when it differs, so a redraw after typing there keeps the cursor
    // and undo history.
    if (text6_->toPlainText() != form_.Text6) text6_->setPlainText(form_.Text6);
    check1_->setChecked(form_.Check1);
    show_list(form_.List2, *list2_, true);
    show_list(form_.List3, *list3_, true);
    frame1_->setVisible(form_.Frame1_visible);
    text8_->setText(form_.Text8);
    text7_->setText(form_.Text7);
    refreshing_ = false;
}

void show_data_items(ProgramState& state, DialogService& dialogs, QWidget* parent,
                     CreateByName create) {
    // The window lives on the stack for the duration of `exec`, which blocks until `done` lets it
    // close.
    DataItemsWindow window(state, dialogs, std::move(create), parent);
    window.exec();
}

}  // namespace kestran
