#include "run_timer.h"

namespace kestran {

ElapsedTime elapsed_time(bool same_clock_minute, long long elapsed_seconds) {
    if (same_clock_minute) {
        const long long s = elapsed_seconds < 1 ? 1 : elapsed_seconds;
        return {QStringLiteral("%1 %2").arg(s).arg(s == 1 ? QStringLiteral("second")
                                                          : QStringLiteral("seconds")),
                s};
    }
    const long long minutes = elapsed_seconds / 60;
    const long long seconds = elapsed_seconds % 60;
    QString text = QStringLiteral("%1 %2").arg(minutes).arg(minutes > 1 ? QStringLiteral("minutes")
                                                                        : QStringLiteral("minute"));
    if (seconds > 0)
        text += QStringLiteral(" %1 %2").arg(seconds).arg(seconds > 1 ? QStringLiteral("seconds")
                                                                      : QStringLiteral("second"));
    return {text, minutes * 60 + seconds};
}

RunTimer::RunTimer() : started_(QTime::currentTime()) { monotonic_.start(); }

ElapsedTime RunTimer::finish() const {
    const long long elapsed = monotonic_.elapsed() / 1000;
    const QTime now = QTime::currentTime();
    const bool same_minute =
        elapsed < 60 && now.minute() == started_.minute() && now.hour() == started_.hour();
    return elapsed_time(same_minute, elapsed);
}

}  // namespace kestran
