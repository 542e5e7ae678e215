#include "dialog_keys.h"

#include <QDialog>
#include <QPushButton>

namespace kestran {

void keep_enter_in_boxes(QDialog& dialog) {
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
}

}  // namespace kestran
