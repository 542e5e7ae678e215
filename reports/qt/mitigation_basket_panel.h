#pragma once

#include <QFrame>
#include <QPoint>

#include "mitigation_basket.h"

class QLabel;
class QListWidget;
class QPropertyAnimation;
class QPushButton;

namespace kestran {

// The floating basket panel `Frame2` of the report window over the basket's model: the list
// `List1`, Close, Delete, Clear and Apply, dragged by its background or its title, collapsed to
// the basket picture by Close. The flying icon `Frame3` lives in the window beside it.
class MitigationBasketPanel : public QFrame {
    Q_OBJECT
  public:
    MitigationBasketPanel(MitigationBasket& basket, QWidget* window);

    // An option has been added: the panel shows at its size and place and the icon flies in
    // from `from` (a point of the window).
    void option_added(QPoint from);
    // Back into the top right corner of the window's page area, whose top is `top` (after every
    // resize of the window).
    void place_top_right(int top);
    bool collapsed() const;

  signals:
    void apply_requested();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void show_list();
    void show_pictures();
    void close_panel();
    void expand();

    MitigationBasket& basket_;
    QLabel* Image1_;
    QLabel* Image2_;
    QLabel* Label1_;
    QListWidget* List1_;
    QLabel* Frame3_;
    QPropertyAnimation* flight_;
    QPoint grab_;
    int top_ = 0;
    bool dragging_ = false;
};

}  // namespace kestran
