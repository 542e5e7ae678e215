#include "page_drawing.h"

#include <QQuickWindow>
#include <QSGRendererInterface>

namespace kestran {

void prepare_page_drawing() { QQuickWindow::setGraphicsApi(QSGRendererInterface::Software); }

}  // namespace kestran
