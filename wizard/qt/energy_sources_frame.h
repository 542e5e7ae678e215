#pragma once

#include <QWidget>
#include <memory>

#include "energy_sources.h"

class QComboBox;
class QTableView;

namespace kestran {

class GridTableModel;

// The frame `FR3` ("Energy sources") over its model: the grid `MSFlexGrid1` and the drop-down
// list `Combo1`, which opens over the fuel cell the user double-clicks. No step of the wizard
// shows the frame.
class EnergySourcesFrame : public QWidget {
  public:
    EnergySourcesFrame(EnergySources& model, QWidget* parent = nullptr);
    ~EnergySourcesFrame() override;

    // Shows the model again.
    void refresh();

  private:
    // Shows the list's entries, choice and visibility.
    void show_combo();

    EnergySources& model_;
    std::unique_ptr<GridTableModel> grid_model_;
    QTableView* MSFlexGrid1_;
    QComboBox* Combo1_;
};

}  // namespace kestran
