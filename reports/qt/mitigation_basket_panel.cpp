#include "mitigation_basket_panel.h"

#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QPushButton>

#include "basket_pictures.h"
#include "list_widgets.h"

namespace kestran {
namespace {

const QSize kExpanded(281, 233);
constexpr int kPicture = 48;
constexpr int kCornerMargin = 16;

QPushButton* button(QWidget* parent, const char* name, const QString& text, int left) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(left, 200, 57, 25);
    return b;
}

}  // namespace

MitigationBasketPanel::MitigationBasketPanel(MitigationBasket& basket, QWidget* window)
    : QFrame(window), basket_(basket) {
    setObjectName(QStringLiteral("Frame2"));
    setAccessibleName(QStringLiteral("Mitigation basket"));
    setToolTip(QStringLiteral("Click and drag to move"));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setFrameShape(QFrame::Box);
    resize(kExpanded);

    Image1_ = new QLabel(this);
    Image1_->setObjectName(QStringLiteral("Image1"));
    Image1_->setPixmap(empty_basket_picture(kPicture));
    Image1_->setGeometry(0, 0, kPicture, kPicture);
    Image2_ = new QLabel(this);
    Image2_->setObjectName(QStringLiteral("Image2"));
    Image2_->setPixmap(full_basket_picture(kPicture));
    Image2_->setGeometry(0, 0, kPicture, kPicture);
    Image2_->setCursor(Qt::PointingHandCursor);
    Image2_->setToolTip(QStringLiteral("Click to view mitigation options selected"));
    Image2_->installEventFilter(this);

    Label1_ = new QLabel(QStringLiteral("Mitigation Options"), this);
    Label1_->setObjectName(QStringLiteral("Label1"));
    QFont title = Label1_->font();
    title.setPointSize(12);
    title.setBold(true);
    Label1_->setFont(title);
    Label1_->setGeometry(64, 16, 209, 25);
    Label1_->setToolTip(QStringLiteral("Click and drag to move"));
    Label1_->installEventFilter(this);
    installEventFilter(this);

    List1_ = new QListWidget(this);
    List1_->setObjectName(QStringLiteral("List1"));
    List1_->setGeometry(8, 48, 265, 147);
    List1_->setWordWrap(true);
    List1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(List1_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row != basket_.List1().ListIndex()) basket_.List1().setListIndex(row);
    });

    connect(button(this, "Command3", QStringLiteral("Close"), 8), &QPushButton::clicked, this,
            &MitigationBasketPanel::close_panel);
    connect(button(this, "Command6", QStringLiteral("Delete"), 80), &QPushButton::clicked, this,
            [this] {
                basket_.delete_selected();
                show_list();
            });
    connect(button(this, "Command5", QStringLiteral("Clear"), 144), &QPushButton::clicked, this,
            [this] {
                basket_.clear();
                show_list();
            });
    connect(button(this, "Command4", QStringLiteral("Apply"), 216), &QPushButton::clicked, this,
            &MitigationBasketPanel::apply_requested);

    Frame3_ = new QLabel(window);
    Frame3_->setObjectName(QStringLiteral("Frame3"));
    Frame3_->setPixmap(flying_option_picture(32));
    Frame3_->resize(32, 32);
    Frame3_->hide();
    flight_ = new QPropertyAnimation(Frame3_, "pos", this);
    flight_->setDuration(400);
    flight_->setEasingCurve(QEasingCurve::InOutQuad);
    connect(flight_, &QPropertyAnimation::finished, this, [this] {
        Frame3_->hide();
        if (basket_.List1().ListCount() > 0)
            basket_.List1().setListIndex(basket_.List1().ListCount() - 1);
        show_list();
    });

    show_pictures();
    hide();
}

bool MitigationBasketPanel::collapsed() const { return isVisible() && width() == kPicture; }

void MitigationBasketPanel::option_added(QPoint from) {
    show_list();
    show();
    raise();
    flight_->stop();
    Frame3_->move(from);
    Frame3_->show();
    Frame3_->raise();
    flight_->setStartValue(from);
    flight_->setEndValue(pos() + QPoint(27, 0));
    flight_->start();
}

void MitigationBasketPanel::place_top_right(int top) {
    top_ = top;
    move(parentWidget()->width() - width() - kCornerMargin, top_);
}

void MitigationBasketPanel::show_list() {
    kestran::show_list(basket_.List1(), *List1_);
    show_pictures();
}

void MitigationBasketPanel::show_pictures() {
    const bool holding = basket_.List1().ListCount() > 0;
    Image1_->setVisible(!holding);
    Image2_->setVisible(holding);
}

void MitigationBasketPanel::close_panel() {
    if (!Image2_->isVisible()) {
        hide();
        return;
    }
    resize(kPicture, kPicture);
    place_top_right(top_);
}

void MitigationBasketPanel::expand() {
    resize(kExpanded);
    place_top_right(top_);
}

bool MitigationBasketPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Image2_) {
        if (event->type() == QEvent::MouseButtonRelease && width() == kPicture) expand();
        return false;
    }
    if (watched != this && watched != Label1_) return false;
    // Only the mouse events below are QMouseEvents; the filter also sees every other event.
    const auto mouse = [event] { return static_cast<QMouseEvent*>(event); };
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            grab_ = mouse()->globalPosition().toPoint() - pos();
            dragging_ = true;
            static_cast<QWidget*>(watched)->setCursor(Qt::SizeAllCursor);
            return true;
        case QEvent::MouseMove:
            if (dragging_) move(mouse()->globalPosition().toPoint() - grab_);
            return dragging_;
        case QEvent::MouseButtonRelease:
            dragging_ = false;
            static_cast<QWidget*>(watched)->unsetCursor();
            return true;
        default:
            return false;
    }
}

}  // namespace kestran
