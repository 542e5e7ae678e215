#pragma once
// What the window benchmarks share: waiting for a page in a page browser, and a process's memory
// as the system counts it.

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <QWebEngineView>
#include <algorithm>
#include <map>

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

// The memory of this program's page browser processes (Qt WebEngine's, below this process), in
// megabytes: the renderers, which its zygotes fork and which keep their zygote's command line,
// and all of them, the zygotes too.
struct RendererMemory {
    int renderers = 0;
    double renderers_mb = 0;     // resident now, added up
    double largest_peak_mb = 0;  // the highest peak of one renderer
    int processes = 0;
    double processes_mb = 0;  // resident now, added up
};

inline RendererMemory renderer_memory() {
    std::map<qint64, qint64> parent_of;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number) continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly)) continue;
        // "pid (name) state ppid ...": the name may hold spaces, so read after its ")".
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1) parent_of[pid] = fields[1].toLongLong();
    }
    const qint64 self = QCoreApplication::applicationPid();
    const auto below_self = [&](qint64 pid) {
        for (int depth = 0; depth < 8 && pid > 1; ++depth) {
            const auto parent = parent_of.find(pid);
            if (parent == parent_of.end()) return false;
            pid = parent->second;
            if (pid == self) return true;
        }
        return false;
    };
    RendererMemory memory;
    for (const auto& [pid, parent] : parent_of) {
        if (!below_self(pid)) continue;
        QFile name(QStringLiteral("/proc/%1/comm").arg(pid));
        if (!name.open(QIODevice::ReadOnly) || !name.readAll().startsWith("QtWebEngineProc"))
            continue;
        const double resident = process_status_mb(pid, "VmRSS:");
        ++memory.processes;
        memory.processes_mb += resident;
        if (parent == self) continue;
        ++memory.renderers;
        memory.renderers_mb += resident;
        memory.largest_peak_mb = std::max(memory.largest_peak_mb, process_status_mb(pid, "VmHWM:"));
    }
    return memory;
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
