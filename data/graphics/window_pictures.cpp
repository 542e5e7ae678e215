#include "window_pictures.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace kestran {
namespace {

const QColor kNavy(0x1F, 0x3A, 0x68);
const QColor kLeaf(0x2E, 0x8B, 0x3E);
const QColor kSoil(0x80, 0x40, 0x00);
const QColor kStraw(0xE8, 0xC5, 0x3A);
const QColor kSky(0x3B, 0x82, 0xC4);
const QColor kRust(0xC0, 0x4A, 0x1C);
const QColor kSlate(0x5A, 0x63, 0x70);
const QColor kPaper(0xFA, 0xFA, 0xF7);

using Glyph = std::function<void(QPainter&)>;

// A picture of `w` x `h` pixels; glyphs draw on a 16 x 16 design grid scaled to the picture.
QImage picture(int w, int h, const std::function<void(QPainter&)>& paint) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    paint(p);
    return image;
}

// A rounded tile in `fill` with the glyph drawn over it.
QImage tile(int size, const QColor& fill, const Glyph& glyph) {
    return picture(size, size, [&](QPainter& p) {
        p.scale(size / 16.0, size / 16.0);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
        glyph(p);
    });
}

// A bare glyph without a tile.
QImage glyph_only(int size, const Glyph& glyph) {
    return picture(size, size, [&](QPainter& p) {
        p.scale(size / 16.0, size / 16.0);
        glyph(p);
    });
}

void page(QPainter& p, const QColor& paper = kPaper) {
    p.setPen(QPen(kSlate, 0.6));
    p.setBrush(paper);
    p.drawPolygon(QPolygonF(
        {QPointF(4, 2), QPointF(10, 2), QPointF(13, 5), QPointF(13, 14), QPointF(4, 14)}));
    p.drawPolyline(QPolygonF({QPointF(10, 2), QPointF(10, 5), QPointF(13, 5)}));
}

void lines(QPainter& p, const QColor& ink) {
    p.setPen(QPen(ink, 1));
    for (double y : {7.0, 9.0, 11.0}) p.drawLine(QPointF(6, y), QPointF(11, y));
}

void plus(QPainter& p, const QColor& ink) {
    p.setPen(QPen(ink, 2.2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(8, 4), QPointF(8, 12));
    p.drawLine(QPointF(4, 8), QPointF(12, 8));
}

void folder(QPainter& p) {
    p.setPen(QPen(kSoil, 0.6));
    p.setBrush(kStraw);
    p.drawPolygon(QPolygonF({QPointF(1.5, 4), QPointF(6, 4), QPointF(7.5, 5.5), QPointF(14.5, 5.5),
                             QPointF(14.5, 13), QPointF(1.5, 13)}));
}

void pencil(QPainter& p, const QColor& ink) {
    p.setPen(QPen(ink, 2.6, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(4.5, 11.5), QPointF(12, 4));
    p.setPen(QPen(ink, 1));
    p.drawLine(QPointF(3, 13), QPointF(4.5, 11.5));
}

void flame(QPainter& p) {
    QPainterPath path;
    path.moveTo(8, 1.5);
    path.cubicTo(14, 7, 13.5, 14.5, 8, 14.5);
    path.cubicTo(2.5, 14.5, 2, 8, 8, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xF0, 0x7C, 0x1A));
    p.drawPath(path);
    p.setBrush(kStraw);
    p.drawEllipse(QRectF(6, 8.5, 4, 5));
}

void bars(QPainter& p, const QColor& ink) {
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawRect(QRectF(3, 9, 2.5, 4));
    p.drawRect(QRectF(6.75, 6, 2.5, 7));
    p.drawRect(QRectF(10.5, 3, 2.5, 10));
}

void gear(QPainter& p, const QColor& ink) {
    p.setPen(QPen(ink, 2.2, Qt::SolidLine, Qt::FlatCap));
    for (int i = 0; i < 4; ++i) {
        p.save();
        p.translate(8, 8);
        p.rotate(i * 45);
        p.drawLine(QPointF(0, -6), QPointF(0, 6));
        p.restore();
    }
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawEllipse(QPointF(8, 8), 4, 4);
    p.setBrush(kSlate);
    p.drawEllipse(QPointF(8, 8), 1.6, 1.6);
}

void magnifier(QPainter& p, const QColor& ink) {
    p.setPen(QPen(ink, 1.8));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(7, 7), 3.8, 3.8);
    p.setPen(QPen(ink, 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10, 10), QPointF(13, 13));
}

void shield(QPainter& p, const QColor& ink) {
    QPainterPath path;
    path.moveTo(8, 2.5);
    path.lineTo(13, 4.5);
    path.cubicTo(13, 10, 10.5, 12.5, 8, 14);
    path.cubicTo(5.5, 12.5, 3, 10, 3, 4.5);
    path.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPath(path);
}

void printer(QPainter& p) {
    p.setPen(QPen(kSlate, 0.6));
    p.setBrush(kPaper);
    p.drawRect(QRectF(4.5, 2, 7, 5));
    p.setBrush(kSlate);
    p.drawRoundedRect(QRectF(2, 6, 12, 6), 1, 1);
    p.setBrush(kPaper);
    p.drawRect(QRectF(4.5, 10, 7, 4.5));
}

void door(QPainter& p) {
    p.setPen(QPen(kSlate, 0.8));
    p.setBrush(kPaper);
    p.drawRect(QRectF(2.5, 2, 6.5, 12));
    p.setPen(QPen(kRust, 2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(7, 8), QPointF(13, 8));
    p.setPen(Qt::NoPen);
    p.setBrush(kRust);
    p.drawPolygon(QPolygonF({QPointF(11, 4.8), QPointF(15, 8), QPointF(11, 11.2)}));
}

void letter(QPainter& p, const QString& text, const QColor& ink) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(11);
    p.setFont(font);
    p.setPen(ink);
    p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, text);
}

void globe(QPainter& p, const QColor& ink) {
    p.setPen(QPen(ink, 1.1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(8, 8), 5.5, 5.5);
    p.drawEllipse(QPointF(8, 8), 2.4, 5.5);
    p.drawLine(QPointF(2.5, 8), QPointF(13.5, 8));
}

void circular_arrow(QPainter& p, const QColor& ink) {
    p.setPen(QPen(ink, 1.8, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(3.5, 3.5, 9, 9), 30 * 16, 280 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPolygon(QPolygonF({QPointF(11, 2.5), QPointF(14.5, 6.5), QPointF(9.5, 7)}));
}

// The leaf of the product's mark.
void leaf(QPainter& p, const QColor& fill) {
    QPainterPath path;
    path.moveTo(3, 13);
    path.cubicTo(3, 5, 8, 2.5, 13.5, 2.5);
    path.cubicTo(13.5, 9, 10, 13, 3, 13);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(path);
    p.setPen(QPen(QColor(255, 255, 255, 200), 0.8));
    p.drawLine(QPointF(3.5, 12.5), QPointF(11.5, 4.5));
}

void cross(QPainter& p, const QColor& ink) {
    p.setPen(QPen(ink, 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(4, 4), QPointF(12, 12));
    p.drawLine(QPointF(12, 4), QPointF(4, 12));
}

void disk(QPainter& p) {
    p.setPen(QPen(kNavy.darker(130), 0.6));
    p.setBrush(kNavy);
    p.drawRoundedRect(QRectF(2.5, 2.5, 11, 11), 1, 1);
    p.setBrush(kPaper);
    p.drawRect(QRectF(5, 2.5, 6, 4));
    p.drawRect(QRectF(4.5, 9, 7, 4.5));
}

void ticks(QPainter& p, const QColor& ink) {
    p.setPen(QPen(ink, 1.3, Qt::SolidLine, Qt::RoundCap));
    for (double y : {4.0, 8.0, 12.0}) {
        p.drawPolyline(QPolygonF({QPointF(2, y), QPointF(3.5, y + 1.5), QPointF(6, y - 1.5)}));
        p.drawLine(QPointF(8, y), QPointF(14, y));
    }
}

// A file-type icon: a page marked with the colour and glyph of its kind.
QImage file_icon(const QColor& mark, const Glyph& glyph) {
    return glyph_only(48, [&](QPainter& p) {
        page(p);
        p.save();
        p.translate(5.5, 6.5);
        p.scale(0.45, 0.45);
        p.setPen(Qt::NoPen);
        p.setBrush(mark);
        p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
        glyph(p);
        p.restore();
    });
}

QImage logo(int size) {
    return glyph_only(size, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(kNavy);
        p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
        p.setBrush(QColor(0xD9, 0xEE, 0xD0));
        p.drawEllipse(QRectF(1.6, 1.6, 12.8, 12.8));
        leaf(p, kLeaf);
    });
}

}  // namespace

bool draw_window_pictures(const QDir& dir) {
    const QColor white(Qt::white);
    struct Picture {
        QString name;
        QImage image;
    };
    std::vector<Picture> pictures{
        {"kestran.png", logo(128)},
        {"kestran_logo.png", logo(125)},
        {"kmd_exticon.png", file_icon(kLeaf, [&](QPainter& p) { leaf(p, white); })},
        {"kbf_exticon.png", file_icon(kSky, [&](QPainter& p) { magnifier(p, white); })},
        {"kpp_exticon.png", file_icon(kSoil, [&](QPainter& p) { bars(p, white); })},
        // The body that funded the work: a rising sun over a furrowed field.
        {"funder_logo.png", picture(68, 46,
                                    [](QPainter& p) {
                                        p.fillRect(0, 0, 68, 46, QColor(0x0E, 0x5E, 0x6F));
                                        p.setPen(Qt::NoPen);
                                        p.setBrush(kStraw);
                                        p.drawEllipse(QPointF(34, 26), 12, 12);
                                        p.fillRect(0, 26, 68, 20, QColor(0x0E, 0x5E, 0x6F));
                                        p.setPen(QPen(QColor(0x9C, 0xC7, 0x5A), 3));
                                        for (int i = 0; i < 4; ++i)
                                            p.drawLine(QPointF(8 + i * 17, 44),
                                                       QPointF(26 + i * 5, 29));
                                    })},
        // The about box's banner: fields in green bands under a blue sky.
        {"about_banner.png", picture(625, 38,
                                     [](QPainter& p) {
                                         QLinearGradient sky(0, 0, 0, 38);
                                         sky.setColorAt(0, QColor(0xCF, 0xE6, 0xF7));
                                         sky.setColorAt(1, QColor(0xF4, 0xFA, 0xF0));
                                         p.fillRect(0, 0, 625, 38, sky);
                                         const QColor bands[] = {QColor(0x6B, 0xAF, 0x4F),
                                                                 QColor(0x9C, 0xC7, 0x5A),
                                                                 QColor(0x4E, 0x8F, 0x3A)};
                                         for (int i = 0; i < 3; ++i) {
                                             QPainterPath hill;
                                             const double y = 20 + i * 6;
                                             hill.moveTo(0, y);
                                             for (int x = 0; x <= 625; x += 25)
                                                 hill.lineTo(x, y - 4 * std::sin(x / 70.0 + i));
                                             hill.lineTo(625, 38);
                                             hill.lineTo(0, 38);
                                             p.setPen(Qt::NoPen);
                                             p.setBrush(bands[i]);
                                             p.drawPath(hill);
                                         }
                                     })},
        {"mymsg1.png", tile(48, kSky, [&](QPainter& p) { letter(p, "i", white); })},
        {"mymsg2.png", tile(48, kStraw, [&](QPainter& p) { letter(p, "?", kNavy); })},
        // Menu images 1 to 16 (8 is not used by the main window).
        {"menu1.png", glyph_only(16,
                                 [&](QPainter& p) {
                                     page(p);
                                     plus(p, kLeaf);
                                 })},
        {"menu2.png", glyph_only(16, [&](QPainter& p) { folder(p); })},
        {"menu3.png", glyph_only(16, [&](QPainter& p) { door(p); })},
        {"menu4.png", glyph_only(16,
                                 [&](QPainter& p) {
                                     page(p);
                                     pencil(p, kNavy);
                                 })},
        {"menu5.png", glyph_only(16, [&](QPainter& p) { flame(p); })},
        {"menu6.png", glyph_only(16, [&](QPainter& p) { bars(p, kSoil); })},
        {"menu7.png", glyph_only(16, [&](QPainter& p) { magnifier(p, kNavy); })},
        {"menu8.png", glyph_only(16,
                                 [&](QPainter& p) {
                                     page(p);
                                     lines(p, kSlate);
                                 })},
        {"menu9.png", glyph_only(16, [&](QPainter& p) { gear(p, kSlate); })},
        {"menu10.png", glyph_only(16, [&](QPainter& p) { shield(p, kRust); })},
        {"menu11.png", glyph_only(16, [&](QPainter& p) { letter(p, "!", kLeaf); })},
        {"menu12.png", glyph_only(16, [&](QPainter& p) { letter(p, "?", kNavy); })},
        {"menu13.png", glyph_only(16, [&](QPainter& p) { letter(p, "i", kSky); })},
        {"menu14.png", glyph_only(16, [&](QPainter& p) { globe(p, kSky); })},
        {"menu15.png", glyph_only(16, [&](QPainter& p) { printer(p); })},
        {"menu16.png", glyph_only(16, [&](QPainter& p) { circular_arrow(p, kLeaf); })},
        // The assessment list's menu and toolbar pictures 1 to 11.
        {"list1.png", glyph_only(16,
                                 [&](QPainter& p) {
                                     page(p);
                                     plus(p, kLeaf);
                                 })},
        {"list2.png", glyph_only(16, [&](QPainter& p) { folder(p); })},
        {"list3.png", glyph_only(16, [&](QPainter& p) { disk(p); })},
        {"list4.png", glyph_only(16, [&](QPainter& p) { flame(p); })},
        {"list5.png", glyph_only(16, [&](QPainter& p) { bars(p, kSoil); })},
        {"list6.png", glyph_only(16, [&](QPainter& p) { ticks(p, kLeaf); })},
        {"list7.png", glyph_only(16, [&](QPainter& p) { cross(p, kRust); })},
        {"list8.png", glyph_only(16, [&](QPainter& p) { magnifier(p, kNavy); })},
        {"list9.png", glyph_only(16, [&](QPainter& p) { circular_arrow(p, kLeaf); })},
        {"list10.png", glyph_only(16,
                                  [&](QPainter& p) {
                                      folder(p);
                                      magnifier(p, kNavy);
                                  })},
        {"list11.png", glyph_only(16,
                                  [&](QPainter& p) {
                                      page(p);
                                      pencil(p, kNavy);
                                  })},
        // The launcher's large icons, one per item of each section.
        {"farm1.png", tile(32, kStraw, [&](QPainter& p) { folder(p); })},
        {"farm2.png", tile(32, kStraw,
                           [&](QPainter& p) {
                               page(p);
                               plus(p, kLeaf);
                           })},
        {"farm3.png", tile(32, kStraw,
                           [&](QPainter& p) {
                               page(p);
                               pencil(p, kNavy);
                           })},
        {"farm4.png", tile(32, kStraw, [&](QPainter& p) { flame(p); })},
        {"policy1.png", tile(32, kLeaf, [&](QPainter& p) { bars(p, white); })},
        {"tool1.png", tile(32, kSoil, [&](QPainter& p) { gear(p, white); })},
        {"tool2.png", tile(32, kSoil, [&](QPainter& p) { magnifier(p, white); })},
        {"tool3.png", tile(32, kSoil, [&](QPainter& p) { shield(p, white); })},
    };
    for (const Picture& picture : pictures) {
        if (!picture.image.save(dir.filePath(picture.name), "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(dir.filePath(picture.name)));
            return false;
        }
    }
    return true;
}

}  // namespace kestran
