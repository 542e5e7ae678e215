#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QStringList>
#include <QTimer>
#include <vector>

namespace kestran::test {

// Answers the print windows a window opens as a user who prints to a PDF file does, while it
// lives: a print preview gets its Print button pressed; the print dialog "Print to File (PDF)",
// the file's name and Print; the question whether to overwrite the file Yes. Any other message
// box is closed and the print dialog under it cancelled. `seen` lists what was answered, each as
// "preview", "print dialog" or the message's text.
class PrintToFileAnswers {
  public:
    explicit PrintToFileAnswers(QString path) : path_(std::move(path)) {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] { answer(); });
        timer_.start();
    }

    QStringList seen;

  private:
    // Each window is answered once, after this call has returned: the answer opens the next
    // window modally, which this timer must be free to answer.
    void answer() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return;
        for (const QPointer<QWidget>& done : answered_)
            if (done == modal) return;
        answered_.emplace_back(modal);
        if (auto* preview = qobject_cast<QPrintPreviewDialog*>(modal)) {
            seen << QStringLiteral("preview");
            for (QAction* action : preview->findChildren<QAction*>())
                if (action->text() == QLatin1String("Print"))
                    return QTimer::singleShot(0, action, &QAction::trigger);
        } else if (auto* dialog = qobject_cast<QPrintDialog*>(modal)) {
            seen << QStringLiteral("print dialog");
            auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
            auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
            if (!printers || !file) return QTimer::singleShot(0, dialog, &QDialog::reject);
            printers->setCurrentIndex(printers->findText(QStringLiteral("Print to File (PDF)")));
            file->setText(path_);
            // The button, not accept(): the button checks the file first, as for a user.
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            QAbstractButton* print = buttons ? buttons->button(QDialogButtonBox::Ok) : nullptr;
            if (print) return QTimer::singleShot(0, print, &QAbstractButton::click);
            QTimer::singleShot(0, dialog, &QDialog::accept);
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            seen << box->text();
            QAbstractButton* yes = box->button(QMessageBox::Yes);
            if (yes) return QTimer::singleShot(0, yes, &QAbstractButton::click);
            QTimer::singleShot(0, box, [box] {
                QWidget* under = box->parentWidget();
                box->done(QMessageBox::Ok);
                if (auto* dialog = qobject_cast<QPrintDialog*>(under)) dialog->reject();
            });
        }
    }

    QString path_;
    QTimer timer_;
    std::vector<QPointer<QWidget>> answered_;
};

}  // namespace kestran::test
