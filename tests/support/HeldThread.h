#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QThread>
#include <QTimer>

#include <functional>

namespace BelvoTest {

// Holds the thread of `context` from its event loop's next turn until `done()` holds, as a
// window's first frame holds the GUI thread, for at most `limitMs`; `seen` then tells whether
// `done()` held before the hold gave up. `done` and `seen` must outlive that turn.
inline void holdThreadUntil(QObject* context, std::function<bool()> done, int limitMs, bool& seen)
{
    QTimer::singleShot(0, context, [done = std::move(done), limitMs, &seen] {
        QElapsedTimer held;
        held.start();
        while (!done() && held.elapsed() < limitMs)
            QThread::msleep(2);
        seen = done();
    });
}

} // namespace BelvoTest
