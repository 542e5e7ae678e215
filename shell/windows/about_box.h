#pragma once

#include <QDialog>
#include <functional>

#include "about_box_model.h"

namespace kestran {

// The about box `Splash1`: the product's name and version, three pictures that open web pages,
// and the check box that decides whether the box shows at start.
class AboutBox : public QDialog {
    Q_OBJECT
  public:
    AboutBox(ProgramState& state, SettingsStore& settings, const QString& graphics_folder,
             std::function<void(const QString&)> open_page, QWidget* parent = nullptr);

  private:
    AboutBoxModel model_;
};

}  // namespace kestran
