#pragma once

#include <QDateTime>
#include <QElapsedTimer>

namespace Vesk::Orvel {

// The one application clock. Local time is derived from the start time plus a monotonic
// timer, so a wall-clock change during the run does not move it.
class AppTimer
{
public:
    AppTimer();
    ~AppTimer();
    AppTimer(const AppTimer&) = delete;
    AppTimer& operator=(const AppTimer&) = delete;

    QDateTime startDateTime() const { return m_start; }
    QDateTime localDateTime() const;
    qint64 elapsed() const { return m_elapsed.elapsed(); }

    // The clock built by the application object; null before it and after it is gone.
    static AppTimer* m_current;

private:
    QDateTime m_start;
    QElapsedTimer m_elapsed;
};

} // namespace Vesk::Orvel
