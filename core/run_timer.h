#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QTime>

namespace kestran {

struct ElapsedTime {
    QString text;       // as shown after "Processing time: "
    long long seconds;  // whole seconds, at least 1
};

// The elapsed time of a run as the user is shown it, counted in the clock's whole seconds from
// the one the run started in to the one it ended in: 10:05:59.9 to 10:06:00.1 is 1 second. A
// run that ends in the clock minute it started in shows seconds only, at least 1 ("1 second",
// "12 seconds"); any other minutes and seconds ("0 minute 20 seconds", "2 minutes", "2 minutes
// 11 seconds"). Runs of an hour or more count all their minutes.
ElapsedTime elapsed_time(const QTime& started, long long elapsed_milliseconds);

// Times a run on the monotonic clock, so that a change of the system clock cannot distort it;
// the wall clock gives only the moment within its second and minute the run started at.
class RunTimer {
  public:
    RunTimer();
    ElapsedTime finish() const;

  private:
    QElapsedTimer monotonic_;
    QTime started_;
};

}  // namespace kestran
