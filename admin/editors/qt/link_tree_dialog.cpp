/*
 * Builds the one window shown for both link-tree editors and passes its events to the editor. Node
 * choices, candidate double-clicks and the Add and Delete buttons go through run(), which for the
 * structure editor first copies the Auto check box into the logic, then performs the step and
 * redraws the tree, the candidates and the box. The structure editor adds the box and a Save
 * button and may refuse a node change or closing; the enterprise map gets a hidden button for its
 * multiple-link check. Each show function puts the editor and a wait pointer on its stack.
 */
#include "link_tree_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dialog_keys.h"
#include "double_click.h"
#include "key_choice.h"
#include "model_widgets.h"
#include "tree_widgets.h"

namespace kestran {
namespace {

// The wait pointer of the window's long steps.
class WaitPointer : public BusyIndicator {
  public:
    // Qt keeps override cursors on a stack, so each busy call with true must be matched by one
    // with false or the wait cursor stays.
    void set_busy(bool busy) override {
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    }
};

}  // namespace

LinkTreeDialog::LinkTreeDialog(LinkTreeEditor& editor, CompStructure* structure,
                               const QString& caption, QWidget* parent)
    : QDialog(parent), editor_(editor), structure_(structure) {
    setWindowTitle(caption);
    resize(structure ? 760 : 667, structure ? 460 : 392);
    auto* layout = new QGridLayout(this);
    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->header()->hide();
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    auto* Command2 = new QPushButton(QStringLiteral("Add <<"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    auto* Command1 = new QPushButton(QStringLiteral("Delete >>"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    auto* Command3 = new QPushButton(QStringLiteral("Close"), this);
    Command3->setObjectName(QStringLiteral("Command3"));
    auto* middle = new QVBoxLayout;
    middle->addWidget(Command2);
    middle->addStretch();
    // A non-null `structure_` decides the extra controls; Check1 stays null otherwise, and run and
    // refresh touch it only under the same test.
    if (structure_) {
        Check1 = new QCheckBox(QStringLiteral("Auto check"), this);
        Check1->setObjectName(QStringLiteral("Check1"));
        auto* Command4 = new QPushButton(QStringLiteral("Save"), this);
        Command4->setObjectName(QStringLiteral("Command4"));
        middle->addWidget(Check1);
        middle->addWidget(Command4);
        middle->addStretch();
        connect(Command4, &QPushButton::clicked, this, [this] {
            run([this] {
                structure_->Check1 = Check1->isChecked();
                structure_->Command4_click();
            });
        });
    } else {
        // The multiple-link check: nothing shows its button.
        auto* Command4 = new QPushButton(QStringLiteral("Command4"), this);
        Command4->setObjectName(QStringLiteral("Command4"));
        Command4->hide();
        connect(Command4, &QPushButton::clicked, this,
                [this] { static_cast<EntMap&>(editor_).Command4_click(); });
    }
    middle->addWidget(Command1);
    layout->addWidget(TreeView1, 0, 0);
    layout->addLayout(middle, 0, 1);
    layout->addWidget(List1, 0, 2);
    layout->addWidget(Command3, 1, 0, Qt::AlignLeft);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(2, 1);
    keep_enter_in_boxes(*this);

    // The node the user reaches, by a click or a key, is the one the commands act on; an edited
    // tick kept keeps its link selected.
    const auto choose_node = [this](int index) {
        // Starts true so the enterprise map, which only selects, always takes the node; the
        // structure editor may answer false, and that result is returned to the key handler.
        bool taken = true;
        run([this, index, &taken] {
            if (structure_)
                taken = structure_->choose_node(index);
            else
                editor_.TreeView1.setSelectedItem(index);
        });
        return taken;
    };
    connect(TreeView1, &QTreeWidget::itemClicked, this, [choose_node](QTreeWidgetItem* item) {
        // Each widget item carries the model's node index in column 0 under Qt::UserRole.
        choose_node(item->data(0, Qt::UserRole).toInt());
    });
    choose_on_keys(*TreeView1, [choose_node](const QModelIndex& node) {
        return choose_node(node.data(Qt::UserRole).toInt());
    });
    connect(TreeView1, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
        // Expanding or collapsing is recorded in the model so the node state it holds matches the
        // widget when the tree is shown again.
        editor_.TreeView1.node(item->data(0, Qt::UserRole).toInt()).Expanded = true;
    });
    connect(TreeView1, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
        editor_.TreeView1.node(item->data(0, Qt::UserRole).toInt()).Expanded = false;
    });
    // Only the candidate row is stored; nothing is redrawn.
    connect(List1, &QListWidget::currentRowChanged, this,
            [this](int row) { editor_.List1.setListIndex(row); });
    on_double_click(*List1,
                    [this](const QModelIndex&) { run([this] { editor_.List1_dblclick(); }); });
    connect(Command2, &QPushButton::clicked, this,
            [this] { run([this] { editor_.Command2_click(); }); });
    connect(Command1, &QPushButton::clicked, this,
            [this] { run([this] { editor_.Command1_click(); }); });
    connect(Command3, &QPushButton::clicked, this, &QDialog::accept);
    refresh();
}

void LinkTreeDialog::done(int result) {
    bool leave = true;
    // `leave` starts true so the enterprise map closes without asking; the structure editor's
    // answer may keep the window open.
    if (structure_) run([this, &leave] { leave = structure_->may_leave_link(); });
    if (leave) QDialog::done(result);
}

void LinkTreeDialog::run(const std::function<void()>& event) {
    // The box is copied before every step, so a node change or close judges the tick as the user
    // left it.
    if (structure_) structure_->Check1 = Check1->isChecked();
    event();
    refresh();
}

void LinkTreeDialog::refresh() {
    show_tree(editor_.TreeView1, *TreeView1);
    show_list(editor_.List1, *List1);
    // Writing the box back shows the flag of a newly chosen link, or the stored one after a No.
    if (structure_) Check1->setChecked(structure_->Check1);
}

void show_comp_structure(const ProgramState& state, DialogService& dialogs, QWidget* parent) {
    // Declared before the editor, so it is destroyed after the editor that holds its address.
    WaitPointer pointer;
    CompStructure editor(state, dialogs, &pointer);
    // The same editor is passed twice: as the common editor and as the structure editor that
    // enables the box and Save.
    LinkTreeDialog dialog(editor, &editor, QStringLiteral("Component Structure"), parent);
    dialog.setObjectName(QStringLiteral("CompStructure"));
    dialog.exec();
}

void show_ent_map(const ProgramState& state, DialogService& dialogs, QWidget* parent) {
    WaitPointer pointer;
    EntMap editor(state, dialogs, &pointer);
    LinkTreeDialog dialog(editor, nullptr, QStringLiteral("Enterprise Component Structure"),
                          parent);
    dialog.setObjectName(QStringLiteral("EntMap"));
    dialog.exec();
}

}  // namespace kestran
