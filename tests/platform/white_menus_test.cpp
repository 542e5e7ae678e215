// Drop-down menus coloured white keep a highlighted entry readable.

#include "white_menus.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QMenu>

namespace kestran {
namespace {

// The pixels of a menu entry's row that differ from the row's own background, taken at its
// right edge, where no caption, picture or key reaches.
int pixels_drawn_on(const QImage& shown, const QRect& row) {
    const QRgb background = shown.pixel(row.right() - 1, row.center().y());
    int drawn = 0;
    for (int y = row.top(); y <= row.bottom(); ++y)
        for (int x = row.left(); x <= row.right(); ++x) drawn += shown.pixel(x, y) != background;
    return drawn;
}

TEST(WhiteMenus, TheHighlightedEntryShowsItsCaptionOnTheWhiteMenu) {
    QMenu menu;
    QAction* open = menu.addAction(QStringLiteral("Open an assessment"));
    QAction* remove = menu.addAction(QStringLiteral("Remove"));
    colour_menus_white({&menu});
    menu.resize(menu.sizeHint());
    menu.setActiveAction(open);
    const QImage shown = menu.grab().toImage();

    const QRect other = menu.actionGeometry(remove);
    EXPECT_EQ(shown.pixelColor(other.right() - 1, other.center().y()), QColor(Qt::white));
    EXPECT_GT(pixels_drawn_on(shown, other), 0);
    EXPECT_GT(pixels_drawn_on(shown, menu.actionGeometry(open)), 0);
}

}  // namespace
}  // namespace kestran
