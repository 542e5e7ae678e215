#include "basket_pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace kestran {
namespace {

const QColor kWicker(150, 100, 40);
const QColor kWickerDark(100, 62, 20);
const QColor kLeaf(60, 150, 60);

// A basket seen from the front, with room above its rim for what it holds.
QPixmap basket(int size, bool holding) {
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 48.0, size / 48.0);
    if (holding) {
        p.setPen(QPen(kLeaf.darker(140), 1));
        p.setBrush(kLeaf);
        p.drawEllipse(QRectF(10, 12, 14, 14));
        p.drawEllipse(QRectF(20, 8, 14, 16));
        p.setBrush(QColor(220, 60, 40));
        p.drawEllipse(QRectF(26, 14, 12, 12));
    }
    p.setPen(QPen(kWickerDark, 3));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(12, 4, 24, 32), 0, 180 * 16);
    QPainterPath body;
    body.moveTo(4, 22);
    body.lineTo(44, 22);
    body.lineTo(38, 44);
    body.lineTo(10, 44);
    body.closeSubpath();
    p.setPen(QPen(kWickerDark, 1.5));
    p.setBrush(kWicker);
    p.drawPath(body);
    p.setPen(QPen(kWickerDark, 1));
    for (int y : {29, 36}) p.drawLine(QLineF(6, y, 42, y));
    for (int x : {14, 24, 34}) p.drawLine(QLineF(x, 22, x + (24 - x) * 0.2, 44));
    return picture;
}

}  // namespace

QPixmap empty_basket_picture(int size) { return basket(size, false); }
QPixmap full_basket_picture(int size) { return basket(size, true); }

QPixmap flying_option_picture(int size) {
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kLeaf.darker(150), 1));
    p.setBrush(kLeaf);
    p.drawEllipse(QRectF(1, 1, size - 2, size - 2));
    p.setPen(QPen(Qt::white, size / 8.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(size * 0.28, size * 0.52), QPointF(size * 0.45, size * 0.7));
    p.drawLine(QPointF(size * 0.45, size * 0.7), QPointF(size * 0.74, size * 0.32));
    return picture;
}

}  // namespace kestran
