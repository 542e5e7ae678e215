#pragma once

#include <QTreeWidget>
#include <functional>
#include <vector>

#include "tree_check_rules.h"
#include "tree_model.h"
#include "window_icons.h"

namespace kestran {

// A check-box tree over one selection-tree model. The user's check changes, clicks, keys and
// mouse buttons go to the check rules; the view then shows the model again. Changes made by
// code are shown without firing anything. The nodes' pictures come from the window's `pictures`,
// which the window's trees share.
class SelectionTreeView : public QTreeWidget {
  public:
    SelectionTreeView(TreeModel& model, TreeCheckRules& rules, WindowIcons& pictures,
                      std::function<void()> changed, QWidget* parent = nullptr);

    // Shows the model: rebuilt when its nodes changed, else the ticks, expansions and the
    // selected node brought up to date.
    void refresh();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void rebuild();
    void item_changed(QTreeWidgetItem* item);
    int index_of(const QTreeWidgetItem* item) const;
    void after_event();

    TreeModel& model_;
    TreeCheckRules& rules_;
    std::function<void()> changed_;
    std::vector<QTreeWidgetItem*> items_;  // by node index, 0 unused
    QStringList keys_;
    bool showing_ = false;
    int text_press_node_ = 0;
    WindowIcons& pictures_;
};

}  // namespace kestran
