#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include "build_paths.h"
#include "gif_writer.h"

namespace kestran {
namespace {

TEST(GifWriter, ADecoderReadsBackEveryPixel) {
    // More pixels than one run between clear codes, three colours and transparency.
    QImage image(40, 30, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            if ((x + y) % 3) image.setPixel(x, y, (x * y) % 2 ? 0xFF102030u : 0xFFF0E0D0u);
    QByteArray bytes = gif_bytes(image);
    ASSERT_FALSE(bytes.isEmpty());
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "gif");
    const QImage back = reader.read().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(back.size(), image.size()) << reader.errorString().toStdString();
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const QRgb want = image.pixel(x, y), got = back.pixel(x, y);
            if (qAlpha(want) == 0)
                EXPECT_EQ(qAlpha(got), 0) << x << "," << y;
            else
                EXPECT_EQ(got, want) << x << "," << y;
        }
}

TEST(GifWriter, RefusesMoreColoursThanAGifHolds) {
    QImage image(300, 1, QImage::Format_RGB32);
    for (int x = 0; x < 300; ++x) image.setPixel(x, 0, qRgb(x % 256, x / 256, 0));
    EXPECT_TRUE(gif_bytes(image).isEmpty());
}

TEST(ProgramFolder, HoldsThePicturesAndScriptsThePagesName) {
    const QString folder = kestran::build_paths::program_dir() + QStringLiteral("/");
    for (const char* name :
         {"bk1.jpg", "costblock.gif", "blankblock.gif", "goldstar.gif", "reddownarrow.gif",
          "red_triangle.gif", "green_circle.gif", "sorted.gif", "edit_gif.gif", "flame_gif.gif",
          "loading.gif", "bar1.gif", "bar2.gif", "bar3.gif", "bar4.gif", "bar5.gif"}) {
        const QImage image(folder + "graphics/" + name);
        EXPECT_FALSE(image.isNull()) << name;
    }
    for (const char* name :
         {"javascript/jquery.Min.js", "javascript/highcharts.js", "javascript/modules/exporting.js",
          "javascript/modules/offline-exporting.js", "javascript/lib/jspdf.js",
          "javascript/lib/svg2pdf.js", "javascript/lib/canvg.js"})
        EXPECT_GT(QFile(folder + name).size(), 1000) << name;
    QFile highcharts(folder + "javascript/highcharts.js");
    ASSERT_TRUE(highcharts.open(QIODevice::ReadOnly));
    EXPECT_TRUE(highcharts.read(400).contains("Highcharts JS v10.3.3"));
}

}  // namespace
}  // namespace kestran
