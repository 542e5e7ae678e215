#include "run_timer.h"

namespace kestran {

ElapsedTime elapsed_time(const QTime& started, long long elapsed_milliseconds) {
    const long long elapsed = (started.msec() + elapsed_milliseconds) / 1000;
    if (started.second() + elapsed < 60) {
        const long long s = elapsed < 1 ? 1 : elapsed;
        return {QStringLiteral("%1 %2").arg(s).arg(s == 1 ? QStringLiteral("second")
                                                          : QStringLiteral("seconds")),
                s};
    }
    const long long minutes = elapsed / 60;
    const long long seconds = elapsed % 60;
    QString text = QStringLiteral("%1 %2").arg(minutes).arg(minutes > 1 ? QStringLiteral("minutes")
                                                                        : QStringLiteral("minute"));
    if (seconds > 0)
        text += QStringLiteral(" %1 %2").arg(seconds).arg(seconds > 1 ? QStringLiteral("seconds")
                                                                      : QStringLiteral("second"));
    return {text, elapsed};
}

RunTimer::RunTimer() : started_(QTime::currentTime()) { monotonic_.start(); }

ElapsedTime RunTimer::finish() const { return elapsed_time(started_, monotonic_.elapsed()); }

}  // namespace kestran
