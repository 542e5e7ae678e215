#pragma once

#include <QDialog>
#include <functional>

#include "about_box_model.h"

namespace kestran {

// The tool tip of the pictures that open the help's page about the program.
inline const QString kAboutPageTip = QStringLiteral("About KESTRAN");

// The about box `Splash1`: the product's name and version, three pictures that open the help's
// page about the program, and the check box that decides whether the box shows at start.
class AboutBox : public QDialog {
    Q_OBJECT
  public:
    AboutBox(ProgramState& state, SettingsStore& settings, const QString& graphics_folder,
             std::function<void()> open_about_page, QWidget* parent = nullptr);

  private:
    AboutBoxModel model_;
};

}  // namespace kestran
