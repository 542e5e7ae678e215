#include "window_progress.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QWidget>

namespace kestran {

namespace {

// Waiting events run, and a bar is drawn, at most this often.
constexpr int kEventsIntervalMs = 40;

}  // namespace

WindowProgress::WindowProgress(QWidget* window, QLabel* status_panel)
    : window_(window), status_panel_(status_panel) {
    since_events_.start();
    since_drawn_.start();
}

QWidget* WindowProgress::control(const QString& name) const {
    return window_->findChild<QWidget*>(name);
}

void WindowProgress::set_max(const QString& name, int max) {
    if (auto* b = qobject_cast<QProgressBar*>(control(name))) b->setMaximum(max);
}

int WindowProgress::max(const QString& name) const {
    auto* b = qobject_cast<QProgressBar*>(control(name));
    return b ? b->maximum() : 0;
}

QProgressBar* WindowProgress::cached_bar(const QString& name) const {
    // Runs set a bar once a row, tens of thousands of times, while a search of the window's
    // controls takes longer than the row.
    if (!last_bar_ || last_bar_name_ != name || last_bar_->objectName() != name) {
        last_bar_ = qobject_cast<QProgressBar*>(control(name));
        last_bar_name_ = name;
    }
    return last_bar_;
}

void WindowProgress::set_value(const QString& name, int value) {
    QProgressBar* b = cached_bar(name);
    if (!b) return;
    // A bar draws itself at once on each change it can show, which on a desktop takes
    // milliseconds: a run counting its rows one by one would spend its time drawing. The bar
    // takes every value at once, but is drawn at most every 40 ms, and at its ends.
    const int shown = std::clamp(value, b->minimum(), b->maximum());
    if (shown == b->value()) return;
    b->setUpdatesEnabled(false);
    b->setValue(shown);
    b->setUpdatesEnabled(true);
    if (shown == b->minimum() || shown == b->maximum() ||
        since_drawn_.elapsed() >= kEventsIntervalMs) {
        b->repaint();
        since_drawn_.restart();
    }
}

void WindowProgress::set_enabled(const QString& name, bool enabled) {
    if (QWidget* w = control(name)) w->setEnabled(enabled);
}

void WindowProgress::set_visible(const QString& name, bool visible) {
    if (QWidget* w = control(name)) w->setVisible(visible);
}

void WindowProgress::set_caption(const QString& name, const QString& text) {
    if (auto* l = qobject_cast<QLabel*>(control(name))) l->setText(text);
}

QString WindowProgress::status_text() const {
    return status_panel_ ? status_panel_->text() : status_;
}

void WindowProgress::set_status_text(const QString& text) {
    if (status_panel_)
        status_panel_->setText(text);
    else
        status_ = text;
}

void WindowProgress::let_events_run() {
    if (since_events_.elapsed() < kEventsIntervalMs) return;
    since_events_.restart();
    QApplication::processEvents();
}

void WindowProgress::set_busy(bool busy) {
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void WindowProgress::repaint() {
    window_->repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace kestran
