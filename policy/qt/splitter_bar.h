#pragma once

#include <QFrame>
#include <functional>

namespace kestran {

// The policy window's splitter (`Picture4`): a grey bar with the west-east sizing pointer that
// reports, in twips, where a drag holds it. The window decides where it goes.
class SplitterBar : public QFrame {
  public:
    // The bar's new left edge in twips, given its present one.
    using DragRule = std::function<int(int left, int x, int grab_x)>;
    SplitterBar(DragRule rule, std::function<void(int left)> moved, QWidget* parent = nullptr);

    int left_twips = 0;

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    DragRule rule_;
    std::function<void(int)> moved_;
    bool splitter_dragging_ = false;
    int splitter_grab_x_ = 0;
};

}  // namespace kestran
