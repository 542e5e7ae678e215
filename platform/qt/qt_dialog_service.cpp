#include "qt_dialog_service.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>

#include "file_dialog_names.h"
#include "file_paths.h"
#include "msgbox_default_button.h"

namespace kestran {

int QtDialogService::MsgBox(const QString& prompt, int style, const QString& title) {
    QMessageBox box;
    box.setWindowTitle(title.isEmpty() ? QApplication::applicationName() : title);
    box.setText(prompt);
    switch (style & 0x70) {
        case msgbox::Critical:
            box.setIcon(QMessageBox::Critical);
            break;
        case msgbox::Question:
            box.setIcon(QMessageBox::Question);
            break;
        case msgbox::Exclamation:
            box.setIcon(QMessageBox::Warning);
            break;
        case msgbox::Information:
            box.setIcon(QMessageBox::Information);
            break;
    }
    QList<QMessageBox::StandardButton> buttons;
    switch (style & 0x7) {
        case msgbox::OKCancel:
            buttons = {QMessageBox::Ok, QMessageBox::Cancel};
            break;
        case msgbox::YesNoCancel:
            buttons = {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
            break;
        case msgbox::YesNo:
            buttons = {QMessageBox::Yes, QMessageBox::No};
            break;
        default:
            buttons = {QMessageBox::Ok};
    }
    for (const QMessageBox::StandardButton button : buttons) box.addButton(button);
    const qsizetype default_button = (style & 0x300) / msgbox::DefaultButton2;
    if (default_button > 0 && default_button < buttons.size())
        box.setDefaultButton(buttons[default_button]);
    // A short message makes a box narrower than its title bar needs, and the window manager then
    // drops the caption: a spacer under the text keeps room for the title and the bar's buttons.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(box.fontMetrics().horizontalAdvance(box.windowTitle()) + 120,
                                      0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    switch (box.exec()) {
        case QMessageBox::Yes:
            return msgbox::Yes;
        case QMessageBox::No:
            return msgbox::No;
        case QMessageBox::Cancel:
            return msgbox::Cancel;
        default:
            return msgbox::OK;
    }
}

std::optional<QString> QtDialogService::InputBox(const QString& prompt, const QString& title,
                                                 const QString& default_text) {
    bool ok = false;
    const QString text =
        QInputDialog::getText(nullptr, title, prompt, QLineEdit::Normal, default_text, &ok);
    if (!ok) return std::nullopt;
    return text;
}

QString QtDialogService::open_file(const QString& title, const QString& folder,
                                   const QString& filter) {
    return QFileDialog::getOpenFileName(nullptr, title, existing_dialog_folder(folder), filter);
}

QString QtDialogService::save_file(const QString& title, const QString& folder,
                                   const QString& filter, const QString& file_name) {
    QFileDialog dialog(nullptr, title, existing_dialog_folder(folder), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The dialog adds the extension before it asks about replacing a file, so the question
    // names the file that will be written.
    dialog.setDefaultSuffix(filter_extension(filter));
    dialog.selectFile(file_name);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    // A name typed with folders in it comes back as typed, ".." after a link included.
    const QString chosen = absolute_file_path(dialog.selectedFiles().front());
    const QString path = with_filter_extension(chosen, filter);
    // A desktop's own dialog may hand the name back as typed; the file it names then was never
    // asked about.
    if (path != chosen && QFileInfo::exists(path) &&
        MsgBox(QStringLiteral("%1 already exists.\nDo you want to replace it?")
                   .arg(QDir::toNativeSeparators(path)),
               msgbox::YesNo + msgbox::Exclamation, title) != msgbox::Yes)
        return {};
    return path;
}

std::optional<int> QtDialogService::choose_color(int initial) {
    const QColor start(initial & 0xFF, (initial >> 8) & 0xFF, (initial >> 16) & 0xFF);
    const QColor chosen = QColorDialog::getColor(start);
    if (!chosen.isValid()) return std::nullopt;
    return chosen.red() + 256 * chosen.green() + 65536 * chosen.blue();
}

}  // namespace kestran
