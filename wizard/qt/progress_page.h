#pragma once

#include <QElapsedTimer>
#include <QLabel>
#include <QWidget>
#include <functional>

#include "run_progress.h"

namespace kestran {

// The white page laid over the steps while the wizard loads or calculates: the loading label
// and bar, and the calculation panel Frame5 with its labels and bars. As the run's progress
// display it reaches every named control of the window (the step-5 estimate Label10 included);
// showing or hiding "Frame2" itself is the window's business.
class ProgressPage : public QWidget, public RunProgress {
  public:
    ProgressPage(QWidget* window, QLabel* status_panel, std::function<void(bool)> show_page,
                 QWidget* parent = nullptr);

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

  private:
    QWidget* control(const QString& name) const;

    QWidget* window_;
    QLabel* status_panel_;
    std::function<void(bool)> show_page_;
    QElapsedTimer since_events_;
};

}  // namespace kestran
