#include "Finger.h"

#include <QtTest>

namespace BelvoTest {

Finger::Finger(QWindow* window, QTouchDevice* device, const QPoint& at)
    : m_window(window)
    , m_device(device)
    , m_at(at)
{
    QTest::touchEvent(m_window, m_device).press(0, m_at, m_window);
}

Finger::~Finger()
{
    lift();
}

void Finger::moveTo(const QPoint& at)
{
    m_at = at;
    QTest::touchEvent(m_window, m_device).move(0, m_at, m_window);
}

void Finger::lift()
{
    if (!m_down)
        return;
    m_down = false;
    QTest::touchEvent(m_window, m_device).release(0, m_at, m_window);
}

} // namespace BelvoTest
