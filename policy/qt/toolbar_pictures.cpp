#include "toolbar_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace kestran {

namespace {

constexpr int kSize = 24;

void sheet(QPainter& p, QRectF r) {
    QPainterPath path;
    path.moveTo(r.topLeft());
    path.lineTo(r.right() - 5, r.top());
    path.lineTo(r.right(), r.top() + 5);
    path.lineTo(r.bottomRight());
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    p.setBrush(Qt::white);
    p.drawPath(path);
}

void lines(QPainter& p, QRectF r) {
    for (qreal y = r.top() + 6; y < r.bottom() - 2; y += 3)
        p.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 3, y));
}

}  // namespace

QIcon toolbar_picture(const QString& key) {
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.2));
    if (key == u"New") {
        sheet(p, QRectF(5, 2, 14, 20));
    } else if (key == u"Open") {
        p.setBrush(QColor(0xF0, 0xC0, 0x40));
        p.drawRect(QRectF(2, 7, 19, 13));
        p.drawRect(QRectF(2, 4, 8, 3));
    } else if (key == u"Save") {
        p.setBrush(QColor(0x40, 0x60, 0xA0));
        p.drawRoundedRect(QRectF(3, 3, 18, 18), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 3, 10, 7));
        p.drawRect(QRectF(6, 14, 12, 7));
    } else if (key == u"Calc") {
        p.setBrush(QColor(0xD8, 0xD8, 0xD0));
        p.drawRoundedRect(QRectF(4, 2, 16, 20), 2, 2);
        p.setBrush(QColor(0xB0, 0xD8, 0xB0));
        p.drawRect(QRectF(7, 5, 10, 4));
        p.setBrush(QColor(0x60, 0x60, 0x60));
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) p.drawRect(QRectF(7 + col * 4, 11 + row * 3.5, 2, 2));
    } else if (key == u"Print") {
        sheet(p, QRectF(7, 2, 10, 8));
        p.setBrush(QColor(0x90, 0x90, 0x90));
        p.drawRoundedRect(QRectF(2, 9, 20, 9), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 15, 10, 7));
    } else if (key == u"Copy") {
        sheet(p, QRectF(3, 2, 11, 15));
        sheet(p, QRectF(9, 7, 11, 15));
        lines(p, QRectF(9, 7, 11, 15));
    } else if (key == u"Paste") {
        p.setBrush(QColor(0xB0, 0x80, 0x40));
        p.drawRoundedRect(QRectF(3, 4, 14, 18), 2, 2);
        p.setBrush(QColor(0xC0, 0xC0, 0xC0));
        p.drawRect(QRectF(7, 2, 6, 4));
        sheet(p, QRectF(10, 9, 11, 13));
        lines(p, QRectF(10, 9, 11, 13));
    }
    return QIcon(pixmap);
}

}  // namespace kestran
