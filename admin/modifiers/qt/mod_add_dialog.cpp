#include "mod_add_dialog.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>

#include "dialog_keys.h"
#include "twips_layout.h"

namespace kestran {

ModAddDialog::ModAddDialog(const ProgramState& state, DialogService& dialogs, QWidget* parent)
    : QDialog(parent), mod_add_(state, dialogs) {
    setWindowTitle(QStringLiteral("Add Modifier"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(twips(5655), twips(1380));
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    place(*Text1, 120, 120, 3855, 1095);
    Text1->installEventFilter(this);
    auto* Command1 = new QPushButton(QStringLiteral("Add"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    place(*Command1, 4080, 120, 1455, 375);
    auto* Command2 = new QPushButton(QStringLiteral("Cancel"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    place(*Command2, 4080, 840, 1455, 375);
    keep_enter_in_boxes(*this);
    connect(Command1, &QPushButton::clicked, this, &ModAddDialog::add);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

void ModAddDialog::add() {
    mod_add_.Text1 = Text1->toPlainText();
    if (mod_add_.Command1_click())
        accept();
    else
        Text1->setFocus();
}

bool ModAddDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Text1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            add();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void show_mod_add(const ProgramState& state, DialogService& dialogs, QWidget* parent) {
    ModAddDialog dialog(state, dialogs, parent);
    dialog.exec();
}

}  // namespace kestran
