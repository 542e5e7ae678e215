#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QProgressBar>
#include <QString>

#include "run_progress.h"

class QLabel;
class QWidget;

namespace kestran {

// A run's progress on the window's own controls, found by their names: bars take maxima and
// values, labels captions, any control its enabled and visible states. The status text goes to
// `status_panel` (kept here when there is none), waiting events run at most every few
// milliseconds so that a long run is not slowed by repainting, and the wait pointer shows while
// the run is busy.
class WindowProgress : public RunProgress {
  public:
    explicit WindowProgress(QWidget* window, QLabel* status_panel = nullptr);

    void set_max(const QString& bar, int max) override;
    int max(const QString& bar) const override;
    void set_value(const QString& bar, int value) override;
    void set_enabled(const QString& control, bool enabled) override;
    void set_visible(const QString& control, bool visible) override;
    void set_caption(const QString& label, const QString& text) override;
    QString status_text() const override;
    void set_status_text(const QString& text) override;
    void let_events_run() override;
    void set_busy(bool busy) override;
    void repaint() override;

  protected:
    // The control of that name, or none.
    virtual QWidget* control(const QString& name) const;
    QWidget* window() const { return window_; }

  private:
    QProgressBar* cached_bar(const QString& name) const;

    QWidget* window_;
    QLabel* status_panel_;
    QString status_;
    QElapsedTimer since_events_;
    QElapsedTimer since_drawn_;
    mutable QString last_bar_name_;
    mutable QPointer<QProgressBar> last_bar_;
};

}  // namespace kestran
