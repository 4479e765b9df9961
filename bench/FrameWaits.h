#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>
#include <QQuickWindow>
#include <QTimer>

#include <functional>

namespace BelvoBench {

// Runs the event loop until the window has swapped a frame after `ready` held at a frame's start;
// the milliseconds on `clock` then, or a negative value after the timeout.
inline double untilFrame(QQuickWindow* window, const QElapsedTimer& clock, const std::function<bool()>& ready,
                         int timeoutMs = 10000)
{
    QEventLoop loop;
    double at = -1.0;
    bool armed = false;
    const auto before = QObject::connect(window, &QQuickWindow::beforeSynchronizing, &loop, [&] { armed = ready(); },
                                         Qt::DirectConnection);
    const auto swapped = QObject::connect(window, &QQuickWindow::frameSwapped, &loop, [&] {
        if (!armed)
            return;
        at = double(clock.nsecsElapsed()) / 1e6;
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    window->update();
    loop.exec();
    QObject::disconnect(before);
    QObject::disconnect(swapped);
    return at;
}

// The same, timed from the call.
inline double untilFrame(QQuickWindow* window, const std::function<bool()>& ready, int timeoutMs = 10000)
{
    QElapsedTimer clock;
    clock.start();
    return untilFrame(window, clock, ready, timeoutMs);
}

} // namespace BelvoBench
