#pragma once
// What the window benchmarks share: waiting for a page in a page browser, and a process's memory
// as the system counts it.

#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <QWebEngineView>

namespace kestran {

// A figure of /proc/PID/status (`field` as "VmHWM:" or "VmRSS:") of `pid` (0: this process), in
// megabytes; 0 when it cannot be read.
inline double process_status_mb(qint64 pid, const char* field) {
    QFile status(pid ? QStringLiteral("/proc/%1/status").arg(pid)
                     : QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    const QByteArray name(field);
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(name))
            return line.mid(name.size()).trimmed().split(' ').front().toDouble() / 1024;
    return 0;
}

// Waits until `view` has loaded a page whose file is `name`; false after `timeout_ms`.
inline bool wait_for_page(QWebEngineView& view, const QString& name, int timeout_ms = 60000) {
    QEventLoop wait;
    bool loaded = false;
    QObject::connect(&view, &QWebEngineView::loadFinished, &wait, [&](bool ok) {
        if (view.url().fileName() == name) {
            loaded = ok;
            wait.quit();
        }
    });
    QTimer::singleShot(timeout_ms, &wait, &QEventLoop::quit);
    wait.exec();
    return loaded;
}

}  // namespace kestran
