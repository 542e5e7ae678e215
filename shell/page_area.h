#pragma once

#include <QString>

namespace kestran {

// The main window's page area as the page procedures see it.
class PageArea {
  public:
    virtual ~PageArea() = default;
    // Shows the page file.
    virtual void navigate(const QString& page_file) = 0;
    // Lets the window paint what it shows before a slow step.
    virtual void repaint() = 0;
};

}  // namespace kestran
