#include "policy_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace kestran {

namespace {

constexpr int kSize = 24;

// A sheet of paper with its top right corner folded `fold` in.
void sheet(QPainter& p, QRectF r, qreal fold = 5) {
    QPainterPath path;
    path.moveTo(r.topLeft());
    path.lineTo(r.right() - fold, r.top());
    path.lineTo(r.right(), r.top() + fold);
    path.lineTo(r.bottomRight());
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    p.setBrush(Qt::white);
    p.drawPath(path);
}

void lines(QPainter& p, QRectF r, qreal first = 6) {
    for (qreal y = r.top() + first; y < r.bottom() - 2; y += 3)
        p.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 3, y));
}

void bars(QPainter& p, QRectF r) {
    const QColor colours[] = {QColor(0x3B, 0x82, 0xC4), QColor(0xEB, 0xA1, 0x33),
                              QColor(0x2E, 0x8B, 0x3E)};
    const qreal heights[] = {0.5, 0.9, 0.7};
    const qreal width = r.width() / 3;
    for (int i = 0; i < 3; ++i) {
        p.setBrush(colours[i]);
        const qreal height = r.height() * heights[i];
        p.drawRect(QRectF(r.left() + i * width, r.bottom() - height, width - 0.8, height));
    }
}

// One tree picture, drawn on a 16 x 16 grid at `size` pixels.
QPixmap tree_pixmap(int image, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 16.0, size / 16.0);
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 0.8));
    switch (image) {
        case 1:
            p.setBrush(QColor(0xF0, 0xC0, 0x40));
            p.drawRect(QRectF(1, 3, 6, 2));
            sheet(p, QRectF(4, 1.5, 9, 9), 3);
            p.setBrush(QColor(0xF0, 0xC0, 0x40));
            p.drawRect(QRectF(1, 5, 14, 9.5));
            break;
        case 3:
            sheet(p, QRectF(2.5, 1, 11, 14), 3);
            lines(p, QRectF(2.5, 1, 11, 9), 3);
            p.setBrush(QColor(0xC0, 0x20, 0x20));
            p.drawEllipse(QPointF(10, 11.5), 2.5, 2.5);
            break;
        case 4:
            p.setBrush(Qt::white);
            p.drawRect(QRectF(1, 2, 14, 12));
            p.setBrush(QColor(0x3B, 0x82, 0xC4));
            p.drawRect(QRectF(1, 2, 14, 3));
            for (const qreal y : {8.0, 11.0}) p.drawLine(QPointF(1, y), QPointF(15, y));
            for (const qreal x : {5.5, 10.0}) p.drawLine(QPointF(x, 5), QPointF(x, 14));
            break;
        case 5:
            bars(p, QRectF(2.5, 2, 12, 11));
            p.drawLine(QPointF(1.5, 1.5), QPointF(1.5, 14.5));
            p.drawLine(QPointF(1.5, 14.5), QPointF(15, 14.5));
            break;
        case 6:
            sheet(p, QRectF(2.5, 1, 11, 14), 3);
            bars(p, QRectF(5, 7, 6, 6));
            p.setBrush(QColor(0xEB, 0xA1, 0x33));
            p.drawRect(QRectF(2.5, 4, 8, 1.5));
            break;
    }
    return pixmap;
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

QIcon project_tree_picture(int image) {
    if (image != 1 && (image < 3 || image > 6)) return {};
    QIcon icon;
    // The selected node shows its own picture, not one tinted with the selection's colour.
    for (const int size : {16, 32})
        for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Selected})
            icon.addPixmap(tree_pixmap(image, size), mode);
    return icon;
}

}  // namespace kestran
