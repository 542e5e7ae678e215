#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QTime>

namespace kestran {

struct ElapsedTime {
    QString text;       // as shown after "Processing time: "
    long long seconds;  // whole seconds, at least 1
};

// The elapsed time of a run as the user is shown it: whole seconds while the run stayed within
// one minute of the clock ("1 second", "12 seconds"), otherwise minutes and seconds ("0 minute
// 20 seconds", "2 minutes", "2 minutes 11 seconds"). Runs of an hour or more count all their
// minutes.
ElapsedTime elapsed_time(bool same_clock_minute, long long elapsed_seconds);

// Times a run on the monotonic clock, so that a change of the system clock cannot distort it;
// the wall clock only tells whether the run stayed within one clock minute.
class RunTimer {
  public:
    RunTimer();
    ElapsedTime finish() const;

  private:
    QElapsedTimer monotonic_;
    QTime started_;
};

}  // namespace kestran
