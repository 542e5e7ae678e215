#include "splitter_bar.h"

#include <QMouseEvent>
#include <cmath>

#include "splitter_rule.h"

namespace kestran {

namespace {
int x_in_twips(const QMouseEvent* event) {
    return static_cast<int>(std::nearbyint(event->position().x() * kTwipsPerPixel));
}
}  // namespace

SplitterBar::SplitterBar(DragRule rule, std::function<void(int)> moved, QWidget* parent)
    : QFrame(parent), rule_(std::move(rule)), moved_(std::move(moved)) {
    setObjectName(QStringLiteral("Picture4"));
    setCursor(Qt::SizeHorCursor);
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    setPalette(grey);
    setFixedWidth(kSplitterWidth / kTwipsPerPixel);
}

void SplitterBar::mousePressEvent(QMouseEvent* event) {
    splitter_grab_x_ = x_in_twips(event);
    splitter_dragging_ = true;
}

void SplitterBar::mouseMoveEvent(QMouseEvent* event) {
    if (!splitter_dragging_) return;
    left_twips = rule_(left_twips, x_in_twips(event), splitter_grab_x_);
    moved_(left_twips);
}

void SplitterBar::mouseReleaseEvent(QMouseEvent*) { splitter_dragging_ = false; }

}  // namespace kestran
