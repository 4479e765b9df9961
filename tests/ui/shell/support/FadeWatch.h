#pragma once

#include "ui/shell/controls/FadingControl.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QtTest>

namespace BelvoShellTest {

// Follows a fading control from before the click that starts its fade. The fade runs on the wall
// clock, so on a loaded machine a picture taken after the click can still show it; ended() waits
// until it has run out. A fade whose every step came after its end leaves the decay at zero and
// says nothing, so the wait also ends after a fade's whole life and more.
class FadeWatch
{
public:
    explicit FadeWatch(Vesk::Orvel::Engine::FadingControl* control)
        : m_control(control)
    {
        m_clock.start();
        m_connection = QObject::connect(control, &Vesk::Orvel::Engine::FadingControl::decayChanged, [this] {
            m_seen = m_seen || m_control->decay() > 0.0f;
        });
    }
    ~FadeWatch() { QObject::disconnect(m_connection); }
    FadeWatch(const FadeWatch&) = delete;
    FadeWatch& operator=(const FadeWatch&) = delete;

    bool ended(int lifeMs = 3000)
    {
        while (m_control && !(m_seen && m_control->decay() == 0.0f) && m_clock.elapsed() < lifeMs)
            QTest::qWait(10);
        return m_control;
    }

private:
    QPointer<Vesk::Orvel::Engine::FadingControl> m_control;
    QMetaObject::Connection m_connection;
    QElapsedTimer m_clock;
    bool m_seen = false;
};

} // namespace BelvoShellTest
