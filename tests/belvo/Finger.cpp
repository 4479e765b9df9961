#include "Finger.h"

#include "ui/shell/support/ItemTree.h"

#include <QElapsedTimer>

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

QRectF restingRect(QQuickItem* item, int timeoutMs)
{
    QRectF last;
    int same = 0;
    QElapsedTimer clock;
    clock.start();
    while (same < 3 && clock.elapsed() < timeoutMs) {
        QTest::qWait(50);
        const QRectF now = BelvoShellTest::sceneRect(item);
        same = now == last ? same + 1 : 0;
        last = now;
    }
    return last;
}

} // namespace BelvoTest
