// Draws the pictures the generated pages name into a graphics folder: flat shapes in a few
// colours, so that they are the project's own and small.
//   kestran_draw_graphics FOLDER

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>
#include <cstdio>
#include <functional>

#include "gif_writer.h"
#include "window_pictures.h"

namespace {

const QColor kInk(0x33, 0x33, 0x33);
const QColor kCost(0x3A, 0x5F, 0x8F);
const QColor kBlank(0xE3, 0xE6, 0xEA);
const QColor kGold(0xF2, 0xB7, 0x05);
const QColor kRed(0xD0, 0x30, 0x30);
const QColor kGreen(0x2E, 0x9E, 0x4F);

QImage canvas(int w, int h) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

QImage draw(int w, int h, const std::function<void(QPainter&)>& paint) {
    QImage image = canvas(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    paint(p);
    return image;
}

QImage block(const QColor& fill) {
    return draw(16, 16, [&](QPainter& p) {
        p.fillRect(0, 0, 16, 16, fill);
        p.setPen(fill.darker(130));
        p.drawRect(0, 0, 15, 15);
    });
}

QImage polygon(const QColor& fill, const QPolygonF& shape) {
    return draw(16, 16, [&](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawPolygon(shape);
    });
}

QPolygonF star() {
    QPolygonF points;
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 ? 3.2 : 7.8;
        const double a = -M_PI / 2 + i * M_PI / 5;
        points << QPointF(8 + r * std::cos(a), 8.5 + r * std::sin(a));
    }
    return points;
}

// A data-quality bar: `filled` of five segments.
QImage quality_bar(int filled) {
    return draw(52, 12, [&](QPainter& p) {
        for (int i = 0; i < 5; ++i) {
            const QRect segment(i * 10 + 1, 1, 9, 10);
            p.fillRect(segment, i < filled ? kGreen : kBlank);
            p.setPen(kInk);
            p.drawRect(segment.adjusted(0, 0, -1, -1));
        }
    });
}

bool save_gif(const QDir& dir, const QString& name, const QImage& image) {
    QFile file(dir.filePath(name));
    const QByteArray bytes = kestran::gif_bytes(image);
    return !bytes.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: kestran_draw_graphics FOLDER\n");
        return 2;
    }
    QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.mkpath(QStringLiteral("."))) return 1;

    struct Picture {
        const char* name;
        QImage image;
    };
    std::vector<Picture> pictures{
        {"costblock.gif", block(kCost)},
        {"blankblock.gif", block(kBlank)},
        {"goldstar.gif", polygon(kGold, star())},
        {"reddownarrow.gif",
         polygon(kRed, QPolygonF({QPointF(5, 1), QPointF(11, 1), QPointF(11, 8), QPointF(15, 8),
                                  QPointF(8, 15), QPointF(1, 8), QPointF(5, 8)}))},
        {"red_triangle.gif",
         polygon(kRed, QPolygonF({QPointF(8, 1), QPointF(15, 14), QPointF(1, 14)}))},
        {"green_circle.gif", draw(16, 16,
                                  [](QPainter& p) {
                                      p.setPen(Qt::NoPen);
                                      p.setBrush(kGreen);
                                      p.drawEllipse(1, 1, 14, 14);
                                  })},
        {"sorted.gif",
         draw(16, 16,
              [](QPainter& p) {
                  p.setPen(Qt::NoPen);
                  p.setBrush(kInk);
                  p.drawPolygon(QPolygonF({QPointF(8, 1), QPointF(13, 7), QPointF(3, 7)}));
                  p.drawPolygon(QPolygonF({QPointF(3, 9), QPointF(13, 9), QPointF(8, 15)}));
              })},
        {"edit_gif.gif", draw(16, 16,
                              [](QPainter& p) {
                                  p.setPen(QPen(kCost, 3));
                                  p.drawLine(3, 13, 12, 4);
                                  p.setPen(QPen(kInk, 1));
                                  p.drawLine(1, 15, 3, 13);
                              })},
        {"flame_gif.gif", draw(16, 16,
                               [](QPainter& p) {
                                   QPainterPath flame;
                                   flame.moveTo(8, 1);
                                   flame.cubicTo(14, 7, 14, 15, 8, 15);
                                   flame.cubicTo(2, 15, 2, 8, 8, 1);
                                   p.setPen(Qt::NoPen);
                                   p.setBrush(QColor(0xF0, 0x7C, 0x1A));
                                   p.drawPath(flame);
                                   p.setBrush(kGold);
                                   p.drawEllipse(6, 9, 4, 5);
                               })},
        {"loading.gif", draw(32, 32,
                             [](QPainter& p) {
                                 p.setPen(QPen(kBlank, 4));
                                 p.drawEllipse(4, 4, 24, 24);
                                 p.setPen(QPen(kCost, 4));
                                 p.drawArc(4, 4, 24, 24, 90 * 16, 120 * 16);
                             })},
    };
    for (int n = 1; n <= 5; ++n) pictures.push_back({nullptr, quality_bar(n)});

    int bar = 0;
    for (const Picture& picture : pictures) {
        const QString name = picture.name ? QString::fromLatin1(picture.name)
                                          : QStringLiteral("bar%1.gif").arg(++bar);
        if (!save_gif(dir, name, picture.image)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(dir.filePath(name)));
            return 1;
        }
    }

    if (!kestran::draw_window_pictures(dir)) return 1;

    // The page background, tiled behind every page: a pale, even green.
    QImage background(64, 64, QImage::Format_RGB32);
    background.fill(QColor(0xF3, 0xF7, 0xF1));
    if (!background.save(dir.filePath(QStringLiteral("bk1.jpg")), "JPG", 90)) {
        std::fprintf(stderr, "cannot write bk1.jpg\n");
        return 1;
    }
    return 0;
}
