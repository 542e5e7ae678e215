/*
 * Draws the selection trees' node pictures with QPainter instead of loading them from files.
 * `tree_picture` checks the image number and has `draw` render it at 16 and 32 pixels into one
 * icon. `draw` scales the painter so that every helper paints in the same 16 x 16 coordinates,
 * whatever the pixel size.
 */
#include "tree_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <array>

namespace kestran {
namespace {

const QColor kInk(0x5A, 0x63, 0x70);
const QColor kPaper(0xFA, 0xFA, 0xF7);
const QColor kGreen(0x2E, 0x8B, 0x3E);
const QColor kRed(0xD0, 0x20, 0x20);
const QColor kBlue(0x3B, 0x82, 0xC4);
const QColor kStraw(0xE8, 0xC5, 0x3A);
const QColor kRust(0xC0, 0x4A, 0x1C);

// A page with a folded corner.
void page(QPainter& p, const QColor& paper) {
    // Plain paper gets the ink outline; a coloured page is outlined in a darker shade of its own
    // colour.
    p.setPen(QPen(paper == kPaper ? kInk : paper.darker(140), 0.6));
    p.setBrush(paper);
    // The folded corner is the cut from (10, 1.5) to (13.5, 5). The page spans x 3 to 13.5 and y
    // 1.5 to 14.5.
    p.drawPolygon(QPolygonF({QPointF(3, 1.5), QPointF(10, 1.5), QPointF(13.5, 5),
                             QPointF(13.5, 14.5), QPointF(3, 14.5)}));
}

void form_lines(QPainter& p) {
    p.setPen(QPen(kInk, 1));
    // Three rules at y 6, 8.5 and 11, kept inside the page's edges at x 5 to 11.5.
    for (double y : {6.0, 8.5, 11.0}) p.drawLine(QPointF(5, y), QPointF(11.5, y));
}

void letter(QPainter& p, const QString& text) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(10);
    p.setFont(font);
    p.setPen(Qt::white);
    // The rectangle is the page's body, so the letter is centred on the page drawn under it.
    p.drawText(QRectF(3, 3, 10.5, 11.5), Qt::AlignCenter, text);
}

// A jigsaw piece in the square (x, y, side) with a knob on its right and lower edges.
void piece(QPainter& p, double x, double y, double side, const QColor& fill) {
    // The knob radius is 22% of the side: a side of 6 gives 1.32. Each knob is centred on an
    // edge's midpoint, so half of it bulges outside the square.
    const double knob = side * 0.22;
    QPainterPath path;
    path.addRect(QRectF(x, y, side, side));
    path.addEllipse(QPointF(x + side, y + side / 2), knob, knob);
    path.addEllipse(QPointF(x + side / 2, y + side), knob, knob);
    p.setPen(QPen(fill.darker(160), 0.6));
    p.setBrush(fill);
    // `simplified` merges the square and both circles into one outline, so no line is drawn across
    // the square where the knobs overlap it.
    p.drawPath(path.simplified());
}

void colour_wheel(QPainter& p) {
    const std::array<QColor, 6> sectors{kRed,  QColor(0xF0, 0x9A, 0x1A), kStraw, kGreen,
                                        kBlue, QColor(0x7B, 0x4F, 0xB8)};
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 6; ++i) {
        p.setBrush(sectors[i]);
        // Qt angles are in sixteenths of a degree: sector i starts at i times 60 degrees and spans
        // 60, so the six sectors close the circle.
        p.drawPie(QRectF(1.5, 1.5, 13, 13), i * 60 * 16, 60 * 16);
    }
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(8, 8), 2, 2);
}

void no_entry(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(kRed);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.setBrush(Qt::white);
    // The bar is 8 wide, from x 4 to 12, and 2.4 tall, centred on y 8 (6.8 + 1.2).
    p.drawRect(QRectF(4, 6.8, 8, 2.4));
}

// One picture, drawn on a 16 x 16 grid at `size` pixels.
QPixmap draw(int image, int size) {
    QPixmap picture(size, size);
    // A transparent fill lets the tree's background show around the shapes.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // At 32 pixels the factor is 2, so the page corner (13.5, 14.5) lands at (27, 29).
    p.scale(size / 16.0, size / 16.0);
    switch (image) {
        case 1:
            page(p, kPaper);
            form_lines(p);
            break;
        case 2:
            piece(p, 1, 1, 6, kBlue);
            piece(p, 8, 1, 6, kGreen);
            piece(p, 1, 8, 6, kStraw);
            piece(p, 8, 8, 6, kRust);
            break;
        case 3:
            piece(p, 2, 2, 10, kGreen);
            break;
        case 4:
            colour_wheel(p);
            break;
        case 5:
            page(p, kGreen);
            letter(p, QStringLiteral("M"));
            break;
        case 6:
            page(p, kRed);
            letter(p, QStringLiteral("S"));
            break;
        case 7:
            no_entry(p);
            break;
    }
    return picture;
}

}  // namespace

QIcon tree_picture(int image) {
    // A number outside 1..7 gives a null icon, which shows as no picture.
    if (image < 1 || image > 7) return {};
    QIcon icon;
    // Both sizes go into one icon so that Qt can pick the sharper one for the display.
    for (int size : {16, 32}) icon.addPixmap(draw(image, size));
    return icon;
}

}  // namespace kestran
