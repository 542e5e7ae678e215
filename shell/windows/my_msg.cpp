/*
 * Builds the fixed-size message dialog, placing every control by twip coordinates converted with
 * `px`. The buttons and the second picture start hidden; `miti_calc_options` loads the question
 * into the model and shows only what the model asks for. Each button hands its code to the model
 * and then accepts. `done` passes the check box state to the model once, whichever way the dialog
 * closes. `ask_miti_calc_options` runs that whole sequence and returns the model's result.
 */
#include "my_msg.h"

#include <QCheckBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "dialog_service.h"
#include "question_guard.h"
#include "twips.h"

namespace kestran {
namespace {

// Each of the four twip values is converted separately; for example, the Yes button uses
// `twips_rect(960, 1560, 1335, 375)`.
QRect twips_rect(int left, int top, int width, int height) {
    return {px(left), px(top), px(width), px(height)};
}

}  // namespace

MyMsg::MyMsg(ProgramState& state, SettingsStore& settings, const QString& graphics_folder,
             QWidget* parent)
    // A fixed dialog without a close button: it is answered by its buttons.
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      model_(state, settings) {
    setObjectName(QStringLiteral("MyMsg"));
    setFixedSize(px(6345), px(2505));
    const QDir graphics(graphics_folder);

    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("Label1"));
    message_->setWordWrap(true);
    message_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    message_->setGeometry(twips_rect(960, 120, 5295, 1335));

    auto* picture1 = new QLabel(this);
    picture1->setObjectName(QStringLiteral("Image1"));
    picture1->setPixmap(QPixmap(graphics.filePath(QStringLiteral("mymsg1.png"))));
    picture1->setGeometry(twips_rect(120, 120, 720, 720));
    picture1->hide();
    picture2_ = new QLabel(this);
    picture2_->setObjectName(QStringLiteral("Image2"));
    picture2_->setPixmap(QPixmap(graphics.filePath(QStringLiteral("mymsg2.png"))));
    picture2_->setGeometry(twips_rect(120, 1080, 720, 720));
    picture2_->hide();

    // The code reaches the model before `accept`, so the answer is already set when `done` runs.
    const auto button = [this](const char* name, const QString& caption, int left, int code) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(twips_rect(left, 1560, 1335, 375));
        b->hide();
        connect(b, &QPushButton::clicked, this, [this, code] {
            model_.press(code);
            accept();
        });
        return b;
    };
    // All three share the top 1560 and width 1335; their lefts 960, 2400 and 3840 leave a 105-twip
    // gap between buttons.
    yes_ = button("Command1", QStringLiteral("Yes"), 960, msgbox::Yes);
    no_ = button("Command2", QStringLiteral("No"), 2400, msgbox::No);
    cancel_ = button("Command3", QStringLiteral("Cancel"), 3840, msgbox::Cancel);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(px(120), px(2040) - 1, px(6240 - 120), 2);

    check_ = new QCheckBox(QStringLiteral("Do not show this dialog again"), this);
    check_->setObjectName(QStringLiteral("Check1"));
    check_->setGeometry(twips_rect(120, 2160, 5295, 255));
    ask_as_question(*this);
}

void MyMsg::miti_calc_options() {
    model_.miti_calc_options();
    // Moves from its constructed top of 1080 twips up to the top-left slot beside the message.
    picture2_->move(px(120), px(120));
    picture2_->setVisible(true);
    setWindowTitle(model_.caption());
    message_->setText(model_.message());
    yes_->setVisible(model_.yes_visible());
    no_->setVisible(model_.no_visible());
    cancel_->setVisible(model_.cancel_visible());
    // The pair sits about the middle with a 60-twip gap.
    yes_->move(px(6345 / 2 - 30 - 1335), yes_->y());
    no_->move(yes_->x() + yes_->width() + px(60), no_->y());
}

// `stored_` makes `model_.close` run only once, even if `done` is reached more than once. A close
// without a button, such as Escape, still stores the check box.
void MyMsg::done(int result) {
    if (!stored_) {
        stored_ = true;
        model_.close(check_->isChecked());
    }
    QDialog::done(result);
}

// The answer is read after `exec` returns and while the dialog still exists on the stack.
int ask_miti_calc_options(ProgramState& state, SettingsStore& settings,
                          const QString& graphics_folder, QWidget* parent) {
    MyMsg dialog(state, settings, graphics_folder, parent);
    dialog.miti_calc_options();
    dialog.exec();
    return dialog.answer();
}

}  // namespace kestran
