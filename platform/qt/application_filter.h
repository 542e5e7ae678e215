#pragma once

#include <QCoreApplication>

namespace kestran {

// A `Filter` (a QObject taking its parent) watching every event of the application, made once
// under `name`: a program and the tests that build its windows may both ask for it, and a
// second filter would judge every event twice.
template <class Filter>
void install_application_filter_once(const char* name) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || app->findChild<QObject*>(QLatin1String(name), Qt::FindDirectChildrenOnly)) return;
    auto* filter = new Filter(app);
    filter->setObjectName(QLatin1String(name));
    app->installEventFilter(filter);
}

}  // namespace kestran
